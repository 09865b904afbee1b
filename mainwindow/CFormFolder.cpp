/*
 * Shows the pictures of one folder as an ordered list and lets the user rearrange, remove, change,
 * export and play them as a slide show. The folder store reads and writes the database, m_rows
 * holds the rows with their selection and focus, and the tree widget is just a picture of m_rows.
 * Work therefore runs in a circle: TakeSelection copies the widget's selection into m_rows, the
 * rows are changed, and Render rebuilds the widget from them. A changed order stays in memory,
 * flagged by m_orderChanged, until SaveOrder writes it for m_currentFolder. Other windows are
 * reached through messages to the main frame hub.
 */
#include "CFormFolder.h"
#include "ThumbLists.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QTreeWidget>

#include "CAppData.h"
#include "CConnectionRegistry.h"
#include "CDiaBildChange.h"
#include "CDiaBildChangeType.h"
#include "CDiaBildShow.h"
#include "CDiaContentTree.h"
#include "CDiaFolder.h"
#include "CDiaStatus1.h"
#include "CDiaSucheBild2.h"
#include "CErrorBoundary.h"
#include "CFolderStore.h"
#include "CMainFrameHub.h"
#include "CServices.h"
#include "CSettingsStore.h"
#include "CStringTable.h"
#include "CommandIds.h"
#include "CommandMenu.h"
#include "DlgCFormFolder.h"
#include "ExportCommands.h"
#include "PrintJobs.h"
#include "StringIds.h"
#include "T_OList.h"
#include "TextExportCommand.h"
#include "UserMessages.h"
#include "WebGalleryCommand.h"
#include "WebTransferCommand.h"
#include "WinTypes.h"

namespace zv {

namespace {

constexpr int kHelpTopic = 49;
// The number of rows is not known while loading, so the bar runs through this range again and
// again.
constexpr int kProgressRange = 500;
constexpr int kDefaultNumberWidth = 65;

const QString kSectionWindow = QStringLiteral("Window Folder");
const QString kSectionMisc = QStringLiteral("Misc");

}  // namespace

// The steps build on each other: the stored folder number must be read before FillFolderCombo
// looks for it, and the columns must be set up before the first Render fills them. The store is
// kept by reference and has to outlive this window.
CFormFolder::CFormFolder(const QString& databasePath, CSettingsStore& store, QWidget* parent)
    : QWidget(parent),
      m_databasePath(databasePath),
      m_store(store),
      m_folders(std::make_unique<CFolderStore>(databasePath)) {
    setObjectName(QStringLiteral("CFormFolder"));
    m_controls = CDialogBuilder::Build(CDialogTemplate::Load(QStringLiteral("CFormFolder")), this, {});
    setMinimumSize(size());
    m_combo = qobject_cast<QComboBox*>(GetDlgItem(DlgCFormFolder::Combo));
    m_list = qobject_cast<QTreeWidget*>(GetDlgItem(DlgCFormFolder::List));
    // The light table finds the list through this child.
    m_thumbList = new CFolderThumbList(m_list, this);
    m_slideTimer = new QTimer(this);
    m_slideTimer->setObjectName(QString::number(kSlideShowTimerId));

    m_currentFolder = m_store.GetInt(kSectionMisc, QStringLiteral("Folder"), -1);
    SetupColumns();
    ConnectControls();
    FillFolderCombo();
    // An open light table learns of the list at once, not only when another folder is chosen.
    Post(UM_THUMBS_LINK_LIST, QVariant::fromValue(static_cast<QObject*>(m_thumbList)), 1);
}

// Saves the order even when it was not flagged as changed, unless the user declined saving in
// OnCloseWindow. The list widget can still be read here, because Qt deletes child widgets later,
// in the QWidget destructor. Exceptions must not leave a destructor, so a failed save is caught
// and reported.
CFormFolder::~CFormFolder() {
    Send(UM_THUMBS_STOP_LOADING, 0, 0);
    if (m_orderDiscarded) return;
    try {
        SaveOrder();
    } catch (const std::exception& error) {
        // Said from the event loop once the window is gone; the order stays as last saved.
        CMainFrameHub* hub = CMainFrameHub::Current();
        // The main window may itself be gone before the queued call runs; the QPointer then turns
        // null instead of dangling.
        QPointer<QWidget> parent = hub ? hub->MainWindow() : nullptr;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [parent, text = CErrorBoundary::Text(error)] { CErrorBoundary::Report(parent, text); },
            Qt::QueuedConnection);
    }
}

