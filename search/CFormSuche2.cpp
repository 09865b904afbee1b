/*
 * Keeps an editable list of search criteria and turns it into one SQL statement for the picture
 * window. The list widget itself is the data store: SetLine writes a criterion's values into item
 * roles beside the visible text, and Criteria reads them back in row order for editing, saving and
 * searching. Buttons and commands lead to the same On... handlers. OnSearch and OnCloseWindow
 * report to the main frame through Send and Post, and m_sql remembers the last statement so that a
 * search of an emptied list can withdraw it.
 */
#include "CFormSuche2.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeWidget>

#include "CDiaFilterSave.h"
#include "CDiaKeywordTreeSelect.h"
#include "CDiaSearchProfDetail.h"
#include "CErrorBoundary.h"
#include "CFormCommands.h"
#include "CMainFrameHub.h"
#include "CSearchProfiles.h"
#include "CServices.h"
#include "CStringTable.h"
#include "CommandIds.h"
#include "DlgCFormSuche2.h"
#include "KeywordPath.h"
#include "StringIds.h"
#include "UserMessages.h"
#include "WinTypes.h"

namespace zv {

namespace {

namespace D = DlgCFormSuche2;

constexpr int kHelpTopic = 8;
constexpr int kListWidthUnits = 250;
// Where operation, value and relation stand, in dialog units from the list's left edge.
constexpr int kTabStops[] = {90, 100, 206};
// One more than the tab stops: the last column has no stop of its own.
constexpr int kColumns = 4;

// The criterion's values, kept on the line's first column.
constexpr int kTypeRole = Qt::UserRole;
// The roles are offsets on Qt::UserRole and must stay distinct, because all five values sit on the
// same column of the same item.
constexpr int kOperationRole = Qt::UserRole + 1;
constexpr int kNumberRole = Qt::UserRole + 2;
constexpr int kTextRole = Qt::UserRole + 3;
constexpr int kRelationRole = Qt::UserRole + 4;

}  // namespace

// settings is kept as a reference and must outlive the window. showCountryState goes to m_criteria
// and to each criterion dialog, so that both work with the same setting.
CFormSuche2::CFormSuche2(const QString& databasePath, CSettingsStore& settings,
                         std::optional<int> showCountryState, QWidget* parent)
    : QWidget(parent),
      m_databasePath(databasePath),
      m_settings(settings),
      m_showCountryState(showCountryState),
      m_criteria(databasePath, showCountryState),
      m_commands(kHelpTopic) {
    setObjectName(QStringLiteral("CFormSuche2"));
    // Must come before the first GetDlgItem, which looks the controls up in m_controls.
    m_controls = CDialogBuilder::Build(CDialogTemplate::Load(QString::fromLatin1(D::kTemplate)), this, {});
    setMinimumSize(size());
    m_list = qobject_cast<QTreeWidget*>(GetDlgItem(D::Criteria));
    m_list->setColumnCount(kColumns);

    const std::pair<int, void (CFormSuche2::*)()> buttons[] = {
        {D::Add, &CFormSuche2::OnAdd},
        {D::Edit, &CFormSuche2::OnEdit},
        {D::Delete, &CFormSuche2::OnDelete},
        {D::New, &CFormSuche2::OnNew},
        {D::Load, &CFormSuche2::OnLoad},
        {D::Save, &CFormSuche2::OnSave},
        {D::Search, &CFormSuche2::OnSearch},
        {D::Close, &CFormSuche2::OnCloseWindow},
        {D::KeywordPath, &CFormSuche2::OnKeywordPath},
    };
    ConnectButtons(this, buttons);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this,
            [this] { CErrorBoundary::Run(this, [this] { OnEdit(); }); });

    m_commands.AddPictureNavigation();
    // These commands run the same handlers as the buttons, so the questions and warnings are the
    // same on both ways.
    m_commands.Add({Cmd::DeleteCurrentRecord}, [this] { OnDelete(); });
    m_commands.Add({Cmd::RecordNew}, [this] { OnNew(); });
    m_commands.Add({Cmd::FileSave}, [this] { OnSave(); });
    m_commands.Add({Cmd::SearchRun}, [this] { OnSearch(); });
}

// Done on showing, when the viewport has its width. With a viewport of 500 pixels the stops 90,
// 100 and 206 of 250 units fall at 180, 200 and 412, which gives column widths of 180, 20 and 212.
// Each width is the difference of two scaled stops, so rounding errors do not add up.
void CFormSuche2::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The tab stops of the list, as columns.
    const int width = m_list->viewport()->width();
    int left = 0;
    for (int column = 0; column < kColumns - 1; ++column) {
        const int right = kTabStops[column] * width / kListWidthUnits;
        m_list->setColumnWidth(column, right - left);
        left = right;
    }
}

