/*
 * Relates a picture's pixel size to a print height, width and resolution. Each calculation button
 * reads the three spin boxes, hands them with the pixel size to CalculatePrintSize and writes the
 * outcome to that button's result field and back into the boxes. The box values are loaded from
 * the settings store when the dialog opens and written back on cancel; calculating and resetting
 * do not touch the store.
 */
#include "CDiaPixelCalculator.h"

#include <QSpinBox>

#include "CSettingsStore.h"
#include "DlgCDiaPixelCalculator.h"

namespace zv {

namespace {

// LoadSettings and SaveSettings share this section and its key names; a name changed in one of
// them only would lose the stored value.
const QString kSection = QStringLiteral("PixelCalculator");
const CPrintSize kDefaults{50, 200, 300, {}};

}  // namespace

CDiaPixelCalculator::CDiaPixelCalculator(int pixelWidth, int pixelHeight, CSettingsStore& store,
                                         QWidget* parent)
    : CDialogBase(QString::fromLatin1(DlgCDiaPixelCalculator::kTemplate), parent),
      m_pixelWidth(pixelWidth),
      m_pixelHeight(pixelHeight),
      m_store(store) {}

QWidget* CDiaPixelCalculator::CreateCustomControl(const CControlTemplate& control, QWidget* parent) {
    if (control.kind != QLatin1String("CUSTOM")) return nullptr;
    // Spin boxes hold the ranges, so a value outside them cannot be typed.
    auto* spin = new QSpinBox(parent);
    // QSpinBox also clamps what setValue gets: a stored 0 shows as 1, a resolution of 6000 as
    // 5000. The range has to be set before the boxes are filled, as the default one ends at 99.
    spin->setRange(1, control.id == DlgCDiaPixelCalculator::Dpi ? 5000 : 100000);
    return spin;
}

bool CDiaPixelCalculator::OnInitDialog() {
    LoadSettings();
    return true;
}

void CDiaPixelCalculator::LoadSettings() {
    CPrintSize size;
    size.heightCm = m_store.GetInt(kSection, QStringLiteral("Height"), kDefaults.heightCm);
    size.widthCm = m_store.GetInt(kSection, QStringLiteral("Width"), kDefaults.widthCm);
    size.dpi = m_store.GetInt(kSection, QStringLiteral("Dpi"), kDefaults.dpi);
    Show(size);
    // Results are not stored, so the fields start empty; Reset puts a dash there instead.
    for (int id : {DlgCDiaPixelCalculator::ResultHeight, DlgCDiaPixelCalculator::ResultWidth,
                   DlgCDiaPixelCalculator::ResultDpi})
        SetDlgItemText(id, QString());
}

void CDiaPixelCalculator::SaveSettings() {
    const CPrintSize size = Values();
    // Held to the end of the function, so it spans all three writes.
    const CSettingsStore::CBatch batch(m_store);
    m_store.PutInt(kSection, QStringLiteral("Height"), size.heightCm);
    m_store.PutInt(kSection, QStringLiteral("Width"), size.widthCm);
    m_store.PutInt(kSection, QStringLiteral("Dpi"), size.dpi);
}

CPrintSize CDiaPixelCalculator::Values() const {
    CPrintSize size;
    size.heightCm = Item<QSpinBox>(DlgCDiaPixelCalculator::Height)->value();
    size.widthCm = Item<QSpinBox>(DlgCDiaPixelCalculator::Width)->value();
    size.dpi = Item<QSpinBox>(DlgCDiaPixelCalculator::Dpi)->value();
    return size;
}

void CDiaPixelCalculator::Show(const CPrintSize& size) {
    Item<QSpinBox>(DlgCDiaPixelCalculator::Height)->setValue(size.heightCm);
    Item<QSpinBox>(DlgCDiaPixelCalculator::Width)->setValue(size.widthCm);
    Item<QSpinBox>(DlgCDiaPixelCalculator::Dpi)->setValue(size.dpi);
}

void CDiaPixelCalculator::Calculate(PixelBasis basis, int resultId) {
    const CPrintSize size = CalculatePrintSize(basis, m_pixelWidth, m_pixelHeight, Values());
    // Only the pressed button's result changes; the other two keep their earlier text.
    SetDlgItemText(resultId, size.text);
    // All three boxes are refilled, so the next calculation starts from these values, clamped to
    // the boxes' ranges.
    Show(size);
}

void CDiaPixelCalculator::Reset() {
    // Only the boxes change; the stored values stay until SaveSettings runs.
    Show(kDefaults);
    for (int id : {DlgCDiaPixelCalculator::ResultHeight, DlgCDiaPixelCalculator::ResultWidth,
                   DlgCDiaPixelCalculator::ResultDpi})
        SetDlgItemText(id, QStringLiteral("-"));
}

void CDiaPixelCalculator::OnCommand(int id) {
    switch (id) {
        case DlgCDiaPixelCalculator::CalcHeight:
            Calculate(PixelBasis::Height, DlgCDiaPixelCalculator::ResultHeight);
            break;
        case DlgCDiaPixelCalculator::CalcWidth:
            Calculate(PixelBasis::Width, DlgCDiaPixelCalculator::ResultWidth);
            break;
        case DlgCDiaPixelCalculator::CalcDpi:
            Calculate(PixelBasis::Resolution, DlgCDiaPixelCalculator::ResultDpi);
            break;
        case DlgCDiaPixelCalculator::Reset:
            Reset();
            break;
        default:
            break;
    }
}

void CDiaPixelCalculator::OnCancel() {
    SaveSettings();
    EndDialog(2);
}

}  // namespace zv
