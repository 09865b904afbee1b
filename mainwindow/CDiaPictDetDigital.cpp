#include "CDiaPictDetDigital.h"

#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QLineEdit>

#include "CDataField.h"
#include "CMainFrameHub.h"
#include "COpString.h"
#include "COptionMisc.h"
#include "COptionThumb.h"
#include "CRecBild.h"
#include "CServices.h"
#include "CSqliteDatabase.h"
#include "CStringTable.h"
#include "PictureFilePath.h"
#include "UserMessages.h"
#include "WinTypes.h"
#include "ZvText.h"

namespace zv {

namespace {
constexpr int kMedium = 1574;
constexpr int kFile = 1573;
constexpr int kWidth = 1571;
constexpr int kHeight = 1572;
constexpr int kArea = 1450;
constexpr int kRatio = 2051;
constexpr int kAspect = 1096;
constexpr int kWork = 1575;
constexpr int kNote = 1763;
constexpr int kOnline = 1701;
constexpr int kShop = 1702;
constexpr int kPriceClass = 1094;
const int kAspectObjects = PictureFields::Get(EPictureField::AspectRatio).objectType;
const int kWorkObjects = PictureFields::Get(EPictureField::Processing).objectType;

// The file dialog's filter from the string table's "text|pattern|...||" form.
QString JpegFilter() {
    const QStringList parts = LoadString(506).split(QLatin1Char('|'), Qt::SkipEmptyParts);
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString name = parts[i];
        name.replace(QStringLiteral("(*.*)"), QStringLiteral("(*)"));
        filters << name;
    }
    return filters.join(QStringLiteral(";;"));
}

qint32 TakeInt(const QString& text) {
    return text.isEmpty() ? -1 : AtoI(text);
}

}  // namespace

CDiaPictDetDigital::CDiaPictDetDigital(const QString& databasePath, QWidget* parent)
    : CPictDetPage(QStringLiteral("CDiaPictDetDigital"), databasePath, 5, parent) {
    LimitText(kFile, EPictureField::ImageFile);
    LimitText(kWidth, 10);
    LimitText(kHeight, 10);
    NotifyOnChange({kFile, kWidth, kHeight, kNote, kOnline, kShop, kMedium, kWork, kAspect, kPriceClass});
    GetDlgItem(kWidth)->installEventFilter(this);
    GetDlgItem(kHeight)->installEventFilter(this);
}

void CDiaPictDetDigital::FillLists() {
    FillMediumCombo();
    FillObjectCombo(kWork, kWorkObjects);
    auto* price = Item<QComboBox>(kPriceClass);
    for (int n = 1; n <= 10; ++n) price->addItem(FormatC("%02d", n), n);
    price->setCurrentIndex(0);
    FillObjectCombo(kAspect, kAspectObjects);
}

void CDiaPictDetDigital::FillMediumCombo() {
    auto* combo = Item<QComboBox>(kMedium);
    CFilling filling(*this);
    combo->clear();
    combo->addItem(LoadString(826), 0);
    CSqliteStatement select = Database().Prepare(
        QStringLiteral("SELECT ME_Name, ME_Nr FROM Tbl_Medium ORDER BY ME_Name COLLATE ZVNOCASE"));
    while (select.Step()) combo->addItem(select.ColumnText(0), select.ColumnInt(1));
    combo->setCurrentIndex(0);
}

QString CDiaPictDetDigital::MediumPath() const {
    const int medium = ComboData(kMedium);
    if (medium <= 0) return QString();
    CSqliteStatement select =
        Database().Prepare(QStringLiteral("SELECT ME_Path FROM Tbl_Medium WHERE ME_Nr = ?"));
    select.BindInt(1, medium);
    return select.Step() ? select.ColumnText(0) : QString();
}

