#include "CPictureListModel.h"

#include <QElapsedTimer>
#include <algorithm>
#include <limits>
#include <utility>

#include "CConnectionRegistry.h"
#include "CDbException.h"
#include "CPictureFilter.h"
#include "CSqliteDatabase.h"
#include "CSqliteReadScope.h"
#include "PictureFieldFormats.h"
#include "PictureListQuery.h"

namespace zv {

namespace {

const char* const kKindColumns[CPictureListModel::kKindCount] = {
    "BI_Nummer", "BI_Date", "BI_Time", "BI_Ort2", "BI_Title", "BI_Beschreibung", "BI_Datum", "BI_DatumCr",
};

// The first position in [first, last) of numbers holding value; last when none. The rows are compared in
// runs without a branch per row, which the compiler turns into vector compares: a list holds up to
// millions of rows, and a jump to a number looks through them.
size_t FindNumber(const std::vector<qint32>& numbers, size_t first, size_t last, qint32 value) {
    constexpr size_t kRun = 32;
    const qint32* data = numbers.data();
    size_t at = first;
    while (at + kRun <= last) {
        int hits = 0;
        for (size_t k = 0; k < kRun; ++k) hits += data[at + k] == value ? 1 : 0;
        if (hits > 0) break;
        at += kRun;
    }
    for (; at < last; ++at) {
        if (data[at] == value) return at;
    }
    return last;
}

// The list's connections are opened beside the caller's work: the schema is read on opening, tens of tables
// and indexes, work that need not hold up the window.
std::future<std::unique_ptr<CSqliteDatabase>> OpenAside(const QString& path) {
    return std::async(std::launch::async, [path] {
        return std::make_unique<CSqliteDatabase>(path, CSqliteDatabase::OpenMode::ReadOnly);
    });
}

// The connection opened aside when it is ready, else one opened now.
CSqliteDatabase& Opened(std::unique_ptr<CSqliteDatabase>& db,
                        std::future<std::unique_ptr<CSqliteDatabase>>& opening, const QString& path) {
    if (!db && opening.valid()) {
        try {
            db = opening.get();
        } catch (const CDbException&) {
            // The file may have come since: opened again below, and its error told then.
        }
    }
    if (!db) db = std::make_unique<CSqliteDatabase>(path, CSqliteDatabase::OpenMode::ReadOnly);
    return *db;
}

}  // namespace

CPictureListModel::CPictureListModel(QObject* parent) : QAbstractTableModel(parent) {
    m_sliceTimer.setSingleShot(true);
    m_sliceTimer.setInterval(0);
    connect(&m_sliceTimer, &QTimer::timeout, this, &CPictureListModel::ReadNextSlice);
}

CPictureListModel::~CPictureListModel() = default;

void CPictureListModel::SetDatabasePath(const QString& path) {
    if (path == m_path) return;
    Clear();
    m_queryDb.reset();
    m_orderDb.reset();
    m_path = path;
    if (m_path.isEmpty()) {
        m_openingDb = {};
        m_openingOrderDb = {};
        return;
    }
    m_openingDb = OpenAside(path);
    m_openingOrderDb = OpenAside(path);
}

CSqliteDatabase& CPictureListModel::QueryDatabase() {
    return Opened(m_queryDb, m_openingDb, m_path);
}

CSqliteDatabase& CPictureListModel::OrderDatabase() {
    return Opened(m_orderDb, m_openingOrderDb, m_path);
}

void CPictureListModel::SetColumns(const std::vector<int>& kinds, const QStringList& headers) {
    beginResetModel();
    StopQuery();
    m_rowIndex.Drop();
    m_numbers.clear();
    m_blocks.clear();
    m_kinds = kinds;
    m_headers = headers;
    QStringList columns;
    for (int kind : m_kinds) {
        if (kind >= 0 && kind < kKindCount) columns.append(QLatin1String(kKindColumns[kind]));
    }
    m_rowSql = columns.isEmpty() ? QString()
                                 : QStringLiteral("SELECT ") + columns.join(QLatin1Char(',')) +
                                       QStringLiteral(" FROM Tbl_Bild WHERE BI_Nr = ?");
    endResetModel();
}

void CPictureListModel::Clear() {
    beginResetModel();
    StopQuery();
    m_rowIndex.Drop();
    m_numbers.clear();
    m_blocks.clear();
    endResetModel();
}

void CPictureListModel::StopQuery() {
    m_sliceTimer.stop();
    m_statement.reset();
    // The filter's thread is stopped before its read transaction ends.
    m_filter.reset();
    if (std::exchange(m_inSnapshot, false)) {
        for (CSqliteDatabase* db : {m_queryDb.get(), m_orderDb.get()}) {
            try {
                if (db && db->InTransaction()) db->Exec(QStringLiteral("COMMIT"));
            } catch (const CDbException&) {
                // A read transaction the engine ended already (its connection lost the file).
            }
        }
    }
    m_tailStart = -1;
    m_lastRowsRead = false;
}

int CPictureListModel::KnownRows() const {
    return m_tailStart >= 0 ? m_read : static_cast<int>(m_numbers.size());
}

void CPictureListModel::RunQuery(const QString& sql, const QString& countSql, const QString& reversedSql) {
    Clear();
    m_countSql = countSql;
    m_reversedSql = reversedSql;
    // A connection of its own: its read snapshot lasts while the query is read in slices, and the
    // window's writes on the shared connection go on meanwhile. It stays open for the next query.
    m_statement = std::make_unique<CSqliteStatement>(QueryDatabase().PrepareCached(sql));
    m_captureFirstBlock = MapResultColumns();
    m_queryVersion = -1;
    const bool more = ReadSlice(kFirstSliceRows);
    m_captureFirstBlock = false;
    // While the query is read its snapshot stands: this version names it.
    if (more) m_queryVersion = m_queryDb->DataVersion();
    m_firstLoopSlice = more;
    if (more) {
        m_sliceTimer.start();
    } else {
        emit FetchFinished();
    }
}

void CPictureListModel::RunFilteredQuery(const QString& filterSql, bool inRanges, const QString& orderBy) {
    Clear();
    m_countSql.clear();
    m_reversedSql.clear();
    m_queryVersion = -1;
    m_captureFirstBlock = false;
    // One state of the archive from the filter's first row to the order's last, on both connections: each
    // begins reading here, one right after the other, so that no write of this thread comes between.
    m_inSnapshot = true;
    try {
        CSqliteDatabase& db = QueryDatabase();
        CSqliteDatabase& orderDb = OrderDatabase();
        for (CSqliteDatabase* reading : {&db, &orderDb}) {
            reading->Exec(QStringLiteral("BEGIN"));
            reading->QueryValue(QStringLiteral("SELECT 1 FROM Tbl_Bild LIMIT 1"));
        }
        m_filter = std::make_unique<CPictureFilter>(db, filterSql, inRanges, orderBy, &orderDb);
    } catch (const CDbException&) {
        StopQuery();
        throw;
    }
    // The reading ends on its own thread; its rows are shown from the event loop.
    m_filter->Start(
        [this] { QMetaObject::invokeMethod(this, &CPictureListModel::OnFilterEnded, Qt::QueuedConnection); });
}

void CPictureListModel::OnFilterEnded() {
    // A reading stopped since, or taken already, has nothing more to show.
    if (!m_filter || !m_filter->HasEnded()) return;
    ReadSlice(std::numeric_limits<int>::max());
    emit FetchFinished();
}

void CPictureListModel::FetchAll() {
    if (!IsFetching()) return;
    m_sliceTimer.stop();
    ReadSlice(std::numeric_limits<int>::max());
    emit FetchFinished();
}

void CPictureListModel::ReadOn(int rows) {
    if (!IsFetching()) return;
    if (ReadSlice(rows)) {
        m_sliceTimer.start();
    } else {
        emit FetchFinished();
    }
}

void CPictureListModel::ReadLast() {
    if (!IsFetching() || m_lastRowsRead) return;
    if (m_countSql.isEmpty() || m_reversedSql.isEmpty()) {
        FetchAll();
        return;
    }
    // On the query's own connection: the count and the last rows come from the snapshot it reads.
    const int known = KnownRows();
    qint64 total = 0;
    std::vector<qint32> tail;
    try {
        total = m_tailStart >= 0 ? rowCount() : CountRows();
        if (total > known + kTailRows && total <= std::numeric_limits<int>::max()) {
            CSqliteStatement reversed = m_queryDb->PrepareCached(m_reversedSql);
            while (tail.size() < static_cast<size_t>(kTailRows) && reversed.Step())
                tail.push_back(static_cast<qint32>(reversed.ColumnInt64(0)));
        }
    } catch (const CDbException&) {
        tail.clear();  // a query these forms do not suit is read to its end instead
    }
    if (tail.size() < static_cast<size_t>(kTailRows)) {
        FetchAll();
        return;
    }
    const int count = static_cast<int>(total);
    m_rowIndex.Drop();
    if (m_tailStart < 0) AddUnreadRows(count);
    std::copy(tail.rbegin(), tail.rend(), m_numbers.end() - kTailRows);
    m_tailStart = count - kTailRows;
    m_lastRowsRead = true;
    for (int block = m_tailStart / kBlockRows; block <= (count - 1) / kBlockRows; ++block)
        m_blocks.remove(block);
    emit dataChanged(index(m_tailStart, 0), index(count - 1, std::max(0, columnCount() - 1)));
}

void CPictureListModel::AddUnreadRows(int count) {
    const int known = static_cast<int>(m_numbers.size());
    AppendRows(std::vector<qint32>(static_cast<size_t>(count - known), -1));
    m_read = known;
    m_tailStart = count;
}

void CPictureListModel::AppendRows(std::vector<qint32> rows) {
    m_rowIndex.Drop();
    const int known = static_cast<int>(m_numbers.size());
    const int count = known + static_cast<int>(rows.size());
    // A view's header makes a section for each inserted row several times slower than it lays out the
    // rows of a changed layout; a selection model keeps its selection through a layout change at a cost
    // per selected row, bounded by the rows between the first and last persistent index (a selection
    // range holds its corners as persistent indexes).
    int first = known;
    int last = -1;
    for (const QModelIndex& index : persistentIndexList()) {
        first = std::min(first, index.row());
        last = std::max(last, index.row());
    }
    const bool asLayout = last - first < kLayoutSpanRows;
    if (asLayout) {
        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    } else {
        beginInsertRows(QModelIndex(), known, count - 1);
    }
    m_numbers.insert(m_numbers.end(), rows.begin(), rows.end());
    if (asLayout) {
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    } else {
        endInsertRows();
    }
}

bool CPictureListModel::IsCounted() const {
    return m_queryVersion >= 0 && m_counted.sql == m_countSql && m_counted.version == m_queryVersion;
}

qint64 CPictureListModel::CountRows() {
    // Another sort of the same rows needs no count of its own while the archive stays as it was.
    if (!IsCounted()) {
        m_counted.rows = m_queryDb->QueryValue(m_countSql).toLongLong();
        m_counted.sql = m_countSql;
        m_counted.version = m_queryVersion;
    }
    return m_counted.rows;
}

void CPictureListModel::ReadNextSlice() {
    if (!IsFetching()) return;
    if (m_tailStart < 0 && IsCounted() &&
        m_counted.rows > static_cast<qint64>(m_numbers.size()) + kTailRows &&
        m_counted.rows <= std::numeric_limits<int>::max()) {
        // Rows counted before come all at once: one insertion in place of one per slice (each costs the
        // view in proportion to the rows it has), and the last rows can be read without a count.
        AddUnreadRows(static_cast<int>(m_counted.rows));
        m_sliceTimer.start();
        return;
    }
    const int limit =
        std::exchange(m_firstLoopSlice, false) ? kFirstLoopSliceRows : std::numeric_limits<int>::max();
    if (ReadSlice(limit, kSliceNanoseconds)) {
        m_sliceTimer.start();
    } else {
        emit FetchFinished();
    }
}

bool CPictureListModel::MapResultColumns() {
    m_resultColumn.fill(-1);
    for (int column = 1; column < m_statement->ColumnCount(); ++column) {
        const QString name = m_statement->ColumnName(column);
        for (int kind = 0; kind < kKindCount; ++kind) {
            if (name.compare(QLatin1String(kKindColumns[kind]), Qt::CaseInsensitive) == 0) {
                m_resultColumn[static_cast<size_t>(kind)] = column;
            }
        }
    }
    return std::all_of(m_kinds.begin(), m_kinds.end(), [this](int kind) {
        return kind >= 0 && kind < kKindCount && m_resultColumn[static_cast<size_t>(kind)] >= 0;
    });
}

bool CPictureListModel::ReadSlice(int limit, qint64 budget) {
    std::vector<qint32> read;
    read.reserve(static_cast<size_t>(std::min(limit, kFirstSliceRows)));
    Block firstBlock;
    bool more = true;
    QElapsedTimer clock;
    clock.start();
    if (m_filter) {
        // The filtered reading gives its rows whole: whoever asks before it ended waits for them.
        std::vector<qint32> rows;
        try {
            rows = m_filter->TakeRows();
        } catch (const CDbException&) {
            StopQuery();
            throw;
        }
        StopQuery();
        if (!rows.empty()) {
            const int count = static_cast<int>(rows.size());
            if (rows.size() > kInsertedRows) {
                AppendRows(std::move(rows));
                emit dataChanged(index(0, 0), index(count - 1, std::max(0, columnCount() - 1)));
            } else {
                beginInsertRows(QModelIndex(), 0, count - 1);
                m_numbers = std::move(rows);
                endInsertRows();
            }
        }
        IndexRows();
        return false;
    }
    // With the last rows known ahead, the reading ends where they begin.
    const int end = m_tailStart >= 0 ? m_tailStart - m_read : std::numeric_limits<int>::max();
    for (int steps = 0; static_cast<int>(read.size()) < limit; ++steps) {
        if (static_cast<int>(read.size()) >= end) {
            more = false;
            break;
        }
        // The clock is asked only now and then: it costs more than a step.
        if (budget > 0 && steps % 256 == 255 && clock.nsecsElapsed() >= budget) break;
        if (!m_statement->Step()) {
            more = false;
            break;
        }
        read.push_back(static_cast<qint32>(m_statement->ColumnInt64(0)));
        if (m_captureFirstBlock && m_numbers.empty() &&
            firstBlock.rows.size() < static_cast<size_t>(kBlockRows)) {
            RowTexts texts;
            for (int kind : m_kinds) {
                const int column = m_resultColumn[static_cast<size_t>(kind)];
                texts[static_cast<size_t>(kind)] = FormatCell(kind, m_statement->ColumnValue(column));
            }
            firstBlock.rows.push_back(texts);
        }
    }
    if (!read.empty()) m_rowIndex.Drop();
    if (!read.empty() && m_tailStart >= 0) {
        // The rows are there already (empty): fill them in.
        const int first = m_read;
        std::copy(read.begin(), read.end(), m_numbers.begin() + first);
        m_read += static_cast<int>(read.size());
        for (int block = first / kBlockRows; block <= (m_read - 1) / kBlockRows; ++block)
            m_blocks.remove(block);
        emit dataChanged(index(first, 0), index(m_read - 1, std::max(0, columnCount() - 1)));
    } else if (!read.empty()) {
        const int first = static_cast<int>(m_numbers.size());
        beginInsertRows(QModelIndex(), first, first + static_cast<int>(read.size()) - 1);
        m_numbers.insert(m_numbers.end(), read.begin(), read.end());
        if (m_captureFirstBlock && first == 0) {
            firstBlock.loaded = static_cast<quint32>((quint64{1} << firstBlock.rows.size()) - 1);
            m_blocks.emplace(0, std::move(firstBlock));
        }
        endInsertRows();
    }
    if (!more) {
        // A query read to its end has counted its rows.
        if (m_tailStart < 0 && m_queryVersion >= 0 && !m_countSql.isEmpty())
            m_counted = {m_countSql, m_queryVersion, static_cast<qint64>(m_numbers.size())};
        StopQuery();
        IndexRows();
    }
    return more;
}

int CPictureListModel::RecordNumber(int row) {
    if (row < 0 || row >= static_cast<int>(m_numbers.size())) return -1;
    if (m_tailStart >= 0 && row >= m_read && row < m_tailStart && !ReadSlice(row - m_read + 1))
        emit FetchFinished();
    return m_numbers[static_cast<size_t>(row)];
}

void CPictureListModel::IndexRows() const {
    if (!IsFetching() && !m_rowIndex.IsTried() && m_numbers.size() >= kIndexedRows)
        m_rowIndex.Build(m_numbers);
}

int CPictureListModel::FindRow(int recordNumber) const {
    if (recordNumber < 0) return -1;
    IndexRows();
    if (m_rowIndex.IsBuilt()) return m_rowIndex.FirstRow(recordNumber);
    const size_t row = FindNumber(m_numbers, 0, m_numbers.size(), recordNumber);
    return row == m_numbers.size() ? -1 : static_cast<int>(row);
}

int CPictureListModel::FindFirstRowOf(const QSet<qint32>& numbers, bool readOn) {
    if (numbers.isEmpty()) return -1;
    IndexRows();
    if (m_rowIndex.IsBuilt()) {
        int first = -1;
        for (qint32 number : numbers) {
            const int found = m_rowIndex.FirstRow(number);
            if (found >= 0 && (first < 0 || found < first)) first = found;
        }
        return first;
    }
    size_t row = 0;
    for (;;) {
        // One scan per number: a few numbers are looked for, among up to millions of rows.
        const auto known = static_cast<size_t>(KnownRows());
        size_t found = known;
        for (qint32 number : numbers) found = FindNumber(m_numbers, row, found, number);
        if (found < known) return static_cast<int>(found);
        row = known;
        if (!IsFetching()) return -1;
        if (!readOn) {
            // The last rows, read ahead of the others, are known too.
            if (m_tailStart < 0) return -1;
            found = m_numbers.size();
            for (qint32 number : numbers)
                found = FindNumber(m_numbers, static_cast<size_t>(m_tailStart), found, number);
            return found < m_numbers.size() ? static_cast<int>(found) : -1;
        }
        if (!ReadSlice(kFirstSliceRows * 64)) emit FetchFinished();
    }
}

void CPictureListModel::AppendRow(int recordNumber) {
    if (m_tailStart >= 0) FetchAll();
    m_rowIndex.Drop();
    const int row = static_cast<int>(m_numbers.size());
    beginInsertRows(QModelIndex(), row, row);
    m_numbers.push_back(recordNumber);
    DropBlockOf(row);
    endInsertRows();
}

void CPictureListModel::RemoveRows(std::vector<int> rows) {
    if (m_tailStart >= 0) FetchAll();
    const int count = static_cast<int>(m_numbers.size());
    std::erase_if(rows, [count](int row) { return row < 0 || row >= count; });
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    if (rows.empty()) return;
    m_rowIndex.Drop();
    m_blocks.clear();
    if (rows.back() - rows.front() + 1 == static_cast<int>(rows.size())) {
        beginRemoveRows(QModelIndex(), rows.front(), rows.back());
        m_numbers.erase(m_numbers.begin() + rows.front(), m_numbers.begin() + rows.back() + 1);
        endRemoveRows();
        return;
    }
    // Scattered rows go in one layout change: a removal per run of rows makes a view's header lay out
    // all of its sections each time, which at a million rows costs seconds for a thousand runs. No sort
    // hint: a selection model then keeps its marks row by row, also of a range that lost its first row.
    emit layoutAboutToBeChanged();
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& old : before) {
        const auto removedAbove = std::lower_bound(rows.begin(), rows.end(), old.row());
        if (removedAbove != rows.end() && *removedAbove == old.row()) {
            after.append(QModelIndex());
        } else {
            after.append(index(old.row() - static_cast<int>(removedAbove - rows.begin()), old.column()));
        }
    }
    size_t kept = static_cast<size_t>(rows.front());
    auto removed = rows.begin();
    for (size_t row = kept; row < m_numbers.size(); ++row) {
        if (removed != rows.end() && static_cast<size_t>(*removed) == row) {
            ++removed;
            continue;
        }
        m_numbers[kept++] = m_numbers[row];
    }
    m_numbers.resize(kept);
    changePersistentIndexList(before, after);
    emit layoutChanged();
}

