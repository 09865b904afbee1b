/*
 * Runs the picture window: a list of record numbers and, beside it, the fields of one current
 * picture. UpdateList turns the base query and the sort column into the list, whose rows may
 * arrive later in slices from the event loop. The current picture is therefore held by number in
 * m_nCurrentNr, with m_nCurrentRow at -1 while no row is known, and a row still to come is awaited
 * through m_pendingCurrent or m_firstHitPending. Searching, sorting and navigating first call
 * AskSaveChanges and stop when it declines. Other windows reach the same methods through
 * OnUserMessage.
 */
#include "CFormBild.h"
#include "ThumbLists.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTabBar>
#include <algorithm>
#include <utility>

#include "CAnchorLayout.h"
#include "CAppData.h"
#include "CBorderFrame.h"
#include "CConnectionRegistry.h"
#include "CDbException.h"
#include "CDiaBildChangeType.h"
#include "CDiaMsgBox3.h"
#include "CDiaPictDetAllg.h"
#include "CDiaPictDetAllg2.h"
#include "CDiaPictDetDigital.h"
#include "CDiaPictDetTech.h"
#include "CDiaStatus1.h"
#include "CDiaSucheBildNr.h"
#include "CErrorBoundary.h"
#include "CFieldPanelStyle.h"
#include "CKeywordTreePanel.h"
#include "CLogFile.h"
#include "COpCheckMessageQueue.h"
#include "COpSearchBase.h"
#include "COptionMisc.h"
#include "CPictureListModel.h"
#include "CPictureListView.h"
#include "CRecBild.h"
#include "CServices.h"
#include "CSpinButton.h"
#include "CSqliteDatabase.h"
#include "CStringTable.h"
#include "DlgCFormBild.h"
#include "FolderHelpers.h"
#include "PictureFilePath.h"
#include "PictureListQuery.h"
#include "PictureNavigation.h"
#include "StringIds.h"
#include "StyleImages.h"
#include "T_OList.h"
#include "T_ONode.h"
#include "UserMessages.h"
#include "WinTypes.h"

