/*
 * Carries a prepared statement through binding, stepping and reading, and turns SQLite's error
 * codes from preparing, binding and stepping into exceptions that carry the SQL text. The usual
 * order is bind, Step until it returns false while reading columns after each true, then Reset
 * before binding again. Whether m_cache is set decides if the statement is finalised or handed
 * back at the end.
 */
#include "CSqliteStatement.h"

#include <sqlite3.h>

#include <utility>

#include "CDbException.h"
#include "CStatementCache.h"

namespace zv {

CSqliteStatement::CSqliteStatement(sqlite3* db, const QString& sql) : m_db(db), m_sql(sql) {
    Prepare();
}

CSqliteStatement::CSqliteStatement(sqlite3* db, sqlite3_stmt* stmt, const QString& sql,
                                   std::shared_ptr<CStatementCache> cache)
    : m_db(db), m_stmt(stmt), m_sql(sql) {
    if (!m_stmt) Prepare();
    // Only once prepared: a statement that failed to prepare is nothing to give back.
    m_cache = std::move(cache);
}

void CSqliteStatement::Prepare() {
    const QByteArray utf8 = m_sql.toUtf8();
    // Only the first statement in the text is compiled, since the position of the rest is not
    // asked for.
    const int rc =
        sqlite3_prepare_v2(m_db, utf8.constData(), static_cast<int>(utf8.size()), &m_stmt, nullptr);
    // On failure SQLite leaves m_stmt null, so nothing leaks although a throwing constructor skips
    // the destructor.
    if (rc != SQLITE_OK) {
        Fail(rc);
    }
}

CSqliteStatement::~CSqliteStatement() {
    Release();
}

// Clears both members afterwards, so a second call does nothing. With a cache, m_sql is the key
// and must still hold this statement's text.
void CSqliteStatement::Release() noexcept {
    if (m_cache) {
        m_cache->GiveBack(m_sql, m_stmt);
    } else if (m_stmt) {
        sqlite3_finalize(m_stmt);
    }
    m_stmt = nullptr;
    m_cache.reset();
}

// The source is left without statement and cache, so its destructor has nothing to release.
CSqliteStatement::CSqliteStatement(CSqliteStatement&& other) noexcept
    : m_db(std::exchange(other.m_db, nullptr)),
      m_stmt(std::exchange(other.m_stmt, nullptr)),
      m_sql(std::move(other.m_sql)),
      m_cache(std::move(other.m_cache)) {}

CSqliteStatement& CSqliteStatement::operator=(CSqliteStatement&& other) noexcept {
    // Moving onto itself would otherwise release the very statement it should keep. Release comes
    // before the members are replaced because it needs the old text and cache.
    if (this != &other) {
        Release();
        m_db = std::exchange(other.m_db, nullptr);
        m_stmt = std::exchange(other.m_stmt, nullptr);
        m_sql = std::move(other.m_sql);
        m_cache = std::move(other.m_cache);
    }
    return *this;
}

void CSqliteStatement::Fail(int rc) const {
    // The connection's message describes its latest failed call, so Fail has to run before
    // anything else uses the connection.
    const QString text = QString::fromUtf8(m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc));
    throw CDbException(rc, text, m_sql);
}

void CSqliteStatement::BindNull(int index) {
    if (const int rc = sqlite3_bind_null(m_stmt, index); rc != SQLITE_OK) Fail(rc);
}

void CSqliteStatement::BindInt(int index, qint64 value) {
    if (const int rc = sqlite3_bind_int64(m_stmt, index, value); rc != SQLITE_OK) Fail(rc);
}

void CSqliteStatement::BindDouble(int index, double value) {
    if (const int rc = sqlite3_bind_double(m_stmt, index, value); rc != SQLITE_OK) Fail(rc);
}

void CSqliteStatement::BindText(int index, const QString& value) {
    // This array dies on return, hence SQLITE_TRANSIENT, which makes SQLite take its own copy. A
    // null QString is bound as empty text, not as NULL.
    const QByteArray utf8 = value.toUtf8();
    if (const int rc = sqlite3_bind_text(m_stmt, index, utf8.constData(), static_cast<int>(utf8.size()),
                                         SQLITE_TRANSIENT);
        rc != SQLITE_OK) {
        Fail(rc);
    }
}