void CFormFolder::SetupColumns() {
    m_list->setColumnCount(2);
    m_list->setHeaderLabels({LoadString(Str::ColumnNumber), LoadString(Str::LabelTitle)});
    int width = m_store.GetInt(kSectionWindow, QStringLiteral("WidthNr"), kDefaultNumberWidth);
    // Stored widths from 6 to 200 are accepted. A stored 250, for example, falls back to 65.
    if (width < 6 || width > 200) width = kDefaultNumberWidth;
    m_list->setColumnWidth(0, width);
    m_list->header()->setStretchLastSection(true);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
}

void CFormFolder::ConnectControls() {
    // Qt emits activated for a choice made by the user, not for setCurrentIndex. The methods below
    // can therefore switch the folder in code without running OnFolderSelected and its question
    // about the order.
    connect(m_combo, &QComboBox::activated, this,
            [this](int index) { CErrorBoundary::Run(this, [this, index] { OnFolderSelected(index); }); });
    const std::pair<int, std::function<void()>> buttons[] = {
        {DlgCFormFolder::NewFolder, [this] { OnNewFolder(); }},
        {DlgCFormFolder::EditFolder, [this] { OnEditFolder(); }},
        {DlgCFormFolder::DeleteFolder, [this] { OnDeleteFolder(); }},
        {DlgCFormFolder::Up, [this] { MoveUp(1); }},
        {DlgCFormFolder::Up10, [this] { MoveUp(10); }},
        {DlgCFormFolder::Down, [this] { MoveDown(1); }},
        {DlgCFormFolder::Down10, [this] { MoveDown(10); }},
        {DlgCFormFolder::DeleteFromFolder, [this] { OnDeleteFromFolder(); }},
        {DlgCFormFolder::Content, [this] { OnContentTree(); }},
        {DlgCFormFolder::Start, [this] { OnStartSlideShow(); }},
        {DlgCFormFolder::Stop, [this] { OnStopSlideShow(); }},
        {DlgCFormFolder::NewOnly, [this] { LoadFolder(); }},
        {DlgCFormFolder::Close, [this] { OnCloseWindow(); }},
    };
    // Each connection keeps its own copy of the handler, since the array ends with this method.
    // The handlers run inside the error boundary, so their exceptions do not reach the Qt event
    // loop.
    for (const auto& button : buttons)
        connect(qobject_cast<QAbstractButton*>(GetDlgItem(button.first)), &QAbstractButton::clicked, this,
                [this, handler = button.second] { CErrorBoundary::Run(this, handler); });
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, [this] {
        // Render changes the selection itself while rows and widget are out of step. Without this
        // check those signals would overwrite the selection in m_rows and post picture messages.
        if (m_rendering) return;
        TakeSelection();
        ShowCurrentPicture();
    });
    connect(m_list, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        static constexpr CCommandMenuEntry entries[] = {{568, Cmd::BulkChange},
                                                        {0, 0},
                                                        {726, Cmd::CopyImageFiles},
                                                        {732, Cmd::WebGallery},
                                                        {838, Cmd::WebTransfer},
                                                        {0, 0},
                                                        {599, DlgCFormFolder::DeleteFromFolder}};
        QMenu menu(this);
        FillCommandMenu(menu, entries, *this);
        menu.exec(m_list->viewport()->mapToGlobal(pos));
    });
    connect(m_slideTimer, &QTimer::timeout, this, &CFormFolder::OnSlideShowTimer);
}

// Rebuilds the folder choice and loads the folder in m_currentFolder. If that number is not in the
// list, as with the default of -1, the first folder takes its place. With no folders at all
// nothing is loaded.
void CFormFolder::FillFolderCombo() {
    m_combo->clear();
    m_orderChanged = false;
    const auto folders = m_folders->Folders();
    if (folders.empty()) return;
    for (const auto& folder : folders) m_combo->addItem(folder.name, folder.nr);
    int index = m_combo->findData(m_currentFolder);
    if (index < 0) {
        index = 0;
        m_currentFolder = m_combo->itemData(0).toInt();
    }
    m_combo->setCurrentIndex(index);
    LoadFolder();
}