namespace zv {

namespace {

// A list up to this long is read whole before the window paints it, so that its count stands at once.
constexpr int kFirstReadRows = 16384;

// Whether the base query lists the whole table and that may be longer than the first read, judged by the
// span of its record numbers (two index look-ups): reading its first rows far enough to find out would
// cost more than the first paint.
bool IsLongWholeTable(const QString& baseSql, const QString& databasePath) {
    // The span is never smaller than the number of pictures, but gaps make it larger: 100 pictures
    // numbered between 1 and 20000 count as long. Such a table is then merely read on from the
    // event loop. Other base queries are never called long here.
    if (baseSql != QLatin1String(kAllPicturesQuery)) return false;
    const qint64 span = CConnectionRegistry::ForPath(databasePath)
                            ->QueryValue(QStringLiteral("SELECT (SELECT max(BI_Nr) FROM Tbl_Bild) - "
                                                        "(SELECT min(BI_Nr) FROM Tbl_Bild) + 1"))
                            .toLongLong();
    return span > kFirstReadRows;
}

// Fills the "%d" places of a text in order.
QString FillCounts(QString text, std::initializer_list<qint64> values) {
    // Each search starts at the front again, which works because the places already filled hold
    // digits now. Surplus values are dropped and surplus places stay as they are: "%d of %d" with
    // 3 and 10 becomes "3 of 10".
    for (qint64 value : values) {
        const qsizetype at = text.indexOf(QStringLiteral("%d"));
        if (at < 0) break;
        text.replace(at, 2, QString::number(value));
    }
    return text;
}

// The notice shown while a search is prepared.
constexpr int kPreparingSearchText = 992;

}  // namespace

CFormBild::CFormBild(CAppData& appData, QWidget* parent)
    : QWidget(parent), m_appData(appData), m_databasePath(appData.GetDatabasePath()) {
    CLogFile::GetInstance().Log(QStringLiteral("CFormBild::OnInitialUpdate(): Start"));
    setObjectName(QStringLiteral("CFormBild"));
    PreloadStyleImages();
    m_rowModel.Load(appData.GetSettingsStore());
    const CDialogTemplate tmpl = CDialogTemplate::Load(QStringLiteral("CFormBild"));
    // The build calls CreateCustomControl, which sets m_listPictures and m_tabPages. Nothing that
    // uses these two may move above this call.
    m_controls = CDialogBuilder::Build(tmpl, this, [this](const CControlTemplate& c, QWidget* parent) {
        return CreateCustomControl(c, parent);
    });
    setMinimumSize(size());
    m_fieldStyle = new CFieldPanelStyle(this);
    // Reaches the line edits that exist by now. One created further down keeps its own style until
    // Apply runs again, as it does when the window's style changes.
    m_fieldStyle->Apply(this);

    m_model = std::make_unique<CPictureListModel>();
    m_model->SetDatabasePath(m_databasePath);
    m_listPictures->SetPictureModel(m_model.get());
    // The light table finds the list through this child.
    m_thumbList = new CPictureThumbList(m_model.get(), this);

    for (int id : {130, 840, 131, 422}) m_tabPages->addTab(LoadString(id));
    qobject_cast<QLineEdit*>(GetDlgItem(DlgCFormBild::SearchTerm))->setMaxLength(60);
    qobject_cast<QLineEdit*>(GetDlgItem(DlgCFormBild::Number))->setMaxLength(20);
    qobject_cast<QLineEdit*>(GetDlgItem(DlgCFormBild::Date))->setMaxLength(12);
    qobject_cast<QLineEdit*>(GetDlgItem(DlgCFormBild::Time))->setMaxLength(12);
    qobject_cast<QLineEdit*>(GetDlgItem(DlgCFormBild::Datum))->setMaxLength(20);
    ConnectControls();
    SetupTools();
    SetupListColumns();
    ShowSelectedPage();
    SetupKeywordTree();
    EnableControls();
    try {
        Navigate(static_cast<int>(NavigationType::First));
    } catch (const CDbException&) {
        // Without a readable archive the window opens empty.
    }
    // Both stay off until the new-pictures filter is on and lists something, see
    // EnableReleaseButtons.
    GetDlgItem(DlgCFormBild::Release)->setEnabled(false);
    GetDlgItem(DlgCFormBild::ReleaseAll)->setEnabled(false);
    GetDlgItem(DlgCFormBild::Number)->setFocus();
    CLogFile::GetInstance().Log(QStringLiteral("CFormBild::OnInitialUpdate(): End"));
}

CFormBild::~CFormBild() {
    // The main frame was given m_thumbList, which works on m_model, so it is told to stop before
    // these members are destroyed.
    SendToMainFrame(UM_THUMBS_STOP_LOADING);
}

QWidget* CFormBild::CreateCustomControl(const CControlTemplate& control, QWidget* parent) {
    if (control.id == DlgCFormBild::List) {
        m_listPictures = new CPictureListView(parent);
        return m_listPictures;
    }
    if (control.id == DlgCFormBild::Tabs) {
        // The tab control: the tabs on top of a frame; the pages and fields lie over the frame.
        auto* frame = new CBorderFrame(parent);
        frame->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
        m_tabPages = new QTabBar(frame);
        m_tabPages->setDrawBase(false);
        m_tabPages->move(2, 0);
        return frame;
    }
    return nullptr;
}

void CFormBild::ConnectControls() {
    // A button carries its control id as its object name, and toInt turns that back into the id
    // OnButton switches on. Only direct children are taken, so buttons inside child widgets do not
    // end up here.
    for (QPushButton* button : findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
        const int id = button->objectName().toInt();
        connect(button, &QPushButton::clicked, this,
                [this, id] { CErrorBoundary::Run(this, [this, id] { OnButton(id); }); });
    }
    // The signal is clicked and not toggled, because ResetNewPictureFilter and OnUserMessage set
    // the box with setChecked. With toggled, each of these calls would also start
    // OnNewPicturesToggled and replace the list.
    connect(qobject_cast<QCheckBox*>(GetDlgItem(DlgCFormBild::NewPictures)), &QCheckBox::clicked, this,
            [this] { CErrorBoundary::Run(this, [this] { OnNewPicturesToggled(); }); });
    // textChanged also fires when code sets a text, not just when the user types.
    for (int id : {1000, 1450, 1020, 1021}) {
        connect(qobject_cast<QLineEdit*>(GetDlgItem(id)), &QLineEdit::textChanged, this,
                &CFormBild::OnFieldEdited);
    }
    connect(qobject_cast<CSpinButton*>(GetDlgItem(DlgCFormBild::NumberSpin)), &CSpinButton::Stepped, this,
            [this](int delta) { CErrorBoundary::Run(this, [this, delta] { OnNumberSpin(delta); }); });
    connect(m_tabPages, &QTabBar::currentChanged, this, &CFormBild::ShowSelectedPage);
    // A step in the list may save the shown picture first.
    connect(m_listPictures, &CPictureListView::SelectionStepped, this,
            [this] { CErrorBoundary::Run(this, [this] { OnListSelection(); }); });
    connect(m_listPictures, &CPictureListView::HeaderClicked, this, [this](int position) {
        CErrorBoundary::Run(this, [this, position] { OnHeaderClicked(position); });
    });
    connect(m_model.get(), &CPictureListModel::FetchFinished, this, &CFormBild::UpdateCountLabel);
    connect(m_model.get(), &CPictureListModel::FetchFinished, this, &CFormBild::OnListRead);
    connect(m_model.get(), &CPictureListModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { OnRowsRead(first, last); });
    // Rows whose content changes are checked like rows that were added, so an awaited number is
    // also found when it appears in a row that is already there.
    connect(m_model.get(), &CPictureListModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                OnRowsRead(topLeft.row(), bottomRight.row());
            });
    connect(m_model.get(), &CPictureListModel::rowsRemoved, this, &CFormBild::RecountPictures);
}

// Positions in the list count only the visible columns: with the second of three hidden, the third
// stands at position 1. Sorting uses these positions too. The widths are set after SetColumns,
// since a header can resize only sections it already has.
void CFormBild::SetupListColumns() {
    std::vector<int> kinds;
    QStringList headers;
    std::vector<int> widths;
    for (int column = 0; column < CPictListRow::kColumns; ++column) {
        if (!m_rowModel.IsColumnVisible(column)) continue;
        const int field = m_rowModel.GetColumnField(column);
        kinds.push_back(field);
        headers << CPictListRow::GetFieldTitle(field);
        widths.push_back(m_rowModel.GetColumnWidth(column));
    }
    m_model->SetColumns(kinds, headers);
    // Makes the next UpdateList run its query even if the text should come out the same.
    m_strLastSql.clear();
    for (size_t i = 0; i < widths.size(); ++i) m_listPictures->setColumnWidth(static_cast<int>(i), widths[i]);
    // Widths never saved fit the first rows shown.
    m_listPictures->FitColumnsAfterFetch(
        !m_appData.GetSettingsStore().Contains(QStringLiteral("Misc"), QStringLiteral("Rows")));
}