void CPictureListModel::RefreshRow(int row) {
    if (row < 0 || row >= static_cast<int>(m_numbers.size())) return;
    DropBlockOf(row);
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void CPictureListModel::RefreshAll() {
    m_blocks.clear();
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void CPictureListModel::DropBlockOf(int row) {
    m_blocks.remove(row / kBlockRows);
}

int CPictureListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_numbers.size());
}

int CPictureListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_kinds.size());
}

QVariant CPictureListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return QVariant();
    if (role == Qt::UserRole) return m_numbers[static_cast<size_t>(index.row())];
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return QVariant();
    return CellText(index.row(), m_kinds[static_cast<size_t>(index.column())]);
}

QVariant CPictureListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < m_headers.size()) {
        return m_headers[section];
    }
    return QVariant();
}

QString CPictureListModel::CellText(int row, int kind) const {
    if (row < 0 || row >= rowCount() || kind < 0 || kind >= kKindCount) return QString();
    Block& block = BlockFor(row);
    const auto offset = static_cast<size_t>(row % kBlockRows);
    if (offset >= block.rows.size()) return QString();
    const quint32 bit = quint32{1} << offset;
    if (!(block.loaded & bit)) {
        // While a run holds the connection on another thread (its commit, say), the row waits for a later
        // paint.
        const auto db = CConnectionRegistry::Existing(m_path);
        if (db && db->IsBusyElsewhere()) return QString();
        LoadRow(row, block.rows[offset]);
        block.loaded |= bit;
    }
    return block.rows[offset][static_cast<size_t>(kind)];
}

