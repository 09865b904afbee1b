#pragma once
#include "CDialogBase.h"

namespace zv {
class CSettingsStore;
}

namespace zv::viewer {

// "Preisanfrage": how a picture is to be used (one of the usage texts or the user's own) and the
// requester's address from the profile. The form keeps nothing: "Schliessen" discards it, and
// "Anfrage abschicken" has no way to send.
class CDiaPrice : public CDialogBase {
    Q_OBJECT
  public:
    explicit CDiaPrice(const CSettingsStore& store, QWidget* parent = nullptr);
    void SetPictureNumber(const QString& number) { m_pictureNumber = number; }

  protected:
    bool OnInitDialog() override;

  private:
    void LimitText(int id, int maxLength);

    const CSettingsStore& m_store;
    QString m_pictureNumber;
};

}  // namespace zv::viewer