void CFormBild::OnButton(int id) {
    switch (id) {
        case DlgCFormBild::NewButton:
            NewPicture();
            break;
        case DlgCFormBild::SaveButton:
            // ValidateInput comes first, and nothing is saved when it fails.
            if (ValidateInput()) SavePicture();
            break;
        case DlgCFormBild::DeleteButton:
            DeleteMarkedPictures();
            break;
        case DlgCFormBild::CloseButton:
            AskSaveChanges(0);
            SendToMainFrame(UM_THUMBS_STOP_LOADING);
            SendToMainFrame(UM_PICTURE_WINDOW_CLOSED, 1, 0);
            break;
        case DlgCFormBild::CalendarButton:
            OnCalendar();
            break;
        case DlgCFormBild::Release:
            ReleaseMarked();
            break;
        case DlgCFormBild::ReleaseAll:
            ReleaseAll();
            break;
        case DlgCFormBild::ColumnChooser:
            OpenColumnChooser();
            break;
        case DlgCFormBild::ButtonSuchen:
            QuickSearch();
            break;
        case DlgCFormBild::ButtonKopieren:
            CopyPictureNodes();
            break;
        case DlgCFormBild::ButtonEinfuegen:
            PastePictureNodes();
            break;
        case DlgCFormBild::ButtonHSuche:
            SearchSelectedNode();
            break;
        default:
            break;
    }
}

// Brings the list in line with m_strBaseSql and the sort column. The query runs only when its text
// differs from the last one, so a caller that wants the same query read again clears m_strLastSql
// first, as OnNewPicturesToggled does. A call made while another is at work returns without
// effect.
void CFormBild::UpdateList(int force) {
    CLogFile::GetInstance().Log(QStringLiteral("CFormBild::UpdateList(): Start"));
    if (m_bBusy) {
        CLogFile::GetInstance().Log(QStringLiteral("CFormBild::UpdateList(): End"));
        return;
    }
    SendToMainFrame(UM_THUMBS_STOP_LOADING);
    m_bBusy = true;
    // An awaited row belongs to the list as it was. A caller that still waits for one sets it
    // again after this call, as OnHeaderClicked does.
    m_pendingCurrent = -1;
    m_firstHitPending = false;
    bool run = true;
    // With this option off, a list without a base query is emptied and stays so unless force is
    // set. A search has a base query and is not held back.
    if (!m_appData.GetOptionMisc().GetLoadPicList()) {
        if (m_strBaseSql.isEmpty()) {
            m_model->Clear();
            m_strLastSql.clear();
            run = force != 0;
        }
    }
    if (run) {
        m_strBaseSql = EffectiveBaseQuery(m_strBaseSql);
        // This statement with all columns is only compared and remembered; the queries run below
        // select nothing but record numbers. It contains the columns and the order, so a change of
        // either counts as a new query.
        const QString sql = BuildListSql(m_strBaseSql, m_rowModel.BuildSelectList(),
                                         m_rowModel.BuildOrderBy(m_nSortColumn, !m_bSortAscending));
        if (sql != m_strLastSql) {
            m_strLastSql = sql;
            try {
                // The list reads only the record numbers, which an index answers alone; the cells are
                // read by block for the rows in view.
                const QString numbers = QStringLiteral("Tbl_Bild.BI_Nr ");
                const QString orderBy =
                    WithTieBreak(m_rowModel.BuildOrderBy(m_nSortColumn, !m_bSortAscending));
                const ListPlan plan = ChooseListPlan(*CConnectionRegistry::ForPath(m_databasePath),
                                                     m_strBaseSql, orderBy, kFirstReadRows);
                if (plan != ListPlan::Statement) {
                    // A search of a long table: its rows come from the event loop, the window paints
                    // meanwhile.
                    m_model->RunFilteredQuery(BuildFilterSql(m_strBaseSql), plan == ListPlan::FilterInRanges,
                                              orderBy);
                } else {
                    // Three statements over the same base: the list, its count, and the list with
                    // the sort direction turned round. The second argument of BuildOrderBy means
                    // descending, hence the negated flag in the first and the plain one in the
                    // third.
                    m_model->RunQuery(
                        BuildListSql(m_strBaseSql, numbers,
                                     WithTieBreak(m_rowModel.BuildOrderBy(m_nSortColumn, !m_bSortAscending))),
                        BuildCountSql(m_strBaseSql, numbers),
                        BuildListSql(m_strBaseSql, numbers,
                                     WithTieBreak(m_rowModel.BuildOrderBy(m_nSortColumn, m_bSortAscending))));
                    // A short list is read whole before the first paint, so that its count stands at once; a
                    // table too long for that shows the rows read so far and is read on from the event loop.
                    m_model->ReadOn(IsLongWholeTable(m_strBaseSql, m_databasePath) ? 0 : kFirstReadRows);
                }
            } catch (const CDbException& error) {
                m_model->Clear();
                ZvMessageBox(this, QString::fromUtf8(error.what()), LoadString(Str::AppTitle),
                             MB_OK | MB_ICONERROR);
            }
        }
    }
    m_listPictures->SetSortIndicator(m_nSortColumn, m_bSortAscending);
    // Only rows read so far can be found, so -1 may also mean that the row is still to come.
    // Nothing is awaited here; that is left to the caller.
    const int row = m_model->FindRow(m_nCurrentNr);
    if (row >= 0) {
        m_listPictures->SelectItem(row, false);
        m_listPictures->EnsureSelectedVisible();
    }
    UpdateCountLabel();
    // No pump here: the list reads its further rows in slices from the event loop, between paints.
    PostToMainFrame(UM_THUMBS_LINK_LIST, QVariant::fromValue(static_cast<QObject*>(m_thumbList)), 0);
    m_bBusy = false;
    // Tells OnHeaderClicked that the rows come from a query and can be sorted again.
    // FindMissingFiles clears it.
    m_bListIsQuery = true;
    CLogFile::GetInstance().Log(QStringLiteral("CFormBild::UpdateList(): End"));
}

