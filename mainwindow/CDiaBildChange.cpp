/*
 * Leads a bulk change from the input on four tab pages to one run over the listed pictures.
 * Opening the dialog creates the pages at one shared position below the tab bar, and ShowPage
 * makes just one of them visible. OK lets the pages validate in tab order and asks the user; after
 * a Yes the pages put their values into a single CBildChangeValues, the keyword tree adds its
 * checked nodes, and RunBulkChangeWithProgress writes the result. The picture list has to be set
 * before OK, and HasChanged tells afterwards whether the run changed anything.
 */
#include "CDiaBildChange.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTabBar>
#include <QTreeWidget>

#include "BulkChangeRun.h"
#include "CBildChangeValues.h"
#include "CBulkChangePage.h"
#include "CDbException.h"
#include "CDiaBildChangeAllg.h"
#include "CDiaBildChangeAllg2.h"
#include "CDiaBildChangeDigital.h"
#include "CDiaBildChangeTech.h"
#include "CKeywordTreePanel.h"
#include "CServices.h"
#include "CSqliteDatabase.h"
#include "CStringTable.h"
#include "DlgCDiaBildChange.h"
#include "HelpTopic.h"
#include "StringIds.h"
#include "T_ODate.h"
#include "T_OList.h"
#include "WinTypes.h"

