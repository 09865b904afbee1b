/*
 * Moves default values between a CDataDefault and the controls of the picture windows. One table
 * ties each picture field to a place, a control id and a kind, and both directions walk through
 * it, so a field added there is loaded and saved alike. Texts, combo boxes and check boxes pass
 * straight through, while the other kinds are held as numbers and go through FormatValue and
 * ParseValue. The controls are reached through IDefaultFieldAccess, which CWidgetFieldAccess
 * implements on Qt widgets found by a lookup function.
 */
#include "CDefaultFieldMap.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "CCtrlItem.h"
#include "CDataDefault.h"
#include "PictureFieldFormats.h"
#include "T_ODate.h"
#include "T_OTime.h"
#include "ZvText.h"

namespace zv {

namespace {

using K = EDefaultFieldKind;
using P = EFieldPlace;
using F = EPictureField;

}  // namespace

// The list is built at the first call and shared from then on. A control id is unique only
// together with its place: 1450 stands for the date on Form, the title on General and the creator
// on General2. The order of entries is also the order in which controls are filled.
const std::vector<CDefaultFieldMap::Field>& CDefaultFieldMap::Fields() {
    static const std::vector<Field> fields = {
        {F::Date, P::Form, 1450, K::Date},
        {F::Time, P::Form, 1020, K::Time},
        {F::DateNote, P::Form, 1021, K::Text},

        {F::Place, P::General, 1456, K::Text},
        // The country first: choosing it refills the list of states.
        {F::Country, P::General, 1905, K::Combo},
        {F::State, P::General, 1904, K::Combo},
        {F::Title, P::General, 1450, K::Text},
        {F::Description, P::General, 1457, K::Text},
        {F::Format, P::General, 1458, K::Combo},
        {F::Quality, P::General, 1095, K::Combo},
        {F::Original, P::General, 1474, K::Combo},
        {F::Direction, P::General, 1906, K::Combo},
        {F::CoordinateX, P::General, 1907, K::Coordinate},
        {F::CoordinateY, P::General, 1908, K::Coordinate},
        {F::PlaceHeight, P::General, 1572, K::Height},

        {F::Remarks, P::General2, 1522, K::Text},
        {F::DocumentName, P::General2, 1913, K::Text},
        {F::ShotType, P::General2, 1476, K::Combo},
        {F::Duplicate, P::General2, 1099, K::Combo},
        {F::Storage, P::General2, 1711, K::Text},
        {F::ModelReleased, P::General2, 1471, K::Check},
        {F::LocationReleased, P::General2, 1478, K::Check},
        {F::Creator, P::General2, 1450, K::Text},
        {F::CopyrightInfo, P::General2, 1451, K::Text},
        {F::CopyrightUrl, P::General2, 1452, K::Text},

        {F::Camera, P::Technical, 1472, K::Combo},
        {F::Lens, P::Technical, 1473, K::Combo},
        {F::FocalLength, P::Technical, 1475, K::WholeNumber},
        {F::ExposureProgram, P::Technical, 1743, K::Combo},
        {F::Aperture, P::Technical, 1477, K::Aperture},
        {F::ShutterTimeChoice, P::Technical, 1479, K::Combo},
        {F::ShutterTime, P::Technical, 1744, K::ShutterTime},
        {F::ExposureCorrection, P::Technical, 1745, K::Combo},
        {F::Correction, P::Technical, 1520, K::Correction},
        {F::Iso, P::Technical, 1521, K::WholeNumber},
        {F::Film, P::Technical, 1480, K::Combo},
        {F::Flash, P::Technical, 1502, K::Combo},
        {F::FlashCorrection, P::Technical, 1746, K::Combo},
        {F::Filter, P::Technical, 1506, K::Combo},
        {F::Tripod, P::Technical, 1507, K::Combo},
        {F::Accessory, P::Technical, 1508, K::Combo},

        {F::Medium, P::Digital, 1574, K::Combo},
        {F::ImageFile, P::Digital, 1573, K::Text},
        {F::PixelWidth, P::Digital, 1571, K::WholeNumber},
        {F::PixelHeight, P::Digital, 1572, K::WholeNumber},
        {F::AspectRatio, P::Digital, 1096, K::Combo},
        {F::Processing, P::Digital, 1575, K::Combo},
        {F::ProcessingNote, P::Digital, 1763, K::Text},
    };
    return fields;
}

QString CDefaultFieldMap::FormatValue(EDefaultFieldKind kind, double value) {
    switch (kind) {
        case K::Date:
            // A negative day number means no date and leaves the field empty; 0 and above are
            // formatted.
            return value < 0 ? QString() : FormatPictureDate(static_cast<qint32>(value));
        case K::Time:
            return FormatPictureTime(static_cast<int>(value));
        case K::Coordinate:
            return FormatCoordinate(value);
        case K::Height:
            return FormatPlaceHeight(value);
        case K::Aperture:
            return FormatAperture(value);
        case K::ShutterTime:
            return FormatShutterTime(value);
        case K::Correction:
            return FormatCorrection(value);
        case K::WholeNumber:
            // Zero and negative numbers show as an empty field, and ParseValue reads an empty
            // field as -1. So a 0 that is shown and taken back becomes -1, while 400 returns as
            // 400.
            return value > 0 ? QString::number(static_cast<qint64>(value)) : QString();
        case K::Text:
        case K::Combo:
        case K::Check:
            // These kinds have no number format; ApplyToFields handles them itself and does not
            // call this method for them.
            break;
    }
    return QString();
}

// Reverses FormatValue and returns a double for every kind, so whole numbers, days and seconds
// share one path. Blanks around the text are ignored. What an empty text gives depends on the
// kind, because -1 can mark a missing value only where it is not a real one.
double CDefaultFieldMap::ParseValue(EDefaultFieldKind kind, const QString& text) {
    const QString trimmed = text.trimmed();
    switch (kind) {
        case K::Date: {
            T_ODate date;
            // Parse reports success with 0. An empty text and an unreadable one both give -1,
            // which FormatValue shows as an empty date.
            return !trimmed.isEmpty() && date.Parse(trimmed, 0) == 0 ? date.GetDayNumber() : -1;
        }
        case K::Time: {
            T_OTime time;
            // "01:02:03" gives 1 * 3600 + 2 * 60 + 3 = 3723 seconds.
            return !trimmed.isEmpty() && time.Parse(trimmed, 0) == 0 ? time.GetSecondsOfDay() : -1;
        }
        case K::Coordinate:
        case K::Height:
            // Empty text goes on to ParsePlaceValue as well, so the unset value of a coordinate or
            // height is decided there.
            return ParsePlaceValue(trimmed);
        case K::Aperture:
        case K::ShutterTime:
            return trimmed.isEmpty() ? -1 : AtoFShown(trimmed);
        case K::Correction:
            // A correction may be negative, so -1 would be a real value here; an empty field means
            // no correction, which is 0.
            return trimmed.isEmpty() ? 0 : AtoFShown(trimmed);
        case K::WholeNumber:
            return trimmed.isEmpty() ? -1 : static_cast<double>(AtoI64(trimmed));
        case K::Text:
        case K::Combo:
        case K::Check:
            break;
    }
    return 0;
}

// Fills the controls in table order, which matters where one choice changes another list: the
// country must be set before the state, or the refill would drop the state just selected.
void CDefaultFieldMap::ApplyToFields(const CDataDefault& defaults, IDefaultFieldAccess& fields) {
    for (const Field& field : Fields()) {
        // An invalid QVariant converts to an empty text, 0 or false, so the conversions below need
        // no test of their own.
        const QVariant value = defaults.GetElement(field.Element());
        switch (field.kind) {
            case K::Text:
                fields.SetText(field.place, field.controlId, value.toString());
                break;
            case K::Combo:
                fields.SelectComboData(field.place, field.controlId, value.toInt());
                break;
            case K::Check:
                fields.SetChecked(field.place, field.controlId, value.toBool());
                break;
            // The remaining kinds are all numbers shown as text. A new kind lands here too and
            // needs its own case in FormatValue and in ParseValue, otherwise it shows an empty
            // text and is stored as 0.
            default:
                fields.SetText(field.place, field.controlId, FormatValue(field.kind, value.toDouble()));
                break;
        }
    }
}

// Writes an element for every table entry, including empty fields, so earlier defaults of these
// fields are replaced and not merged. The switch must group the kinds as ApplyToFields does, or a
// value would be saved in another form than it is loaded.
void CDefaultFieldMap::TakeFromFields(const IDefaultFieldAccess& fields, CDataDefault& defaults) {
    for (const Field& field : Fields()) {
        const QString element = field.Element();
        switch (field.kind) {
            case K::Text:
                defaults.SetElement(element, fields.Text(field.place, field.controlId));
                break;
            case K::Combo:
                // A combo box without a selection stores -1, which differs from the 0 carried by
                // an empty entry.
                defaults.SetElement(element, fields.ComboData(field.place, field.controlId));
                break;
            case K::Check:
                defaults.SetElement(element, fields.Checked(field.place, field.controlId));
                break;
            default:
                defaults.SetElement(element,
                                    ParseValue(field.kind, fields.Text(field.place, field.controlId)));
                break;
        }
    }
}

// The lookup may return null or another kind of widget: qobject_cast gives null in both cases, and
// the result is an empty text. QPlainTextEdit and QTextEdit are unrelated classes, so each needs
// its own test.
QString CWidgetFieldAccess::Text(EFieldPlace place, int id) const {
    QWidget* widget = m_lookup(place, id);
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text();
    if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) return edit->toPlainText();
    if (auto* edit = qobject_cast<QTextEdit*>(widget)) return edit->toPlainText();
    return QString();
}

