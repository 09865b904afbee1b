/*
 * Runs the light table widget: it reads the rows of the linked picture or folder list, shows them
 * as tiles, has a loader fetch the thumbnails and trades messages with the main frame. Refresh
 * picks the source and Fill reads its rows, at once or through FillStep; ShowRows then resets the
 * state and StartLoader begins. Loaded tiles collect in a locked buffer that OnTilesLoaded empties
 * on the UI thread. The model, the loader's work and m_seen share one row numbering, so they are
 * replaced together. m_selected is the tile last made current, whereas FocusedIndex reads the
 * list's present selection.
 */
#include "CViewThumbs.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QListView>
#include <QMenu>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>
#include <utility>

#include "CLogFile.h"
#include "CMainFrameHub.h"
#include "COptionThumb.h"
#include "CServices.h"
#include "CStringTable.h"
#include "CTileGridView.h"
#include "CommandIds.h"
#include "StringIds.h"
#include "UserMessages.h"
#include "WinTypes.h"

namespace zv {

namespace {

constexpr int kTileListId = 32952;
constexpr int kHelpTopic = 88;

// Ties a menu command to its move within the tiles and to the message that Navigate may post for
// it.
struct CNavigationCommand {
    int id;
    ThumbNavigation step;
    int message;
};

// OnCommand and HandlesCommand both search this table, so an entry added here is executed and
// reported as known without further changes.
constexpr CNavigationCommand kNavigation[] = {
    {Cmd::NavFirst, ThumbNavigation::First, UM_NAV_FIRST},
    {Cmd::NavLast, ThumbNavigation::Last, UM_NAV_LAST},
    {Cmd::NavNext, ThumbNavigation::Next, UM_NAV_NEXT},
    {Cmd::NavPrevious, ThumbNavigation::Previous, UM_NAV_PREVIOUS},
    {Cmd::NavForwardTen, ThumbNavigation::Forward10, UM_NAV_NEXT10},
    {Cmd::NavBackTen, ThumbNavigation::Back10, UM_NAV_PREVIOUS10},
};

// The light table's turn and mirror commands and their UM_ROTATE_FLIP codes.
struct CRotateCommand {
    int id;
    int code;
};

// Each code is also a row of the steps table in RotateFocused: right is 1 there, a turn of +1, and
// left is 2, a turn of -1. Changing a code here means changing that table too.
constexpr CRotateCommand kRotate[] = {
    {Cmd::LightTableRotateLeft, 2},
    {Cmd::LightTableRotateRight, 1},
    {Cmd::LightTableMirrorHorizontal, 3},
    {Cmd::LightTableMirrorVertical, 4},
};

// The keys whose release eventFilter treats like a click.
bool IsNavigationKey(int key) {
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown ||
           key == Qt::Key_Home || key == Qt::Key_End || key == Qt::Key_Left || key == Qt::Key_Right;
}

}  // namespace

CViewThumbs::CViewThumbs(const QString& databasePath, QWidget* parent)
    : QWidget(parent), m_databasePath(databasePath), m_reader(databasePath) {
    // Single shot with no delay: one FillStep runs per start, and the event loop gets its turn
    // before the next because FillStep has to start the timer again.
    m_fillTimer.setSingleShot(true);
    m_fillTimer.setInterval(0);
    connect(&m_fillTimer, &QTimer::timeout, this, &CViewThumbs::FillStep);
    m_list = new CTileGridView(this);
    m_list->setObjectName(QString::number(kTileListId));
    m_list->setMovement(QListView::Static);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setUniformItemSizes(true);
    m_list->setIconSize(QSize(CThreadThumbLoadWork::kTileSize, CThreadThumbLoadWork::kTileSize));
    // UpdateVisibleRows divides by this width and height, so neither may become zero.
    m_list->setGridSize(QSize(158, 175));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    m_list->setModel(&m_model);
    // The filter on the list sees its key releases; the one installed on the viewport further down
    // sees its resizes.
    m_list->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);

