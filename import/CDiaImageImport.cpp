/*
 * Runs the picture import dialog, from choosing a folder to the state left after a run. Selecting
 * a folder fills the file list, whose items carry a tick and a count of quarter turns, and the
 * current file is shown in the viewer. Opening has two phases: OnInitDialog builds the panels and
 * connections, then a short timer restores the saved folder and file. OnImport collects the
 * controls into settings, validates them, asks about numbers, runs the import with the controls
 * disabled, and lets AfterRun update the lists and save the settings.
 */
#include "CDiaImageImport.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <algorithm>
#include <utility>
#include <vector>

#include "CConnectionRegistry.h"
#include "CCtrlItem.h"
#include "CCtrlLoad.h"
#include "CDiaCalendar.h"
#include "CDiaMedium.h"
#include "CDiaMediumOver.h"
#include "CFolderTree.h"
#include "CFormDisabler.h"
#include "CGdViewerCtrl.h"
#include "CKeywordListPanel.h"
#include "CKeywordTreePanel.h"
#include "CMainFrameHub.h"
#include "COpImageImport.h"
#include "CServices.h"
#include "CSettingsStore.h"
#include "CSqliteDatabase.h"
#include "CStringTable.h"
#include "CWaitCursor.h"
#include "DlgCDiaImageImport.h"
#include "HelpTopic.h"
#include "ImageImportProgress.h"
#include "ImportFileList.h"
#include "ImportNumberCheck.h"
#include "ImportValidation.h"
#include "PictureKeywordChoice.h"
#include "StringIds.h"
#include "T_ODate.h"
#include "UserMessages.h"
#include "WinTypes.h"

