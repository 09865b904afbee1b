/*
 * Shows, checks and stores the data of a picture's image file, and starts the actions that work on
 * that file or its thumbnail. A full file path is never kept in one control when a medium is
 * involved: it is joined from the selected medium's folder and the text of the file field.
 * SaveToRecord converts the entered numbers without checking them, so Validate belongs before it.
 * The number of the shown picture is kept apart from the controls, set on loading and reset for a
 * new picture, because replacing the thumbnail depends on it. Both option pointers may be null.
 */
#include "CDiaPictDetDigital.h"

#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QLineEdit>

#include "CAppData.h"
#include "CDataField.h"
#include "CDiaMediumOver.h"
#include "CDiaPixelCalculator.h"
#include "CMainFrameHub.h"
#include "COpString.h"
#include "COptionMisc.h"
#include "COptionThumb.h"
#include "CRecBild.h"
#include "CServices.h"
#include "CSqliteDatabase.h"
#include "CStringTable.h"
#include "CWholeFile.h"
#include "DlgCDiaPictDetDigital.h"
#include "FolderHelpers.h"
#include "PictureFilePath.h"
#include "StringIds.h"
#include "UserMessages.h"
#include "WinTypes.h"
#include "ZvText.h"

namespace zv {

namespace {
// The same type numbers serve for filling, refilling and opening the object window, so each combo
// box stays tied to one kind of object.
const int kAspectObjects = PictureFields::Get(EPictureField::AspectRatio).objectType;
const int kWorkObjects = PictureFields::Get(EPictureField::Processing).objectType;

QString JpegFilter() {
    return CFileDialogService::QtFilter(LoadString(Str::JpegFileFilter));
}

// Keeps an empty field apart from an entered zero: empty text gives -1, while "0" gives 0. Both
// pixel sizes are converted with it on saving.
qint32 TakeInt(const QString& text) {
    return text.isEmpty() ? -1 : AtoI(text);
}

}  // namespace

CDiaPictDetDigital::CDiaPictDetDigital(const QString& databasePath, QWidget* parent)
    : CPictDetPage(QString::fromLatin1(DlgCDiaPictDetDigital::kTemplate), databasePath, 5, parent) {
    LimitText(DlgCDiaPictDetDigital::File, EPictureField::ImageFile);
    LimitText(DlgCDiaPictDetDigital::Width, 10);
    LimitText(DlgCDiaPictDetDigital::Height, 10);
    NotifyOnChange({DlgCDiaPictDetDigital::File, DlgCDiaPictDetDigital::Width, DlgCDiaPictDetDigital::Height,
                    DlgCDiaPictDetDigital::Note, DlgCDiaPictDetDigital::Online, DlgCDiaPictDetDigital::Shop,
                    DlgCDiaPictDetDigital::Medium, DlgCDiaPictDetDigital::Work, DlgCDiaPictDetDigital::Aspect,
                    DlgCDiaPictDetDigital::PriceClass});
    // Width and height are watched for losing the focus, which is when eventFilter recalculates
    // area and ratio. The fields must exist by now, as the pointers are used without a check.
    GetDlgItem(DlgCDiaPictDetDigital::Width)->installEventFilter(this);
    GetDlgItem(DlgCDiaPictDetDigital::Height)->installEventFilter(this);
}

void CDiaPictDetDigital::FillLists() {
    FillMediumCombo();
    FillObjectCombo(DlgCDiaPictDetDigital::Work, kWorkObjects);
    auto* price = Item<QComboBox>(DlgCDiaPictDetDigital::PriceClass);
    // The text has two digits and the data is the plain number: 1 is shown as "01" and 10 as "10".
    // There is no entry for 0, so resetting this list means selecting 1.
    for (int n = 1; n <= 10; ++n) price->addItem(FormatC("%02d", n), n);
    price->setCurrentIndex(0);
    FillObjectCombo(DlgCDiaPictDetDigital::Aspect, kAspectObjects);
}

void CDiaPictDetDigital::FillMediumCombo() {
    auto* combo = Item<QComboBox>(DlgCDiaPictDetDigital::Medium);
    // Clearing and refilling changes the current entry several times, so the guard has to be in
    // place before clear.
    CFilling filling(*this);
    combo->clear();
    // Added before the query results, so it stays on top whatever the media are called. Its data 0
    // is what MediumPath and the reset code treat as having no medium.
    combo->addItem(LoadString(Str::TextNoMedium), 0);
    // ZVNOCASE is not one of SQLite's built-in collations. It has to be registered on this
    // connection, or preparing the statement fails.
    CSqliteStatement select = Database().Prepare(
        QStringLiteral("SELECT ME_Name, ME_Nr FROM Tbl_Medium ORDER BY ME_Name COLLATE ZVNOCASE"));
    while (select.Step()) combo->addItem(select.ColumnText(0), select.ColumnInt(1));
    combo->setCurrentIndex(0);
}

QString CDiaPictDetDigital::MediumPath() const {
    const int medium = ComboData(DlgCDiaPictDetDigital::Medium);
    // The entry without a medium carries 0, so the database is asked only for a real medium
    // number.
    if (medium <= 0) return QString();
    CSqliteStatement select =
        Database().Prepare(QStringLiteral("SELECT ME_Path FROM Tbl_Medium WHERE ME_Nr = ?"));
    select.BindInt(1, medium);
    // The number may belong to a medium whose row has been deleted since the list was filled. Step
    // then finds nothing and the path is empty, just as without a medium.
    return select.Step() ? select.ColumnText(0) : QString();
}

void CDiaPictDetDigital::LoadFromRecord(const CRecBild& record) {
    {
        CFilling filling(*this);
        SelectComboByData(DlgCDiaPictDetDigital::Medium, record.BI_DigiMedium);
        SetDlgItemText(DlgCDiaPictDetDigital::File, record.BI_DigiFilePict);
        const QString width = FormatPixelCount(record.BI_DigiPixBreite);
        const QString height = FormatPixelCount(record.BI_DigiPixHoehe);
        // The raw number is remembered together with exactly the text that goes into the field, as
        // SaveToRecord hands the field's text back to the same object. Format once and use that
        // string for both, as done here.
        m_width.Show(record.BI_DigiPixBreite, width);
        m_height.Show(record.BI_DigiPixHoehe, height);
        SetDlgItemText(DlgCDiaPictDetDigital::Width, width);
        SetDlgItemText(DlgCDiaPictDetDigital::Height, height);
        CheckDlgButton(DlgCDiaPictDetDigital::Online, record.BI_DigiOnlineDB);
        SelectComboByData(DlgCDiaPictDetDigital::Work, record.BI_DigiWork);
        SetDlgItemText(DlgCDiaPictDetDigital::Note, record.BI_WorkNote);
        CheckDlgButton(DlgCDiaPictDetDigital::Shop, record.BI_DigiShop);
        SelectComboByData(DlgCDiaPictDetDigital::PriceClass, record.BI_Preisklasse);
        // Must follow the selection above, because the text remembered for the price class is read
        // back from the combo box.
        m_priceClass.Show(record.BI_Preisklasse, GetDlgItemText(DlgCDiaPictDetDigital::PriceClass));
        SelectComboByData(DlgCDiaPictDetDigital::Aspect, record.BI_Zubehoer2);
        m_recordNumber = record.BI_Nr;
        // Area and ratio are worked out from the field texts, so both sizes must have been set
        // before this call.
        UpdateArea();
    }
    ClearModified();
}

void CDiaPictDetDigital::SaveToRecord(CRecBild& record) {
    record.BI_DigiMedium = static_cast<qint16>(ComboData(DlgCDiaPictDetDigital::Medium));
    record.BI_DigiFilePict = GetDlgItemText(DlgCDiaPictDetDigital::File);
    // TakeInt is the conversion for the field's text, so an emptied width goes into the record as
    // -1 and not as 0.
    record.BI_DigiPixBreite = m_width.Take(GetDlgItemText(DlgCDiaPictDetDigital::Width), TakeInt);
    record.BI_DigiPixHoehe = m_height.Take(GetDlgItemText(DlgCDiaPictDetDigital::Height), TakeInt);
    record.BI_DigiOnlineDB = IsDlgButtonChecked(DlgCDiaPictDetDigital::Online);
    record.BI_DigiWork = static_cast<qint16>(ComboData(DlgCDiaPictDetDigital::Work));
    QString note = MultiLineText(DlgCDiaPictDetDigital::Note);
    // The line breaks at the end go first and the cut comes second, so empty lines at the end do
    // not use up the limit. A note exactly as long as the limit plus a final line break is stored
    // whole.
    COpString::RemoveTrailingCrLf(note);
    record.BI_WorkNote = note.left(PictureFields::Get(EPictureField::ProcessingNote).textLimit);
    record.BI_DigiShop = IsDlgButtonChecked(DlgCDiaPictDetDigital::Shop);
    // The conversion ignores the text it is given and reads the entry's data, which already is the
    // number: "07" is stored as 7.
    record.BI_Preisklasse = m_priceClass.Take(
        GetDlgItemText(DlgCDiaPictDetDigital::PriceClass),
        [this](const QString&) { return static_cast<qint16>(ComboData(DlgCDiaPictDetDigital::PriceClass)); });
    record.BI_Zubehoer2 = static_cast<qint16>(ComboData(DlgCDiaPictDetDigital::Aspect));
    ClearModified();
}

bool CDiaPictDetDigital::Validate() {
    QString width = GetDlgItemText(DlgCDiaPictDetDigital::Width);
    QString height = GetDlgItemText(DlgCDiaPictDetDigital::Height);
    // The check gets both strings and may leave them changed, which is why they are compared with
    // the fields afterwards.
    const CFieldRefusal refusal = CheckDigitalPageValues(width, height);
    CFilling filling(*this);
    // A refused field keeps what the user typed, so it can be corrected there. If the height is
    // refused, an adjusted width is still written back but the height is not. If the width is
    // refused, neither field is touched.
    if (refusal.controlId != DlgCDiaPictDetDigital::Width &&
        width != GetDlgItemText(DlgCDiaPictDetDigital::Width))
        SetDlgItemText(DlgCDiaPictDetDigital::Width, width);
    if (!refusal && height != GetDlgItemText(DlgCDiaPictDetDigital::Height))
        SetDlgItemText(DlgCDiaPictDetDigital::Height, height);
    return refusal ? Refuse(refusal, MB_ICONWARNING) : true;
}

// Works from what is entered at the moment, not from the record. The results are for display only:
// SaveToRecord stores neither area nor ratio.
void CDiaPictDetDigital::UpdateArea() {
    const int width = AtoI(GetDlgItemText(DlgCDiaPictDetDigital::Width));
    const int height = AtoI(GetDlgItemText(DlgCDiaPictDetDigital::Height));
    SetDlgItemText(DlgCDiaPictDetDigital::Area, FormatMegaPixels(width, height));
    SetDlgItemText(DlgCDiaPictDetDigital::Ratio, FormatAspectRatio(width, height));
}

bool CDiaPictDetDigital::eventFilter(QObject* watched, QEvent* event) {
    // The display follows when the focus leaves either field, not with every key. The event is
    // only observed and still goes to the base class, whose result decides whether it is passed
    // on.
    if (event->type() == QEvent::FocusOut && (watched == GetDlgItem(DlgCDiaPictDetDigital::Width) ||
                                              watched == GetDlgItem(DlgCDiaPictDetDigital::Height))) {
        UpdateArea();
    }
    return CPictDetPage::eventFilter(watched, event);
}

// Resets just the controls whose flags are set; the others carry their values over to the new
// picture.
void CDiaPictDetDigital::ClearAfterNew(const CDataField& flags) {
    CFilling filling(*this);
    if (flags.GetDelMedium()) SelectComboByData(DlgCDiaPictDetDigital::Medium, 0);
    if (flags.GetDelBilddatei()) SetDlgItemText(DlgCDiaPictDetDigital::File, QString());
    if (flags.GetDelWidth()) SetDlgItemText(DlgCDiaPictDetDigital::Width, QString());
    if (flags.GetDelHeight()) SetDlgItemText(DlgCDiaPictDetDigital::Height, QString());
    if (flags.GetDelWork()) SelectComboByData(DlgCDiaPictDetDigital::Work, 0);
    if (flags.GetDelWorkTxt()) SetDlgItemText(DlgCDiaPictDetDigital::Note, QString());
    if (flags.GetDelOnlineDB()) CheckDlgButton(DlgCDiaPictDetDigital::Online, false);
    if (flags.GetDelShop()) CheckDlgButton(DlgCDiaPictDetDigital::Shop, false);
    // Selects 1 where the other lists select 0, because the price classes start at 1.
    if (flags.GetDelPreisklasse()) SelectComboByData(DlgCDiaPictDetDigital::PriceClass, 1);
    if (flags.GetDelFormatDim()) SelectComboByData(DlgCDiaPictDetDigital::Aspect, 0);
    // The page now shows a picture that has no record yet.
    m_recordNumber = -1;
}

void CDiaPictDetDigital::EnableControls(bool enable) {
    EnableItems(
        {DlgCDiaPictDetDigital::Medium, DlgCDiaPictDetDigital::File, DlgCDiaPictDetDigital::ChooseFile,
         DlgCDiaPictDetDigital::ButtonOeffnen, DlgCDiaPictDetDigital::Width, DlgCDiaPictDetDigital::Height,
         DlgCDiaPictDetDigital::Online, DlgCDiaPictDetDigital::Work, DlgCDiaPictDetDigital::WorkObjects,
         DlgCDiaPictDetDigital::Note, DlgCDiaPictDetDigital::Shop, DlgCDiaPictDetDigital::PriceClass,
         DlgCDiaPictDetDigital::Aspect, DlgCDiaPictDetDigital::AspectObjects},
        enable);
    // Opens the media list, which belongs to the medium combo box, and follows the same state as
    // the controls above.
    EnableDlgItem(DlgCDiaPictDetDigital::MediumObjects, enable);
    // The pixel calculator comes with its subsystem.
    EnableDlgItem(DlgCDiaPictDetDigital::ButtonPixelrechner, false);
}

void CDiaPictDetDigital::ReloadLists() {
    RefillObjectCombo(DlgCDiaPictDetDigital::Work, kWorkObjects);
    RefillObjectCombo(DlgCDiaPictDetDigital::Aspect, kAspectObjects);
}

void CDiaPictDetDigital::ReloadMedia() {
    // The number has to be read before the refill, which empties the list and selects the first
    // entry. Selecting by number also finds the medium again when a new name has moved it within
    // the sorted list.
    const int medium = ComboData(DlgCDiaPictDetDigital::Medium);
    FillMediumCombo();
    CFilling filling(*this);
    SelectComboByData(DlgCDiaPictDetDigital::Medium, medium);
}

void CDiaPictDetDigital::OpenMediaList() {
    CDiaMediumOver dialog(Database().Path(), this);
    dialog.DoModal();
    // Runs whatever way the dialog was closed, since media may have been added, renamed or removed
    // in it.
    ReloadMedia();
}

void CDiaPictDetDigital::OnCommand(int id) {
    switch (id) {
        case DlgCDiaPictDetDigital::ChooseFile:
            ChoosePictureFile();
            break;
        case DlgCDiaPictDetDigital::ButtonOeffnen:
            OpenInExternalProgram();
            break;
        case DlgCDiaPictDetDigital::ReplaceThumbnail:
            ReplaceThumbnail();
            break;
        case DlgCDiaPictDetDigital::AspectObjects:
            OpenObjectWindow(kAspectObjects, DlgCDiaPictDetDigital::Aspect);
            break;
        case DlgCDiaPictDetDigital::WorkObjects:
            OpenObjectWindow(kWorkObjects, DlgCDiaPictDetDigital::Work);
            break;
        case DlgCDiaPictDetDigital::MediumObjects:
            OpenMediaList();
            break;
        case DlgCDiaPictDetDigital::ButtonPixelrechner:
            // Without installed application data there is no settings store to pass on, so the
            // calculator is not opened.
            if (CAppData* appData = CAppData::Installed()) {
                CDiaPixelCalculator calculator(GetDlgItemInt(DlgCDiaPictDetDigital::Width),
                                               GetDlgItemInt(DlgCDiaPictDetDigital::Height),
                                               appData->GetSettingsStore(), this);
                calculator.DoModal();
            }
            break;
        default:
            break;
    }
}

void CDiaPictDetDigital::ChoosePictureFile() {
    // Taken once before the dialog, so the start path and the test of the chosen file use the same
    // medium folder.
    const QString mediumPath = MediumPath();
    const QString chosen = CServices::FileDialogs().GetOpenFileName(
        this, QString(), PictureFilePath(mediumPath, QString()), JpegFilter());
    if (chosen.isEmpty()) return;
    bool belowMedium = false;
    const QString stored = StoredPictureFile(chosen, mediumPath, &belowMedium);
    // A file outside the medium's folder is found only without a medium.
    if (!belowMedium && !mediumPath.isEmpty()) SelectComboByData(DlgCDiaPictDetDigital::Medium, 0);
    // The field gets the form that is stored, which belongs to the medium selected now. The main
    // frame gets the full chosen path below, so it can show the image without knowing the medium.
    SetDlgItemText(DlgCDiaPictDetDigital::File, stored);
    SetModified();
    SendToMainFrame(UM_SHOW_IMAGE_FILE, chosen);
}

void CDiaPictDetDigital::OpenInExternalProgram() {
    // The program to start is named in the options, so nothing can be started until SetOptionMisc
    // has supplied them.
    if (!m_optionMisc) {
        ZvMessageBox(this, LoadString(Str::MsgInternalError), LoadString(Str::CaptionInformation),
                     MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Built from the controls, so a medium or file that has not been saved yet is already used.
    const QString file = PictureFilePath(MediumPath(), GetDlgItemText(DlgCDiaPictDetDigital::File));
    if (!CServices::Launcher().StartProgram(m_optionMisc->GetExtPrg(), {file})) {
        ZvMessageBox(this, LoadString(Str::MsgProgramNotStarted), LoadString(Str::CaptionInformation),
                     MB_OK | MB_ICONINFORMATION);
    }
}

void CDiaPictDetDigital::ReplaceThumbnail() {
    const QString chosen = CServices::FileDialogs().GetOpenFileName(this, QString(), QString(), JpegFilter());
    // A picture without a record has no thumbnail to replace.
    if (chosen.isEmpty() || !m_optionThumb || m_recordNumber < 0) return;
    // The target depends on the picture's number and not on the name of the chosen file, so the
    // new image takes the place of the old thumbnail.
    const QString target = ThumbnailFilePath(m_optionThumb->GetFolder(), m_recordNumber);
    // The old thumbnail stays until the new one is whole beside it.
    QFile source(chosen);
    // Filled either by the failed opening or by the failed writing. Both cases end in the one
    // message below, while success leaves the method early after the signal.
    QString reason;
    if (!source.open(QIODevice::ReadOnly)) {
        reason = source.errorString();
    } else if (CWholeFile::Write(target, source.readAll(), CWholeFile::Access::Shared, &reason)) {
        emit ThumbnailReplaced(m_recordNumber);
        return;
    }
    ZvMessageBox(this, FileNotWrittenText(target, reason), LoadString(Str::CaptionInformation),
                 MB_OK | MB_ICONWARNING);
}

}  // namespace zv