// Replaces the base query and empties the form; false, with nothing changed, when AskSaveChanges
// declines. With remember set, the query becomes the one the window returns to when the
// new-pictures filter is switched off.
bool CFormBild::SetSearchSql(const QString& sql, int remember, int force) {
    if (!AskSaveChanges(0)) return false;
    m_strBaseSql = sql;
    // Cleared before UpdateList, which would otherwise mark the old picture again in the new list.
    m_nCurrentNr = -1;
    m_nCurrentRow = -1;
    UpdateList(force);
    ShowNoPicture();
    EnableControls();
    // Taken after UpdateList, which may have put the query into its effective form.
    if (remember) m_strSavedSql = m_strBaseSql;
    return true;
}

// Shows the first picture of a list that was just set. If rows are still to come, OnRowsRead
// finishes the job; if the list is empty and complete, the form stays empty.
void CFormBild::ShowFirstHit() {
    if (m_model->rowCount() == 0) {
        // The hits are still being looked for: the first becomes current when it comes.
        m_firstHitPending = m_model->IsFetching();
        return;
    }
    Navigate(static_cast<int>(NavigationType::First));
    EnableControls();
}

void CFormBild::QuickSearch() {
    // SetSearchSql asks again, but a refusal here stops before the new-pictures box is cleared.
    if (!AskSaveChanges(0)) return;
    const QString term = FieldText(DlgCFormBild::SearchTerm).trimmed();
    if (term.isEmpty()) return;
    QString sql;
    {
        // The notice lives only for this block and is gone before the list is filled.
        const auto notice = std::make_unique<CDiaMsgBox3>(kPreparingSearchText);
        notice->ShowCentered();
        COpSearchBase(m_databasePath).BuildSql(term, sql);
    }
    ResetNewPictureFilter();
    if (SetSearchSql(sql, 1, 0)) ShowFirstHit();
}

// Changes the controls only. The list keeps its rows until the caller sets another base query.
void CFormBild::ResetNewPictureFilter() {
    qobject_cast<QCheckBox*>(GetDlgItem(DlgCFormBild::NewPictures))->setChecked(false);
    GetDlgItem(DlgCFormBild::Release)->setEnabled(false);
    GetDlgItem(DlgCFormBild::ReleaseAll)->setEnabled(false);
}

void CFormBild::OnNewPicturesToggled() {
    if (qobject_cast<QCheckBox*>(GetDlgItem(DlgCFormBild::NewPictures))->isChecked()) {
        // After pictures were released the query text is the same but fits fewer of them. Without
        // clearing this, UpdateList would take the list as up to date and keep the released ones.
        m_strLastSql.clear();
        // Not remembered, so that m_strSavedSql still holds the earlier search for when the box is
        // cleared.
        SetSearchSql(QString::fromLatin1(kNewPicturesQuery), 0, 0);
    } else {
        SetSearchSql(m_strSavedSql, 1, 0);
    }
    EnableReleaseButtons();
}

void CFormBild::EnableReleaseButtons() {
    const bool on = qobject_cast<QCheckBox*>(GetDlgItem(DlgCFormBild::NewPictures))->isChecked() &&
                    m_model->rowCount() > 0;
    GetDlgItem(DlgCFormBild::Release)->setEnabled(on);
    GetDlgItem(DlgCFormBild::ReleaseAll)->setEnabled(on);
}

void CFormBild::ShowAllPictures() {
    ResetNewPictureFilter();
    // The force argument gets the list read even where the GetLoadPicList option is off, which
    // would otherwise leave it empty for an empty query.
    SetSearchSql(QString(), 0, 1);
}

void CFormBild::OnHeaderClicked(int position) {
    if (!m_bListIsQuery) {
        Message(782, MB_ICONINFORMATION);
        return;
    }
    if (!AskSaveChanges(0)) return;
    if (!m_rowModel.IsColumnSortable(position)) {
        Message(401, MB_ICONINFORMATION);
        return;
    }
    // A click on the sorted column turns the direction round, any other column starts ascending.
    // Sorted by column 2 ascending, a click on 2 gives descending, and a click on 0 then gives
    // column 0 ascending.
    if (position == m_nSortColumn) {
        m_bSortAscending = !m_bSortAscending;
    } else {
        m_nSortColumn = position;
        m_bSortAscending = true;
    }
    // The same pictures stay marked and current in the new order.
    const std::vector<qint32> marked = GetMarkedPictureNumbers();
    UpdateList(0);
    m_listPictures->MarkRecords(marked);
    if (m_nCurrentNr >= 0 && !m_bNewPicture) {
        // Among the rows read so far, or in a later slice: the sort never waits for the whole list.
        const int row = m_model->FindRow(m_nCurrentNr);
        if (row >= 0) {
            MakeCurrentRow(row, false);
        } else if (m_model->IsFetching()) {
            // Set after UpdateList, which clears it. OnRowsRead makes the row current when it
            // arrives, and OnListRead empties the form if the reading ends without it.
            m_nCurrentRow = -1;
            m_pendingCurrent = m_nCurrentNr;
        } else {
            ShowNoPicture();
            m_nCurrentNr = -1;
            EnableControls();
        }
    }
}