    // The loader hands tiles over to the UI thread in batches: one queued call takes every tile loaded
    // until the UI thread gets to it. The loader never touches a widget.
    m_work.SetDeliver(
        [model = QPointer<CViewThumbs>(this), pending = m_pending](int index, const QImage& image) {
            // Only the tile that finds the buffer empty queues a call. If three tiles arrive
            // before the UI thread gets there, the first queues it and one OnTilesLoaded takes all
            // three; its swap empties the buffer, so the next tile queues again. Testing and
            // appending under one lock keeps a tile from being left behind without a call. The
            // shared pointer keeps the buffer alive for the loader even when the view is gone.
            bool first = false;
            {
                const std::scoped_lock lock(pending->lock);
                first = pending->tiles.empty();
                pending->tiles.emplace_back(index, image);
            }
            if (!first) return;
            QMetaObject::invokeMethod(
                model,
                [model] {
                    if (model) model->OnTilesLoaded();
                },
                Qt::QueuedConnection);
        });
    connect(m_list, &QListView::clicked, this, &CViewThumbs::OnTileClicked);
    connect(m_list, &QWidget::customContextMenuRequested, this, &CViewThumbs::ShowContextMenu);
    connect(m_list->verticalScrollBar(), &QScrollBar::valueChanged, this, &CViewThumbs::OnScrolled);
    // A window made larger or smaller shows other tiles without a scroll.
    m_list->viewport()->installEventFilter(this);
}

CViewThumbs::~CViewThumbs() {
    // A loader still winding down is joined by the loader's destructor before the state goes.
    StopLoader();
}

// Delivers the message through the hub and returns its answer. Without a hub the result is 0,
// which callers can't tell from an answer of 0.
qintptr CViewThumbs::Send(int message, const QVariant& wParam, const QVariant& lParam) const {
    CMainFrameHub* hub = CMainFrameHub::Current();
    return hub ? hub->SendUserMessage({message, wParam, lParam}) : 0;
}

// Hands the message to the hub without an answer; without a hub it is dropped.
void CViewThumbs::Post(int message, const QVariant& wParam, const QVariant& lParam) const {
    if (CMainFrameHub* hub = CMainFrameHub::Current()) hub->PostUserMessage({message, wParam, lParam});
}

// Links the list without showing it; callers set m_source and call Refresh for that. The old list
// is disconnected first, so it can't refresh the table any more and linking the same list twice
// doesn't refresh it twice. Null unlinks.
void CViewThumbs::SetPictureList(CThumbList* list) {
    if (m_pictureList) m_pictureList->disconnect(this);
    m_pictureList = list;
    if (list)
        connect(list, &CThumbList::RowsChanged, this, [this] {
            if (m_source == kPictureList) Refresh();
        });
}

void CViewThumbs::SetFolderList(CThumbList* list) {
    if (m_folderList) m_folderList->disconnect(this);
    m_folderList = list;
    if (list)
        connect(list, &CThumbList::RowsChanged, this, [this] {
            // A change in the list that is not on show costs nothing here; its rows are read
            // afresh when the source is switched to it.
            if (m_source == kFolderList) Refresh();
        });
}

void CViewThumbs::StopLoader() {
    if (m_loader.IsRunning()) m_loader.Stop();
}

// Rebuilds the table from the source list, dropping the selection and the loaded state. Without
// thumbnail options it stops before Fill and reads no rows. For a long list Fill returns false,
// and FillStep starts the loader later.
void CViewThumbs::Refresh() {
    StopLoader();
    // The navigation target follows the list shown, also after a fallback to the other list.
    if (m_source == kFolderList && !m_folderList) m_source = kPictureList;
    // Both checks are needed in this order: a missing folder list falls back to the picture list,
    // and a missing picture list to the folder list only if there is one. With neither, the source
    // ends as the picture list and Fill shows an empty table.
    if (m_source == kPictureList && !m_pictureList && m_folderList) m_source = kFolderList;
    m_navigationTarget = m_source == kPictureList ? kNavTargetPictureWindow : 0;
    setWindowTitle(
        LoadString(m_source == kPictureList ? Str::LightTablePictureListTitle : Str::LightTableFolderTitle));
    if (m_options && Fill()) StartLoader(-1);
}