void CDiaPictDetDigital::LoadFromRecord(const CRecBild& record) {
    {
        CFilling filling(*this);
        SelectComboByData(kMedium, record.BI_DigiMedium);
        SetDlgItemText(kFile, record.BI_DigiFilePict);
        const QString width = FormatPixelCount(record.BI_DigiPixBreite);
        const QString height = FormatPixelCount(record.BI_DigiPixHoehe);
        m_width.Show(record.BI_DigiPixBreite, width);
        m_height.Show(record.BI_DigiPixHoehe, height);
        SetDlgItemText(kWidth, width);
        SetDlgItemText(kHeight, height);
        CheckDlgButton(kOnline, record.BI_DigiOnlineDB);
        SelectComboByData(kWork, record.BI_DigiWork);
        SetDlgItemText(kNote, record.BI_WorkNote);
        CheckDlgButton(kShop, record.BI_DigiShop);
        SelectComboByData(kPriceClass, record.BI_Preisklasse);
        m_priceClass.Show(record.BI_Preisklasse, GetDlgItemText(kPriceClass));
        SelectComboByData(kAspect, record.BI_Zubehoer2);
        m_recordNumber = record.BI_Nr;
        UpdateArea();
    }
    ClearModified();
}

void CDiaPictDetDigital::SaveToRecord(CRecBild& record) {
    record.BI_DigiMedium = static_cast<qint16>(ComboData(kMedium));
    record.BI_DigiFilePict = GetDlgItemText(kFile);
    record.BI_DigiPixBreite = m_width.Take(GetDlgItemText(kWidth), TakeInt);
    record.BI_DigiPixHoehe = m_height.Take(GetDlgItemText(kHeight), TakeInt);
    record.BI_DigiOnlineDB = IsDlgButtonChecked(kOnline);
    record.BI_DigiWork = static_cast<qint16>(ComboData(kWork));
    QString note = MultiLineText(kNote);
    COpString::RemoveTrailingCrLf(note);
    record.BI_WorkNote = note.left(PictureFields::Get(EPictureField::ProcessingNote).textLimit);
    record.BI_DigiShop = IsDlgButtonChecked(kShop);
    record.BI_Preisklasse = m_priceClass.Take(GetDlgItemText(kPriceClass), [this](const QString&) {
        return static_cast<qint16>(ComboData(kPriceClass));
    });
    record.BI_Zubehoer2 = static_cast<qint16>(ComboData(kAspect));
    ClearModified();
}

bool CDiaPictDetDigital::Validate() {
    QString width = GetDlgItemText(kWidth);
    QString height = GetDlgItemText(kHeight);
    const CFieldRefusal refusal = CheckDigitalPageValues(width, height);
    CFilling filling(*this);
    if (refusal.controlId != kWidth && width != GetDlgItemText(kWidth)) SetDlgItemText(kWidth, width);
    if (!refusal && height != GetDlgItemText(kHeight)) SetDlgItemText(kHeight, height);
    return refusal ? Refuse(refusal, MB_ICONWARNING) : true;
}

void CDiaPictDetDigital::UpdateArea() {
    const int width = AtoI(GetDlgItemText(kWidth));
    const int height = AtoI(GetDlgItemText(kHeight));
    SetDlgItemText(kArea, FormatMegaPixels(width, height));
    SetDlgItemText(kRatio, FormatAspectRatio(width, height));
}

bool CDiaPictDetDigital::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut &&
        (watched == GetDlgItem(kWidth) || watched == GetDlgItem(kHeight))) {
        UpdateArea();
    }
    return CPictDetPage::eventFilter(watched, event);
}