namespace zv {

namespace {

constexpr int kHelpTopic = 45;
// The wait between the end of OnInitDialog and OnStartTimer, which opens the saved folder.
constexpr int kStartDelayMs = 200;
constexpr int kHighestLowScreen = 880;

// The tool tips of the buttons and edits.
constexpr std::pair<int, int> kToolTips[] = {
    {DlgCDiaImageImport::FirstFile, Str::TipImportFirstFile},
    {DlgCDiaImageImport::PreviousFile, Str::TipImportPreviousFile},
    {DlgCDiaImageImport::NextFile, Str::TipImportNextFile},
    {DlgCDiaImageImport::LastFile, Str::TipImportLastFile},
    {DlgCDiaImageImport::CheckSelected, Str::TipImportCheckSelected},
    {DlgCDiaImageImport::UncheckSelected, Str::TipImportUncheckSelected},
    {DlgCDiaImageImport::CheckAll, Str::TipImportCheckAll},
    {DlgCDiaImageImport::UncheckAll, Str::TipImportUncheckAll},
    {DlgCDiaImageImport::Rotate90, Str::TipImportRotate90},
    {DlgCDiaImageImport::Rotate180, Str::TipImportRotate180},
    {DlgCDiaImageImport::Rotate270, Str::TipImportRotate270},
    {DlgCDiaImageImport::ZoomFit, Str::TipImportZoomFit},
    {DlgCDiaImageImport::MediumAdd, Str::TipImportAddMedium},
    {DlgCDiaImageImport::MediumList, Str::TipImportEditMedia},
    {DlgCDiaImageImport::Calendar, Str::TipImportCalendar},
    {DlgCDiaImageImport::KeywordAdd, Str::TipImportAddKeyword},
    {DlgCDiaImageImport::KeywordsOfPicture, Str::TipImportPictureKeywords},
    {DlgCDiaImageImport::KeywordsOfTree, Str::TipImportTreeKeywords},
    {DlgCDiaImageImport::KeywordRemove, Str::TipImportRemoveKeyword},
    {DlgCDiaImageImport::KeywordRemoveAll, Str::TipImportRemoveAllKeywords},
    {DlgCDiaImageImport::KeywordNew, Str::TipImportNewKeyword},
    {DlgCDiaImageImport::TreeFindNext, Str::TipFindInTree},
    {DlgCDiaImageImport::TreeAddEntry, Str::TipAddTreeEntry},
    {DlgCDiaImageImport::TreeRemoveEntry, Str::TipRemoveTreeEntry},
    {DlgCDiaImageImport::TreeClearMarks, Str::TipClearMarks},
    {DlgCDiaImageImport::Import, Str::TipImportStart},
};

// Edits and their longest text.
constexpr std::pair<int, int> kEditLengths[] = {
    {DlgCDiaImageImport::NextNumber, 12}, {DlgCDiaImageImport::Prefix, 10},
    {DlgCDiaImageImport::DateText, 20},   {DlgCDiaImageImport::TimeText, 12},
    {DlgCDiaImageImport::DateNote, 12},   {DlgCDiaImageImport::Place, 255},
    {DlgCDiaImageImport::Title, 255},     {DlgCDiaImageImport::TreeFindText, 100},
};

// The numbering controls, used only for running numbers.
constexpr int kNumberingControls[] = {DlgCDiaImageImport::NextNumber, DlgCDiaImageImport::NextNumberLabel,
                                      DlgCDiaImageImport::Prefix, DlgCDiaImageImport::PrefixLabel};

// The rotate-flip code that shows a picture turned by quarter turns clockwise.
int RotationCode(int quarterTurns) {
    // One, two and three turns give 2, 4 and 6. The remainder lets Rotate add turns without limit
    // in ShowCurrent's view: 1 + 3 = 4 gives 0, the unturned picture.
    return (quarterTurns % 4) * 2;
}

}  // namespace

// The limit itself belongs to the low template: a height of 880 gets the low one, 881 the tall
// one.
QString CDiaImageImport::TemplateFor(int availableHeight) {
    return availableHeight <= kHighestLowScreen ? LowTemplate() : TallTemplate();
}

CDiaImageImport::CDiaImageImport(const QString& templateName, const QString& databasePath,
                                 CSettingsStore& store, QWidget* parent)
    : CDialogBase(templateName, parent), m_databasePath(databasePath), m_store(store) {
    // Single shot, so the saved folder is restored once per start. The timer is started at the end
    // of OnInitDialog, when the controls it works on exist.
    m_startTimer.setSingleShot(true);
    m_startTimer.setInterval(kStartDelayMs);
    connect(&m_startTimer, &QTimer::timeout, this, &CDiaImageImport::OnStartTimer);
}

CDiaImageImport::~CDiaImageImport() = default;

QWidget* CDiaImageImport::CreateCustomControl(const CControlTemplate& control, QWidget* parent) {
    // The list of all keywords is a view on the keyword panel's model.
    return control.id == DlgCDiaImageImport::Keywords ? new QListView(parent) : nullptr;
}

QListWidget* CDiaImageImport::Files() const {
    return Item<QListWidget>(DlgCDiaImageImport::FileList);
}

bool CDiaImageImport::OnInitDialog() {
    auto* folders = Item<QTreeWidget>(DlgCDiaImageImport::FolderTree);
    m_folderTree = new CFolderTree(folders, false);
    // Setting the current item from code, as OnStartTimer does, takes this way too, so the file
    // list follows the tree without a further call.
    connect(folders, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { OnFolderSelected(item); });
    connect(Files(), &QListWidget::currentItemChanged, this, &CDiaImageImport::ShowCurrent);

    m_keywords = new CKeywordListPanel(Item<QListWidget>(DlgCDiaImageImport::DefaultKeywords),
                                       Item<QListView>(DlgCDiaImageImport::Keywords),
                                       Item<QLineEdit>(DlgCDiaImageImport::KeywordFilter), this);
    m_keywords->SetSelectMessages(Str::MsgSelectEntry, Str::MsgSelectEntry);
    m_treePanel = new CKeywordTreePanel(
        {.tree = Item<QTreeWidget>(DlgCDiaImageImport::KeywordTree),
         .findText = Item<QLineEdit>(DlgCDiaImageImport::TreeFindText),
         .findNext = Item<QAbstractButton>(DlgCDiaImageImport::TreeFindNext),
         .addEntry = Item<QAbstractButton>(DlgCDiaImageImport::TreeAddEntry),
         .deleteEntry = Item<QAbstractButton>(DlgCDiaImageImport::TreeRemoveEntry),
         .clearMarks = Item<QAbstractButton>(DlgCDiaImageImport::TreeClearMarks),
         .list = Item<QTreeWidget>(DlgCDiaImageImport::CheckedNodes),
         .removeListEntry = Item<QAbstractButton>(DlgCDiaImageImport::CheckedNodeRemove)},
        m_databasePath, this);
    // A check box clicked refreshes the list of checked nodes.
    m_treePanel->SetChangesCount(true);
    // Edited tree entries refill the list of all keywords from the database at once, so both
    // panels offer the same entries.
    connect(m_treePanel, &CKeywordTreePanel::EntriesEdited, this, [this] {
        m_treeChanged = true;
        m_keywords->FillAll(*CConnectionRegistry::ForPath(m_databasePath));
    });

    // LoadSettings goes first because FillMedia needs the saved medium number. ApplySettings must
    // follow LoadTree, since it ticks nodes that have to be in the tree by then.
    const int medium = LoadSettings();
    FillMedia(medium);
    m_keywords->FillAll(*CConnectionRegistry::ForPath(m_databasePath));
    CCtrlLoad::FillQualityCombo(Item<QComboBox>(DlgCDiaImageImport::Quality));
    m_treePanel->LoadTree();
    ApplySettings();
    // An id without a control in the template in use is passed over.
    for (const auto& [id, text] : kToolTips) {
        if (QWidget* control = GetDlgItem(id)) control->setToolTip(LoadString(text));
    }
    // Unlike the tool tips, each of these ids must be a line edit in the template, because the
    // pointer is used without a test.
    for (const auto& [id, length] : kEditLengths) Item<QLineEdit>(id)->setMaxLength(length);

    // ShowCurrent and Rotate use m_viewer without a test, so it has to be made before the timer
    // lets a file become current.
    m_viewer = CGdViewerCtrl::CreateIn(GetDlgItem(DlgCDiaImageImport::Preview));

    // Connected after the saved choices are set, so that setting them does not run these handlers.
    // The two direct calls below bring the enabled states in line instead.
    connect(Item<QComboBox>(DlgCDiaImageImport::Medium), &QComboBox::currentIndexChanged, this,
            &CDiaImageImport::OnMediumChanged);
    connect(Item<QAbstractButton>(DlgCDiaImageImport::RunningNumber), &QAbstractButton::toggled, this,
            &CDiaImageImport::EnableNumbering);
    // Switching on shows the current file at once, with the turns stored meanwhile. Switching off
    // leaves the viewer as it is.
    connect(Item<QAbstractButton>(DlgCDiaImageImport::ShowImage), &QAbstractButton::toggled, this,
            [this](bool on) {
                if (on) ShowCurrent();
            });
    connect(Item<QAbstractButton>(DlgCDiaImageImport::HideImported), &QAbstractButton::toggled, this,
            &CDiaImageImport::OnHideImported);
    EnableNumbering();
    OnMediumChanged();
    m_startTimer.start();
    return true;
}

// Reads the stored settings into m_settings and returns the medium number for FillMedia. The
// function passed to Load tells whether a keyword number still has a name in this database. The
// folder and file are kept apart in m_startFolder and m_startFile because OnStartTimer uses them
// up.
int CDiaImageImport::LoadSettings() {
    auto db = CConnectionRegistry::ForPath(m_databasePath);
    m_settings.Load(m_store, [&db](qint32 nr) { return KeywordName(*db, nr).has_value(); });
    m_startFolder = m_settings.choices.folder;
    m_startFile = m_settings.fileName;
    return m_settings.choices.medium;
}

// Carries m_settings into the controls, except for the medium, folder and file, which FillMedia
// and OnStartTimer restore. It runs twice while the dialog opens, so it must replace what is there
// and not add to it.
void CDiaImageImport::ApplySettings() {
    const CImageImportInput& c = m_settings.choices;
    CheckDlgButton(c.numbering == CImageImportInput::kRunningNumber ? DlgCDiaImageImport::RunningNumber
                                                                    : DlgCDiaImageImport::NumberFromName,
                   true);
    CheckDlgButton(c.fileOperation == CImageImportInput::kCopy ? DlgCDiaImageImport::CopyFile
                                                               : DlgCDiaImageImport::KeepFile,
                   true);
    SetDlgItemText(DlgCDiaImageImport::NextNumber, c.nextNumber);
    SetDlgItemText(DlgCDiaImageImport::Prefix, c.prefix);
    SetDlgItemText(DlgCDiaImageImport::DateText, c.dateText);
    SetDlgItemText(DlgCDiaImageImport::TimeText, c.timeText);
    SetDlgItemText(DlgCDiaImageImport::DateNote, c.dateNote);
    SetDlgItemText(DlgCDiaImageImport::Place, c.place);
    SetDlgItemText(DlgCDiaImageImport::Title, c.title);
    SetDlgItemText(DlgCDiaImageImport::Description, c.description);
    CheckDlgButton(DlgCDiaImageImport::Online, c.online);
    {
        // Quiet: the saved choice is restored, not a click of the user.
        const QSignalBlocker quietShow(GetDlgItem(DlgCDiaImageImport::ShowImage));
        const QSignalBlocker quietHide(GetDlgItem(DlgCDiaImageImport::HideImported));
        CheckDlgButton(DlgCDiaImageImport::ShowImage, m_settings.showImage);
        CheckDlgButton(DlgCDiaImageImport::HideImported, m_settings.hideImported);
    }
    auto db = CConnectionRegistry::ForPath(m_databasePath);
    // Emptied first because of the second call. Names are looked up afresh by number, and a number
    // without a name is left out.
    m_keywords->ClearAssigned();
    for (const qint32 nr : c.defaultKeywords) {
        if (const std::optional<QString> name = KeywordName(*db, nr)) m_keywords->AddAssigned(*name, nr);
    }
    m_treePanel->ClearChecks();
    // The node numbers are handed over as one text with bars between them: 3 and 17 become "3|17".
    QStringList nodes;
    for (const qint32 nr : c.treeNodes) nodes << QString::number(nr);
    CCtrlItem::SetTreeCheckedData(m_treePanel->Tree(), nodes.join(u'|'));
    ClearDefaultKeywordSelection();
}

// Reads the controls back into a settings object of its own, leaving m_settings alone. The folder
// and the unreachable files come from members set when the file list was last filled. OnImport
// takes its input from here and SaveSettings what it stores.
CImageImportSettings CDiaImageImport::CurrentSettings() const {
    CImageImportSettings s;
    CImageImportInput& c = s.choices;
    c.folder = m_folder;
    // Unticked files are included as well, with their state. The rotation is the plain sum of
    // quarter turns, so 1 + 3 is passed on as 4 and not reduced to 0.
    for (int i = 0; i < Files()->count(); ++i) {
        const QListWidgetItem* item = Files()->item(i);
        c.files.push_back({.name = item->text(),
                           .checked = item->checkState() == Qt::Checked,
                           .rotation = item->data(Qt::UserRole).toInt()});
    }
    // The entry's data is the medium number, not its position in the box; the entry for no medium
    // carries 0.
    c.medium = Item<QComboBox>(DlgCDiaImageImport::Medium)->currentData().toInt();
    c.fileOperation = IsDlgButtonChecked(DlgCDiaImageImport::CopyFile) ? CImageImportInput::kCopy
                                                                       : CImageImportInput::kKeepInPlace;
    c.numbering = IsDlgButtonChecked(DlgCDiaImageImport::RunningNumber) ? CImageImportInput::kRunningNumber
                                                                        : CImageImportInput::kFromFileName;
    c.nextNumber = GetDlgItemText(DlgCDiaImageImport::NextNumber);
    c.prefix = GetDlgItemText(DlgCDiaImageImport::Prefix);
    c.dateText = GetDlgItemText(DlgCDiaImageImport::DateText);
    c.timeText = GetDlgItemText(DlgCDiaImageImport::TimeText);
    c.dateNote = GetDlgItemText(DlgCDiaImageImport::DateNote);
    c.place = GetDlgItemText(DlgCDiaImageImport::Place);
    c.title = GetDlgItemText(DlgCDiaImageImport::Title);
    c.description = GetDlgItemText(DlgCDiaImageImport::Description);
    // The quality box is never shown: every run takes its first entry.
    c.quality = std::max(0, Item<QComboBox>(DlgCDiaImageImport::Quality)->currentIndex());
    c.online = IsDlgButtonChecked(DlgCDiaImageImport::Online);
    c.unreachableFiles = m_unreachable;
    // Just the numbers are kept; ApplySettings reads the names again from the database.
    for (const auto& keyword : m_keywords->Assigned()) c.defaultKeywords.push_back(keyword.second);
    for (const int node : m_treePanel->CheckedNodes()) c.treeNodes.push_back(node);
    const QListWidgetItem* current = Files()->currentItem();
    // Without a current file the name is empty, and OnStartTimer then starts at the first file.
    s.fileName = current ? current->text() : QString();
    s.showImage = IsDlgButtonChecked(DlgCDiaImageImport::ShowImage);
    s.hideImported = IsDlgButtonChecked(DlgCDiaImageImport::HideImported);
    return s;
}

// AfterRun ends with this call, also when nothing was imported, so the choices of a run are there
// at the next opening.
void CDiaImageImport::SaveSettings() {
    CurrentSettings().Save(m_store);
}

// The second phase of opening: restores the saved choices, then the folder, then the file. The
// order matters, because opening the folder fills the file list, and that depends on the restored
// boxes and on the loaded names of imported files.
void CDiaImageImport::OnStartTimer() {
    // Read again now that every list is filled.
    FillMedia(LoadSettings());
    ApplySettings();
    // ApplySettings sets the box with its signals blocked, so OnHideImported did not run and the
    // names must be loaded here, before the folder fills the list.
    if (m_settings.hideImported) m_imported.Load(m_databasePath);
    if (!m_startFolder.isEmpty()) {
        auto* tree = Item<QTreeWidget>(DlgCDiaImageImport::FolderTree);
        // A folder that is gone opens at its deepest part that exists.
        bool whole = false;
        if (QTreeWidgetItem* deepest = m_folderTree->OpenAlongPath(m_startFolder, &whole)) {
            // Triggers OnFolderSelected, which sets m_folder and fills the file list.
            // m_startFolder is still set at this point, so FillFileList leaves the choice of the
            // file to the code below.
            tree->setCurrentItem(deepest);
            tree->scrollToItem(deepest, QAbstractItemView::PositionAtTop);
        }
    }
    if (Files()->count() > 0) {
        // The saved name is compared as the beginning of an entry, with case respected, and the
        // first match is taken. When none matches, as after the file was removed, the first file
        // is selected.
        const QList<QListWidgetItem*> named =
            m_startFile.isEmpty()
                ? QList<QListWidgetItem*>()
                : Files()->findItems(m_startFile, Qt::MatchStartsWith | Qt::MatchCaseSensitive);
        SelectFile(named.isEmpty() ? Files()->item(0) : named.first());
    }
    // Once these are empty, FillFileList selects the first file by itself for each folder the user
    // opens.
    m_startFolder.clear();
    m_startFile.clear();
    m_treePanel->RefreshList();
}

void CDiaImageImport::OnFolderSelected(QTreeWidgetItem* item) {
    // The tree reports null when it has no current item left; the folder and its files then stay
    // as they were.
    if (!item) return;
    m_folder = CFolderTree::ItemPath(item);
    FillFileList(m_folder);
}

// Rebuilds the list for a folder. The ticks and turns live in the items, so they are lost with
// each refill, also when the same folder is filled again by OnHideImported or AfterRun.
void CDiaImageImport::FillFileList(const QString& folder) {
    QListWidget* files = Files();
    files->clear();
    // The imported names are passed as a filter only while the box is ticked; null leaves them out
    // of account. The same call also brings m_unreachable up to date for CurrentSettings.
    const QStringList names = ImportableFiles(
        folder, IsDlgButtonChecked(DlgCDiaImageImport::HideImported) ? &m_imported : nullptr, &m_unreachable);
    for (const QString& name : names) {
        auto* item = new QListWidgetItem(name);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        // Counts the quarter turns clockwise; Rotate adds to it, and ShowCurrent and
        // CurrentSettings read it.
        item->setData(Qt::UserRole, 0);
        files->addItem(item);
    }
    // While the saved folder is being restored, OnStartTimer picks the file, which avoids loading
    // the first picture just to replace it.
    if (files->count() > 0 && m_startFolder.isEmpty()) SelectFile(files->item(0));
}

void CDiaImageImport::SelectFile(QListWidgetItem* item) {
    // ClearAndSelect leaves this file as the sole selected one. A change of the current item also
    // runs ShowCurrent through the connection made in OnInitDialog.
    Files()->setCurrentItem(item, QItemSelectionModel::ClearAndSelect);
}

// Loads the current file into the viewer and then applies its stored turns. Without a current
// file, or with the box off, it returns early and the viewer keeps what it shows.
void CDiaImageImport::ShowCurrent() {
    const QListWidgetItem* current = Files()->currentItem();
    if (!current || !IsDlgButtonChecked(DlgCDiaImageImport::ShowImage)) return;
    const CWaitCursor wait;
    m_viewer->DisplayFromFile(m_folder + u'/' + current->text());
    // The turns are kept in the list item, so a picture has to be turned again each time it is
    // loaded.
    const int code = RotationCode(current->data(Qt::UserRole).toInt());
    if (code != 0) m_viewer->RotateFlip(code);
}

// Adds to the turns stored with the current file. With the box for showing pictures off, just the
// count changes, and ShowCurrent applies the total when the box is switched on.
void CDiaImageImport::Rotate(int quarterTurns) {
    QListWidgetItem* current = Files()->currentItem();
    if (!current) return;
    current->setData(Qt::UserRole, current->data(Qt::UserRole).toInt() + quarterTurns);
    // The viewer already shows the earlier turns, so it gets the new ones alone. A turn by 1 and
    // then by 3 sends the codes 2 and 6, while the stored total of 4 gives code 0 at the next
    // load.
    if (IsDlgButtonChecked(DlgCDiaImageImport::ShowImage)) m_viewer->RotateFlip(RotationCode(quarterTurns));
}

void CDiaImageImport::MoveInList(int id) {
    QListWidget* files = Files();
    if (files->count() == 0) return;
    const int row = files->currentRow();
    // Stays -1 when there is nowhere to go, and the selection is then left alone.
    int target = -1;
    if (id == DlgCDiaImageImport::FirstFile) target = 0;
    if (id == DlgCDiaImageImport::LastFile) target = files->count() - 1;
    if (id == DlgCDiaImageImport::PreviousFile && row > 0) target = row - 1;
    // With five files, row 4 is the last: 4 + 1 < 5 fails and nothing moves. Without a current
    // file the row is -1, so the steps forward and back do nothing while the jumps to either end
    // still work.
    if (id == DlgCDiaImageImport::NextFile && row >= 0 && row + 1 < files->count()) target = row + 1;
    if (target >= 0) SelectFile(files->item(target));
}

// Ticks or unticks the selected files. Selection and tick are separate: the selection says which
// files this command changes, the tick is what CurrentSettings passes on as checked.
void CDiaImageImport::CheckSelected(bool check) {
    const QList<QListWidgetItem*> selected = Files()->selectedItems();
    if (selected.isEmpty()) return Inform(Str::MsgSelectEntry);
    for (QListWidgetItem* item : selected) item->setCheckState(check ? Qt::Checked : Qt::Unchecked);
}

// Sets every tick and makes the selection match. AfterRun uses it with false to untick the files
// after a successful run.
void CDiaImageImport::CheckAll(bool check) {
    QListWidget* files = Files();
    for (int i = 0; i < files->count(); ++i)
        files->item(i)->setCheckState(check ? Qt::Checked : Qt::Unchecked);
    if (check) {
        files->selectAll();
    } else {
        // Removes the selection but not the current item, so the viewer's picture and the file's
        // turns stay in step.
        files->clearSelection();
    }
}

void CDiaImageImport::OnHideImported() {
    // The names are read from the database again at each switching on; switching off needs none.
    // The list is refilled in both cases, to drop or bring back the imported files.
    if (IsDlgButtonChecked(DlgCDiaImageImport::HideImported)) m_imported.Load(m_databasePath);
    FillFileList(m_folder);
}

// Rebuilds the media box and selects the given medium number. OnMediumChanged does not run from
// here, so a caller that may change the selection calls it afterwards, as the two media commands
// do.
void CDiaImageImport::FillMedia(int select) {
    auto* combo = Item<QComboBox>(DlgCDiaImageImport::Medium);
    // Clearing and filling the box changes its index several times, and each change would
    // otherwise run OnMediumChanged on a half-filled list.
    const QSignalBlocker quiet(combo);
    combo->clear();
    combo->addItem(LoadString(Str::TextNoMedium), 0);
    combo->setCurrentIndex(0);
    CCtrlLoad::AppendMediumCombo(combo, m_databasePath, static_cast<qint16>(select));
    // A medium that is gone leaves the first entry.
    const int index = combo->findData(select);
    combo->setCurrentIndex(index >= 0 ? index : 0);
}

// Allows the choice between copying and keeping files only with a medium selected. Without one,
// keeping is set and both buttons are disabled. Selecting a medium later enables them again but
// does not bring back an earlier choice of copying.
void CDiaImageImport::OnMediumChanged() {
    const bool medium = Item<QComboBox>(DlgCDiaImageImport::Medium)->currentData().toInt() > 0;
    EnableDlgItem(DlgCDiaImageImport::CopyFile, medium);
    EnableDlgItem(DlgCDiaImageImport::KeepFile, medium);
    if (!medium) {
        CheckDlgButton(DlgCDiaImageImport::CopyFile, false);
        CheckDlgButton(DlgCDiaImageImport::KeepFile, true);
    }
}

void CDiaImageImport::EnableNumbering() {
    // Called by the toggled signal of the running-number button and directly where the state may
    // have changed, so it reads the button and takes no argument.
    const bool running = IsDlgButtonChecked(DlgCDiaImageImport::RunningNumber);
    for (const int id : kNumberingControls) EnableDlgItem(id, running);
}

void CDiaImageImport::OnCalendar() {
    CDiaCalendar calendar(this);
    T_ODate date;
    const QString text = GetDlgItemText(DlgCDiaImageImport::DateText).trimmed();
    // Parse returns 0 for a readable date, which the calendar then opens at. Empty or unreadable
    // text leaves the calendar at its own starting day.
    if (!text.isEmpty() && date.Parse(text, 0) == 0)
        calendar.SetDayNumber(
            CDiaCalendar::DayNumberOf(QDate(date.GetYear(), date.GetMonth(), date.GetDay())));
    if (calendar.DoModal() != IDOK) return;
    const QDate chosen = CDiaCalendar::DateOf(calendar.GetDayNumber());
    // Day and month get two digits: 5 March 2024 becomes "05.03.2024". Cancelling the calendar
    // returns before this and keeps the typed text.
    SetDlgItemText(DlgCDiaImageImport::DateText,
                   QString::asprintf("%02i.%02i.%i", chosen.day(), chosen.month(), chosen.year()));
}

// Adds the keywords picked in one of the two choosers to the default keywords. No choice at all
// leaves the list as it is, while a replacing choice without keywords empties it.
void CDiaImageImport::TakeKeywords(const std::optional<CKeywordChoice>& choice) {
    if (!choice) return;
    if (choice->replace) m_keywords->ClearAssigned();
    for (const auto& [name, number] : choice->keywords) m_keywords->AddAssigned(name, number);
}

// Handles the commands of the keyword buttons. OnCommand sends every id it does not know here, so
// an id unknown to both ends in the default branch without effect.
void CDiaImageImport::OnKeywordCommand(int id) {
    CSqliteDatabase& db = *CConnectionRegistry::ForPath(m_databasePath);
    switch (id) {
        case DlgCDiaImageImport::KeywordAdd:
            m_keywords->AddSelected();
            break;
        case DlgCDiaImageImport::KeywordRemove:
            // With no default keywords a click does nothing, and RemoveSelected is not asked.
            if (Item<QListWidget>(DlgCDiaImageImport::DefaultKeywords)->count() > 0)
                m_keywords->RemoveSelected();
            break;
        case DlgCDiaImageImport::KeywordRemoveAll:
            m_keywords->RemoveAll();
            break;
        case DlgCDiaImageImport::KeywordsOfPicture:
            TakeKeywords(ChoosePictureKeywords(db, this));
            break;
        case DlgCDiaImageImport::KeywordsOfTree:
            TakeKeywords(ChooseTreeKeywords(db, this));
            break;
        case DlgCDiaImageImport::KeywordNew:
            // An empty result means no keyword was made. Otherwise the pair of name and number
            // goes to the panel.
            if (const auto created = CreateKeyword(db, this))
                m_keywords->OnKeywordAdded(created->first, created->second, true);
            break;
        default:
            break;
    }
}

void CDiaImageImport::OnCommand(int id) {
    switch (id) {
        case DlgCDiaImageImport::FirstFile:
        case DlgCDiaImageImport::PreviousFile:
        case DlgCDiaImageImport::NextFile:
        case DlgCDiaImageImport::LastFile:
            MoveInList(id);
            break;
        case DlgCDiaImageImport::CheckSelected:
        case DlgCDiaImageImport::UncheckSelected:
            CheckSelected(id == DlgCDiaImageImport::CheckSelected);
            break;
        case DlgCDiaImageImport::CheckAll:
        case DlgCDiaImageImport::UncheckAll:
            CheckAll(id == DlgCDiaImageImport::CheckAll);
            break;
        case DlgCDiaImageImport::Rotate90:
            Rotate(1);
            break;
        case DlgCDiaImageImport::Rotate180:
            Rotate(2);
            break;
        case DlgCDiaImageImport::Rotate270:
            Rotate(3);
            break;
        case DlgCDiaImageImport::ZoomFit:
            m_viewer->ZoomFit();
            break;
        case DlgCDiaImageImport::MediumAdd: {
            CDiaMedium medium(m_databasePath, this);
            // Cancelling leaves the media box and its selection untouched.
            if (medium.DoModal() != IDOK) break;
            // The new medium is selected at once. FillMedia blocks the box's signal, hence the
            // direct call that follows.
            FillMedia(medium.GetMediumNr());
            OnMediumChanged();
            break;
        }
        case DlgCDiaImageImport::MediumList: {
            CDiaMediumOver media(m_databasePath, this);
            media.DoModal();
            // The selection goes back to no medium, as the list may have been edited.
            // OnMediumChanged then also sets the file operation back to keeping files in place.
            FillMedia(0);
            OnMediumChanged();
            // The other windows that list media read them again.
            if (CMainFrameHub* hub = CMainFrameHub::Current()) hub->PostUserMessage({UM_RELOAD_MEDIA, 0, 0});
            break;
        }
        case DlgCDiaImageImport::Calendar:
            OnCalendar();
            break;
        case DlgCDiaImageImport::Import:
            OnImport();
            break;
        default:
            OnKeywordCommand(id);
            break;
    }
}

// Takes one import from the controls to the result. Each check that fails returns before anything
// is disabled or run, so the user can correct the input and start again.
void CDiaImageImport::OnImport() {
    // A click delivered while a run pumps its messages.
    if (m_running) return;
    // A copy of the controls' state: the checks and the run work on this object and not on the
    // controls.
    CImageImportSettings settings = CurrentSettings();
    const CImportCheck check = ValidateImageImport(settings.choices, m_databasePath);
    if (!check.Passed()) {
        QString text = LoadString(check.message);
        if (!check.argument.isEmpty()) text = text.arg(check.argument);
        const bool warning =
            check.message == Str::MsgImportDateExpected || check.message == Str::MsgTimeExpected;
        ZvMessageBox(this, text, LoadString(Str::CaptionInformation),
                     MB_OK | (warning ? MB_ICONWARNING : MB_ICONINFORMATION));
        // Leads the user to the field the message is about. A reason without an entry here leaves
        // the focus where it is.
        const std::pair<EImportFocus, int> focus[] = {
            {EImportFocus::kMedium, DlgCDiaImageImport::Medium},
            {EImportFocus::kNextNumber, DlgCDiaImageImport::NextNumber},
            {EImportFocus::kDateText, DlgCDiaImageImport::DateText},
            {EImportFocus::kTimeText, DlgCDiaImageImport::TimeText}};
        for (const auto& [reason, id] : focus) {
            if (reason == check.focus) GotoDlgCtrl(id);
        }
        return;
    }
    if (!AcceptNumbers(settings.choices)) return;
    // Made at the first run and kept for later ones, so the options given here are those of the
    // first run. The choices of the dialog are passed anew each time.
    if (!m_run)
        m_run =
            std::make_unique<COpImageImport>(m_databasePath, COpImageImport::COptions{.digital = m_digital,
                                                                                      .exif = m_exif,
                                                                                      .defaults = m_defaults,
                                                                                      .bildNr = m_bildNr,
                                                                                      .thumb = m_thumb,
                                                                                      .threads = m_threads});
    COpImageImport::CResult result;
    {
        // Only the progress window takes input while the run goes; the close box is refused meanwhile.
        std::vector<std::pair<QWidget*, bool>> controls;
        // Direct children are enough, since disabling a widget disables what it contains. Child
        // windows are left out, and each control's state is noted for the time after the run.
        for (QWidget* control : ContentHost()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!control->isWindow()) controls.emplace_back(control, control->isEnabled());
        }
        // Controls that were disabled before, such as the numbering fields with numbers from file
        // names, stay disabled when the others are enabled again. The list is declared before the
        // disabler because the function refers to it and must not outlive it.
        const CFormDisabler disabler([&controls](bool enable) {
            for (const auto& [control, wasEnabled] : controls) control->setEnabled(enable && wasEnabled);
        });
        // From here until the end of the block, OnImport and OnCancel return at once.
        m_running = true;
        // Resets the flag when the block is left, also by an exception; otherwise the dialog could
        // not be closed any more.
        const struct CEnd {
            bool& running;
            ~CEnd() { running = false; }
        } end{m_running};
        result = RunImageImportWithProgress(*m_run, settings.choices, this);
    }
    // Called after the block, so the controls are enabled again before the lists are refilled.
    AfterRun(result.imported, result.importedFiles, result.runningNumber);
}