namespace {

// Lists up to this long are read at once, before the table is painted; longer ones in steps.
constexpr size_t kFillAtOnce = 20000;
// Keys read per statement round, and the time a step of the reading may take.
constexpr size_t kFillChunk = 2048;
// Eight milliseconds. It is checked after a chunk, so a step may run longer but always reads at
// least one chunk.
constexpr qint64 kFillStepNanoseconds = 8000000;

}  // namespace

// Stopping the timer and clearing the buffers first abandons a reading still under way, so that
// rows of the former list can't mix with the new ones.
bool CViewThumbs::Fill() {
    m_fillTimer.stop();
    m_fillKeys.clear();
    m_fillRows.clear();
    m_fillTiles.clear();
    CThumbList* list = m_source == kPictureList ? m_pictureList.data() : m_folderList.data();
    if (!list) {
        ShowRows({}, {});
        return false;
    }
    std::vector<qint32> keys = list->RowKeys();
    const bool links = list->ListKind() == CThumbList::Kind::FolderLinks;
    // 20000 keys are still read here in one go; 20001 go to FillStep, which needs ten chunks: nine
    // of 2048 make 18432, and the last holds 1569.
    if (keys.size() <= kFillAtOnce) {
        std::vector<CThumbTileRow> rows =
            links ? m_reader.FromFolderLinks(keys) : m_reader.FromPictures(keys);
        std::vector<CThumbTile> tiles;
        tiles.reserve(rows.size());
        for (const CThumbTileRow& row : rows) tiles.push_back(row.tile);
        ShowRows(std::move(rows), std::move(tiles));
        return true;
    }
    // A long list: the table stays empty until its rows are read, and the window paints meanwhile.
    ShowRows({}, {});
    m_fillKeys = std::move(keys);
    m_fillLinks = links;
    m_fillNext = 0;
    m_fillRows.reserve(m_fillKeys.size());
    m_fillTiles.reserve(m_fillKeys.size());
    m_fillTimer.start();
    return false;
}

// Reads chunks until the keys run out or the time is used up, then either restarts the timer or
// shows the whole result. Nothing is shown in between, so the model never holds half a list.
void CViewThumbs::FillStep() {
    QElapsedTimer clock;
    clock.start();
    while (m_fillNext < m_fillKeys.size()) {
        const auto first = m_fillKeys.begin() + static_cast<std::ptrdiff_t>(m_fillNext);
        const size_t count = std::min(kFillChunk, m_fillKeys.size() - m_fillNext);
        const std::vector<qint32> chunk(first, first + static_cast<std::ptrdiff_t>(count));
        std::vector<CThumbTileRow> rows =
            m_fillLinks ? m_reader.FromFolderLinks(chunk) : m_reader.FromPictures(chunk);
        // The loader's tiles are gathered by the steps too: a million of them copied at the end took a
        // tenth of a second, most of it for the new memory.
        for (const CThumbTileRow& row : rows) m_fillTiles.push_back(row.tile);
        std::move(rows.begin(), rows.end(), std::back_inserter(m_fillRows));
        m_fillNext += count;
        if (clock.nsecsElapsed() >= kFillStepNanoseconds) break;
    }
    if (m_fillNext < m_fillKeys.size()) {
        m_fillTimer.start();
        return;
    }
    m_fillKeys = {};
    // The exchange moves the vectors out and leaves the members empty for the next long list.
    ShowRows(std::exchange(m_fillRows, {}), std::exchange(m_fillTiles, {}));
    if (m_options) StartLoader(-1);
}

// Replaces everything that is counted by row. Both vectors must be in the same order, since a row
// of the model is used directly as an index into the loader's tiles. With m_selected back at -1,
// the next click counts as a new choice even on the same picture.
void CViewThumbs::ShowRows(std::vector<CThumbTileRow> rows, std::vector<CThumbTile> tiles) {
    m_work.SetTiles(std::move(tiles));
    m_model.SetRows(std::move(rows));
    m_seen.assign(static_cast<size_t>(m_model.Count()), 0);
    m_seenCount = 0;
    m_selected = -1;
    if (m_model.Count() > 0) m_list->scrollToTop();
}

