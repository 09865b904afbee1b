#pragma once
#include <QtGlobal>
#include <functional>
#include <optional>
#include <vector>

#include "CDialogBase.h"

namespace zv {

// Asks whether a command on many pictures works on the marked entries or on all entries. The
// operation kind chooses the caption, the question and the help topic.
class CDiaBildChangeType : public CDialogBase {
    Q_OBJECT
  public:
    enum Kind {
        kChangeData = 0,
        kCopyFiles = 1,
        kWebGallery = 2,
        kWebTransfer = 3,
        kMetadataImport = 4,
        kReleaseNew = 5,
        kThumbnails = 6,
    };
    enum Scope { kMarked = 0, kAll = 1 };

    explicit CDiaBildChangeType(int kind, QWidget* parent = nullptr);

    // After IDOK: 0 the marked entries, 1 all entries.
    int GetScope() const { return m_scope; }
    // The help topic of a kind; 0 when the kind has none.
    static int HelpTopicOf(int kind);

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnHelpKey() override;

  private:
    int m_kind;
    int m_scope = kMarked;
};

// The pictures a window's command on many pictures works on: a window without rows says 624 and ends;
// otherwise the choice of this kind is asked and the marked or all record numbers are taken (marked without
// a marked row: 624). Nothing when the command ends there.
std::optional<std::vector<qint32>> ChoosePictures(QWidget* parent, int kind, bool hasRows,
                                                  const std::function<std::vector<qint32>()>& marked,
                                                  const std::function<std::vector<qint32>()>& all);

}  // namespace zv
