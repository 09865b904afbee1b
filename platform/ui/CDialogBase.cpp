/*
 * Runs a dialog described by a template, with controls addressed by their numeric ids. The
 * constructor only takes over the template; the controls are made by EnsureBuilt on first need,
 * whether through Create or through an access to a control. DoModal calls Create, which runs
 * OnInitDialog once, and then enters the modal loop. Button clicks, accept and reject all pass
 * through CErrorBoundary to OnOK, OnCancel or OnCommand, and EndDialog closes the dialog with a
 * result. A dialog too large for the screen gets its controls on a scrolled content widget.
 */
#include "CDialogBase.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <climits>

#include "CAnchorLayout.h"
#include "CErrorBoundary.h"
#include "EditTextFill.h"

namespace zv {

CDialogBase::CDialogBase(const QString& templateName, QWidget* parent)
    : CDialogBase(CDialogTemplate::Load(templateName), parent) {}

// A template without a name gives its number as the object name. The controls do not exist yet
// after this.
CDialogBase::CDialogBase(const CDialogTemplate& tmpl, QWidget* parent) : QDialog(parent), m_template(tmpl) {
    setWindowTitle(m_template.caption);
    setObjectName(m_template.name.isEmpty() ? QString::number(m_template.id) : m_template.name);
}

// Makes nothing by itself: the answer is null for every control.
QWidget* CDialogBase::CreateCustomControl(const CControlTemplate& control, QWidget* parent) {
    Q_UNUSED(control);
    Q_UNUSED(parent);
    return nullptr;
}

namespace {

// The room a top-level window's contents have on the screen of parent: its free area less a frame.
QSize ScreenRoom(const QWidget* parent) {
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    // Without a screen the room is unlimited, so no dialog counts as too large.
    if (!screen) return QSize(INT_MAX, INT_MAX);
    const int frame = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight) + 16;
    // With a free area of 1920 x 1040 and a title bar of 24, the frame is 40 and the room 1904 x
    // 1000.
    return screen->availableGeometry().size() - QSize(16, frame);
}

}  // namespace

// Computed from the template alone, since EnsureBuilt needs the answer before it makes any
// control. Child templates never get a scroll area of their own here.
bool CDialogBase::ExceedsScreen() const {
    if (m_template.IsChild()) return false;
    const QRect pixels =
        CDialogBuilder::ToPixels(QRect(0, 0, m_template.cx, m_template.cy),
                                 CDialogBuilder::BaseUnits(CDialogBuilder::DialogFont(m_template)));
    const QSize room = ScreenRoom(parentWidget());
    return pixels.width() > room.width() || pixels.height() > room.height();
}

// Needs m_content finished and at its full size, because the dialog's size is taken from it. The
// scroll area takes ownership of m_content.
void CDialogBase::ScrollContent() {
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // Keeps the scroll area itself out of the tab order.
    scroll->setFocusPolicy(Qt::NoFocus);
    // The content keeps the template's size as its minimum and grows with a resizable dialog.
    scroll->setWidgetResizable(true);
    scroll->setWidget(m_content);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    // The control with the focus is scrolled into view.
    connect(qApp, &QApplication::focusChanged, scroll, [scroll, content = m_content](QWidget*, QWidget* now) {
        // The signal reports focus changes in the whole application, and null when the focus
        // leaves it, so other windows' controls must be filtered out.
        if (now && content->isAncestorOf(now)) scroll->ensureWidgetVisible(now);
    });
    // Room for both bars, so that one bar does not cover content and thereby call up the other.
    // Content of 800 x 1200 with bars of 16 asks for 816 x 1216; in a room of 1904 x 1000 the
    // dialog becomes 816 x 1000.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const QSize wanted = m_content->size() + QSize(bar, bar);
    resize(wanted.boundedTo(ScreenRoom(parentWidget())));
}

void CDialogBase::EnsureBuilt() {
    if (m_built) return;
    // Set before the work starts: a control lookup made during the build would otherwise begin a
    // second build.
    m_built = true;
    // A non-null m_content marks the scrolled form from here on. It has to be decided before the
    // build, as controls are created on their final host.
    if (ExceedsScreen()) m_content = new QWidget;
    m_controls = CDialogBuilder::Build(
        m_template, ContentHost(),
        [this](const CControlTemplate& c, QWidget* parent) { return CreateCustomControl(c, parent); });
    // The dialog takes the font its controls were laid out with, and the base units follow from
    // it. Positions converted later then match the built controls.
    setFont(ContentHost()->font());
    m_baseUnits = CDialogBuilder::BaseUnits(font());
    if (m_content) {
        ScrollContent();
    } else if (m_template.IsResizable()) {
        // A resizable template grows from its own size, which stays its minimum; the others keep their size.
        setMinimumSize(size());
    } else {
        setFixedSize(size());
    }
    for (const CControlTemplate& c : m_template.controls) {
        auto* button = qobject_cast<QPushButton*>(m_controls.Find(c.id));
        // Only push buttons that carry their id as object name are connected here; one named
        // otherwise is left to its own code.
        if (!button || button->objectName() != QString::number(c.id)) continue;
        const int id = c.id;
        connect(button, &QPushButton::clicked, this, [this, id] {
            CErrorBoundary::Run(this, [this, id] {
                // 1 and 2 are the values of IDOK and IDCANCEL.
                if (id == 1) {
                    OnOK();
                } else if (id == 2) {
                    OnCancel();
                } else {
                    OnCommand(id);
                }
            });
        });
    }
}

