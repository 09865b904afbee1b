#pragma once
#include "COptionPage.h"

class QListWidget;

namespace zv {

class COptionExif;

// Metadata options: which EXIF and XMP/IPTC values the import takes over, as two check lists.
class CDiaOptionExif : public COptionPage {
    Q_OBJECT
  public:
    explicit CDiaOptionExif(QWidget* parent = nullptr);
    void SetOption(COptionExif* option) { m_option = option; }

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCommand(int id) override;

  private:
    QListWidget* List(int id) const;

    COptionExif* m_option = nullptr;
};

}  // namespace zv