void CFormBild::ReleaseMarked() {
    if (m_listPictures->GetSelectedItem() < 0) {
        Message(154, MB_ICONINFORMATION);
        return;
    }
    CDiaBildChangeType choice(5, this);
    if (choice.DoModal() != IDOK) return;
    if (choice.GetScope() == 0 && m_listPictures->SelectedCount() == 0) {
        Message(624, MB_ICONINFORMATION);
        return;
    }
    // Scope 0 means the marked pictures, any other the whole list. GetAllPictureList reads the
    // list to its end first, so rows not yet read are released too.
    const std::unique_ptr<T_OList> list =
        choice.GetScope() == 0 ? GetMarkedPictureList() : GetAllPictureList();
    CSqliteDatabase& db = *CConnectionRegistry::ForPath(m_databasePath);
    // One transaction around the loop, since SQLite would otherwise commit after each single
    // picture.
    CSqliteTransaction transaction(db);
    CSqliteStatement release =
        db.Prepare(QStringLiteral("UPDATE Tbl_Bild SET BI_ImportNew = 0 WHERE BI_Nr = ?"));
    // The cast holds because PictureList puts only T_OIntNode nodes into the list.
    for (T_ONode* node = list->GetHead(); node; node = node->GetNext()) {
        release.BindInt(1, static_cast<T_OIntNode*>(node)->GetKey());
        release.Execute();
        release.Reset();
    }
    transaction.Commit();
    OnNewPicturesToggled();
}

// Works on the table and not on the list, so it does not matter how far the list has been read.
// When no row changed, the list is left alone.
void CFormBild::ReleaseAll() {
    CSqliteDatabase& db = *CConnectionRegistry::ForPath(m_databasePath);
    // Written as the new-pictures filter is, so that the same partial index serves both.
    db.Exec(QStringLiteral("UPDATE Tbl_Bild SET BI_ImportNew = 0 WHERE BI_ImportNew = TRUE"));
    if (db.Changes() > 0) OnNewPicturesToggled();
}

// Moves to the picture of a navigation step and loads it. Every path returns 1, so the result does
// not tell whether a picture was reached. For ByNumber the number has to stand in m_strFindNumber
// beforehand, which GoToNumber sees to.
int CFormBild::Navigate(int type) {
    if (!AskSaveChanges(0)) return 1;
    const auto navigation = static_cast<NavigationType>(type);
    int target = -1;
    bool numbered = false;
    qint32 outsideList = -1;
    if (navigation == NavigationType::ByNumber) {
        // The number as the archive compares it; among equal ones the exact spelling first.
        const auto [exact, equal] = PicturesWithNumber(m_strFindNumber);
        numbered = !exact.isEmpty() || !equal.isEmpty();
        // With "A1" as record 7 and "a1" as record 3, a search for "A1" tries 7 first and takes 3
        // only when 7 has no row to go to.
        for (const QSet<qint32>& pictures : {exact, equal}) {
            if (pictures.isEmpty()) continue;
            target = m_model->FindFirstRowOf(pictures, pictures.size() > 1);
            if (target >= 0) break;
            // One picture of the number is shown at once while the list is still being read: its row is
            // marked when the reading reaches it, instead of reading hundreds of thousands of rows first.
            if (pictures.size() == 1 && m_model->IsFetching() && ListHolds(*pictures.begin())) {
                ShowPictureWithoutRow(*pictures.begin(), true);
                return 1;
            }
            // Set once, so the exact spelling wins over the others. Within a set the lowest record
            // number is taken, because a QSet has no order of its own to rely on.
            if (outsideList < 0) outsideList = *std::min_element(pictures.begin(), pictures.end());
        }
    }
    // A picture found by its number shows that there are pictures: emptiness is asked only otherwise.
    if (target < 0 && !numbered && ArchiveIsEmpty()) {
        // m_bQuietEmpty silences this message once and is cleared right after.
        if (!m_bQuietEmpty) Message(145, MB_ICONINFORMATION);
        m_bQuietEmpty = false;
        return 1;
    }
    // Has to come before NavigationTargetRow, which works out the last row from rowCount.
    if (navigation == NavigationType::Last) m_model->ReadLast();
    if (navigation == NavigationType::ByNumber) {
        if (target < 0) {
            // The picture asked for is shown also when the list's selection leaves it out; the message
            // says why no row is marked.
            if (outsideList >= 0) ShowPictureWithoutRow(outsideList, false);
            Message(400, MB_ICONINFORMATION);
            m_bQuietEmpty = false;
            return 1;
        }
    } else {
        target = NavigationTargetRow(navigation, m_listPictures->GetSelectedItem(), m_model->rowCount());
    }
    if (target >= 0) {
        // Sets m_nCurrentNr and therefore has to come before LoadPicture.
        MakeCurrentRow(target, true);
        m_bNewPicture = false;
        LoadPicture();
        EnableControls();
    }
    m_bQuietEmpty = false;
    return 1;
}

bool CFormBild::ArchiveIsEmpty() {
    // Asked through the connection: the picture's record, whose opening reads the table's columns and
    // indexes, is opened when a picture is loaded. A table that cannot be read is told through the record.
    try {
        // A single row answers the question, so nothing is counted.
        return !CConnectionRegistry::ForPath(m_databasePath)
                    ->PrepareCached(QStringLiteral("SELECT 1 FROM Tbl_Bild LIMIT 1"))
                    .Step();
    } catch (const CDbException&) {
        return PictureRecord().IsTableEmpty();
    }
}

// Asks the database and not the rows read so far, so the answer holds while the list is still
// being read. Navigate needs it to know whether waiting for the row can succeed.
bool CFormBild::ListHolds(qint32 picture) {
    CSqliteStatement holds =
        CConnectionRegistry::ForPath(m_databasePath)->PrepareCached(BuildHoldsSql(m_strBaseSql));
    holds.BindInt(1, picture);
    return holds.Step();
}

// Shows a picture that has no row, or none yet. With awaitRow the row is marked once OnRowsRead
// meets it; without, no row is waited for, because the list does not contain the picture.
void CFormBild::ShowPictureWithoutRow(qint32 picture, bool awaitRow) {
    m_listPictures->clearSelection();
    m_nCurrentNr = picture;
    m_nCurrentRow = -1;
    m_bNewPicture = false;
    LoadPicture();
    EnableControls();
    m_pendingCurrent = awaitRow ? picture : -1;
    m_bQuietEmpty = false;
    UpdateCountLabel();
}

