/*
 * Moves a CImageParams to and from the controls of a dialog for resizing, watermark, sharpening
 * and compression, and checks what was typed. The controls are found through a table of ids, so
 * several dialogs can share this code; id 0 stands for a control a dialog does not have. Put fills
 * the controls, Enable greys them by their switches, the Check methods report bad input, and Take
 * reads the values back. Take reports nothing itself, so the checks belong before it. Font and
 * colour have no editable control and are held in m_font and m_color between Put and Take.
 */
#include "CImageOptionControls.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <cmath>
#include <optional>

#include "CDialogBase.h"
#include "COpString.h"
#include "CServices.h"
#include "CStringTable.h"
#include "DlgCDiaFolderCdrom.h"
#include "FontColor.h"
#include "StringIds.h"
#include "WinTypes.h"

namespace zv {

namespace {

// Lengths the edits take, in characters.
constexpr int kMaxSizeLength = 8;
constexpr int kSignLength = 30;
constexpr int kAlphaLength = 10;
constexpr int kRadiusLength = 4;
constexpr int kUnsharpLength = 8;
constexpr int kQualityLength = 10;

// A whole number, blanks around it allowed; nothing for another or an empty text.
std::optional<int> WholeNumber(QString text) {
    if (!TrimBlanks(text) || text.isEmpty()) return std::nullopt;
    bool ok = false;
    // A text such as "12.5" or a number too large for an int fails here and gives nothing.
    const int value = text.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// A decimal number ("," or "." as separator); nothing for another or an empty text.
std::optional<double> DecimalNumber(QString text) {
    text = text.trimmed();
    if (text.isEmpty() || !IsNumericText(text)) return std::nullopt;
    bool ok = false;
    const double value = text.replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

bool InRange(std::optional<int> value, int low, int high) {
    // A missing value, from an empty or unreadable text, counts as out of range.
    return value && *value >= low && *value <= high;
}

// The whole-number part from low to high; negative numbers never pass.
bool WholePartInRange(std::optional<double> value, int low, int high) {
    // With a high of 5, 5.9 passes because its whole part is 5, and 6 fails. The separate test for
    // negative numbers is needed because -0.5 is cut to zero and would pass a low of 0.
    return value && *value >= 0 && std::trunc(*value) >= low && std::trunc(*value) <= high;
}

}  // namespace

CImageOptionIds CImageOptionIds::Standard() {
    namespace D = DlgCDiaFolderCdrom;
    CImageOptionIds ids;
    ids.resize = D::Resize;
    ids.maxSize = D::MaxSize;
    ids.resizeLabels = {D::MaxSizeLabel, D::MaxSizeUnit};
    ids.sign = D::Sign;
    ids.signText = D::SignText;
    ids.fontButton = D::FontButton;
    ids.fontSample = D::FontSample;
    ids.colorButton = D::ColorButton;
    ids.colorSwatch = D::ColorSwatch;
    ids.alpha = D::Alpha;
    // The order is part of the stored data: the index of the chosen button becomes signPos, so top
    // left is 0, centre 4 and bottom right 8.
    ids.positions = {D::PosTopLeft,     D::PosTopCenter,  D::PosTopRight,     D::PosMiddleLeft, D::PosCenter,
                     D::PosMiddleRight, D::PosBottomLeft, D::PosBottomCenter, D::PosBottomRight};
    ids.signLabels = {D::SignTextLabel, D::FontLabel, D::ColorLabel,
                      D::AlphaLabel,    D::AlphaUnit, D::PositionLabel};
    ids.sharpen = D::Sharpen;
    // Here too the index is the stored value; index 2, the custom mode, is the one that Take,
    // Enable and CheckSharpen test for.
    ids.sharpenModes = {D::SharpenNormal, D::SharpenMore, D::SharpenCustom};
    ids.radius = D::Radius;
    ids.amount = D::Amount;
    ids.threshold = D::Threshold;
    ids.unsharpLabels = {D::RadiusLabel, D::AmountLabel, D::ThresholdLabel};
    ids.compress = D::Compress;
    ids.quality = D::Quality;
    ids.compressLabels = {D::QualityLabel};
    return ids;
}

// Becomes a child of the dialog and is deleted with it, so the reference to the dialog stays
// valid. The dialog's controls have to exist already, as the length limits are set here; one that
// is not found is skipped.
CImageOptionControls::CImageOptionControls(CDialogBase& dialog, CImageOptionIds ids)
    : QObject(&dialog), m_dialog(dialog), m_ids(std::move(ids)) {
    const std::pair<int, int> lengths[] = {{m_ids.maxSize, kMaxSizeLength}, {m_ids.signText, kSignLength},
                                           {m_ids.alpha, kAlphaLength},     {m_ids.radius, kRadiusLength},
                                           {m_ids.amount, kUnsharpLength},  {m_ids.threshold, kUnsharpLength},
                                           {m_ids.quality, kQualityLength}};
    for (const auto& [id, length] : lengths) {
        if (auto* edit = m_dialog.Item<QLineEdit>(id)) edit->setMaxLength(length);
    }
    // A QLabel does not paint its background by itself; without this the colour set in ShowColor
    // would not be seen.
    if (auto* swatch = m_dialog.Item<QLabel>(m_ids.colorSwatch)) swatch->setAutoFillBackground(true);
}

void CImageOptionControls::Connect(const std::function<void()>& changed) {
    // A group switched on takes the focus to its first value.
    const std::pair<int, int> switches[] = {{m_ids.resize, m_ids.maxSize},
                                            {m_ids.sign, m_ids.signText},
                                            {m_ids.sharpen, 0},
                                            {m_ids.compress, m_ids.quality}};
    for (const auto& [box, edit] : switches) {
        auto* button = m_dialog.Item<QAbstractButton>(box);
        if (!button) continue;
        // A plain copy, because before C++20 a lambda cannot capture a structured binding.
        const int focus = edit;
        connect(button, &QAbstractButton::clicked, this, [this, changed, focus](bool checked) {
            // Must run before the focus moves: the callback is where the owner can enable the
            // group's fields, and a disabled field cannot take the focus.
            changed();
            if (checked && focus != 0) m_dialog.GotoDlgCtrl(focus);
        });
    }
    for (const int mode : m_ids.sharpenModes) {
        // Changing the mode can switch the three custom fields on or off, so the owner is told
        // here as well.
        if (auto* button = m_dialog.Item<QAbstractButton>(mode))
            connect(button, &QAbstractButton::clicked, this, [changed] { changed(); });
    }
    if (auto* button = m_dialog.Item<QAbstractButton>(m_ids.fontButton))
        connect(button, &QAbstractButton::clicked, this, &CImageOptionControls::ChooseFont);
    if (auto* button = m_dialog.Item<QAbstractButton>(m_ids.colorButton))
        connect(button, &QAbstractButton::clicked, this, &CImageOptionControls::ChooseColor);
}

// Fills the values of groups that are switched off too, so they are there when the user switches a
// group on. Nothing is enabled or disabled here; that takes a call of Enable afterwards.
void CImageOptionControls::Put(const CImageParams& params) {
    m_dialog.CheckDlgButton(m_ids.resize, params.resizeOn != 0);
    m_dialog.SetDlgItemInt(m_ids.maxSize, params.maxSize);
    m_dialog.CheckDlgButton(m_ids.sign, params.signOn != 0);
    m_dialog.SetDlgItemText(m_ids.signText, params.sign);
    // A stored position outside the list checks none of the buttons; Position then reads that as
    // 0.
    for (int i = 0; i < static_cast<int>(m_ids.positions.size()); ++i)
        m_dialog.CheckDlgButton(m_ids.positions[i], i == params.signPos);
    m_dialog.SetDlgItemInt(m_ids.alpha, params.signAlpha);
    m_dialog.CheckDlgButton(m_ids.sharpen, params.sharpenOn != 0);
    for (int i = 0; i < static_cast<int>(m_ids.sharpenModes.size()); ++i)
        m_dialog.CheckDlgButton(m_ids.sharpenModes[i], i == params.sharpenMode);
    m_dialog.SetDlgItemInt(m_ids.radius, params.unsharpRadius);
    // Shown with one decimal and a point: 1.26 appears as "1.3", and that is what Take stores if
    // the custom mode is on.
    m_dialog.SetDlgItemText(m_ids.amount, QString::number(params.unsharpAmount, 'f', 1));
    m_dialog.SetDlgItemInt(m_ids.threshold, params.unsharpThreshold);
    m_dialog.CheckDlgButton(m_ids.compress, params.compressOn != 0);
    m_dialog.SetDlgItemInt(m_ids.quality, params.compressQuality);
    m_font = params.font;
    m_color = params.color;
    ShowFont();
    ShowColor();
}

// The values of a group that is switched off stay in params as they were; only its switch is
// written. Text that cannot be read as a number becomes 0, which is why the matching checks have
// to pass first.
void CImageOptionControls::Take(CImageParams& params) const {
    params.resizeOn = On(m_ids.resize) ? 1 : 0;
    if (params.resizeOn) params.maxSize = WholeNumber(m_dialog.GetDlgItemText(m_ids.maxSize)).value_or(0);
    params.signOn = On(m_ids.sign) ? 1 : 0;
    if (params.signOn) {
        params.sign = m_dialog.GetDlgItemText(m_ids.signText);
        params.signPos = Position();
        // Taken from the members, as the sample and the swatch only display them.
        params.font = m_font;
        params.color = m_color;
        params.signAlpha = WholeNumber(m_dialog.GetDlgItemText(m_ids.alpha)).value_or(0);
    }
    params.sharpenOn = On(m_ids.sharpen) ? 1 : 0;
    if (params.sharpenOn) {
        params.sharpenMode = SharpenMode();
        // Values of a mode not chosen were never checked: they stay as they were.
        if (params.sharpenMode == 2) {
            params.unsharpRadius = WholeNumber(m_dialog.GetDlgItemText(m_ids.radius)).value_or(0);
            params.unsharpAmount = DecimalNumber(m_dialog.GetDlgItemText(m_ids.amount)).value_or(0);
            params.unsharpThreshold = WholeNumber(m_dialog.GetDlgItemText(m_ids.threshold)).value_or(0);
        }
    }
    params.compressOn = On(m_ids.compress) ? 1 : 0;
    if (params.compressOn) {
        const double quality = DecimalNumber(m_dialog.GetDlgItemText(m_ids.quality)).value_or(0);
        // The fraction is dropped just as CheckQuality ignores it: "85,7" passes there and is
        // stored as 85.
        params.compressQuality = static_cast<int>(std::trunc(quality));
    }
}

// The master switch stands above the four group switches: a group's fields are usable only when
// both are on. The check marks themselves are not changed, so switching the master off and on
// again brings back the same state.
void CImageOptionControls::Enable(bool master) {
    for (const int id : {m_ids.resize, m_ids.sign, m_ids.sharpen, m_ids.compress})
        m_dialog.EnableDlgItem(id, master);
    const bool resize = master && On(m_ids.resize);
    for (const int id : m_ids.resizeLabels) m_dialog.EnableDlgItem(id, resize);
    m_dialog.EnableDlgItem(m_ids.maxSize, resize);
    const bool sign = master && On(m_ids.sign);
    for (const int id : m_ids.signLabels) m_dialog.EnableDlgItem(id, sign);
    for (const int id : m_ids.positions) m_dialog.EnableDlgItem(id, sign);
    for (const int id : {m_ids.signText, m_ids.fontButton, m_ids.fontSample, m_ids.colorButton,
                         m_ids.colorSwatch, m_ids.alpha})
        m_dialog.EnableDlgItem(id, sign);
    const bool sharpen = master && On(m_ids.sharpen);
    for (const int id : m_ids.sharpenModes) m_dialog.EnableDlgItem(id, sharpen);
    // A third level: with sharpening on and mode 0 or 1, the mode buttons are usable but radius,
    // amount and threshold are not.
    const bool custom = sharpen && SharpenMode() == 2;
    for (const int id : m_ids.unsharpLabels) m_dialog.EnableDlgItem(id, custom);
    for (const int id : {m_ids.radius, m_ids.amount, m_ids.threshold}) m_dialog.EnableDlgItem(id, custom);
    const bool compress = master && On(m_ids.compress);
    for (const int id : m_ids.compressLabels) m_dialog.EnableDlgItem(id, compress);
    m_dialog.EnableDlgItem(m_ids.quality, compress);
}

// Tests the field whether or not the resize switch is on; leaving out a group that is off is up to
// the caller. The same holds for the other checks.
bool CImageOptionControls::CheckMaxSize(int low, int high, int messageId) const {
    if (InRange(WholeNumber(m_dialog.GetDlgItemText(m_ids.maxSize)), low, high)) return true;
    Fail(messageId, m_ids.maxSize);
    return false;
}

// Compares only the whole part, so with a high of 500 the text "500,5" passes and "501" does not.
// The message comes as finished text, so a caller can put values into it.
bool CImageOptionControls::CheckDecimalSize(int low, int high, const QString& message) const {
    if (WholePartInRange(DecimalNumber(m_dialog.GetDlgItemText(m_ids.maxSize)), low, high)) return true;
    ZvMessageBox(&m_dialog, message, LoadString(Str::CaptionInformation), MB_OK | MB_ICONINFORMATION);
    m_dialog.GotoDlgCtrl(m_ids.maxSize);
    return false;
}

bool CImageOptionControls::CheckSignText() const {
    if (!m_dialog.GetDlgItemText(m_ids.signText).isEmpty()) return true;
    Fail(Str::MsgWatermarkMissing, m_ids.signText);
    return false;
}

// The two fixed modes have nothing to check. In the custom mode all three fields are tested even
// after a failure, so there can be up to three messages, and the focus ends on the last field that
// failed.
bool CImageOptionControls::CheckSharpen() const {
    if (SharpenMode() != 2) return true;
    bool passed = true;
    if (!InRange(WholeNumber(m_dialog.GetDlgItemText(m_ids.radius)), 3, 100)) {
        Fail(Str::MsgRadiusRange, m_ids.radius);
        passed = false;
    }
    // Judged by its whole part: "5,9" still passes, "6" does not.
    if (!WholePartInRange(DecimalNumber(m_dialog.GetDlgItemText(m_ids.amount)), 0, 5)) {
        Fail(Str::MsgAmountRange, m_ids.amount);
        passed = false;
    }
    if (!InRange(WholeNumber(m_dialog.GetDlgItemText(m_ids.threshold)), 0, 255)) {
        Fail(Str::MsgThresholdRange, m_ids.threshold);
        passed = false;
    }
    return passed;
}

bool CImageOptionControls::CheckAlpha() const {
    if (InRange(WholeNumber(m_dialog.GetDlgItemText(m_ids.alpha)), 0, 100)) return true;
    Fail(Str::MsgTransparencyRange, m_ids.alpha);
    return false;
}

bool CImageOptionControls::CheckQuality() const {
    if (WholePartInRange(DecimalNumber(m_dialog.GetDlgItemText(m_ids.quality)), 0, 100)) return true;
    Fail(Str::MsgQualityRange, m_ids.quality);
    return false;
}

// Gives the index of the first checked button, the same number Put compares with. With none
// checked it gives 0, the top left corner in the standard order.
int CImageOptionControls::Position() const {
    for (int i = 0; i < static_cast<int>(m_ids.positions.size()); ++i) {
        if (On(m_ids.positions[i])) return i;
    }
    return 0;
}

int CImageOptionControls::SharpenMode() const {
    for (int i = 0; i < static_cast<int>(m_ids.sharpenModes.size()); ++i) {
        if (On(m_ids.sharpenModes[i])) return i;
    }
    // With no mode checked the first one counts as chosen, so the custom fields stay disabled and
    // unchecked.
    return 0;
}

bool CImageOptionControls::On(int id) const {
    // A dialog without a switch has id 0 for it: the group then counts as off, and Take writes 0
    // for it.
    return id != 0 && m_dialog.IsDlgButtonChecked(id);
}

void CImageOptionControls::Fail(int stringId, int focusId) const {
    ZvMessageBox(&m_dialog, LoadString(stringId), LoadString(Str::CaptionInformation),
                 MB_OK | MB_ICONINFORMATION);
    // After the message box, since the box takes the focus while it is open; the user lands in the
    // field to correct.
    m_dialog.GotoDlgCtrl(focusId);
}

void CImageOptionControls::ChooseFont() {
    // Screen fonts without effects: colour and underline would not reach the watermark.
    if (const auto font =
            CServices::FontDialogs().GetFont(&m_dialog, FontFromLogFont(m_font), QString(), false)) {
        // Changes only the member and the sample; the parameters get the new font with the next
        // Take. Without a font from the dialog everything stays as it was.
        m_font = LogFontFromFont(*font);
        ShowFont();
    }
}

void CImageOptionControls::ChooseColor() {
    if (const auto color =
            CServices::ColorDialogs().GetColor(&m_dialog, ColorFromColorRef(m_color), QString())) {
        // Kept as a COLORREF like the parameter, and converted to a QColor only for the dialog and
        // the swatch.
        m_color = ColorRefFromColor(*color);
        ShowColor();
    }
}

void CImageOptionControls::ShowFont() {
    if (auto* sample = m_dialog.Item<QLabel>(m_ids.fontSample)) sample->setFont(FontFromLogFont(m_font));
}

void CImageOptionControls::ShowColor() {
    auto* swatch = m_dialog.Item<QLabel>(m_ids.colorSwatch);
    if (!swatch) return;
    // Starts from the label's own palette, so that only the background role changes and the others
    // are kept.
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, ColorFromColorRef(m_color));
    swatch->setPalette(palette);
}

}  // namespace zv