// Rebuilds the criteria from the item roles, not from the displayed text. Index i of the result is
// row i of the list; OnEdit and the refused index in OnSearch rely on that.
std::vector<CSearchCriterion> CFormSuche2::Criteria() const {
    std::vector<CSearchCriterion> criteria;
    criteria.reserve(static_cast<size_t>(m_list->topLevelItemCount()));
    for (int row = 0; row < m_list->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = m_list->topLevelItem(row);
        criteria.push_back({item->data(0, kTypeRole).toInt(), item->data(0, kOperationRole).toInt(),
                            item->data(0, kNumberRole).toInt(), item->data(0, kTextRole).toString(),
                            item->data(0, kRelationRole).toInt()});
    }
    return criteria;
}

// Writes both sides of a line, the text and the values, so they cannot drift apart. The row must
// exist already, since the item is used without a check. FormatCriterion separates the columns by
// tabs; parts beyond the fourth are ignored. The line becomes the current one.
void CFormSuche2::SetLine(int row, const CSearchCriterion& criterion) {
    QTreeWidgetItem* item = m_list->topLevelItem(row);
    const QStringList parts = m_criteria.FormatCriterion(criterion).split(QLatin1Char('\t'));
    for (int column = 0; column < kColumns && column < parts.size(); ++column)
        item->setText(column, parts[column]);
    item->setData(0, kTypeRole, criterion.type);
    item->setData(0, kOperationRole, criterion.operation);
    item->setData(0, kNumberRole, criterion.number);
    item->setData(0, kTextRole, criterion.text);
    item->setData(0, kRelationRole, criterion.relation);
    m_list->setCurrentItem(item);
}

void CFormSuche2::AppendCriterion(const CSearchCriterion& criterion) {
    // The item goes into the list first because SetLine finds it by its row; from then on the list
    // owns it.
    m_list->addTopLevelItem(new QTreeWidgetItem);
    SetLine(m_list->topLevelItemCount() - 1, criterion);
}

// Gives the first selected line, or -1 when nothing is selected.
int CFormSuche2::SelectedRow() const {
    const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
    return selected.isEmpty() ? -1 : m_list->indexOfTopLevelItem(selected.first());
}

int CFormSuche2::SelectedOrWarn() {
    const int row = SelectedRow();
    if (row < 0)
        ZvMessageBox(this, LoadString(Str::MsgSelectCriterion), LoadString(Str::CaptionInformation),
                     MB_OK | MB_ICONWARNING);
    return row;
}

void CFormSuche2::OnAdd() {
    CDiaSearchProfDetail dialog(m_databasePath, m_settings, m_showCountryState, this);
    if (dialog.DoModal() != IDOK) return;
    // A criterion whose value list had no selection is not added.
    if (dialog.GetType() < 0 || dialog.GetNumber() < 0) return;
    AppendCriterion({dialog.GetType(), dialog.GetOperation(), dialog.GetNumber(), dialog.GetText(),
                     dialog.GetRelation()});
}

void CFormSuche2::OnEdit() {
    const int row = SelectedOrWarn();
    if (row < 0) return;
    // A copy, because Criteria returns a temporary vector that is gone after this statement.
    const CSearchCriterion criterion = Criteria()[static_cast<size_t>(row)];
    CDiaSearchProfDetail dialog(m_databasePath, m_settings, m_showCountryState, this);
    dialog.SetType(criterion.type);
    dialog.SetOperation(criterion.operation);
    dialog.SetNumber(criterion.number);
    dialog.SetText(criterion.text);
    dialog.SetRelation(criterion.relation);
    if (dialog.DoModal() != IDOK) return;
    // The same row is overwritten, so the criterion keeps its place in the order.
    SetLine(row, {dialog.GetType(), dialog.GetOperation(), dialog.GetNumber(), dialog.GetText(),
                  dialog.GetRelation()});
}