CPictureListModel::Block& CPictureListModel::BlockFor(int row) const {
    const int blockIndex = row / kBlockRows;
    auto it = m_blocks.find(blockIndex);
    if (it == m_blocks.end()) {
        if (m_blocks.size() >= kCachedBlocks) {
            auto oldest =
                std::min_element(m_blocks.begin(), m_blocks.end(),
                                 [](const Block& a, const Block& b) { return a.lastUse < b.lastUse; });
            m_blocks.erase(oldest);
        }
        it = m_blocks.insert(blockIndex, Block());
        const int first = blockIndex * kBlockRows;
        it->rows.resize(static_cast<size_t>(std::min(kBlockRows, rowCount() - first)));
    }
    it->lastUse = ++m_useCounter;
    return it.value();
}

std::unique_ptr<CSqliteReadScope> CPictureListModel::ReadScopeForTexts() const {
    if (m_path.isEmpty() || m_rowSql.isEmpty()) return nullptr;
    // Only on a connection already open: a paint must not open the archive (it may be being replaced).
    auto db = CConnectionRegistry::Existing(m_path);
    return db ? std::make_unique<CSqliteReadScope>(std::move(db)) : nullptr;
}

void CPictureListModel::LoadRow(int row, RowTexts& texts) const {
    // Rows ahead of the reading (record number -1) stay empty until the reading fills them in.
    const qint32 number = m_numbers[static_cast<size_t>(row)];
    if (m_path.isEmpty() || m_rowSql.isEmpty() || number < 0) return;
    CSqliteStatement statement = CConnectionRegistry::ForPath(m_path)->PrepareCached(m_rowSql);
    statement.BindInt(1, number);
    if (!statement.Step()) return;
    int column = 0;
    for (int kind : m_kinds) {
        if (kind < 0 || kind >= kKindCount) continue;
        texts[static_cast<size_t>(kind)] = FormatCell(kind, statement.ColumnValue(column++));
    }
}

QString CPictureListModel::FormatCell(int kind, const QVariant& value) const {
    QString text;
    switch (kind) {
        case 1:
        case 7:
            text = FormatPictureDate(value.toInt());
            break;
        case 2:
            text = FormatPictureTime(value.toInt());
            break;
        case kDescriptionKind:
            text = value.toString();
            text.replace(QStringLiteral("\r\n"), QStringLiteral("  "));
            break;
        default:
            text = value.toString();
            break;
    }
    return text;
}

}  // namespace zv