namespace zv {

namespace {

// Keeps the warning box at a readable height: of 35 skipped files, the first 20 are listed.
constexpr int kShownSkippedFiles = 20;
// Tab texts in page order.
constexpr int kTabTexts[] = {130, 840, 131, 422};
// The controls that the keyword-tree pane's check box switches.
constexpr int kTreePane[] = {DlgCDiaBildChange::TreeFindText,     DlgCDiaBildChange::TreeFindNext,
                             DlgCDiaBildChange::KeywordTree,      DlgCDiaBildChange::TextOperation,
                             DlgCDiaBildChange::RadioHinzufuegen, DlgCDiaBildChange::RadioEntfernen,
                             DlgCDiaBildChange::ButtonS1,         DlgCDiaBildChange::ButtonSN,
                             DlgCDiaBildChange::TreeAddKeyword,   DlgCDiaBildChange::TreeRemoveKeyword,
                             DlgCDiaBildChange::TreeClearMarks};

}  // namespace

CDiaBildChange::CDiaBildChange(CSqliteDatabase& db, QWidget* parent)
    : CDialogBase(QString::fromLatin1(DlgCDiaBildChange::kTemplate), parent),
      m_db(db),
      m_general(new CDiaBildChangeAllg(db, this)) {
    // The order has to match kTabTexts, because OnInitDialog pairs page i with text i. The first
    // page is also kept as m_general, which answers the Is...Selected questions.
    m_pages = {m_general, new CDiaBildChangeAllg2(db, this), new CDiaBildChangeTech(db, this),
               new CDiaBildChangeDigital(db, this)};
}

CDiaBildChange::~CDiaBildChange() = default;

// Copies the keys, so the list may be freed after the call. Nodes of another type than T_OIntNode
// are skipped. An empty list still counts as a set list: ApplyChanges then goes on to the run with
// no pictures instead of returning early.
void CDiaBildChange::SetPictureList(const T_OList& pictures) {
    QList<int> pictureNrs;
    for (const T_ONode* node = pictures.GetHead(); node; node = node->GetNext()) {
        if (const auto* picture = dynamic_cast<const T_OIntNode*>(node)) pictureNrs.append(picture->GetKey());
    }
    m_pictureNrs = pictureNrs;
}

bool CDiaBildChange::IsDateSelected() const {
    return m_general->IsDateSelected();
}
bool CDiaBildChange::IsPlaceSelected() const {
    return m_general->IsPlaceSelected();
}
bool CDiaBildChange::IsDescriptionSelected() const {
    return m_general->IsDescriptionSelected();
}

// The tab bar exists only once CreateCustomControl has made it; before that the answer is 0, the
// page that OnInitDialog shows first.
int CDiaBildChange::CurrentPage() const {
    return m_tabs ? m_tabs->currentIndex() : 0;
}

// Keeps the tab bar in m_tabs on the way. OnInitDialog and ShowPage rely on it, so the dialog
// template has to contain this control.
QWidget* CDiaBildChange::CreateCustomControl(const CControlTemplate& control, QWidget* parent) {
    if (control.id != DlgCDiaBildChange::TabControl) return nullptr;
    m_tabs = new QTabBar(parent);
    m_tabs->setDrawBase(true);
    m_tabs->setExpanding(false);
    return m_tabs;
}

bool CDiaBildChange::OnInitDialog() {
    const QPoint pageOrigin = DialogUnitsToPixels(QRect(10, 20, 0, 0)).topLeft();
    for (int i = 0; i < m_pages.size(); ++i) {
        m_tabs->addTab(LoadString(kTabTexts[i]).left(49));
        m_pages[i]->Create();
        m_pages[i]->move(pageOrigin);
    }
    // Tab goes from the tabs into the shown page, then to the keyword pane.
    QWidget* lastStop = m_tabs;
    // Each call returns the last stop of the page just placed, and the next page is chained behind
    // it. The pages therefore follow one another in tab order.
    for (CBulkChangePage* page : m_pages) lastStop = CDialogBuilder::PlaceInTabOrder(lastStop, page);
    const QRect tabArea = m_tabs->geometry();
    // Position and width stay as the template gives them; the height comes from the bar's own size
    // hint.
    m_tabs->setGeometry(tabArea.x(), tabArea.y(), tabArea.width(), m_tabs->sizeHint().height());
    ShowPage(0);
    // Connected only after the tabs are added: the first addTab makes tab 0 current and emits
    // currentChanged, which would send ShowPage to pages that are not created yet.
    connect(m_tabs, &QTabBar::currentChanged, this, &CDiaBildChange::ShowPage);
    const auto button = [this](int id) { return Item<QAbstractButton>(id); };
    m_treePanel = new CKeywordTreePanel({.tree = Item<QTreeWidget>(DlgCDiaBildChange::KeywordTree),
                                         .findText = Item<QLineEdit>(DlgCDiaBildChange::TreeFindText),
                                         .findNext = button(DlgCDiaBildChange::TreeFindNext),
                                         .firstMarked = button(DlgCDiaBildChange::ButtonS1),
                                         .nextMarked = button(DlgCDiaBildChange::ButtonSN),
                                         .addEntry = button(DlgCDiaBildChange::TreeAddKeyword),
                                         .deleteEntry = button(DlgCDiaBildChange::TreeRemoveKeyword),
                                         .clearMarks = button(DlgCDiaBildChange::TreeClearMarks)},
                                        m_db.Path(), this);
    Item<QLineEdit>(DlgCDiaBildChange::TreeFindText)->setMaxLength(100);
    m_treePanel->LoadTree();
    connect(button(DlgCDiaBildChange::CheckStichworthierarchie), &QAbstractButton::toggled, this,
            &CDiaBildChange::EnableTreePane);
    // The toggled signal comes only with a change, so the starting state of the pane has to be set
    // by hand.
    EnableTreePane();
    CheckDlgButton(DlgCDiaBildChange::RadioHinzufuegen, true);
    return true;
}

// The check box itself is not in kTreePane; otherwise the pane could not be switched on again.
void CDiaBildChange::EnableTreePane() {
    const bool on = IsDlgButtonChecked(DlgCDiaBildChange::CheckStichworthierarchie);
    for (int id : kTreePane) EnableDlgItem(id, on);
}

// Serves both the tab signal and OnOK. ShowPage(2) while tab 0 is current sets the tab to 2, whose
// signal calls ShowPage(2) once more; the indexes are then equal and the round ends.
void CDiaBildChange::ShowPage(int index) {
    for (int i = 0; i < m_pages.size(); ++i) m_pages[i]->setVisible(i == index);
    if (m_tabs->currentIndex() != index) m_tabs->setCurrentIndex(index);
}

void CDiaBildChange::OnHelpKey() {
    SendHelpTopic(kBulkChangeHelpTopic);
}

// Cancel in the question returns to the open dialog with the input kept. No closes with IDOK
// without writing, so IDOK alone does not mean that data changed; callers learn that from
// HasChanged.
void CDiaBildChange::OnOK() {
    for (int i = 0; i < m_pages.size(); ++i) {
        // The first page that refuses is brought to the front, and the later pages are not checked
        // until the next OK.
        if (!m_pages[i]->Validate()) {
            ShowPage(i);
            return;
        }
    }
    const int answer = ZvMessageBox(this, LoadString(Str::AskChangeData), LoadString(Str::CaptionQuestion),
                                    MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL) return;
    if (answer == IDYES) {
        try {
            ApplyChanges();
        } catch (const CDbException& error) {
            // Everything was rolled back; the command ends with the engine's message.
            ZvMessageBox(this, error.Message(), LoadString(Str::AppTitle), MB_OK | MB_ICONERROR);
            EndDialog(IDCANCEL);
            return;
        }
    }
    EndDialog(IDOK);
}

// May throw CDbException, which OnOK catches. In that case the assignment to m_changed is not
// reached and it stays false.
void CDiaBildChange::ApplyChanges() {
    if (!m_pictureNrs) return;
    CBildChangeValues values;
    for (CBulkChangePage* page : m_pages) page->PutValues(values);
    // Checks in the tree count only while the pane is switched on.
    if (IsDlgButtonChecked(DlgCDiaBildChange::CheckStichworthierarchie)) {
        values.SetTreeNodes(m_treePanel->CheckedNodes(), IsDlgButtonChecked(DlgCDiaBildChange::RadioEntfernen)
                                                             ? CBildChangeValues::ETreeOperation::Remove
                                                             : CBildChangeValues::ETreeOperation::Add);
    }

    T_ODate today;
    today.SetToday();
    QStringList leavingMedium;
    m_changed = RunBulkChangeWithProgress(m_db, values, *m_pictureNrs, m_today.value_or(today.GetDayNumber()),
                                          &leavingMedium) > 0;
    // Reported after the run and without effect on m_changed: files can be skipped while other
    // pictures were changed.
    if (!leavingMedium.isEmpty()) {
        ZvMessageBox(this,
                     LoadString(Str::MsgSkippedLeavingMedium) + QStringLiteral("\n\n") +
                         leavingMedium.mid(0, kShownSkippedFiles).join(QLatin1Char('\n')),
                     LoadString(Str::AppTitle), MB_OK | MB_ICONWARNING);
    }
}

}  // namespace zv