void CFormSuche2::OnDelete() {
    const int row = SelectedOrWarn();
    if (row < 0) return;
    if (ZvMessageBox(this, LoadString(Str::AskDeleteCriterion), LoadString(Str::CaptionQuestion),
                     MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // takeTopLevelItem hands the item over to the caller, so it has to be deleted here.
    delete m_list->takeTopLevelItem(row);
}

void CFormSuche2::OnNew() {
    if (m_list->topLevelItemCount() == 0) return;
    if (ZvMessageBox(this, LoadString(Str::AskClearCriteria), LoadString(Str::CaptionQuestion),
                     MB_YESNO | MB_ICONQUESTION) == IDNO)
        return;
    // m_profileName stays, so the next save still proposes the last name used.
    m_list->clear();
}

void CFormSuche2::OnLoad() {
    CDiaFilterSave dialog(m_databasePath, this);
    dialog.SetLoadMode();
    if (dialog.DoModal() != IDOK) return;
    // The old list is given up only after OK. If the profile cannot be loaded, the list stays
    // empty and the name is already the chosen one.
    m_list->clear();
    m_profileName = dialog.GetName();
    const std::optional<std::vector<CSearchCriterion>> criteria =
        CSearchProfiles(m_databasePath).Load(m_profileName);
    if (!criteria) return;
    for (const CSearchCriterion& criterion : *criteria) AppendCriterion(criterion);
}

void CFormSuche2::OnSave() {
    if (m_list->topLevelItemCount() == 0) {
        ZvMessageBox(this, LoadString(Str::MsgEmptyProfile), LoadString(Str::CaptionInformation),
                     MB_OK | MB_ICONWARNING);
        return;
    }
    CDiaFilterSave dialog(m_databasePath, this);
    // Proposes the name of the profile last loaded or saved; it is empty before that.
    dialog.SetName(m_profileName);
    if (dialog.DoModal() != IDOK) return;
    m_profileName = dialog.GetName();
    CSearchProfiles(m_databasePath).Save(m_profileName, Criteria());
}

// Three cases: a filled list builds a new statement; an empty list after a search clears the
// statement and posts it empty, which takes the restriction back; an empty list with no statement
// does nothing. So after emptying the list, the first search posts and a second one returns at
// once.
void CFormSuche2::OnSearch() {
    const std::vector<CSearchCriterion> criteria = Criteria();
    if (!criteria.empty()) {
        const CSearchSql sql = m_criteria.BuildSql(criteria);
        // A refused criterion ends the search with m_sql unchanged. refusedIndex counts like the
        // list's rows, so the message can quote the line, with its tabs turned into spaces.
        if (sql.IsRefused()) {
            const QString line = m_criteria.FormatCriterion(criteria[static_cast<size_t>(sql.refusedIndex)]);
            ZvMessageBox(this,
                         LoadString(Str::MsgCriterionNotNumber)
                             .arg(QString(line).replace(QLatin1Char('\t'), QLatin1Char(' '))),
                         LoadString(Str::CaptionInformation), MB_OK | MB_ICONWARNING);
            return;
        }
        m_sql = sql.sql;
    } else if (!m_sql.isEmpty()) {
        m_sql.clear();
    } else {
        return;
    }
    // The picture window is requested before the statement for it is posted.
    Send(UM_OPEN_PICTURE_WINDOW, 0);
    Post(UM_SHOW_SEARCH_RESULT, m_sql);
}

void CFormSuche2::OnCloseWindow() {
    // Cleared before posting, so that the message carries an empty statement and SearchSql agrees
    // with it.
    m_sql.clear();
    Post(UM_SHOW_SEARCH_RESULT, m_sql);
    Send(UM_PROSEARCH_WINDOW_CLOSED, 1);
}

void CFormSuche2::OnKeywordPath() {
    CDiaKeywordTreeSelect chooser(m_databasePath, m_settings, this);
    chooser.SetSearchMode(0);
    if (chooser.DoModal() != IDOK) return;
    // The path's criteria are added behind the existing ones; nothing in the list is replaced.
    for (const CSearchCriterion& criterion : KeywordPathCriteria(m_databasePath, chooser.GetSelectedNode()))
        AppendCriterion(criterion);
}

// Like Post, drops the message when there is no main frame hub.
void CFormSuche2::Send(int message, const QVariant& wParam) const {
    if (CMainFrameHub* hub = CMainFrameHub::Current()) hub->SendUserMessage({message, wParam, 0});
}

void CFormSuche2::Post(int message, const QVariant& wParam) const {
    if (CMainFrameHub* hub = CMainFrameHub::Current()) hub->PostUserMessage({message, wParam, 0});
}

bool CFormSuche2::OnCommand(int id) {
    return m_commands.OnCommand(id);
}

bool CFormSuche2::HandlesCommand(int id, bool* enabled) const {
    return m_commands.HandlesCommand(id, enabled);
}

void CFormSuche2::keyPressEvent(QKeyEvent* event) {
    // A key that the help handling does not take goes on to the default handling of QWidget.
    if (!m_commands.OnHelpKey(event)) QWidget::keyPressEvent(event);
}

}  // namespace zv