// Starts a full load: keep-loaded is off here, while OnScrolled and ReloadThumbnails switch it on
// to fetch single tiles again. A refresh passes -1 as the start index, SetTileOrientation the row
// it changed. The settings are written after Stop and before Start.
void CViewThumbs::StartLoader(int startIndex) {
    if (!m_options || m_model.Count() == 0) return;
    m_loader.Stop();
    m_work.SetThumbFolder(m_options->GetFolder());
    m_work.SetQuality(m_options->GetQuality());
    m_work.SetStartIndex(startIndex);
    m_work.SetKeepLoaded(false);
    m_loader.Start();
}

// Takes the whole batch in one swap, so the lock is held only briefly and the loader can go on
// while the pictures are put into the model.
void CViewThumbs::OnTilesLoaded() {
    std::vector<std::pair<int, QImage>> tiles;
    {
        const std::scoped_lock lock(m_pending->lock);
        tiles.swap(m_pending->tiles);
    }
    // The rows on screen keep their pictures when the cache is full.
    UpdateVisibleRows();
    m_model.SetImages(tiles);
    const int before = m_seenCount;
    for (const auto& tile : tiles) {
        const int index = tile.first;
        // A tile loaded again after a scroll or a reload is counted once. The range check drops an
        // index left over from a longer list that was replaced while the batch was waiting.
        if (index < 0 || index >= static_cast<int>(m_seen.size()) || m_seen[static_cast<size_t>(index)])
            continue;
        m_seen[static_cast<size_t>(index)] = 1;
        ++m_seenCount;
    }
    // The comparison with the earlier count keeps the signal from being sent again when tiles are
    // reloaded into a complete table.
    if (m_seenCount != before && m_seenCount == m_model.Count()) emit AllTilesLoaded();
}

// Works out the rows on screen from the first tile found near the top left corner, trying the
// middle of a cell when the corner hits nothing. Returns false and leaves the model's range as it
// was when neither point hits a tile.
bool CViewThumbs::UpdateVisibleRows() {
    const QSize grid = m_list->gridSize();
    QModelIndex first = m_list->indexAt(QPoint(4, 4));
    if (!first.isValid()) first = m_list->indexAt(QPoint(grid.width() / 2, grid.height() / 2));
    if (!first.isValid()) return false;
    // Whole grid rows from the first on screen: a point between tiles hits no row.
    const QSize viewport = m_list->viewport()->size();
    const int columns = std::max(1, viewport.width() / grid.width());
    const int start = first.row() - first.row() % columns;
    // Two more than the full rows that fit, as a row may be cut off at the top and another at the
    // bottom. With a viewport of 800 x 600 and cells of 158 x 175 there are 5 columns and 3 + 2
    // rows; if the first tile found is row 12, the range is 10 to 34, or ends sooner at the last
    // tile.
    const int rows = viewport.height() / grid.height() + 2;
    m_model.SetVisibleRows(start, std::min(m_model.Count() - 1, start + columns * rows - 1));
    return true;
}

// Runs after a scroll and after a resize of the viewport, and steers the loader to the new rows.
void CViewThumbs::OnScrolled() {
    if (!UpdateVisibleRows()) return;
    const int firstRow = m_model.FirstVisibleRow();
    const int lastRow = m_model.LastVisibleRow();
    // The loader goes on from the rows shown; a picture dropped from the cache is loaded again.
    bool dropped = false;
    for (int row = firstRow; row <= lastRow; ++row) {
        // The work counts the tile as loaded but the model has no picture for it, so the mark must
        // be taken back or the row would stay blank.
        if (!m_model.HasImage(row) && m_work.IsLoaded(row)) {
            m_work.Invalidate(row);
            dropped = true;
        }
    }
    // A running loader is only redirected; a new start is needed just when it has finished and a
    // picture on screen was dropped.
    m_work.MoveCursor(firstRow);
    if (dropped && !m_loader.IsRunning() && m_options) {
        m_work.SetStartIndex(-1);
        m_work.SetKeepLoaded(true);
        m_loader.Start(firstRow);
    }
}