void CDiaPictDetDigital::ClearAfterNew(const CDataField& flags) {
    CFilling filling(*this);
    if (flags.GetDelMedium()) SelectComboByData(kMedium, 0);
    if (flags.GetDelBilddatei()) SetDlgItemText(kFile, QString());
    if (flags.GetDelWidth()) SetDlgItemText(kWidth, QString());
    if (flags.GetDelHeight()) SetDlgItemText(kHeight, QString());
    if (flags.GetDelWork()) SelectComboByData(kWork, 0);
    if (flags.GetDelWorkTxt()) SetDlgItemText(kNote, QString());
    if (flags.GetDelOnlineDB()) CheckDlgButton(kOnline, false);
    if (flags.GetDelShop()) CheckDlgButton(kShop, false);
    if (flags.GetDelPreisklasse()) SelectComboByData(kPriceClass, 1);
    if (flags.GetDelFormatDim()) SelectComboByData(kAspect, 0);
    // The page now shows a picture that has no record yet.
    m_recordNumber = -1;
}

void CDiaPictDetDigital::EnableControls(bool enable) {
    EnableItems({kMedium, kFile, 1918, 1919, kWidth, kHeight, kOnline, kWork, 1762, kNote, kShop, kPriceClass,
                 kAspect, 1920},
                enable);
    // The storage-media dialog and the pixel calculator come with their subsystems.
    EnableItems({1760, 2052}, false);
}

void CDiaPictDetDigital::ReloadLists() {
    RefillObjectCombo(kWork, kWorkObjects);
    RefillObjectCombo(kAspect, kAspectObjects);
}

void CDiaPictDetDigital::ReloadMedia() {
    const int medium = ComboData(kMedium);
    FillMediumCombo();
    CFilling filling(*this);
    SelectComboByData(kMedium, medium);
}

void CDiaPictDetDigital::OnCommand(int id) {
    switch (id) {
        case 1918:
            ChoosePictureFile();
            break;
        case 1919:
            OpenInExternalProgram();
            break;
        case 1921:
            ReplaceThumbnail();
            break;
        case 1920:
            OpenObjectWindow(kAspectObjects, kAspect);
            break;
        case 1762:
            OpenObjectWindow(kWorkObjects, kWork);
            break;
        default:
            // The storage-media dialog and the pixel calculator come with their subsystems.
            break;
    }
}

void CDiaPictDetDigital::ChoosePictureFile() {
    const QString mediumPath = MediumPath();
    const QString chosen = CServices::FileDialogs().GetOpenFileName(
        this, QString(), PictureFilePath(mediumPath, QString()), JpegFilter());
    if (chosen.isEmpty()) return;
    bool belowMedium = false;
    const QString stored = StoredPictureFile(chosen, mediumPath, &belowMedium);
    // A file outside the medium's folder is found only without a medium.
    if (!belowMedium && !mediumPath.isEmpty()) SelectComboByData(kMedium, 0);
    SetDlgItemText(kFile, stored);
    SetModified();
    SendToMainFrame(UM_SHOW_IMAGE_FILE, chosen);
}

void CDiaPictDetDigital::OpenInExternalProgram() {
    if (!m_optionMisc) {
        ZvMessageBox(this, LoadString(820), LoadString(143), MB_OK | MB_ICONINFORMATION);
        return;
    }
    const QString file = PictureFilePath(MediumPath(), GetDlgItemText(kFile));
    if (!CServices::Launcher().StartProgram(m_optionMisc->GetExtPrg(), {file})) {
        ZvMessageBox(this, LoadString(966), LoadString(143), MB_OK | MB_ICONINFORMATION);
    }
}

void CDiaPictDetDigital::ReplaceThumbnail() {
    const QString chosen = CServices::FileDialogs().GetOpenFileName(this, QString(), QString(), JpegFilter());
    // A picture without a record has no thumbnail to replace.
    if (chosen.isEmpty() || !m_optionThumb || m_recordNumber < 0) return;
    const QString target = QStringLiteral("%1/%2.jpg").arg(m_optionThumb->GetFolder()).arg(m_recordNumber);
    QFile::remove(target);
    if (QFile::copy(chosen, target)) emit ThumbnailReplaced(m_recordNumber);
}

}  // namespace zv
