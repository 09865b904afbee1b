/*
 * Shared behaviour of the picture window's detail pages: change tracking, combo and text helpers,
 * refusal messages and calls to the main frame. Controls registered with NotifyOnChange lead to
 * SetModified unless m_filling is set, so code that fills controls has to hold a CFilling
 * meanwhile. Lists are read through the registry's connection for the page's database path.
 */
#include "CPictDetPage.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "CConnectionRegistry.h"
#include "CDbException.h"
#include "CMainFrameHub.h"
#include "CServices.h"
#include "CStringTable.h"
#include "StringIds.h"
#include "UserMessages.h"
#include "WinTypes.h"

namespace zv {

CPictDetPage::CPictDetPage(const QString& templateName, const QString& databasePath, int helpTopic,
                           QWidget* parent)
    : CDialogBase(templateName, parent), m_databasePath(databasePath), m_helpTopic(helpTopic) {
    // Replaces the dialog's window flag, so that the page is embedded in its parent instead of
    // opening as a window of its own.
    setWindowFlags(Qt::Widget);
}

bool CPictDetPage::OnInitDialog() {
    // Restores the former state when it leaves scope, also when FillLists throws something other
    // than CDbException.
    CFilling filling(*this);
    try {
        FillLists();
    } catch (const CDbException&) {
        // Without a readable archive the lists stay empty; the window still opens.
    }
    return true;
}

void CPictDetPage::SetModified() {
    m_modified = true;
    emit PictureModified();
}

void CPictDetPage::OnHelpKey() {
    SendToMainFrame(UM_SHOW_HELP, m_helpTopic);
}

CSqliteDatabase& CPictDetPage::Database() const {
    // Looked up on each call, so a page does not hold on to a connection that the registry has
    // closed in the meantime.
    return *CConnectionRegistry::ForPath(m_databasePath);
}

void CPictDetPage::NotifyOnChange(std::initializer_list<int> controlIds) {
    // The flag is tested when the signal arrives, not when it is connected: Qt sends textChanged
    // and currentIndexChanged for changes made by code too. Only a button's clicked signal is free
    // of that for setChecked.
    const auto notify = [this] {
        if (!m_filling) SetModified();
    };
    for (int id : controlIds) {
        QWidget* control = GetDlgItem(id);
        if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            connect(edit, &QLineEdit::textChanged, this, notify);
        } else if (auto* text = qobject_cast<QPlainTextEdit*>(control)) {
            connect(text, &QPlainTextEdit::textChanged, this, notify);
        } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
            connect(combo, &QComboBox::currentIndexChanged, this, notify);
        } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            // An id without a control, or with a control of another kind, is passed over silently.
            connect(button, &QAbstractButton::clicked, this, notify);
        }
    }
}

void CPictDetPage::LimitText(int editId, int maxLength) {
    if (auto* edit = Item<QLineEdit>(editId)) edit->setMaxLength(maxLength);
}

void CPictDetPage::EnableItems(std::initializer_list<int> controlIds, bool enable) {
    for (int id : controlIds) EnableDlgItem(id, enable);
}

QString CPictDetPage::MultiLineText(int editId) const {
    QString text = GetDlgItemText(editId);
    // Reduced to bare line feeds first; otherwise an existing CR LF would become CR CR LF in the
    // next step.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

void CPictDetPage::SelectComboByData(int comboId, int value) {
    auto* combo = Item<QComboBox>(comboId);
    if (!combo) return;
    const int index = combo->findData(value);
    // With entries 0, 4 and 7, value 7 selects the third and value 5 falls back to the first; an
    // empty combo gets -1.
    combo->setCurrentIndex(index >= 0 ? index : (combo->count() > 0 ? 0 : -1));
}

int CPictDetPage::ComboData(int comboId) const {
    auto* combo = Item<QComboBox>(comboId);
    return combo && combo->currentIndex() >= 0 ? combo->currentData().toInt() : -1;
}

void CPictDetPage::FillObjectCombo(int comboId, int objectType, bool sorted) {
    auto* combo = Item<QComboBox>(comboId);
    if (!combo) return;
    // Clearing and adding entries changes the current index, which would otherwise count as a user
    // change.
    CFilling filling(*this);
    combo->clear();
    combo->addItem(QString(), 0);
    // Only fixed text is put in for %1, the type is bound. ZVNOCASE is not built into SQLite, so
    // the connection has to provide it; rowid settles the order of equal names.
    CSqliteStatement select = Database().Prepare(
        QStringLiteral("SELECT OB_Name, OB_Nummer FROM Tbl_Objekt WHERE OB_Typ = ? ORDER BY %1")
            .arg(sorted ? QStringLiteral("OB_Name COLLATE ZVNOCASE, rowid") : QStringLiteral("rowid")));
    select.BindInt(1, objectType);
    while (select.Step()) combo->addItem(select.ColumnText(0), select.ColumnInt(1));
    combo->setCurrentIndex(0);
}

void CPictDetPage::RefillObjectCombo(int comboId, int objectType, bool sorted) {
    // Read before the refill empties the combo. If that object is gone afterwards, the empty first
    // entry is selected.
    const int selected = ComboData(comboId);
    FillObjectCombo(comboId, objectType, sorted);
    // Needed again, because the one inside FillObjectCombo has already ended and the selection
    // below sends a change signal.
    CFilling filling(*this);
    SelectComboByData(comboId, selected);
}

bool CPictDetPage::Refuse(const CFieldRefusal& refusal, unsigned icon) {
    ZvMessageBox(this, LoadString(refusal.messageId), LoadString(Str::CaptionInformation), MB_OK | icon);
    // Kept for the form, which may have to show this page before the control can take the focus.
    // The constant false lets Validate return this call directly.
    m_lastRefused = refusal.controlId;
    GotoDlgCtrl(refusal.controlId);
    return false;
}

qintptr CPictDetPage::SendToMainFrame(int message, const QVariant& wParam, const QVariant& lParam) {
    CMainFrameHub* hub = CMainFrameHub::Current();
    // Without a main frame the result is 0, which callers cannot tell from an answer of 0.
    return hub ? hub->SendUserMessage(CUserMessage{message, wParam, lParam}) : 0;
}

void CPictDetPage::OpenObjectWindow(int objectType, int comboId) {
    // With nothing selected, ComboData passes -1 on as the object number.
    SendToMainFrame(UM_OPEN_OBJECT_WINDOW, objectType, ComboData(comboId));
}

}  // namespace zv
