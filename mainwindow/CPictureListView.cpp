#include "CPictureListView.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyleFactory>
#include <algorithm>
#include <optional>

#include "CItemPanelStyle.h"
#include "CMainFrameHub.h"
#include "CPictureCellDelegate.h"
#include "CPictureListModel.h"
#include "CScrollBarStillStyle.h"
#include "CSqliteReadScope.h"
#include "UserMessages.h"

namespace zv {

namespace {

// The rows the columns fit when their widths were never saved: the first screen, read with the query.
constexpr int kFitRows = 32;

void SendToMainFrame(int message) {
    if (CMainFrameHub* hub = CMainFrameHub::Current()) hub->SendUserMessage(CUserMessage{message, 0, 0});
}

// Holds a widget's repaints back while it lives; the widget is repainted whole when it ends.
class CUpdatesPause {
  public:
    explicit CUpdatesPause(QWidget* widget) : m_widget(widget) { m_widget->setUpdatesEnabled(false); }
    ~CUpdatesPause() { m_widget->setUpdatesEnabled(true); }
    CUpdatesPause(const CUpdatesPause&) = delete;
    CUpdatesPause& operator=(const CUpdatesPause&) = delete;

  private:
    QWidget* m_widget;
};

}  // namespace

CPictureListView::CPictureListView(QWidget* parent) : CReportView(parent) {
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setShowGrid(false);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    m_delegate = new CPictureCellDelegate(this);
    setItemDelegate(m_delegate);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &CPictureListView::HeaderClicked);
    connect(horizontalHeader(), &QHeaderView::customContextMenuRequested, this,
            [] { SendToMainFrame(UM_LIST_HEADER_RCLICK); });
    SetPanelStyle();
    // The list's style change gave the scroll bar its style already.
    if (!m_scrollBarStyle) SetScrollBarStyle();
}

void CPictureListView::SetScrollBarStyle() {
    // A style of its own of the kind the list has (the look's proxy style wraps a factory style).
    QStyle* base = QStyleFactory::create(CItemPanelStyle::KindOf(style()));
    if (!base) return;
    auto* scrollBarStyle = new CScrollBarStillStyle(base);
    scrollBarStyle->setParent(this);
    verticalScrollBar()->setStyle(scrollBarStyle);
    delete m_scrollBarStyle;
    m_scrollBarStyle = scrollBarStyle;
}

void CPictureListView::SetPanelStyle() {
    // A style set on the list from outside stays.
    if (style() != QApplication::style() && style() != m_panelStyle) return;
    CItemPanelStyle* panelStyle = CItemPanelStyle::Like(QApplication::style());
    if (!panelStyle && !m_panelStyle) return;
    if (panelStyle) panelStyle->setParent(this);
    setStyle(panelStyle);
    delete m_panelStyle;
    m_panelStyle = panelStyle;
}

bool CPictureListView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::StyleChange) SetPanelStyle();
    return CReportView::viewportEvent(event);
}

void CPictureListView::changeEvent(QEvent* event) {
    CReportView::changeEvent(event);
    if (event->type() == QEvent::StyleChange) SetScrollBarStyle();
}

void CPictureListView::paintEvent(QPaintEvent* event) {
    // The rows painted read their texts under one read transaction, not one each.
    const std::unique_ptr<CSqliteReadScope> reads = m_model ? m_model->ReadScopeForTexts() : nullptr;
    CReportView::paintEvent(event);
}

void CPictureListView::SetPictureModel(CPictureListModel* model) {
    m_model = model;
    setModel(model);
    m_waitingMarks.clear();
    if (!model) return;
    connect(model, &CPictureListModel::FetchFinished, this, [this] { m_waitingMarks.clear(); });
    connect(model, &CPictureListModel::modelReset, this, [this] { m_waitingMarks.clear(); });
    connect(model, &CPictureListModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        if (first == 0) FitColumns();
        MarkWaitingRows(first, last);
    });
    // Rows between the first ones and the last ones read ahead are filled in later.
    connect(model, &CPictureListModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                MarkWaitingRows(topLeft.row(), bottomRight.row());
            });
    // Rows the user picks replace the marks still to come.
    connect(this, &CPictureListView::SelectionStepped, this, [this] { m_waitingMarks.clear(); });
}

void CPictureListView::MarkRecords(const std::vector<qint32>& recordNumbers) {
    m_waitingMarks = QSet<qint32>(recordNumbers.begin(), recordNumbers.end());
    m_waitingMarks.remove(-1);
    if (m_model && !m_waitingMarks.isEmpty()) MarkWaitingRows(0, m_model->rowCount() - 1);
    if (m_model && !m_model->IsFetching()) m_waitingMarks.clear();
}