void CViewThumbs::ReloadThumbnails(qint32 pictureNr) {
    if (!m_options || m_model.Count() == 0) return;
    int first = -1;
    for (int row = 0; row < m_model.Count(); ++row) {
        // The loop doesn't stop at the first match, so a picture listed more than once is marked
        // in every row. The number 0 matches all rows.
        if (pictureNr != 0 && m_model.Row(row).tile.pictureNr != pictureNr) continue;
        m_work.Invalidate(row);
        if (first < 0) first = row;
    }
    if (first < 0) return;
    UpdateVisibleRows();
    // For a single picture the loader starts at its first row, for all of them at the first row on
    // screen; the lower bound of 0 covers a model that has no visible range yet.
    const int start = pictureNr == 0 ? std::max(m_model.FirstVisibleRow(), 0) : first;
    if (m_loader.IsRunning()) {
        m_work.MoveCursor(start);
        return;
    }
    m_work.SetStartIndex(-1);
    m_work.SetKeepLoaded(true);
    m_loader.Start(start);
}

// The current index outlives a cleared selection, so it counts only while it is also selected;
// otherwise the result is -1.
int CViewThumbs::FocusedIndex() const {
    const QModelIndex current = m_list->currentIndex();
    if (!current.isValid() || !m_list->selectionModel()->isSelected(current)) return -1;
    return current.row();
}

// Moves the list's selection without emitting its clicked signal: OnTileClicked doesn't run and
// m_selected stays, so callers decide whether the tile also becomes the current picture.
void CViewThumbs::SelectTile(int index) {
    if (index < 0 || index >= m_model.Count()) return;
    const QModelIndex tile = m_model.index(index);
    m_list->selectionModel()->setCurrentIndex(tile, QItemSelectionModel::ClearAndSelect);
    m_list->scrollTo(tile);
}

// Makes the focused tile the current picture. The window is first asked about unsaved changes: on
// a failed save the selection returns to the former tile, and on discarded changes that tile gets
// its stored orientation back. Only then are the other windows told.
void CViewThumbs::OnTileClicked() {
    const int index = FocusedIndex();
    if (index < 0 || index == m_selected) return;
    const qintptr answer = Send(UM_QUERY_SAVE_PICTURE);
    if (answer == kQuerySaveFailed) {
        if (m_selected >= 0)
            SelectTile(m_selected);
        else
            m_list->selectionModel()->clearSelection();
        return;
    }
    if (answer == kQuerySaveDiscarded) ResetThumbPrevItem(m_selected);
    m_work.MoveCursor(index);
    // Set before the messages go out, so a nested call for the same tile returns at the first
    // check.
    m_selected = index;
    const qint32 nr = m_model.Row(index).tile.pictureNr;
    Send(UM_SHOW_THUMB_IMAGE, nr, -1);
    Send(UM_SELECT_PICTURE_ALL, nr, -1);
}

// Gives one tile a new orientation and has it loaded again. An index outside the model is ignored,
// which lets SetSelectedRotation pass on the -1 of an empty focus. If no stored orientation is
// found, the tile stays as it is.
void CViewThumbs::SetTileOrientation(int index, int turns, int mirror) {
    if (index < 0 || index >= m_model.Count()) return;
    CRotationFlip orientation{turns, mirror};
    // Negative values stand for the orientation stored with the picture.
    if (turns < 0 || mirror < 0) {
        const auto stored = m_reader.StoredOrientation(m_model.Row(index).tile.pictureNr);
        if (!stored) return;
        orientation = *stored;
    }
    m_work.SetOrientation(index, orientation);
    // A loader already at work is not restarted, so its progress through the other tiles is kept.
    if (!m_loader.IsRunning()) StartLoader(index);
}

void CViewThumbs::ResetThumbPrevItem(int index) {
    if (index < 0) return;
    CLogFile::GetInstance().Log(QStringLiteral("CViewThumbs::ResetThumbPrevItem. Item: %1").arg(index));
    SetTileOrientation(index, -1, -1);
}

void CViewThumbs::ResetChanges() {
    CLogFile::GetInstance().Log(QStringLiteral("CViewThumbs::ResetChanges()"));
    ResetThumbPrevItem(m_selected);
}

void CViewThumbs::SetSelectedRotation(int turns, int mirror) {
    SetTileOrientation(FocusedIndex(), turns, mirror);
}