// Replaces the rows with those of m_currentFolder, limited by the check box to the new ones if it
// is set. The widget keeps showing the old rows until Render, which is why TakeSelection checks
// both counts.
void CFormFolder::LoadFolder() {
    const bool onlyNew = qobject_cast<QCheckBox*>(GetDlgItem(DlgCFormFolder::NewOnly))->isChecked();
    m_rows.Clear();
    if (m_folders->ReadFolder(m_currentFolder, &m_folder)) {
        qobject_cast<QLabel*>(GetDlgItem(DlgCFormFolder::FolderNumber))
            ->setText(QString::number(m_folder.GetNr()));
    } else {
        qobject_cast<QLabel*>(GetDlgItem(DlgCFormFolder::FolderNumber))->clear();
    }
    std::unique_ptr<CDiaStatus1> progress;
    const auto rows = m_folders->LoadRows(m_currentFolder, onlyNew, [this, &progress](int count) {
        // The progress window is created at the first report, so a load that reports nothing shows
        // none.
        if (!progress) {
            progress = std::make_unique<CDiaStatus1>(this);
            progress->setWindowTitle(LoadString(Str::MenuLoadPicturesIntoFolder));
            progress->SetRange(kProgressRange);
            progress->ShowCentered();
        }
        // The position wraps around: a count of 1250 shows as 250 in the range of 500.
        progress->SetPos(count % kProgressRange);
        // Lets the progress window repaint but holds back keys and clicks, which could otherwise
        // start another action while the rows are being loaded.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    for (const CFolderRow& row : rows) m_rows.Append(row);
    Render();
    UpdateCount();
}

// The combo box already shows the new folder here, while m_currentFolder still names the old one.
// SaveOrder writes to m_currentFolder, so it has to run before the number is changed. The question
// appears just for a changed order; without it the answer stays IDYES and the order is saved
// silently.
void CFormFolder::OnFolderSelected(int index) {
    int answer = IDYES;
    if (m_orderChanged)
        answer = ZvMessageBox(this, LoadString(Str::AskSaveFolderOrder), LoadString(Str::CaptionQuestion),
                              MB_YESNO | MB_ICONQUESTION);
    if (index < 0) return;
    if (answer != IDNO) SaveOrder();
    m_currentFolder = m_combo->itemData(index).toInt();
    m_orderChanged = false;
    LoadFolder();
    Post(UM_THUMBS_LINK_LIST, QVariant::fromValue(static_cast<QObject*>(m_thumbList)), 1);
}

// Writes the links in their present row order to m_currentFolder. A negative folder number means
// there is no folder to write to, yet the change flag is cleared all the same.
void CFormFolder::SaveOrder() {
    TakeSelection();
    if (m_currentFolder >= 0) m_folders->SaveOrder(m_currentFolder, m_rows.Links());
    m_orderChanged = false;
}

// Builds the widget anew from m_rows, so item i stands for row i. Selections made in the widget
// since the last TakeSelection are lost here, which is why callers that depend on them take them
// over first.
void CFormFolder::Render() {
    m_rendering = true;
    m_list->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(m_rows.Count());
    for (const CFolderRow& row : m_rows.Rows()) {
        auto* item = new QTreeWidgetItem({row.number, row.title});
        item->setData(0, Qt::UserRole, row.link);
        items.push_back(item);
    }
    // The items must be in the tree before they are selected below, because Qt ignores setSelected
    // on an item without a view.
    m_list->addTopLevelItems(items);
    // Without a saved width the number column widens to its numbers.
    if (!m_store.Contains(kSectionWindow, QStringLiteral("WidthNr")) && !items.isEmpty()) {
        m_list->resizeColumnToContents(0);
        m_list->setColumnWidth(0, qMax(kDefaultNumberWidth, m_list->columnWidth(0)));
    }
    for (int i = 0; i < m_rows.Count(); ++i) items[i]->setSelected(m_rows.Row(i).selected);
    if (m_rows.Focus() >= 0) {
        QTreeWidgetItem* focused = items[m_rows.Focus()];
        // NoUpdate moves the focus alone. The default would also change the selection just
        // restored from the rows.
        m_list->setCurrentItem(focused, 0, QItemSelectionModel::NoUpdate);
        m_list->scrollToItem(focused);
    }
    m_rendering = false;
}

// Copies selection and focus from the widget into m_rows, matching them by position. The loop
// stops at the shorter of the two, so cleared or newly loaded rows are not read past their end.
// Without a current item the focus becomes -1.
void CFormFolder::TakeSelection() {
    for (int i = 0; i < m_rows.Count() && i < m_list->topLevelItemCount(); ++i)
        m_rows.SetSelected(i, m_list->topLevelItem(i)->isSelected());
    m_rows.SetFocus(m_list->currentItem() ? m_list->indexOfTopLevelItem(m_list->currentItem()) : -1);
}

// The selection is brought up to date before the rows are handed out. The caller gets a reference
// to the window's own rows, so later changes show through it.
const CFolderRows& CFormFolder::Rows() {
    TakeSelection();
    return m_rows;
}

void CFormFolder::UpdateCount() {
    qobject_cast<QLabel*>(GetDlgItem(DlgCFormFolder::RowCount))->setText(QString::number(m_rows.Count()));
}

// Adds the pictures to the folder shown in the combo box and puts the rows returned by the store
// behind the focused row. TakeSelection must come first, or an outdated focus would decide the
// place. No folder or no new rows leaves the list untouched.
void CFormFolder::AddPictures(const std::vector<qint32>& pictures) {
    if (m_combo->currentIndex() < 0) return;
    const std::vector<CFolderRow> rows = m_folders->AddLinks(m_combo->currentData().toInt(), pictures);
    if (rows.empty()) return;
    TakeSelection();
    m_rows.InsertBehindFocus(rows);
    Render();
    UpdateCount();
}

// Takes rows out of the list without deleting anything in the store, unlike OnDeleteFromFolder. A
// removal counts as a changed order and so leads to the question about saving.
void CFormFolder::RemoveLinks(const std::vector<qint32>& links) {
    TakeSelection();
    // Links of another folder are not in this list.
    if (m_rows.RemoveLinks(QSet<qint32>(links.begin(), links.end())) == 0) return;
    m_orderChanged = true;
    Render();
    UpdateCount();
}

void CFormFolder::OnContentTree() {
    CDiaContentTree editor(m_databasePath, this);
    editor.SetFolderNr(GetCurrentFolder());
    editor.DoModal();
}

// Also brings m_currentFolder in line with the combo box, so it is more than a plain query.
// Without a chosen folder it returns -1 and leaves the member alone.
qint32 CFormFolder::GetCurrentFolder() {
    if (m_combo->currentIndex() < 0) return -1;
    m_currentFolder = m_combo->currentData().toInt();
    return m_currentFolder;
}

// Selects the first row with this picture and posts no picture message, in contrast to ShowRow. A
// picture that is not in the folder leaves the selection as it was.
void CFormFolder::SelectPictureByNumber(qint32 picture) {
    for (int i = 0; i < m_rows.Count(); ++i) {
        if (m_rows.Row(i).picture != picture) continue;
        m_rows.SelectOnly(i);
        Render();
        return;
    }
}

void CFormFolder::OnFindByNumber() {
    CDiaSucheBild2 dialog(this);
    dialog.SetNumber(m_searchedNumber);
    if (dialog.DoModal() != IDOK) return;
    // Remembered even if the search fails, so the dialog offers the same number next time.
    m_searchedNumber = dialog.GetNumber();
    const int row = m_rows.FindNumber(m_searchedNumber);
    if (row < 0) {
        Message(Str::MsgFolderNumberNotFound);
        return;
    }
    ShowRow(row);
}

// Step 0 goes forward and step 1 goes back; other values do nothing.
void CFormFolder::OnFolderStep(int step) {
    if (step == 0) Navigate(CFolderRows::ENav::Next);
    if (step == 1) Navigate(CFolderRows::ENav::Previous);
}

void CFormFolder::Navigate(CFolderRows::ENav step) {
    TakeSelection();
    const int target = m_rows.NavigationTarget(step);
    if (target < 0) {
        // A step without a target is reported, but First and Last stay silent.
        if (step != CFolderRows::ENav::First && step != CFolderRows::ENav::Last) Message(154);
        return;
    }
    ShowRow(target);
}

// Render mutes the selection signal, so the picture has to be shown by an explicit call.
void CFormFolder::ShowRow(int row) {
    m_rows.SelectOnly(row);
    Render();
    ShowCurrentPicture();
}

// The row's link is translated into a picture number by the store. If no row is selected and
// focused, or the link yields no picture, nothing is posted.
void CFormFolder::ShowCurrentPicture() {
    const int row = m_rows.FocusedSelection();
    if (row < 0) return;
    const std::vector<qint32> pictures = m_folders->PicturesOf({m_rows.Row(row).link});
    if (pictures.empty()) return;
    Post(UM_SHOW_PICTURE_IMAGE, pictures.front(), -1);
    Post(UM_SELECT_PICTURE, pictures.front(), -1);
}

// Moves the marked rows one step at a time and stops at the first refusal. If the fourth of ten
// steps is refused, the three before it stand, the order counts as changed and the message appears
// once.
void CFormFolder::MoveUp(int times) {
    TakeSelection();
    for (int i = 0; i < times; ++i) {
        if (!m_rows.MoveUp()) {
            Message(547);
            break;
        }
        m_orderChanged = true;
    }
    Render();
}

void CFormFolder::MoveDown(int times) {
    TakeSelection();
    for (int i = 0; i < times; ++i) {
        if (!m_rows.MoveDown()) {
            Message(547);
            break;
        }
        m_orderChanged = true;
    }
    Render();
}

// Deletes the marked links in the store first and the rows afterwards, so an exception from the
// store leaves the list as it was.
void CFormFolder::OnDeleteFromFolder() {
    TakeSelection();
    const std::vector<int> marked = m_rows.SelectedIndexes();
    if (marked.empty()) {
        Message(574);
    } else {
        const QString question =
            marked.size() == 1
                ? LoadString(Str::AskRemoveMarkedPictureFromFolder)
                : LoadString(Str::AskRemoveMarkedFromFolder).arg(static_cast<int>(marked.size()));
        if (AskYesNo(question)) {
            std::vector<qint32> links;
            links.reserve(marked.size());
            for (int index : marked) links.push_back(m_rows.Row(index).link);
            m_folders->DeleteLinks(links);
            // Goes from back to front because each removal moves the later rows up. With rows 2
            // and 5 marked, removing 2 first would put the old row 5 at index 4.
            for (auto it = marked.rbegin(); it != marked.rend(); ++it) m_rows.RemoveAt(*it);
            Render();
        }
    }
    UpdateCount();
}

void CFormFolder::SelectComboFolder(qint32 nr) {
    m_combo->setCurrentIndex(m_combo->findData(nr));
}

// A dialog left without OK changes nothing. Otherwise the new folder joins the combo box and is
// loaded at once.
void CFormFolder::OnNewFolder() {
    CDiaFolder dialog(m_databasePath, this);
    dialog.SetFolderNr(-1);
    if (dialog.DoModal() != IDOK) return;
    m_combo->addItem(dialog.GetName(), dialog.GetFolderNr());
    // Must happen before m_currentFolder changes, or the old folder's rows would be written to the
    // new folder.
    if (m_orderChanged) SaveOrder();
    m_currentFolder = dialog.GetFolderNr();
    SelectComboFolder(m_currentFolder);
    LoadFolder();
}

void CFormFolder::OnEditFolder() {
    const int index = m_combo->currentIndex();
    if (index < 0) return;
    CDiaFolder dialog(m_databasePath, this);
    dialog.SetFolderNr(m_combo->itemData(index).toInt());
    if (dialog.DoModal() != IDOK) return;
    m_combo->setItemText(index, dialog.GetName());
}

void CFormFolder::OnDeleteFolder() {
    const int index = m_combo->currentIndex();
    if (index < 0) return;
    if (!AskYesNo(LoadString(Str::AskDeleteFolder).arg(m_combo->itemText(index)))) return;
    // The folder's links go with it: a later folder must not inherit its pictures.
    m_folders->DeleteFolder(m_combo->itemData(index).toInt());
    // With the number at -1, OnCloseWindow does not save slide show settings for the deleted
    // folder. Clearing the change flag keeps the question about its order from coming up.
    m_folder.SetNr(-1);
    m_orderChanged = false;
    m_combo->removeItem(index);
    if (m_combo->count() > 0) {
        m_combo->setCurrentIndex(0);
        m_currentFolder = m_combo->itemData(0).toInt();
        LoadFolder();
        return;
    }
    // The last folder is gone: -1 keeps SaveOrder, and with it the destructor, from writing to a
    // folder.
    m_currentFolder = -1;
    m_rows.Clear();
    Render();
    UpdateCount();
    qobject_cast<QLabel*>(GetDlgItem(DlgCFormFolder::FolderNumber))->clear();
}

// The dialog works on m_folder itself, so the mode, seconds and repeat setting are read from there
// afterwards. The show starts at the focused selected row, or at row 0 without one.
void CFormFolder::OnStartSlideShow() {
    CDiaBildShow dialog(this);
    dialog.SetDataFolder(&m_folder);
    if (dialog.DoModal() != IDOK) return;
    if (m_folder.GetNr() >= 0) m_folders->SaveSlideShowSettings(m_folder);
    TakeSelection();
    const int focused = m_rows.FocusedSelection();
    m_slidePosition = focused >= 0 ? focused : 0;
    if (m_folder.GetAutoMode()) {
        Send(UM_IMAGE_FULLSCREEN, 2, 0);
        // The timer counts in milliseconds: 5 seconds become 5000. Without automatic mode the
        // timer is not started here.
        m_slideTimer->start(m_folder.GetSeconds() * 1000);
    } else {
        Send(UM_IMAGE_FULLSCREEN, 1, 0);
    }
    // Keeps an empty list from being asked for its row 0.
    if (m_slidePosition < m_rows.Count()) ShowRow(m_slidePosition);
}

// Advances from m_slidePosition, not from the focus, so selecting another row during the show does
// not change its sequence. A negative next position marks the end.
void CFormFolder::OnSlideShowTimer() {
    const int next = CFolderRows::NextSlidePosition(m_slidePosition, m_rows.Count(), m_folder.GetRepeat());
    if (next < 0) {
        m_slideTimer->stop();
        // The show is over: full screen ends with it.
        Send(UM_IMAGE_FULLSCREEN_END, 0, 0);
        return;
    }
    m_slidePosition = next;
    ShowRow(next);
}

void CFormFolder::OnStopSlideShow() {
    m_slideTimer->stop();
}

bool CFormFolder::IsSlideShowRunning() const {
    return m_slideTimer->isActive();
}

int CFormFolder::SlideShowInterval() const {
    return m_slideTimer->interval();
}

// Once this value exists, Render no longer fits the column to its numbers.
void CFormFolder::SaveColumnWidths() {
    m_store.PutInt(kSectionWindow, QStringLiteral("WidthNr"), m_list->columnWidth(0));
}

// Declining to save sets m_orderDiscarded, as the destructor would otherwise write the order after
// all. The closing message goes out last, so an exception while saving keeps it from being sent.
void CFormFolder::OnCloseWindow() {
    if (m_orderChanged) {
        if (AskYesNo(LoadString(Str::AskSaveFolderOrder))) {
            SaveOrder();
        } else {
            m_orderDiscarded = true;
        }
    }
    if (m_folder.GetNr() >= 0) m_folders->SaveSlideShowSettings(m_folder);
    m_store.PutInt(kSectionMisc, QStringLiteral("Folder"), m_currentFolder);
    Send(UM_THUMBS_STOP_LOADING, 0, 0);
    Send(UM_FOLDER_WINDOW_CLOSED, 1, 0);
}

// Translates links into picture numbers and returns them as the keys of a new list that belongs to
// the caller.
std::unique_ptr<T_OList> CFormFolder::PictureList(const std::vector<qint32>& links) const {
    auto list = std::make_unique<T_OList>();
    for (qint32 picture : m_folders->PicturesOf(links)) {
        auto* node = new T_OIntNode;
        node->SetKey(picture);
        list->AddTail(node);
    }
    return list;
}

std::unique_ptr<T_OList> CFormFolder::GetAllPictures() {
    TakeSelection();
    return PictureList(m_rows.Links());
}

std::unique_ptr<T_OList> CFormFolder::GetMarkedPictures() {
    TakeSelection();
    std::vector<qint32> links;
    for (int index : m_rows.SelectedIndexes()) links.push_back(m_rows.Row(index).link);
    return PictureList(links);
}

// Applies one change to the marked pictures or to the whole folder, then reads the titles again,
// since the change may have altered them. It ends early on an empty list, a cancelled dialog,
// marked scope without marked rows, or when neither date, place nor description was chosen.
void CFormFolder::OnBulkChange() {
    TakeSelection();
    if (m_rows.Count() == 0) {
        Message(625);
        return;
    }
    CDiaBildChangeType choice(CDiaBildChangeType::kChangeData, this);
    if (choice.DoModal() != IDOK) return;
    const bool marked = choice.GetScope() == CDiaBildChangeType::kMarked;
    if (marked && m_rows.SelectedIndexes().empty()) {
        Message(624);
        return;
    }
    // Row indexes for the title refresh below. With rows 1 and 3 of four marked, this holds 1 and
    // 3 for the marked scope and 0 to 3 for all.
    std::vector<int> chosen;
    for (int i = 0; i < m_rows.Count(); ++i)
        if (!marked || m_rows.Row(i).selected) chosen.push_back(i);
    const std::unique_ptr<T_OList> pictures = marked ? GetMarkedPictures() : GetAllPictures();

    CDiaBildChange dialog(*CConnectionRegistry::ForPath(m_databasePath), this);
    dialog.SetPictureList(*pictures);
    if (dialog.DoModal() != IDOK) return;
    if (!dialog.IsDateSelected() && !dialog.IsPlaceSelected() && !dialog.IsDescriptionSelected()) return;

    CDiaStatus1 progress(this);
    progress.setWindowTitle(LoadString(Str::MenuRefreshFolder));
    progress.SetRange(static_cast<int>(chosen.size()));
    progress.ShowCentered();
    for (int index : chosen) {
        QString title;
        // A row whose title cannot be read keeps its old one.
        if (m_folders->TitleOf(m_rows.Row(index).link, &title)) m_rows.SetTitle(index, title);
        progress.Step();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    progress.hide();
    Render();
    Send(UM_REFRESH_PICTURE_ROWS, 0, 0);
}

// Picture and link numbers arrive as a variant list in wParam. The folder query is the one message
// with a meaningful answer, 1 or 0; the rest return 0, known or not.
qintptr CFormFolder::OnUserMessage(const CUserMessage& message) {
    switch (message.message) {
        case UM_ADD_PICTURES_TO_FOLDER: {
            std::vector<qint32> pictures;
            for (const QVariant& picture : message.wParam.toList()) pictures.push_back(picture.toInt());
            AddPictures(pictures);
            return 0;
        }
        case UM_PICTURE_DELETED: {
            std::vector<qint32> links;
            for (const QVariant& link : message.wParam.toList()) links.push_back(link.toInt());
            RemoveLinks(links);
            return 0;
        }
        case UM_QUERY_FOLDER_SELECTED:
            return GetCurrentFolder() >= 0 ? 1 : 0;
        case UM_SELECT_PICTURE_ALL:
            SelectPictureByNumber(message.wParam.toInt());
            return 0;
        case UM_FOLDER_STEP:
            OnFolderStep(message.wParam.toInt());
            return 0;
        case UM_IMAGE_FULLSCREEN_END:
            // Full screen may be ended from elsewhere, and the timer must not keep changing
            // pictures after that.
            OnStopSlideShow();
            return 0;
        case UM_NAV_FIRST:
            Navigate(CFolderRows::ENav::First);
            return 0;
        case UM_NAV_LAST:
            Navigate(CFolderRows::ENav::Last);
            return 0;
        case UM_NAV_NEXT:
            Navigate(CFolderRows::ENav::Next);
            return 0;
        case UM_NAV_PREVIOUS:
            Navigate(CFolderRows::ENav::Previous);
            return 0;
        case UM_NAV_NEXT10:
            Navigate(CFolderRows::ENav::Next10);
            return 0;
        case UM_NAV_PREVIOUS10:
            Navigate(CFolderRows::ENav::Previous10);
            return 0;
        case UM_NAV_BY_NUMBER:
            OnFindByNumber();
            return 0;
        default:
            return 0;
    }
}

// Returns true for a command that belongs to this window, even if it then had nothing to do, and
// false for others. HandlesCommand lists the same ids, so a new command has to be added in both
// places.
bool CFormFolder::OnCommand(int id) {
    // The pictures of the marked rows and of all rows, in row order, for the commands that ask which.
    const auto marked = [this] {
        std::vector<qint32> links;
        for (int index : m_rows.SelectedIndexes()) links.push_back(m_rows.Row(index).link);
        return m_folders->PicturesOf(links);
    };
    const auto all = [this] { return m_folders->PicturesOf(m_rows.Links()); };
    switch (id) {
        case Cmd::RecordNew:
            OnNewFolder();
            return true;
        case Cmd::DeleteCurrentRecord:
            OnDeleteFolder();
            return true;
        case DlgCFormFolder::DeleteFromFolder:
            OnDeleteFromFolder();
            return true;
        case Cmd::NavFirst:
            Navigate(CFolderRows::ENav::First);
            return true;
        case Cmd::NavLast:
            Navigate(CFolderRows::ENav::Last);
            return true;
        case Cmd::NavNext:
            Navigate(CFolderRows::ENav::Next);
            return true;
        case Cmd::NavPrevious:
            Navigate(CFolderRows::ENav::Previous);
            return true;
        case Cmd::NavForwardTen:
            Navigate(CFolderRows::ENav::Next10);
            return true;
        case Cmd::NavBackTen:
            Navigate(CFolderRows::ENav::Previous10);
            return true;
        case Cmd::NavToNumber:
            OnFindByNumber();
            return true;
        case Cmd::BulkChange:
            OnBulkChange();
            return true;
        case Cmd::ContentTree:
            OnContentTree();
            return true;
        case Cmd::SaveColumnWidths:
            SaveColumnWidths();
            return true;
        case Cmd::FilePrint:
            TakeSelection();
            if (CAppData* appData = CAppData::Installed())
                RunPicturePrintCommand(this, *appData, m_folders->PicturesOf(m_rows.Links()));
            return true;
        case Cmd::ExportCdRomViewer:
            // Every row, with the topics of the shown folder's content tree.
            ExportCdRomViewer(this, m_folders->PicturesOf(m_rows.Links()), GetCurrentFolder());
            return true;
        case Cmd::ExportLanViewer:
            // Every row; the topics come from the general content tree, not the shown folder's.
            ExportLanViewer(this, m_folders->PicturesOf(m_rows.Links()));
            return true;
        case Cmd::CopyImageFiles:
            TakeSelection();
            if (const auto pictures =
                    ChoosePictures(this, CDiaBildChangeType::kCopyFiles, m_rows.Count() > 0, marked, all))
                CopyImageFiles(this, *pictures);
            return true;
        case Cmd::ExportPictureDataText:
            TakeSelection();
            if (CAppData* appData = CAppData::Installed()) RunTextExportCommand(this, *appData, marked, all);
            return true;
        case Cmd::WebTransfer:
            TakeSelection();
            if (CAppData* appData = CAppData::Installed()) RunWebTransferCommand(this, *appData, marked, all);
            return true;
        case Cmd::WebGallery:
            TakeSelection();
            if (m_rows.Count() == 0) {
                Message(Str::MsgSelectOneEntry);
            } else if (CAppData* appData = CAppData::Installed()) {
                RunWebGalleryCommand(this, *appData, marked, all);
            }
            return true;
        case Cmd::Help:
            Send(UM_SHOW_HELP, kHelpTopic, 0);
            return true;
        default:
            return false;
    }
}

// Reports the commands of OnCommand as enabled regardless of rows or selection; the handlers deal
// with an empty list themselves. For other ids the enabled value is left untouched.
bool CFormFolder::HandlesCommand(int id, bool* enabled) const {
    switch (id) {
        case Cmd::RecordNew:
        case Cmd::DeleteCurrentRecord:
        case DlgCFormFolder::DeleteFromFolder:
        case Cmd::NavFirst:
        case Cmd::NavLast:
        case Cmd::NavNext:
        case Cmd::NavPrevious:
        case Cmd::NavForwardTen:
        case Cmd::NavBackTen:
        case Cmd::BulkChange:
        case Cmd::ContentTree:
        case Cmd::SaveColumnWidths:
        case Cmd::Help:
        case Cmd::NavToNumber:
        case Cmd::FilePrint:
        case Cmd::ExportCdRomViewer:
        case Cmd::ExportLanViewer:
        case Cmd::ExportPictureDataText:
        case Cmd::WebTransfer:
        case Cmd::WebGallery:
        case Cmd::CopyImageFiles:
            *enabled = true;
            return true;
        default:
            return false;
    }
}

void CFormFolder::Message(int textId) {
    ZvMessageBox(this, LoadString(textId), LoadString(Str::CaptionInformation), MB_OK | MB_ICONINFORMATION);
}

bool CFormFolder::AskYesNo(const QString& text) {
    return ZvMessageBox(this, text, LoadString(Str::CaptionQuestion), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// Queues the message with the hub and gets no answer; use Send where the result or the order of
// work matters. Without a hub the message is dropped.
void CFormFolder::Post(int message, const QVariant& wParam, const QVariant& lParam) const {
    if (CMainFrameHub* hub = CMainFrameHub::Current()) hub->PostUserMessage({message, wParam, lParam});
}

// Without a hub the result is 0, which the caller cannot tell from a receiver's answer of 0.
qintptr CFormFolder::Send(int message, const QVariant& wParam, const QVariant& lParam) const {
    CMainFrameHub* hub = CMainFrameHub::Current();
    return hub ? hub->SendUserMessage({message, wParam, lParam}) : 0;
}

}  // namespace zv
