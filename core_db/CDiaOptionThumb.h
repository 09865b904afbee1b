#pragma once
#include "COptionPage.h"
#include "OptionPageChecks.h"

namespace zv {

class COptionThumb;

// Thumbnail options: folder, on, size (100 to 500), quality and original-first. Tells the user when
// existing thumbnails may no longer match the new settings.
class CDiaOptionThumb : public COptionPage {
    Q_OBJECT
  public:
    explicit CDiaOptionThumb(QWidget* parent = nullptr);
    // Binds the settings and keeps their folder, quality, size and on flag as they are now.
    void SetOption(COptionThumb* option);

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCommand(int id) override;

  private:
    void EnableThumbControls();
    // Reads the size field as OK does; a bad size is said and focused, and false returned.
    bool ReadSize(int* size);
    void OnThumbnailsClicked(bool checked);
    // True when the input passed; folder and size receive the values to store.
    bool CheckInput(QString* folder, int* size);
    int QualityChoice() const;

    COptionThumb* m_option = nullptr;
    CThumbShape m_kept;
};

}  // namespace zv