// At most one of the casts succeeds, since no widget belongs to two of these classes.
void CWidgetFieldAccess::SetText(EFieldPlace place, int id, const QString& text) {
    QWidget* widget = m_lookup(place, id);
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) edit->setText(text);
    if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) edit->setPlainText(text);
    if (auto* edit = qobject_cast<QTextEdit*>(widget)) edit->setPlainText(text);
}

int CWidgetFieldAccess::ComboData(EFieldPlace place, int id) const {
    auto* combo = qobject_cast<QComboBox*>(m_lookup(place, id));
    // A missing control gives the same -1 as a combo box with nothing selected.
    return combo ? CCtrlItem::GetComboSelectedData(combo) : -1;
}

void CWidgetFieldAccess::SelectComboData(EFieldPlace place, int id, int data) {
    // Changing the selection emits Qt's signals, so slots connected to the combo box run before
    // the next field is filled.
    if (auto* combo = qobject_cast<QComboBox*>(m_lookup(place, id)))
        CCtrlItem::SelectComboByData(combo, data);
}

bool CWidgetFieldAccess::Checked(EFieldPlace place, int id) const {
    auto* box = qobject_cast<QCheckBox*>(m_lookup(place, id));
    // A missing check box counts as unchecked.
    return box && box->isChecked();
}

void CWidgetFieldAccess::SetChecked(EFieldPlace place, int id, bool checked) {
    // Qt emits toggled only when the state really changes, so setting the present state again
    // triggers nothing.
    if (auto* box = qobject_cast<QCheckBox*>(m_lookup(place, id))) box->setChecked(checked);
}

}  // namespace zv