void CPictureListView::MarkWaitingRows(int first, int last) {
    if (m_waitingMarks.isEmpty() || !m_model) return;
    const std::vector<qint32>& numbers = m_model->RecordNumbers();
    last = std::min(last, static_cast<int>(numbers.size()) - 1);
    // Neighbouring rows go in as one range: a whole list may be marked.
    QItemSelection marks;
    int runStart = -1;
    for (int row = std::max(first, 0); row <= last + 1; ++row) {
        const bool waiting = row <= last && m_waitingMarks.contains(numbers[static_cast<size_t>(row)]);
        if (waiting && runStart < 0) runStart = row;
        if (!waiting && runStart >= 0) {
            marks.select(m_model->index(runStart, 0), m_model->index(row - 1, 0));
            runStart = -1;
        }
    }
    if (!marks.isEmpty())
        selectionModel()->select(marks, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void CPictureListView::FitColumns() {
    if (!m_fitColumns || !m_model || m_model->rowCount() == 0) return;
    m_fitColumns = false;
    ensurePolished();
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const int rows = std::min(m_model->rowCount(), kFitRows);
    for (int column = 0; column + 1 < m_model->columnCount(); ++column) {
        int hint = 0;
        for (int row = 0; row < rows; ++row) {
            const QString text = m_model->CellText(row, m_model->ColumnKinds()[static_cast<size_t>(column)]);
            hint = std::max(hint, m_delegate->TextWidth(option, text));
        }
        // The grid line takes a pixel, as in the view's own size hint; never narrower than before.
        setColumnWidth(column, std::max(columnWidth(column), showGrid() ? hint + 1 : hint));
    }
}

int CPictureListView::GetSelectedItem() const {
    const QModelIndex current = currentIndex();
    if (!current.isValid() || !selectionModel()->isRowSelected(current.row(), QModelIndex())) return -1;
    return current.row();
}

int CPictureListView::GetSelectedItemData() const {
    const int row = GetSelectedItem();
    return row >= 0 && m_model ? m_model->RecordNumber(row) : -1;
}

void CPictureListView::SelectItem(int row, bool exclusive) {
    if (!m_model || row < 0 || row >= m_model->rowCount()) return;
    QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::Select | QItemSelectionModel::Rows;
    if (exclusive) flags |= QItemSelectionModel::Clear;
    // A row selected alone replaces the marks still to come, as it replaces those in the list now.
    if (exclusive) m_waitingMarks.clear();
    // A row a page or more away scrolls no row of the view back into it: the view is painted anew
    // whole, and the parts the selection and the scrolling would mark, or move, are not worked out.
    std::optional<CUpdatesPause> pause;
    if (viewport()->updatesEnabled() && IsPageAway(row)) pause.emplace(viewport());
    selectionModel()->setCurrentIndex(m_model->index(row, 0), flags);
}

bool CPictureListView::IsPageAway(int row) const {
    if (!viewport()->isVisible() || !hasAutoScroll()) return false;
    const int height = viewport()->height();
    const int rowHeight = verticalHeader()->defaultSectionSize();
    if (height <= 0 || rowHeight <= 0) return false;
    // The rows are of one height: the top row follows from the scrolled distance, without a search
    // through the positions of a million rows.
    const int top = verticalHeader()->offset() / rowHeight;
    const int page = (height + rowHeight - 1) / rowHeight;  // rows in view, the last one in part
    return row <= top - page || row >= top + 2 * page;
}

bool CPictureListView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    // Cells neither edited nor checked, and without an editor kept open, give a new current row nothing
    // to open or focus.
    if (trigger == CurrentChanged && index.isValid() &&
        !(index.flags() & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)) && !isPersistentEditorOpen(index))
        return false;
    return CReportView::edit(index, trigger, event);
}

void CPictureListView::EnsureSelectedVisible() {
    const int row = GetSelectedItem();
    if (row >= 0) scrollTo(m_model->index(row, 0));
}

std::vector<int> CPictureListView::SelectedRows() const {
    std::vector<int> rows;
    if (!selectionModel()) return rows;
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row) rows.push_back(row);
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

int CPictureListView::SelectedCount() const {
    if (!selectionModel()) return 0;
    // Counted from the ranges (which may overlap), without listing every row.
    std::vector<std::pair<int, int>> spans;
    for (const QItemSelectionRange& range : selectionModel()->selection())
        spans.emplace_back(range.top(), range.bottom());
    std::sort(spans.begin(), spans.end());
    int count = 0;
    int covered = -1;  // the last row counted
    for (const auto& [top, bottom] : spans) {
        if (bottom <= covered) continue;
        count += bottom - std::max(top, covered + 1) + 1;
        covered = bottom;
    }
    return count;
}

std::vector<int> CPictureListView::ColumnWidths() const {
    std::vector<int> widths;
    widths.reserve(horizontalHeader()->count());
    for (int column = 0; column < horizontalHeader()->count(); ++column)
        widths.push_back(columnWidth(column));
    return widths;
}

void CPictureListView::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
        SendToMainFrame(UM_PICTURE_SELECTION_CHANGED);
        event->accept();
        return;
    }
    CReportView::keyPressEvent(event);
}

void CPictureListView::keyReleaseEvent(QKeyEvent* event) {
    CReportView::keyReleaseEvent(event);
    switch (event->key()) {
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_Up:
        case Qt::Key_Down:
            if (!event->isAutoRepeat()) emit SelectionStepped();
            break;
        default:
            break;
    }
}

void CPictureListView::mouseReleaseEvent(QMouseEvent* event) {
    CReportView::mouseReleaseEvent(event);
    emit SelectionStepped();
}

}  // namespace zv