// Returns the pictures spelt exactly like number first and those that differ in letter case
// second. The query finds both, and the comparison of the QStrings, which is case-sensitive,
// separates them.
std::pair<QSet<qint32>, QSet<qint32>> CFormBild::PicturesWithNumber(const QString& number) {
    // The number index compares as the archive's collation does (letter case aside).
    CSqliteStatement select =
        CConnectionRegistry::ForPath(m_databasePath)
            ->PrepareCached(QStringLiteral("SELECT BI_Nr, BI_Nummer FROM Tbl_Bild WHERE BI_Nummer = ?"));
    select.BindText(1, number);
    std::pair<QSet<qint32>, QSet<qint32>> pictures;
    while (select.Step()) {
        const auto picture = static_cast<qint32>(select.ColumnInt64(0));
        (select.ColumnText(1) == number ? pictures.first : pictures.second).insert(picture);
    }
    return pictures;
}

void CFormBild::GoToNumber(const QString& number) {
    m_strFindNumber = number;
    Navigate(static_cast<int>(NavigationType::ByNumber));
}

void CFormBild::FindByNumber() {
    if (!AskSaveChanges(0)) return;
    CDiaSucheBildNr dialog(m_databasePath, this);
    if (dialog.DoModal() == IDOK) GoToNumber(dialog.GetNumber());
}

// Makes a row current but does not load the picture. Callers that change the picture call
// LoadPicture afterwards, while OnHeaderClicked and OnRowsRead only find the row of a picture
// already shown. These two pass exclusive as false, so that the other marked rows stay marked.
void CFormBild::MakeCurrentRow(int row, bool exclusive) {
    m_pendingCurrent = -1;
    m_firstHitPending = false;
    m_listPictures->SelectItem(row, exclusive);
    m_listPictures->EnsureSelectedVisible();
    m_nCurrentRow = row;
    m_nCurrentNr = m_model->RecordNumber(row);
}

void CFormBild::OnListSelection() {
    m_pendingCurrent = -1;
    m_firstHitPending = false;
    const int row = m_listPictures->GetSelectedItem();
    if (row < 0) {
        m_bNewPicture = false;
        m_nCurrentNr = -1;
        ShowNoPicture();
        EnableControls();
    } else if (AskSaveChanges(0)) {
        m_nCurrentNr = m_model->RecordNumber(row);
        m_nCurrentRow = row;
        LoadPicture();
        EnableControls();
        const Qt::KeyboardModifiers modifiers = QGuiApplication::keyboardModifiers();
        // With Shift or Ctrl held the user is marking several rows, and an exclusive selection
        // would undo that.
        if (!(modifiers & (Qt::ShiftModifier | Qt::ControlModifier))) {
            m_listPictures->SelectItem(row, true);
            m_listPictures->EnsureSelectedVisible();
        }
        m_bNewPicture = false;
    } else {
        // The list has already moved when the question is declined, so the mark goes back to the
        // picture still shown. If that has no row, nothing stays marked.
        const int current = m_model->FindRow(m_nCurrentNr);
        if (current >= 0) {
            m_listPictures->SelectItem(current, true);
            m_listPictures->EnsureSelectedVisible();
        } else {
            m_listPictures->clearSelection();
        }
    }
    UpdateCountLabel();
}

void CFormBild::OnRowsRead(int first, int last) {
    // Cleared before Navigate runs, so that rows arriving meanwhile do not start it a second time.
    if (std::exchange(m_firstHitPending, false)) {
        // The first hit is taken only if no other picture has become current and no new one was
        // begun since the search.
        if (!m_bNewPicture && m_nCurrentNr < 0 && m_model->rowCount() > 0) {
            Navigate(static_cast<int>(NavigationType::First));
            EnableControls();
        }
        return;
    }
    // Only while the current picture is still the one whose row is awaited.
    if (m_pendingCurrent < 0 || m_pendingCurrent != m_nCurrentNr || m_bNewPicture) {
        m_pendingCurrent = -1;
        return;
    }
    const std::vector<qint32>& numbers = m_model->RecordNumbers();
    // Cuts the range to the numbers there are. With none, last becomes -1 and the loop does not
    // run.
    last = std::min(last, static_cast<int>(numbers.size()) - 1);
    for (int row = std::max(first, 0); row <= last; ++row) {
        if (numbers[static_cast<size_t>(row)] == m_pendingCurrent) {
            MakeCurrentRow(row, false);
            return;
        }
    }
}

// A number still pending when the reading ends was in none of the rows. It is dropped in any case,
// but the form is emptied only if that picture is still the current one.
void CFormBild::OnListRead() {
    const bool awaited = m_pendingCurrent >= 0 && m_pendingCurrent == m_nCurrentNr && !m_bNewPicture;
    m_pendingCurrent = -1;
    if (!awaited) return;
    // The picture is not in the list in its new order.
    ShowNoPicture();
    m_nCurrentNr = -1;
    EnableControls();
}

void CFormBild::SelectPicture(int recordNumber) {
    // Unsaved changes stop the call without a question, unlike in Navigate.
    if (m_bModified) return;
    // Reads the list to its end, so that FindRow below can tell a missing row from one not read
    // yet. On a long list this is the costly step.
    m_model->FetchAll();
    m_pendingCurrent = -1;
    m_nCurrentNr = recordNumber;
    LoadPicture();
    EnableControls();
    m_nCurrentRow = m_model->FindRow(recordNumber);
    if (m_nCurrentRow >= 0) {
        m_listPictures->SelectItem(m_nCurrentRow, true);
        m_listPictures->EnsureSelectedVisible();
    } else {
        m_listPictures->clearSelection();
    }
    m_bNewPicture = false;
    UpdateCountLabel();
}