// Returns whether the import may go on with the numbers as they are. Yes switches to running
// numbers and still returns false, so the user can enter the first number and start again. No goes
// on with the cut numbers, and cancelling stops without a change.
bool CDiaImageImport::AcceptNumbers(const CImageImportInput& input) {
    const CNumberProblems problems = FindNumberProblems(input, m_databasePath);
    if (problems.files == 0) return true;
    // The file name and its number go in with one arg call, so a "%1" inside a file name is not
    // taken for a place to fill.
    const int answer = ZvMessageBox(this,
                                    LoadString(Str::AskImportNumbersCut)
                                        .arg(problems.files)
                                        .arg(problems.firstFile, problems.firstNumber),
                                    LoadString(Str::CaptionQuestion), MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDYES) {
        CheckDlgButton(DlgCDiaImageImport::NumberFromName, false);
        CheckDlgButton(DlgCDiaImageImport::RunningNumber, true);
        EnableNumbering();
        GotoDlgCtrl(DlgCDiaImageImport::NextNumber);
    }
    return answer == IDNO;
}

// Brings the dialog in line with a finished run. With no file imported the ticks and the next
// number stay, ready for another try. The settings are saved last, so they hold the new next
// number and the changed file list.
void CDiaImageImport::AfterRun(int imported, const QStringList& importedFiles, int runningNumber) {
    // The run may have made keywords from the files' IPTC data.
    m_keywords->FillAll(*CConnectionRegistry::ForPath(m_databasePath));
    ClearDefaultKeywordSelection();
    if (imported > 0) {
        // Added before the list is refilled, since FillFileList filters by m_imported and would
        // show the new files again.
        m_imported.Add(importedFiles);
        if (IsDlgButtonChecked(DlgCDiaImageImport::RunningNumber))
            SetDlgItemText(DlgCDiaImageImport::NextNumber, QString::number(runningNumber));
        if (IsDlgButtonChecked(DlgCDiaImageImport::HideImported)) {
            FillFileList(m_folder);
        } else {
            // The files stay visible here, so their ticks are removed to keep a second click from
            // importing them again.
            CheckAll(false);
        }
    }
    SaveSettings();
}

void CDiaImageImport::ClearDefaultKeywordSelection() {
    // A keyword left selected would be the one a click on ">" takes away from the next run.
    auto* defaults = Item<QListWidget>(DlgCDiaImageImport::DefaultKeywords);
    // The current item is cleared as well as the selection, because the two are separate in a list
    // widget.
    defaults->setCurrentItem(nullptr);
    defaults->clearSelection();
}

void CDiaImageImport::OnCancel() {
    // Closing now would destroy the dialog under the run.
    if (m_running) return;
    CDialogBase::OnCancel();
}

void CDiaImageImport::OnHelpKey() {
    SendHelpTopic(kHelpTopic);
}

void CDiaImageImport::Inform(int textId) {
    ZvMessageBox(this, LoadString(textId), LoadString(Str::CaptionInformation), MB_OK | MB_ICONINFORMATION);
}

}  // namespace zv
