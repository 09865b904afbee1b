/*
 * Lets SQL read rows held in memory through a virtual table that is called like a function. The
 * Add methods append cells to one flat, row-after-row list, with text and blob bytes gathered in a
 * shared byte array. Bind passes the buffer's address to the statement; BestIndex makes SQLite
 * hand it on to Filter, after which Eof, Column and Next walk the rows and Result delivers each
 * value. Register must have run on the connection before a statement that names the table is
 * prepared.
 */
#include "CSqliteRowBuffer.h"

#include <sqlite3.h>

#include <QStringList>
#include <bit>
#include <stdexcept>

#include "CDbException.h"
#include "CSqliteStatement.h"

namespace zv {

namespace {

// Both the module's name in SQL and the type tag of the bound pointer: Filter receives null unless
// Bind used an equal tag.
constexpr const char* kPointerType = "zv_rows";

// The base must stay the first member: SQLite gets its address and Disconnect frees that address
// as the whole object.
struct CRowsTable {
    sqlite3_vtab base;
};

struct CRowsCursor {
    sqlite3_vtab_cursor base;
    // Borrowed from the caller, never freed here; null until Filter finds a buffer.
    const CSqliteRowBuffer* rows = nullptr;
    int row = 0;
};

// The buffer's columns c0 to c127 and the hidden argument that names the buffer.
QByteArray Declaration() {
    QByteArray sql = "CREATE TABLE x(";
    for (int column = 0; column < CSqliteRowBuffer::kMaxColumns; ++column)
        sql += "c" + QByteArray::number(column) + ",";
    // The hidden column comes last, so its index equals kMaxColumns, which BestIndex looks for.
    return sql + "rows HIDDEN)";
}

int Connect(sqlite3* db, void*, int, const char* const*, sqlite3_vtab** table, char**) {
    const int rc = sqlite3_declare_vtab(db, Declaration().constData());
    if (rc != SQLITE_OK) return rc;
    auto* made = static_cast<CRowsTable*>(sqlite3_malloc(sizeof(CRowsTable)));
    if (made == nullptr) return SQLITE_NOMEM;
    *made = {};
    *table = &made->base;
    return SQLITE_OK;
}

int Disconnect(sqlite3_vtab* table) {
    sqlite3_free(table);
    return SQLITE_OK;
}

// Only a plan that hands over the buffer is usable.
int BestIndex(sqlite3_vtab*, sqlite3_index_info* info) {
    // The argument in "zv_rows(?1)" arrives as an equality constraint on hidden column 128. It is
    // unusable when the join order being tried has no value for it yet.
    for (int i = 0; i < info->nConstraint; ++i) {
        const auto& constraint = info->aConstraint[i];
        if (constraint.iColumn == CSqliteRowBuffer::kMaxColumns && constraint.usable &&
            constraint.op == SQLITE_INDEX_CONSTRAINT_EQ) {
            // Delivers the argument as argv[0] of Filter. With omit, SQLite need not test the
            // equality itself, which would reject each row because pointer and hidden column both
            // read as NULL.
            info->aConstraintUsage[i].argvIndex = 1;
            info->aConstraintUsage[i].omit = 1;
            info->idxNum = 1;
            info->estimatedCost = 1;
            return SQLITE_OK;
        }
    }
    // Rejects this plan only; preparing fails if the planner finds no other.
    return SQLITE_CONSTRAINT;
}

int Open(sqlite3_vtab*, sqlite3_vtab_cursor** cursor) {
    auto* made = static_cast<CRowsCursor*>(sqlite3_malloc(sizeof(CRowsCursor)));
    if (made == nullptr) return SQLITE_NOMEM;
    *made = {};
    *cursor = &made->base;
    return SQLITE_OK;
}

int Close(sqlite3_vtab_cursor* cursor) {
    sqlite3_free(cursor);
    return SQLITE_OK;
}

CRowsCursor& Cursor(sqlite3_vtab_cursor* cursor) {
    return *reinterpret_cast<CRowsCursor*>(cursor);
}

// May run several times on one cursor, as in the inner loop of a join, so the row starts over. A
// missing or differently tagged pointer gives an empty table, not an error.
int Filter(sqlite3_vtab_cursor* cursor, int idxNum, const char*, int argc, sqlite3_value** argv) {
    CRowsCursor& c = Cursor(cursor);
    c.row = 0;
    c.rows = idxNum == 1 && argc == 1
                 ? static_cast<const CSqliteRowBuffer*>(sqlite3_value_pointer(argv[0], kPointerType))
                 : nullptr;
    return SQLITE_OK;
}

int Next(sqlite3_vtab_cursor* cursor) {
    ++Cursor(cursor).row;
    return SQLITE_OK;
}

int Eof(sqlite3_vtab_cursor* cursor) {
    const CRowsCursor& c = Cursor(cursor);
    // The null test also protects Column, which uses rows unchecked. RowCount rounds down, so 7
    // cells in 3 columns give 2 rows and the seventh cell is not read.
    return c.rows == nullptr || c.row >= c.rows->RowCount() ? 1 : 0;
}

int Column(sqlite3_vtab_cursor* cursor, sqlite3_context* context, int column) {
    const CRowsCursor& c = Cursor(cursor);
    // The declared table is always 128 columns wide; those beyond the buffer's own width, and the
    // hidden one, read as NULL.
    if (column < c.rows->ColumnCount())
        c.rows->Result(context, c.row, column);
    else
        sqlite3_result_null(context);
    return SQLITE_OK;
}

int Rowid(sqlite3_vtab_cursor* cursor, sqlite3_int64* rowid) {
    *rowid = Cursor(cursor).row;
    return SQLITE_OK;
}

constexpr sqlite3_module kModule = {
    .iVersion = 0,
    .xCreate = nullptr,  // eponymous only: no CREATE VIRTUAL TABLE of it
    .xConnect = Connect,
    .xBestIndex = BestIndex,
    .xDisconnect = Disconnect,
    .xDestroy = nullptr,
    .xOpen = Open,
    .xClose = Close,
    .xFilter = Filter,
    .xNext = Next,
    .xEof = Eof,
    .xColumn = Column,
    .xRowid = Rowid,
    .xUpdate = nullptr,
    .xBegin = nullptr,
    .xSync = nullptr,
    .xCommit = nullptr,
    .xRollback = nullptr,
    .xFindFunction = nullptr,
    .xRename = nullptr,
    .xSavepoint = nullptr,
    .xRelease = nullptr,
    .xRollbackTo = nullptr,
    .xShadowName = nullptr,
};

}  // namespace

CSqliteRowBuffer::CSqliteRowBuffer(int columns) : m_columns(columns) {
    // Zero columns would make RowCount divide by zero, and columns past the limit have no name in
    // the declared table.
    if (columns < 1 || columns > kMaxColumns) throw std::invalid_argument("CSqliteRowBuffer: column count");
}

void CSqliteRowBuffer::Register(sqlite3* db) {
    if (const int rc = sqlite3_create_module_v2(db, kPointerType, &kModule, nullptr, nullptr);
        rc != SQLITE_OK)
        throw CDbException(rc, QString::fromUtf8(sqlite3_errstr(rc)));
}

void CSqliteRowBuffer::Clear() {
    // Both keep their memory for the next rows.
    m_cells.clear();
    m_bytes.resize(0);
}

void CSqliteRowBuffer::AddInt(qint64 value) {
    m_cells.push_back({EKind::Int, value});
}

void CSqliteRowBuffer::AddDouble(double value) {
    // The bits are kept unchanged in the integer field, and Result turns them back, so no
    // precision is lost.
    m_cells.push_back({EKind::Double, std::bit_cast<qint64>(value)});
}

void CSqliteRowBuffer::AddText(const QString& value) {
    // An offset stays valid when m_bytes grows and moves, where a pointer would not. After "ab",
    // the text "é" gets offset 2 and length 2, counted in UTF-8 bytes.
    const qsizetype offset = m_bytes.size();
    m_bytes += value.toUtf8();
    m_cells.push_back({EKind::Text, offset, static_cast<int>(m_bytes.size() - offset)});
}

void CSqliteRowBuffer::AddBlob(const QByteArray& value) {
    m_cells.push_back({EKind::Blob, m_bytes.size(), static_cast<int>(value.size())});
    m_bytes += value;
}

void CSqliteRowBuffer::Bind(CSqliteStatement& statement, int index) const {
    statement.BindPointer(index, const_cast<CSqliteRowBuffer*>(this), kPointerType);
}

QString CSqliteRowBuffer::SelectList() const {
    QStringList columns;
    for (int column = 0; column < m_columns; ++column) columns << QStringLiteral("c%1").arg(column);
    return columns.join(QStringLiteral(", "));
}

void CSqliteRowBuffer::Result(sqlite3_context* context, int row, int column) const {
    // Row 2, column 1 of a 3-column buffer is cell 2 * 3 + 1 = 7. Widening before the
    // multiplication keeps large buffers from overflowing int.
    const CCell& cell =
        m_cells[static_cast<size_t>(row) * static_cast<size_t>(m_columns) + static_cast<size_t>(column)];
    switch (cell.kind) {
        case EKind::Int:
            sqlite3_result_int64(context, cell.number);
            break;
        case EKind::Double:
            sqlite3_result_double(context, std::bit_cast<double>(cell.number));
            break;
        case EKind::Text:
            // The bytes stay put while the statement runs.
            sqlite3_result_text(context, m_bytes.constData() + cell.number, cell.length, SQLITE_STATIC);
            break;
        case EKind::Blob:
            sqlite3_result_blob(context, m_bytes.constData() + cell.number, cell.length, SQLITE_STATIC);
            break;
    }
}

}  // namespace zv