int CDialogBase::DoModal() {
    // -1 tells that OnInitDialog refused, and the dialog is then not shown.
    if (!Create()) return -1;
    return exec();
}

bool CDialogBase::Create() {
    EnsureBuilt();
    if (!m_initialised) {
        // Set before the call, so a Create made from within OnInitDialog does not run it again.
        // Later calls return true at once.
        m_initialised = true;
        return OnInitDialog();
    }
    return true;
}

void CDialogBase::EndDialog(int result) {
    // Calls done directly, since accept and reject lead to OnOK and OnCancel, and a handler ending
    // the dialog through them would call itself.
    done(result);
}

// The cast allows the first lookup, even a const one, to build the controls. The accessors below
// test the result for null, so an id without a control is passed over.
QWidget* CDialogBase::GetDlgItem(int id) const {
    const_cast<CDialogBase*>(this)->EnsureBuilt();
    return m_controls.Find(id);
}

QString CDialogBase::GetDlgItemText(int id) const {
    QWidget* w = GetDlgItem(id);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text();
    if (auto* text = qobject_cast<QPlainTextEdit*>(w)) return text->toPlainText();
    if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->currentText();
    if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text();
    // Other widgets, such as custom controls, carry their text in the window title; SetDlgItemText
    // writes it to the same place.
    return w ? w->windowTitle() : QString();
}

void CDialogBase::SetDlgItemText(int id, const QString& text) {
    QWidget* w = GetDlgItem(id);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        FillLineEdit(edit, text);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
        FillPlainTextEdit(plain, text);
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        if (combo->isEditable()) {
            combo->setEditText(text);
        } else {
            // A fixed list can only select: a text it does not contain gives index -1, which
            // clears the selection.
            combo->setCurrentIndex(combo->findText(text));
        }
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
        label->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        button->setText(text);
    } else if (w) {
        w->setWindowTitle(text);
    }
}

// The whole text must be a number: " 42 " gives 42, but "42 kg", an empty text or a value beyond
// int gives 0. Pass ok to tell these from a real 0.
int CDialogBase::GetDlgItemInt(int id, bool* ok) const {
    bool good = false;
    const int value = GetDlgItemText(id).trimmed().toInt(&good);
    if (ok) *ok = good;
    return good ? value : 0;
}

void CDialogBase::SetDlgItemInt(int id, int value) {
    SetDlgItemText(id, QString::number(value));
}

// False also for a missing control or one that is not a button.
bool CDialogBase::IsDlgButtonChecked(int id) const {
    auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(id));
    return button && button->isChecked();
}

void CDialogBase::CheckDlgButton(int id, bool checked) {
    if (auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(id))) button->setChecked(checked);
}

void CDialogBase::EnableDlgItem(int id, bool enable) {
    if (QWidget* w = GetDlgItem(id)) w->setEnabled(enable);
}

void CDialogBase::ShowDlgItem(int id, bool show) {
    if (QWidget* w = GetDlgItem(id)) w->setVisible(show);
}

void CDialogBase::GotoDlgCtrl(int id) {
    if (QWidget* w = GetDlgItem(id)) {
        w->setFocus(Qt::OtherFocusReason);
        // Selected text is replaced by the next typing.
        if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->selectAll();
    }
}

// The rectangle is in the template's units and stands for the template's size, so in an enlarged
// window a following control may land elsewhere.
void CDialogBase::MoveDlgItem(int id, const QRect& dialogUnits) {
    QWidget* w = GetDlgItem(id);
    if (!w) return;
    // A control that follows the dialog follows it from its new place.
    if (CAnchorLayout* layout = CDialogBuilder::Layout(ContentHost()))
        layout->Rebase(w, DialogUnitsToPixels(dialogUnits));
    else
        w->setGeometry(DialogUnitsToPixels(dialogUnits));
}

QRect CDialogBase::DialogUnitsToPixels(const QRect& dialogUnits) const {
    // m_baseUnits is set during the build, so the build must come first.
    const_cast<CDialogBase*>(this)->EnsureBuilt();
    return CDialogBuilder::ToPixels(dialogUnits, m_baseUnits);
}

// F1 ends here; other keys go on to QDialog, where Esc calls reject.
void CDialogBase::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        OnHelpKey();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Esc and the window's close button arrive here. QDialog::reject is not called, so closing is up
// to OnCancel.
void CDialogBase::reject() {
    CErrorBoundary::Run(this, [this] { OnCancel(); });
}

// As with reject, the dialog stays open unless OnOK ends it.
void CDialogBase::accept() {
    CErrorBoundary::Run(this, [this] { OnOK(); });
}

}  // namespace zv
