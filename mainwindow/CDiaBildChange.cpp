#include "CDiaBildChange.h"

#include <QTabBar>

#include "BulkChangeRun.h"
#include "CBildChangeValues.h"
#include "CBulkChangePage.h"
#include "CDbException.h"
#include "CDiaBildChangeAllg.h"
#include "CDiaBildChangeAllg2.h"
#include "CDiaBildChangeDigital.h"
#include "CDiaBildChangeTech.h"
#include "CServices.h"
#include "CStringTable.h"
#include "DlgCDiaBildChange.h"
#include "HelpTopic.h"
#include "StringIds.h"
#include "T_ODate.h"
#include "T_OList.h"
#include "WinTypes.h"

namespace zv {

namespace {

constexpr int kShownSkippedFiles = 20;
// Tab texts in page order.
constexpr int kTabTexts[] = {130, 840, 131, 422};
// The keyword-tree pane: its check box and every control it switches.
constexpr int kTreePane[] = {1586, 1451, 1988, 1998, 1999, 1896, 2001, 1990, 1991, 1992, 1993, 1989};

}  // namespace

CDiaBildChange::CDiaBildChange(CSqliteDatabase& db, QWidget* parent)
    : CDialogBase(QString::fromLatin1(DlgCDiaBildChange::kTemplate), parent),
      m_db(db),
      m_general(new CDiaBildChangeAllg(db, this)) {
    m_pages = {m_general, new CDiaBildChangeAllg2(db, this), new CDiaBildChangeTech(db, this),
               new CDiaBildChangeDigital(db, this)};
}

CDiaBildChange::~CDiaBildChange() = default;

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

int CDiaBildChange::CurrentPage() const {
    return m_tabs ? m_tabs->currentIndex() : 0;
}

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
    const QRect tabArea = m_tabs->geometry();
    m_tabs->setGeometry(tabArea.x(), tabArea.y(), tabArea.width(), m_tabs->sizeHint().height());
    ShowPage(0);
    connect(m_tabs, &QTabBar::currentChanged, this, &CDiaBildChange::ShowPage);
    // The pane works on the keyword tree of the catalog, which does not exist yet.
    for (int id : kTreePane) EnableDlgItem(id, false);
    CheckDlgButton(DlgCDiaBildChange::RadioHinzufuegen, true);
    return true;
}

void CDiaBildChange::ShowPage(int index) {
    for (int i = 0; i < m_pages.size(); ++i) m_pages[i]->setVisible(i == index);
    if (m_tabs->currentIndex() != index) m_tabs->setCurrentIndex(index);
}

void CDiaBildChange::OnHelpKey() {
    SendHelpTopic(kBulkChangeHelpTopic);
}

void CDiaBildChange::OnOK() {
    for (int i = 0; i < m_pages.size(); ++i) {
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

void CDiaBildChange::ApplyChanges() {
    if (!m_pictureNrs) return;
    CBildChangeValues values;
    for (CBulkChangePage* page : m_pages) page->PutValues(values);

    T_ODate today;
    today.SetToday();
    QStringList leavingMedium;
    m_changed = RunBulkChangeWithProgress(m_db, values, *m_pictureNrs, m_today.value_or(today.GetDayNumber()),
                                          &leavingMedium) > 0;
    if (!leavingMedium.isEmpty()) {
        ZvMessageBox(this,
                     LoadString(Str::MsgSkippedLeavingMedium) + QStringLiteral("\n\n") +
                         leavingMedium.mid(0, kShownSkippedFiles).join(QLatin1Char('\n')),
                     LoadString(Str::AppTitle), MB_OK | MB_ICONWARNING);
    }
}

}  // namespace zv
