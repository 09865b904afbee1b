#pragma once
#include "CDialogBase.h"
#include "PixelCalculation.h"

class QSpinBox;

namespace zv {

class CSettingsStore;

// "Pixelrechner": a picture's pixel size against its print size. The three fields are kept in the
// profile section "PixelCalculator" when the dialog closes, whichever way.
class CDiaPixelCalculator : public CDialogBase {
    Q_OBJECT
  public:
    CDiaPixelCalculator(int pixelWidth, int pixelHeight, CSettingsStore& store, QWidget* parent = nullptr);

    void LoadSettings();
    void SaveSettings();

  protected:
    bool OnInitDialog() override;
    void OnCancel() override;
    void OnCommand(int id) override;
    QWidget* CreateCustomControl(const CControlTemplate& control, QWidget* parent) override;

  private:
    void Calculate(PixelBasis basis, int resultId);
    void Show(const CPrintSize& size);
    CPrintSize Values() const;
    void Reset();

    int m_pixelWidth;
    int m_pixelHeight;
    CSettingsStore& m_store;
};

}  // namespace zv