void CSqliteStatement::BindBlob(int index, const QByteArray& value) {
    if (const int rc = sqlite3_bind_blob(m_stmt, index, value.constData(), static_cast<int>(value.size()),
                                         SQLITE_TRANSIENT);
        rc != SQLITE_OK) {
        Fail(rc);
    }
}

void CSqliteStatement::BindUtf8(int index, QByteArrayView utf8) {
    // SQLite binds NULL for a null pointer whatever the length, so a view without data is replaced
    // by "" to stay an empty text.
    if (const int rc = sqlite3_bind_text(m_stmt, index, utf8.data() ? utf8.data() : "",
                                         static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
        rc != SQLITE_OK) {
        Fail(rc);
    }
}

void CSqliteStatement::BindPointer(int index, void* pointer, const char* type) {
    // Without a destructor argument SQLite never frees the pointee. It keeps the type string by
    // address, so that should be a literal or another static string.
    if (const int rc = sqlite3_bind_pointer(m_stmt, index, pointer, type, nullptr); rc != SQLITE_OK) Fail(rc);
}

void CSqliteStatement::Bind(int index, const QVariant& value) {
    if (value.isNull()) {
        BindNull(index);
        return;
    }
    switch (value.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::ULong:
            BindInt(index, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            BindDouble(index, value.toDouble());
            break;
        case QMetaType::QByteArray:
            BindBlob(index, value.toByteArray());
            break;
        // Other types are stored as their text form; one that QVariant cannot convert to a string
        // becomes empty text.
        default:
            BindText(index, value.toString());
            break;
    }
}

bool CSqliteStatement::Step() {
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // Ends the failed run so that it holds no locks; the error message survives the reset for Fail
    // to read.
    sqlite3_reset(m_stmt);
    Fail(rc);
}

// Any rows are stepped over unread. The statement is not reset here.
void CSqliteStatement::Execute() {
    while (Step()) {
    }
}

// Needed before binding again, since SQLite refuses new values on a statement that has been
// stepped. Bindings survive it. The return code only repeats an error Step has already raised.
void CSqliteStatement::Reset() {
    sqlite3_reset(m_stmt);
}

void CSqliteStatement::ClearBindings() {
    sqlite3_clear_bindings(m_stmt);
}

int CSqliteStatement::ColumnCount() const {
    return sqlite3_column_count(m_stmt);
}

QString CSqliteStatement::ColumnName(int column) const {
    return QString::fromUtf8(sqlite3_column_name(m_stmt, column));
}

// Ask this before reading the column as another type, because SQLite leaves the type undefined
// after a conversion. The number readers give 0 for NULL, so only this tells the two apart.
bool CSqliteStatement::IsNull(int column) const {
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

qint64 CSqliteStatement::ColumnInt64(int column) const {
    return sqlite3_column_int64(m_stmt, column);
}

double CSqliteStatement::ColumnDouble(int column) const {
    return sqlite3_column_double(m_stmt, column);
}

QString CSqliteStatement::ColumnText(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    // The length is asked for after the text, because fetching the text may convert the value and
    // change its byte count.
    const int bytes = sqlite3_column_bytes(m_stmt, column);
    return text ? QString::fromUtf8(text, bytes) : QString();
}

QByteArray CSqliteStatement::ColumnBlob(int column) const {
    // SQLite returns a null pointer for a zero-length blob too, so it reads like NULL here; IsNull
    // distinguishes them.
    const void* data = sqlite3_column_blob(m_stmt, column);
    const int bytes = sqlite3_column_bytes(m_stmt, column);
    return data ? QByteArray(static_cast<const char*>(data), bytes) : QByteArray();
}

QByteArrayView CSqliteStatement::ColumnUtf8(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    return text ? QByteArrayView(text, sqlite3_column_bytes(m_stmt, column)) : QByteArrayView();
}

QVariant CSqliteStatement::ColumnValue(int column) const {
    // The stored type is read first, before a reader can convert the value. NULL falls to the
    // default and gives an invalid QVariant.
    switch (sqlite3_column_type(m_stmt, column)) {
        case SQLITE_INTEGER:
            return QVariant(ColumnInt64(column));
        case SQLITE_FLOAT:
            return QVariant(ColumnDouble(column));
        case SQLITE_BLOB:
            return QVariant(ColumnBlob(column));
        case SQLITE_TEXT:
            return QVariant(ColumnText(column));
        default:
            return QVariant();
    }
}

}  // namespace zv