void CFormBild::UpdateCountLabel() {
    // The table is counted again only when its content may have changed (through this connection or
    // another one) or pictures were added or removed here; while the list is read the last count stands.
    if (!m_model->IsFetching()) {
        try {
            CSqliteDatabase& db = *CConnectionRegistry::ForPath(m_databasePath);
            // The first value changes with commits of other connections, the second with changes
            // made through this one; neither alone would notice both.
            const std::pair<qint64, qint64> version{db.DataVersion(), db.TotalChanges()};
            if (m_pictureCount < 0 || version != m_countedVersion) {
                m_pictureCount = db.QueryValue(QStringLiteral("SELECT COUNT(*) FROM Tbl_Bild")).toLongLong();
                m_countedVersion = version;
            }
        } catch (const CDbException&) {
            m_pictureCount = 0;
        }
    }
    // The three numbers are the marked, the listed and all pictures. A count still at -1 is shown
    // as 0: 2 marked of 50 listed gives 2, 50, 0.
    qobject_cast<QLabel*>(GetDlgItem(DlgCFormBild::Count))
        ->setText(FillCounts(
            LoadString(Str::PictureCount),
            {m_listPictures->SelectedCount(), m_model->rowCount(), std::max<qint64>(m_pictureCount, 0)}));
}

// Only marks the count as out of date; UpdateCountLabel counts again at its next call outside a
// running fetch.
void CFormBild::RecountPictures() {
    m_pictureCount = -1;
}

void CFormBild::RefreshAllRows() {
    m_model->RefreshAll();
    // A picture shown without a row is not loaded again.
    if (m_nCurrentRow >= 0) LoadPicture();
}

void CFormBild::RefreshMarkedRows() {
    for (int row : m_listPictures->SelectedRows()) m_model->RefreshRow(row);
    if (m_nCurrentRow >= 0) LoadPicture();
}

void CFormBild::SaveColumnWidths() {
    m_rowModel.ReadColumnWidths(m_listPictures->ColumnWidths());
    m_rowModel.Save(m_appData.GetSettingsStore());
}

// Fills the list by hand with the pictures whose file does not exist, for one medium with mode 1
// and for the whole archive otherwise. The walk runs to its end within this call.
void CFormBild::FindMissingFiles(int mode, int medium) {
    m_model->Clear();
    COpCheckMessageQueue::PumpMessages();
    // The rows no longer match the last query, so the next UpdateList has to run even if its text
    // is unchanged.
    m_strLastSql.clear();
    RecountPictures();
    CSqliteDatabase& db = *CConnectionRegistry::ForPath(m_databasePath);
    CDiaStatus1 progress;
    progress.ShowCentered();
    progress.SetRange(db.QueryValue(QStringLiteral("SELECT COUNT(*) FROM Tbl_Bild")).toInt());
    progress.SetPos(0);
    // The LEFT JOIN keeps pictures without a medium; their path is NULL and is passed on as an
    // empty text.
    CSqliteStatement walk = db.Prepare(
        QStringLiteral("SELECT b.BI_Nr, b.BI_DigiFilePict, m.ME_Path FROM Tbl_Bild b LEFT JOIN Tbl_Medium m "
                       "ON m.ME_Nr = b.BI_DigiMedium %1 ORDER BY b.BI_Nummer")
            .arg(mode == 1 ? QStringLiteral("WHERE b.BI_DigiMedium = ?") : QString()));
    // The statement has a parameter only in this mode.
    if (mode == 1) walk.BindInt(1, medium);
    int walked = 0;
    while (walk.Step()) {
        const QString path =
            PictureFilePath(walk.IsNull(2) ? QString() : walk.ColumnText(2), walk.ColumnText(1));
        if (!FileExists(path)) m_model->AppendRow(walk.ColumnInt(0));
        // Lets the window paint and the progress move every 100 pictures while the walk holds the
        // event loop.
        if (++walked % 100 == 0) {
            progress.SetPos(walked);
            COpCheckMessageQueue::PumpMessages();
        }
    }
    progress.hide();
    UpdateCountLabel();
    // These rows come from no query, so OnHeaderClicked refuses to sort them.
    m_bListIsQuery = false;
}

namespace {

std::unique_ptr<T_OList> PictureList(const std::vector<qint32>& numbers) {
    auto list = std::make_unique<T_OList>();
    for (qint32 number : numbers) {
        auto* node = new T_OIntNode;
        node->SetKey(number);
        list->AddTail(node);
    }
    return list;
}

}  // namespace

// Reads the rest of the list first, so the result covers all of it. The numbers are copied, and
// dropping the negative ones, which stand for no record, leaves the model untouched.
std::vector<qint32> CFormBild::GetAllPictureNumbers() const {
    m_model->FetchAll();
    std::vector<qint32> numbers = m_model->RecordNumbers();
    std::erase_if(numbers, [](qint32 number) { return number < 0; });
    return numbers;
}

// Unlike GetAllPictureNumbers this reads nothing further.
std::vector<qint32> CFormBild::GetMarkedPictureNumbers() const {
    std::vector<qint32> numbers;
    for (int row : m_listPictures->SelectedRows()) {
        const qint32 number = m_model->RecordNumber(row);
        if (number >= 0) numbers.push_back(number);
    }
    return numbers;
}

std::unique_ptr<T_OList> CFormBild::GetAllPictureList() const {
    return PictureList(GetAllPictureNumbers());
}

