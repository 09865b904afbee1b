/*
 * Shows the marked pictures as a table and passes the user's choices on. BuildColumns turns the
 * column settings into table columns and FillList collects the rows; both do nothing until SetData
 * has been given data. A change of the current row ends in OnCurrentChanged, which keeps the
 * picture's number and emits ShowPicture. Sorting reorders the data's own picture list and then
 * refills the table. The commands for a single picture go through CurrentPicture, which needs a
 * row that is both current and selected.
 */
#include "CViewBildLst.h"

#include <QAbstractItemDelegate>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <filesystem>

#include "CDiaBildInfo.h"
#include "CDiaPictlistRowSelect.h"
#include "CDiaPrice.h"
#include "CDiaStatus.h"
#include "CServices.h"
#include "CSettingsStore.h"
#include "CStringTable.h"
#include "CViewerMessages.h"
#include "CZvData.h"
#include "PictureFilePath.h"
#include "ViewerCommandIds.h"
#include "ViewerDataFormat.h"
#include "ViewerStringIds.h"
#include "WinTypes.h"

namespace zv::viewer {

namespace {

constexpr int kFirstRowDelayMs = 200;
// The rows a column is fitted to: a list of a million pictures must not be measured at length.
constexpr int kFitRows = 32;
constexpr int kHelpTopic = 2;

void ShowInformation(QWidget* parent, int text) {
    ZvMessageBox(parent, LoadString(text), LoadString(Str::Information), MB_OK | MB_ICONINFORMATION);
}

// The last part of a stored path, whichever separator it uses.
QString FileNameOf(const QString& path) {
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

// Copies source over target whole or not at all: a copy beside the target replaces it in one step.
bool CopyReplacing(const QString& source, const QString& target) {
    const QString temporary = target + QStringLiteral(".zvcopy");
    // QFile::copy refuses to overwrite, so a copy left by an interrupted run would make each later
    // attempt fail.
    QFile::remove(temporary);
    if (!QFile::copy(source, temporary)) return false;
    std::error_code error;
    // Renaming within one folder stays on one file system, which replacing in one step depends on.
    // This call may replace an existing target, which QFile::rename refuses to do, and with the
    // error code it reports failure without throwing.
    std::filesystem::rename(QFile::encodeName(temporary).toStdString(),
                            QFile::encodeName(target).toStdString(), error);
    // The target is still as it was, so only the temporary copy has to go.
    if (error) QFile::remove(temporary);
    return !error;
}

}  // namespace

CViewBildLst::CViewBildLst(CViewerMessages& messages, CSettingsStore& store, QWidget* parent)
    : QTableView(parent), m_messages(messages), m_store(store) {
    // Has to come before the connection to selectionModel() below: setModel installs a new
    // selection model, and a connection to an earlier one would no longer report anything.
    setModel(&m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setShowGrid(false);
    verticalHeader()->hide();
    // All rows share one fixed height, so no row has to be measured however long the list is.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setStretchLastSection(true);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &CViewBildLst::OnColumnClick);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex&) { OnCurrentChanged(current); });
    m_firstRowTimer.setSingleShot(true);
    m_firstRowTimer.setInterval(kFirstRowDelayMs);
    connect(&m_firstRowTimer, &QTimer::timeout, this, &CViewBildLst::OnFirstRowTimer);
}

void CViewBildLst::InitialUpdate() {
    BuildColumns();
    // The columns are only marked for fitting here, because there may be no rows to measure yet;
    // the first fill that brings rows does it.
    m_fitColumns = !m_store.Contains(QStringLiteral("Misc"), QStringLiteral("Rows"));
    m_firstRowTimer.start();
}

void CViewBildLst::BuildColumns() {
    if (!m_data) return;
    const CPictListRow& rows = m_data->GetColumnRows();
    std::vector<int> fields;
    std::vector<int> widths;
    // Hidden slots are skipped, so the columns are numbered without gaps: with only slots 0 and 2
    // visible, slot 2 becomes column 1 and its width is widths[1].
    for (int slot = 0; slot < CPictListRow::kSlots; ++slot) {
        if (rows.IsColumnVisible(slot) != 1) continue;
        fields.push_back(rows.GetColumnField(slot));
        // Only the low 16 bits count as the width: a stored 0x10050 gives 0x50, which is 80
        // pixels.
        widths.push_back(rows.GetColumnWidth(slot) & 0xFFFF);
    }
    // The sections must exist before they can be resized.
    m_model.SetColumns(fields);
    for (std::size_t column = 0; column < widths.size(); ++column)
        horizontalHeader()->resizeSection(static_cast<int>(column), widths[column]);
}

void CViewBildLst::FillList() {
    if (!m_data) return;
    // Replacing the rows can change the current index. The flag keeps OnCurrentChanged from
    // sending ShowPicture meanwhile, and it is cleared before SelectFirst so that the first row is
    // announced.
    m_filling = true;
    const CDataBildLst& pictures = m_data->GetPictures();
    // Lives until the method returns, so the window also covers fitting the columns and selecting
    // the first row.
    std::unique_ptr<CDiaStatus> progress;
    if (pictures.GetCount() > kProgressAbove) {
        progress = std::make_unique<CDiaStatus>(window());
        progress->show();
        progress->SetRange(pictures.GetCount());
        progress->SetPos(0);
    }
    std::vector<const CDataBild*> rows;
    rows.reserve(static_cast<std::size_t>(pictures.GetCount()));
    // Counts unmarked pictures too, because the range is the whole list. With 2500 pictures the
    // bar moves at every 25th.
    int walked = 0;
    for (const T_ONode* node = pictures.GetHead(); node; node = node->GetNext()) {
        const auto* picture = static_cast<const CDataBild*>(node);
        if (picture->GetMark() != 0) rows.push_back(picture);
        // The bar moves in hundredths: a repaint per picture would cost more than the list.
        if (progress && (++walked % std::max(1, pictures.GetCount() / 100) == 0)) progress->SetPos(walked);
    }
    // The rows are bare pointers into the picture list, so a record must not be freed while a row
    // still refers to it.
    m_model.SetRows(std::move(rows));
    if (m_fitColumns && m_model.rowCount() > 0) FitColumns();
    m_filling = false;
    if (m_model.rowCount() > 0) SelectFirst();
}

void CViewBildLst::FitColumns() {
    // Cleared first, so that later fills leave alone the widths the user has set since.
    m_fitColumns = false;
    // Makes sure the style and font are final before anything is measured with them.
    ensurePolished();
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const int rows = std::min(m_model.rowCount(), kFitRows);
    for (int column = 0; column + 1 < m_model.columnCount(); ++column) {
        int hint = horizontalHeader()->sectionSizeHint(column);
        for (int row = 0; row < rows; ++row) {
            const QModelIndex index = m_model.index(row, column);
            hint = std::max(hint, itemDelegateForIndex(index)->sizeHint(option, index).width());
        }
        // With a title hint of 60, cells up to 85 wide and a present width of 70 the column
        // becomes 85; a present width of 120 stays.
        setColumnWidth(column, std::max(columnWidth(column), hint));
    }
}

void CViewBildLst::SelectFirst() {
    SelectRow(0);
}

void CViewBildLst::SelectRow(int row) {
    if (row < 0 || row >= m_model.rowCount()) return;
    const QModelIndex index = m_model.index(row, 0);
    // Makes the row current and selected in one call, as CurrentRow needs both. A change of the
    // current index leads to OnCurrentChanged; choosing the index that is already current sends no
    // message.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
}

int CViewBildLst::CurrentRow() const {
    const QModelIndex current = selectionModel()->currentIndex();
    // Qt keeps the current index and the selection apart, so a row can stay current after it has
    // been deselected. Such a row does not count.
    if (!current.isValid() || !selectionModel()->isRowSelected(current.row(), {})) return -1;
    return current.row();
}

void CViewBildLst::OnCurrentChanged(const QModelIndex& current) {
    const CDataBild* picture = m_model.PictureAt(current.row());
    // Without a picture for the row, m_currentNr keeps the number it had.
    if (!picture) return;
    m_currentNr = picture->GetNr();
    if (!m_filling) emit m_messages.ShowPicture(m_currentNr);
}

void CViewBildLst::OnFirstRowTimer() {
    if (m_model.rowCount() == 0) {
        m_currentNr = -1;
        return;
    }
    // A row the user chose before the timer ran stays current.
    if (CurrentRow() >= 0) return;
    SelectFirst();
}

void CViewBildLst::OnColumnClick(int displayColumn) {
    if (!m_data) return;
    const CPictListRow& rows = m_data->GetColumnRows();
    if (!rows.IsDisplayColumnSortable(displayColumn)) {
        ShowInformation(this, Str::ColumnNotSortable);
        return;
    }
    // A second click on the same column turns the order round. As m_sortColumn starts at 0 with
    // ascending order, a first click on column 0 already sorts descending, while a first click on
    // column 2 sorts ascending.
    if (displayColumn == m_sortColumn) {
        m_ascending = !m_ascending;
    } else {
        m_sortColumn = displayColumn;
        m_ascending = true;
    }
    CDataBildLst& pictures = m_data->GetPictures();
    // Duplicate mode and direction are set beforehand because Resort takes only the key.
    pictures.SetDuplicateMode(0);
    pictures.SetDirection(m_ascending ? 0 : 1);
    pictures.Resort(static_cast<std::int16_t>(SortKeyOfField(rows.GetFieldOfDisplayColumn(displayColumn))));
    // The table keeps the old order until it is refilled, which also moves the selection to the
    // first row.
    FillList();
}

const CDataBild* CViewBildLst::CurrentPicture() const {
    const int row = CurrentRow();
    const CDataBild* shown = row < 0 ? nullptr : m_model.PictureAt(row);
    // Only the number is taken from the row; the record itself is looked up again in the data, so
    // callers have to expect null even when a row is selected.
    return shown && m_data ? m_data->FindPicture(shown->GetNr()) : nullptr;
}

void CViewBildLst::ShowProperties() {
    if (!m_data) return;
    if (CurrentRow() < 0) {
        ShowInformation(this, Str::SelectListEntry);
        return;
    }
    const CDataBild* picture = CurrentPicture();
    if (!picture) return;
    CDiaBildInfo dialog(*m_data, m_messages, window());
    dialog.SetPicture(*picture);
    dialog.DoModal();
}

void CViewBildLst::RequestPrice() {
    const CDataBild* picture = CurrentPicture();
    if (!picture || picture->GetNr() < 0) return;
    CDiaPrice dialog(m_store, window());
    dialog.SetPictureNumber(picture->GetNummer());
    dialog.DoModal();
}

void CViewBildLst::CopyPictureFile() {
    // The context menu offers this in the same mode only, but the method is public and can be
    // called without the menu.
    if (!m_data || m_data->GetMode() != kModeLan) return;
    const CDataBild* picture = CurrentPicture();
    if (!picture) return;
    const CDataMedium* medium = m_data->FindMedium(picture->GetMedium());
    const QString source = PictureFilePath(medium ? medium->GetPath() : QString(), picture->GetPictureFile());
    // The save dialog asks before it names an existing file.
    const QString target =
        CServices::FileDialogs().GetSaveFileName(this, QString(), FileNameOf(source), QString());
    if (target.isEmpty()) return;
    if (!CopyReplacing(source, target))
        ZvMessageBox(this, LoadString(Str::CopyFailed).arg(QDir::toNativeSeparators(target)),
                     LoadString(Str::AppTitle), MB_OK | MB_ICONWARNING);
}

void CViewBildLst::SaveColumnWidths() {
    if (!m_data) return;
    std::vector<int> widths;
    // One width for each shown column from left to right; hidden columns have no entry.
    for (int column = 0; column < m_model.columnCount(); ++column)
        widths.push_back(horizontalHeader()->sectionSize(column));
    m_data->GetColumnRows().ReadColumnWidths(widths);
    m_data->GetColumnRows().Save(m_store);
}

void CViewBildLst::ChooseColumns() {
    if (!m_data) return;
    // BuildColumns sets the widths from the column settings again, so widths the user has dragged
    // must be stored there first or they would be lost.
    SaveColumnWidths();
    CDiaPictlistRowSelect chooser(m_data->GetColumnRows(), m_store, window());
    if (chooser.DoModal() != IDOK) return;
    BuildColumns();
    FillList();
}

void CViewBildLst::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) emit m_messages.ShowHelp(kHelpTopic);
    QTableView::keyPressEvent(event);
}

void CViewBildLst::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableView::mouseDoubleClickEvent(event);
    // Also below the last row: the properties of the row still selected.
    if (event->button() == Qt::LeftButton) ShowProperties();
}

void CViewBildLst::contextMenuEvent(QContextMenuEvent* event) {
    if (!m_data) return;
    QMenu menu(this);
    connect(menu.addAction(LoadString(Str::Properties)), &QAction::triggered, this,
            &CViewBildLst::ShowProperties);
    menu.addSeparator();
    connect(menu.addAction(LoadString(Str::CopyToClipboardMenu)), &QAction::triggered, &m_messages,
            &CViewerMessages::CopyToClipboard);
    if (m_data->GetMode() == kModeLan)
        connect(menu.addAction(LoadString(Str::CopyPictureFileMenu)), &QAction::triggered, this,
                &CViewBildLst::CopyPictureFile);
    // Blocks until the menu closes, so the menu and its actions can live on the stack.
    menu.exec(event->globalPos());
}

}  // namespace zv::viewer
