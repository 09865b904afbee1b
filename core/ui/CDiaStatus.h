#pragma once
#include "CProgressWindow.h"

namespace zv {

// Progress window with a part bar and a total bar, each with a label above it. The labels are empty
// until set.
class CDiaStatus : public CProgressWindow {
    Q_OBJECT
  public:
    // parent: the window it is centred over (the main window when none).
    explicit CDiaStatus(QWidget* parent = nullptr);

    // Range 0..n and position 0.
    void SetTotalRange(int n);
    void SetPartRange(int n);
    void SetTotalPos(int pos);
    void SetPartPos(int pos);
    void SetTotalText(const QString& text);
    void SetPartText(const QString& text);

  protected:
    struct Ids {
        int partBar;
        int totalBar;
        int partLabel;
        int totalLabel;
    };
    CDiaStatus(const QString& templateName, const Ids& ids, int cancelButtonId, QWidget* parent);
    bool OnInitDialog() override;

  private:
    void SetRange(int barId, int n);
    void SetPos(int barId, int pos);
    void RefreshLabels();

    Ids m_ids;
    QString m_totalText;
    QString m_partText;
};

}  // namespace zv