std::unique_ptr<T_OList> CFormBild::GetMarkedPictureList() const {
    return PictureList(GetMarkedPictureNumbers());
}

void CFormBild::Message(int textId, unsigned type) {
    ZvMessageBox(this, LoadString(textId), LoadString(Str::CaptionInformation), MB_OK | type);
}

// Without a current hub the message is dropped, which lets the destructor call this even when the
// hub is gone.
void CFormBild::SendToMainFrame(int message, const QVariant& wParam, const QVariant& lParam) const {
    if (CMainFrameHub* hub = CMainFrameHub::Current())
        hub->SendUserMessage(CUserMessage{message, wParam, lParam});
}

void CFormBild::PostToMainFrame(int message, const QVariant& wParam, const QVariant& lParam) const {
    if (CMainFrameHub* hub = CMainFrameHub::Current())
        hub->PostUserMessage(CUserMessage{message, wParam, lParam});
}

// Passes messages of other windows on to the methods above. The steps through the list return
// Navigate's result and the question about saving returns its answer; all else, unknown messages
// included, returns 0.
qintptr CFormBild::OnUserMessage(const CUserMessage& message) {
    switch (message.message) {
        case UM_PICTURE_MODIFIED:
            OnPageModified();
            return 0;
        case UM_SHOW_NEW_PICTURES:
            // setChecked does not emit clicked, so the handler is called by hand.
            qobject_cast<QCheckBox*>(GetDlgItem(DlgCFormBild::NewPictures))->setChecked(true);
            OnNewPicturesToggled();
            // The user imported to look at the pictures: the first is shown, not an empty form.
            if (!HasCurrentPicture()) ShowFirstHit();
            return 0;
        case UM_RELOAD_PICTURE_PAGES:
            ReloadPageLists();
            return 0;
        case UM_REFRESH_PICTURE_ROWS:
            RefreshAllRows();
            return 0;
        case UM_PICTURE_SELECTION_CHANGED:
            UpdateCountLabel();
            return 0;
        case UM_LIST_HEADER_RCLICK:
            OpenColumnChooser();
            return 0;
        case UM_KEYWORD_ADDED:
        case UM_KEYWORD_ADDED_ALL:
            OnKeywordAdded(message.wParam.toString(), message.lParam.toInt());
            return 0;
        case UM_KEYWORD_CHANGED:
        case UM_KEYWORD_CHANGED_ALL:
            OnKeywordRenamed(message.wParam.toString(), message.lParam.toString());
            return 0;
        case UM_KEYWORD_DELETED:
        case UM_KEYWORD_DELETED_ALL:
            OnKeywordRemoved(message.wParam.toString());
            return 0;
        case UM_RELOAD_MEDIA:
            ReloadMediaList();
            return 0;
        case UM_RELOAD_KEYWORD_TREE:
            ReloadKeywordTree();
            return 0;
        case UM_SELECT_PICTURE:
        case UM_SELECT_PICTURE_ALL:
            SelectPicture(message.wParam.toInt());
            return 0;
        case UM_QUERY_SAVE_PICTURE:
            return QuerySaveChanges(0);
        case UM_SHOW_SEARCH_RESULT:
            ResetNewPictureFilter();
            if (SetSearchSql(message.wParam.toString(), 1, 0)) ShowFirstHit();
            return 0;
        case UM_ROTATION_CHANGED:
            SetRotationFlip(message.wParam.toInt(), message.lParam.toInt());
            return 0;
        case UM_ROTATE_FLIP: {
            // The code is the index into this table, and entry 0 only fills the gap before 1. Code
            // 2 gives -1 and 0. A value that is no number converts to 0 and turns nothing.
            static const int steps[][2] = {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            const int code = message.wParam.toInt();
            if (code >= 1 && code <= 4) SetImageRotateFlipRelative(steps[code][0], steps[code][1]);
            return 0;
        }
        case UM_NAV_FIRST:
            return Navigate(static_cast<int>(NavigationType::First));
        case UM_NAV_LAST:
            return Navigate(static_cast<int>(NavigationType::Last));
        case UM_NAV_NEXT:
            return Navigate(static_cast<int>(NavigationType::Next));
        case UM_NAV_PREVIOUS:
            return Navigate(static_cast<int>(NavigationType::Previous));
        case UM_NAV_NEXT10:
            return Navigate(static_cast<int>(NavigationType::Forward10));
        case UM_NAV_PREVIOUS10:
            return Navigate(static_cast<int>(NavigationType::Back10));
        case UM_NAV_BY_NUMBER:
            // Other windows post it without a number: the user is asked for one.
            if (message.lParam.typeId() == QMetaType::QString) {
                // The type decides, not the content: an empty QString is still looked up as a
                // number, while an integer 0 opens the dialog.
                GoToNumber(message.lParam.toString());
            } else {
                FindByNumber();
            }
            return 0;
        default:
            return 0;
    }
}

void CFormBild::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        SendToMainFrame(UM_SHOW_HELP, 1, 0);
        event->accept();
        return;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter in the search field searches instead of pressing the default button.
    if (enter && QApplication::focusWidget() == GetDlgItem(DlgCFormBild::SearchTerm)) {
        // A key press does not pass through the connections made in ConnectControls, so it needs
        // its own CErrorBoundary::Run.
        CErrorBoundary::Run(this, [this] { QuickSearch(); });
        event->accept();
        return;
    }
    // Enter in the tree search checks the selected entry instead of pressing the default button.
    if (enter && QApplication::focusWidget() == GetDlgItem(DlgCFormBild::TreeFindText) &&
        m_treePanel->CheckSelectedEntry()) {
        // Reached only when CheckSelectedEntry succeeded; otherwise Enter goes on to the default
        // handling below.
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace zv
