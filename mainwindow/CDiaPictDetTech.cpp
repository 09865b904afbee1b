/*
 * Shows, checks and stores the camera and exposure data of a picture. Eleven object lists are
 * handled through one table, and loading, saving and resetting each pair it with an array of their
 * own purely by position. The free number fields instead pass through objects that remember the
 * record value with its shown text on loading and are asked for the value on saving. Validate
 * belongs before SaveToRecord, which only converts.
 */
#include "CDiaPictDetTech.h"

#include "CDataField.h"
#include "CRecBild.h"
#include "DlgCDiaPictDetTech.h"
#include "PictureFieldFormats.h"
#include "WinTypes.h"
#include "ZvText.h"

namespace zv {

namespace {

// The object lists in creation order: combo, its "..." button, field.
struct ObjectList {
    // Control ids from the dialog template; the combo box shows the objects and the button opens
    // their window.
    int combo;
    int button;
    EPictureField field;

    // Looked up from the field on each call, so the table needs no separate type number that could
    // disagree with it.
    int Type() const { return PictureFields::Get(field).objectType; }
};
// The order is a contract with the arrays in LoadFromRecord, SaveToRecord and ClearAfterNew.
// Position 3, for example, is combo box 1479, which belongs to BI_ZeitBelichtung and
// GetDelVZeitCB. Inserting or moving a row here means doing the same in all three, or values end
// up in the wrong list.
constexpr std::array<ObjectList, 11> kLists = {{
    {1472, 1757, EPictureField::Camera},
    {1473, 1756, EPictureField::Lens},
    {1743, 1755, EPictureField::ExposureProgram},
    {1479, 1754, EPictureField::ShutterTimeChoice},
    {1745, 1753, EPictureField::ExposureCorrection},
    {1480, 1752, EPictureField::Film},
    {1502, 1751, EPictureField::Flash},
    {1746, 1750, EPictureField::FlashCorrection},
    {1506, 1749, EPictureField::Filter},
    {1507, 1748, EPictureField::Tripod},
    {1508, 1747, EPictureField::Accessory},
}};

QString DateLabel(qint32 dayNumber) {
    // Day numbers up to and including 9 count as no date and leave the label empty; 10 is the
    // first one that is formatted.
    if (dayNumber <= 9) return QString();
    return FormatPictureDate(dayNumber);
}

// The record holds the focal length in 16 bits, so the entered number must not exceed 32767 when
// it gets here.
qint16 TakeShort(const QString& text) {
    return static_cast<qint16>(AtoI(text));
}
qint32 TakeInt(const QString& text) {
    return AtoI(text);
}
double TakeDouble(const QString& text) {
    return AtoFShown(text);
}

}  // namespace

CDiaPictDetTech::CDiaPictDetTech(const QString& databasePath, QWidget* parent)
    : CPictDetPage(QString::fromLatin1(DlgCDiaPictDetTech::kTemplate), databasePath, 4, parent) {
    LimitText(DlgCDiaPictDetTech::FocalLength, 12);
    LimitText(DlgCDiaPictDetTech::Aperture, 12);
    LimitText(DlgCDiaPictDetTech::ShutterTime, 10);
    LimitText(DlgCDiaPictDetTech::Correction, 12);
    LimitText(DlgCDiaPictDetTech::Iso, 10);
    NotifyOnChange({DlgCDiaPictDetTech::FocalLength, DlgCDiaPictDetTech::Aperture,
                    DlgCDiaPictDetTech::ShutterTime, DlgCDiaPictDetTech::Correction,
                    DlgCDiaPictDetTech::Iso});
    // The lists are registered from the table, so a new row there is covered without a change
    // here.
    for (const ObjectList& list : kLists) NotifyOnChange({list.combo});
}

void CDiaPictDetTech::FillLists() {
    for (const ObjectList& list : kLists) FillObjectCombo(list.combo, list.Type());
}

void CDiaPictDetTech::LoadFromRecord(const CRecBild& record) {
    {
        CFilling filling(*this);
        // One value per row of kLists, in the same order. The type is the same throughout, so the
        // compiler does not notice two swapped entries.
        const std::array<qint16, 11> objects = {
            record.BI_Kamera,
            record.BI_Objektiv,
            record.BI_PrgBelichtung,
            record.BI_ZeitBelichtung,
            record.BI_KorrekturBelichtung,
            record.BI_Film,
            record.BI_Blitz,
            record.BI_KorrekturBlitz,
            record.BI_Filter,
            record.BI_Stativ,
            record.BI_Zubehoer1,
        };
        for (size_t i = 0; i < kLists.size(); ++i) SelectComboByData(kLists[i].combo, objects[i]);

        // Each text is made once and used twice, for the remembered value and for the field. What
        // SaveToRecord reads from an untouched field is then the text remembered here.
        const QString focal = FormatFocalLength(record.BI_Brennweite);
        const QString aperture = FormatAperture(record.BI_Blende);
        const QString shutter = FormatShutterTime(record.BI_Verschlusszeit);
        const QString correction = FormatCorrection(record.BI_Korrektur);
        const QString iso = FormatIso(record.BI_ISO);
        m_focalLength.Show(record.BI_Brennweite, focal);
        m_aperture.Show(record.BI_Blende, aperture);
        m_shutterTime.Show(record.BI_Verschlusszeit, shutter);
        m_correction.Show(record.BI_Korrektur, correction);
        m_iso.Show(record.BI_ISO, iso);
        SetDlgItemText(DlgCDiaPictDetTech::FocalLength, focal);
        SetDlgItemText(DlgCDiaPictDetTech::Aperture, aperture);
        SetDlgItemText(DlgCDiaPictDetTech::ShutterTime, shutter);
        SetDlgItemText(DlgCDiaPictDetTech::Correction, correction);
        SetDlgItemText(DlgCDiaPictDetTech::Iso, iso);
        // Both dates are only shown. SaveToRecord does not write them back.
        SetDlgItemText(DlgCDiaPictDetTech::CapturedDate, DateLabel(record.BI_DatumCr));
        SetDlgItemText(DlgCDiaPictDetTech::ChangedDate, DateLabel(record.BI_DatumMod));
    }
    ClearModified();
}

void CDiaPictDetTech::SaveToRecord(CRecBild& record) {
    // Pointers to the record's fields in the order of kLists. The loop runs to the size of kLists,
    // so there must be a pointer for each row; the array's own length is not checked.
    qint16* objects[] = {
        &record.BI_Kamera,
        &record.BI_Objektiv,
        &record.BI_PrgBelichtung,
        &record.BI_ZeitBelichtung,
        &record.BI_KorrekturBelichtung,
        &record.BI_Film,
        &record.BI_Blitz,
        &record.BI_KorrekturBlitz,
        &record.BI_Filter,
        &record.BI_Stativ,
        &record.BI_Zubehoer1,
    };
    for (size_t i = 0; i < kLists.size(); ++i) *objects[i] = static_cast<qint16>(ComboData(kLists[i].combo));
    // The conversion must match the type of the record field: 16 bits for the focal length, 32
    // bits for ISO, and double for the three values between them.
    record.BI_Brennweite = m_focalLength.Take(GetDlgItemText(DlgCDiaPictDetTech::FocalLength), TakeShort);
    record.BI_Blende = m_aperture.Take(GetDlgItemText(DlgCDiaPictDetTech::Aperture), TakeDouble);
    record.BI_Verschlusszeit =
        m_shutterTime.Take(GetDlgItemText(DlgCDiaPictDetTech::ShutterTime), TakeDouble);
    record.BI_Korrektur = m_correction.Take(GetDlgItemText(DlgCDiaPictDetTech::Correction), TakeDouble);
    record.BI_ISO = m_iso.Take(GetDlgItemText(DlgCDiaPictDetTech::Iso), TakeInt);
    ClearModified();
}

bool CDiaPictDetTech::Validate() {
    // A working copy of the five texts. The check may change them, and the comparisons below show
    // whether a field has to be rewritten.
    CTechPageTexts texts{
        GetDlgItemText(DlgCDiaPictDetTech::FocalLength), GetDlgItemText(DlgCDiaPictDetTech::Aperture),
        GetDlgItemText(DlgCDiaPictDetTech::ShutterTime), GetDlgItemText(DlgCDiaPictDetTech::Correction),
        GetDlgItemText(DlgCDiaPictDetTech::Iso)};
    const CFieldRefusal refusal = CheckTechPageValues(texts);
    // The trimmed whole numbers go back into their fields, as the members would.
    CFilling filling(*this);
    // The focal length is written back unless it was itself refused, the ISO value only when
    // nothing was refused. If the shutter time is refused, for example, " 50" still becomes "50"
    // while the ISO field stays as typed.
    if (texts.focalLength != GetDlgItemText(DlgCDiaPictDetTech::FocalLength) &&
        refusal.controlId != DlgCDiaPictDetTech::FocalLength) {
        SetDlgItemText(DlgCDiaPictDetTech::FocalLength, texts.focalLength);
    }
    if (!refusal && texts.iso != GetDlgItemText(DlgCDiaPictDetTech::Iso))
        SetDlgItemText(DlgCDiaPictDetTech::Iso, texts.iso);
    return refusal ? Refuse(refusal, MB_ICONWARNING) : true;
}

void CDiaPictDetTech::ClearAfterNew(const CDataField& flags) {
    CFilling filling(*this);
    // In the order of kLists again; a value other than 0 resets the list at that position.
    const std::array<int, 11> objectFlags = {
        flags.GetDelKamera(),  flags.GetDelObjektiv(), flags.GetDelBelProg(),   flags.GetDelVZeitCB(),
        flags.GetDelBelKorr(), flags.GetDelFilm(),     flags.GetDelBlitz(),     flags.GetDelBlitzKorr(),
        flags.GetDelFilter(),  flags.GetDelStativ(),   flags.GetDelZubehoer1(),
    };
    for (size_t i = 0; i < kLists.size(); ++i) {
        if (objectFlags[i]) SelectComboByData(kLists[i].combo, 0);
    }
    if (flags.GetDelBrennweite()) SetDlgItemText(DlgCDiaPictDetTech::FocalLength, QString());
    if (flags.GetDelBlende()) SetDlgItemText(DlgCDiaPictDetTech::Aperture, QString());
    // Resets only the typed shutter time. The list for the shutter time has its own flag,
    // GetDelVZeitCB, so either can be kept without the other.
    if (flags.GetDelVZeit()) SetDlgItemText(DlgCDiaPictDetTech::ShutterTime, QString());
    if (flags.GetDelKorrektur()) SetDlgItemText(DlgCDiaPictDetTech::Correction, QString());
    if (flags.GetDelIso()) SetDlgItemText(DlgCDiaPictDetTech::Iso, QString());
}

void CDiaPictDetTech::EnableControls(bool enable) {
    // Combo box and button are switched together, so the object window cannot be opened from a
    // list that is disabled.
    for (const ObjectList& list : kLists) EnableItems({list.combo, list.button}, enable);
    EnableItems({DlgCDiaPictDetTech::FocalLength, DlgCDiaPictDetTech::Aperture,
                 DlgCDiaPictDetTech::ShutterTime, DlgCDiaPictDetTech::Correction, DlgCDiaPictDetTech::Iso},
                enable);
}

void CDiaPictDetTech::ReloadLists() {
    for (const ObjectList& list : kLists) RefillObjectCombo(list.combo, list.Type());
}

void CDiaPictDetTech::OnCommand(int id) {
    // Each button id occurs once in the table, so one command opens at most one window. An id that
    // is not in the table does nothing.
    for (const ObjectList& list : kLists) {
        if (list.button == id) OpenObjectWindow(list.Type(), list.combo);
    }
}

}  // namespace zv