// Follows a picture chosen elsewhere. It sets m_selected directly instead of going through
// OnTileClicked, so there is no save query and no message back to the others. A picture that is
// not in the table leaves the selection alone.
void CViewThumbs::SelectPicture(qint32 pictureNr, int turns, int mirror) {
    const int index = m_model.FindPicture(pictureNr);
    if (index < 0) return;
    SelectTile(index);
    SetTileOrientation(index, turns, mirror);
    m_selected = index;
}

void CViewThumbs::RotateFocused(int code) {
    const int index = FocusedIndex();
    if (index < 0 || code < 1 || code > 4) return;
    // Indexed by code as {turns, mirror}; entry 0 only fills the place, since codes start at 1.
    // Code 2 therefore adds {-1, 0} to the tile's present orientation.
    static const int steps[][2] = {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    const CRotationFlip turned =
        ApplyRotateFlip(m_work.Tile(index).orientation, steps[code][0], steps[code][1]);
    SetTileOrientation(index, turned.rotation, turned.flip);
}

// CThumbTiles decides from the tile count and the focus whether to select a tile, post the
// message, or both. m_selected is not touched here.
void CViewThumbs::Navigate(ThumbNavigation step, int message) {
    const CThumbStep target = CThumbTiles::Navigate(step, m_model.Count(), FocusedIndex());
    if (target.index >= 0) SelectTile(target.index);
    if (target.post) Post(message, m_navigationTarget, 0);
}

// Needs a selected folder and then a focused tile, and tells the user which one is lacking. The
// number goes out as a list with one entry.
void CViewThumbs::AddToFolder() {
    if (Send(UM_QUERY_FOLDER_SELECTED) != 1) {
        ZvMessageBox(this, LoadString(Str::MsgSelectFolderFirst), LoadString(Str::CaptionInformation),
                     MB_OK | MB_ICONINFORMATION);
        return;
    }
    const int index = FocusedIndex();
    if (index < 0) {
        ZvMessageBox(this, LoadString(Str::MsgMarkOneEntry), LoadString(Str::CaptionInformation),
                     MB_OK | MB_ICONINFORMATION);
        return;
    }
    m_work.MoveCursor(index);
    Send(UM_ADD_PICTURES_TO_FOLDER, QVariantList{m_model.Row(index).tile.pictureNr}, 0);
}

// The entries call OnCommand, so they act exactly like the same commands from elsewhere. The
// entries for switching lists appear only when both lists are linked.
void CViewThumbs::ShowContextMenu(const QPoint& position) {
    QMenu menu(this);
    const auto add = [this, &menu](int stringId, int command) {
        QAction* action = menu.addAction(LoadString(stringId));
        connect(action, &QAction::triggered, this, [this, command] { OnCommand(command); });
    };
    add(Str::LightTableRefresh, Cmd::Refresh);
    menu.addSeparator();
    add(Str::LightTableAddToFolder, Cmd::InsertMarkedIntoFolder);
    if (m_pictureList && m_folderList) {
        menu.addSeparator();
        add(Str::LightTableShowPictureList, Cmd::LightTablePictureList);
        add(Str::LightTableShowFolder, Cmd::LightTablePictureFolder);
    }
    menu.addSeparator();
    add(Str::LightTableRotateLeft, Cmd::LightTableRotateLeft);
    add(Str::LightTableRotateRight, Cmd::LightTableRotateRight);
    menu.addSeparator();
    add(Str::LightTableMirrorHorizontal, Cmd::LightTableMirrorHorizontal);
    add(Str::LightTableMirrorVertical, Cmd::LightTableMirrorVertical);
    menu.exec(m_list->viewport()->mapToGlobal(position));
}

bool CViewThumbs::OnCommand(int id) {
    for (const CNavigationCommand& command : kNavigation)
        if (command.id == id) {
            Navigate(command.step, command.message);
            return true;
        }
    for (const CRotateCommand& command : kRotate)
        if (command.id == id) {
            // The tile is not turned here: the command goes to the main frame, and the turn
            // happens when UM_ROTATE_FLIP arrives in OnUserMessage.
            Post(UM_ROTATE_FLIP, command.code, 0);
            return true;
        }
    switch (id) {
        case Cmd::Refresh:
            Refresh();
            return true;
        case Cmd::LightTablePictureList:
        case Cmd::LightTablePictureFolder:
            // Returns true although nothing happens, as the command does belong to this view;
            // HandlesCommand reports it as disabled in this state.
            if (!m_pictureList || !m_folderList) return true;
            m_source = id == Cmd::LightTablePictureList ? kPictureList : kFolderList;
            Refresh();
            return true;
        case Cmd::InsertMarkedIntoFolder:
            AddToFolder();
            return true;
        case Cmd::NavToNumber:
            Post(UM_NAV_BY_NUMBER, 0, 0);
            return true;
        default:
            return false;
    }
}

// Returns whether the view knows the command and, through enabled, whether it can run now. enabled
// may be null, and is left unwritten for an unknown command.
bool CViewThumbs::HandlesCommand(int id, bool* enabled) const {
    bool on = true;
    if (id == Cmd::LightTablePictureList || id == Cmd::LightTablePictureFolder) {
        on = m_pictureList && m_folderList;
    } else if (id != Cmd::Refresh && id != Cmd::InsertMarkedIntoFolder && id != Cmd::NavToNumber) {
        bool known = false;
        for (const CNavigationCommand& command : kNavigation) known = known || command.id == id;
        for (const CRotateCommand& command : kRotate) known = known || command.id == id;
        if (!known) return false;
    }
    if (enabled) *enabled = on;
    return true;
}

qintptr CViewThumbs::OnUserMessage(const CUserMessage& message) {
    switch (message.message) {
        case UM_SHOW_PICTURE_IMAGE: {
            const CShownImageParams params = CShownImageParams::Unpack(message.lParam.toLongLong());
            SelectPicture(message.wParam.toInt(), params.turns, params.mirror);
            return 0;
        }
        case UM_ROTATION_CHANGED:
            SetSelectedRotation(message.wParam.toInt(), message.lParam.toInt());
            return 0;
        case UM_ROTATE_FLIP:
            // The main frame's turn command reaches the table here; it is never posted back.
            RotateFocused(message.wParam.toInt());
            return 0;
        case UM_THUMBNAILS_MADE:
            ReloadThumbnails(message.wParam.toInt());
            return 0;
        case UM_THUMBS_DISCARD_CHANGES:
            ResetChanges();
            return 0;
        // The picture window's list goes away: nothing may load from it any longer.
        case UM_PICTURE_WINDOW_CLOSED:
        case UM_THUMBS_STOP_LOADING:
            StopLoader();
            return 0;
        case UM_THUMBS_LINK_LIST: {
            auto* list = qobject_cast<CThumbList*>(message.wParam.value<QObject*>());
            if (!list) return 0;
            // Stopped before the source changes. A nonzero lParam links the list as the folder
            // list, zero as the picture list, and the table switches to it either way.
            StopLoader();
            if (message.lParam.toInt() != 0) {
                SetFolderList(list);
                m_source = kFolderList;
            } else {
                SetPictureList(list);
                m_source = kPictureList;
            }
            Refresh();
            return 0;
        }
        case UM_FOLDER_WINDOW_CLOSED: {
            // Read before the list is unlinked, because Refresh then falls back to the picture
            // list and changes m_source. A table showing the picture list is not disturbed.
            const bool shown = m_source == kFolderList;
            if (shown) StopLoader();
            SetFolderList(nullptr);
            if (shown) Refresh();
            return 0;
        }
        default:
            return 0;
    }
}

void CViewThumbs::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        Send(UM_SHOW_HELP, kHelpTopic, 0);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool CViewThumbs::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_list->viewport() && event->type() == QEvent::Resize)
        QTimer::singleShot(0, this, &CViewThumbs::OnScrolled);  // once the list has laid out its tiles
    // The press has already moved the list's current tile when the release arrives, so
    // OnTileClicked sees the new one. The event still goes on to the list.
    if (watched == m_list && event->type() == QEvent::KeyRelease &&
        IsNavigationKey(static_cast<QKeyEvent*>(event)->key()))
        OnTileClicked();
    return QWidget::eventFilter(watched, event);
}

}  // namespace zv
