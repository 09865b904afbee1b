/*
 * Gives a derived class a movable current row over one SQLite table, with the columns bound to its
 * members by DoFieldExchange. The place in the table is the current index's key values plus the
 * rowid, and each move or seek is a query relative to that place which loads one row into the
 * members. Writes go through the members as well: AddNew or Edit saves the old values, the caller
 * changes the members, and Update writes them. Open must come first, and an index must be set
 * before Seek. Prepared statements are cached per index and per kind of write until Close.
 */
#include "CRecordset.h"

#include <sqlite3.h>

#include <QStringList>
#include <limits>
#include <stdexcept>

#include "CConnectionRegistry.h"
#include "CDbException.h"
#include "COpCheckMessageQueue.h"

namespace zv {

namespace {

// These are the cache keys of a plan's statements. Seeks are numbered from kSeekBase upwards by
// comparison and number of key values, so they stay clear of the fixed kinds.
enum EStatementKind { kFirst = 0, kLast = 1, kPrev = 3, kByRowid = 4, kWalk = 5, kSeekBase = 10 };

// What a new row's integer key holds until the caller assigns one: the database then numbers it.
constexpr qint64 kUnassignedKey = std::numeric_limits<qint32>::min();

// Runs a write statement and leaves it reset, also when it fails: a statement left mid-run would hold the
// connection's locks.
void ExecuteAndReset(CSqliteStatement& statement) {
    try {
        statement.Execute();
    } catch (...) {
        statement.Reset();
        throw;
    }
    statement.Reset();
}

}  // namespace

// The columns of one named index (binding positions), or the table's rowid order when it has none.
struct CRecordset::IndexPlan {
    std::vector<int> columns;
    // Keyed by EStatementKind or by a seek's number. m_walk points at an entry, which is possible
    // because a map's entries stay in place when others are added.
    std::map<int, CSqliteStatement> statements;
};

// Only the path is kept here; the connection is fetched by the first Open.
CRecordset::CRecordset(const QString& databasePath) : m_path(databasePath) {}

// Defined here because IndexPlan, which the plan cache owns, is a complete type only in this
// source file.
CRecordset::~CRecordset() = default;

QString CRecordset::GetDefaultDBName() const {
    return m_path;
}

CSqliteDatabase& CRecordset::Database() const {
    EnsureOpen();
    return *m_db;
}

// Throws without exception, so code after a call is not reached; switch cases that end in it need
// no break.
void CRecordset::Refuse(int code, const QString& text) const {
    throw CDbException(code, text, m_table);
}

void CRecordset::EnsureOpen() const {
    if (!m_open) {
        Refuse(kDbErrNoCurrentRecord, QStringLiteral("Die Datensatzgruppe ist nicht geöffnet."));
    }
}

void CRecordset::Bind() {
    CFieldExchange fx;
    DoFieldExchange(fx);
    m_bindings = fx.TakeBindings();
    // The members' values at the first Open become the blank row that AddNew starts from, for
    // example -1 for US_NrContent. Bindings outlive Close, so a later Open does not take them
    // again.
    m_initialValues.clear();
    for (const auto& binding : m_bindings) {
        m_initialValues.push_back(ReadMember(binding));
    }
    // The table's integer key is the rowid: a single INTEGER PRIMARY KEY column.
    auto info = m_db->Prepare(QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?)"));
    info.BindText(1, m_table);
    QString keyColumn;
    int keyParts = 0;
    bool integerKey = false;
    while (info.Step()) {
        // pk is 0 for a column outside the primary key and otherwise its place in the key. A key
        // of two columns gives keyParts 2 and therefore no rowid column.
        if (info.ColumnInt(2) > 0) {
            ++keyParts;
            keyColumn = info.ColumnText(0);
            // SQLite makes a key column an alias of the rowid only when its declared type is
            // exactly INTEGER; a key declared INT is stored separately.
            integerKey = info.ColumnText(1).compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
        }
    }
    // Holds the binding position of the key member, or -1 when the rowid has no member of its own.
    m_rowidColumn = -1;
    if (keyParts == 1 && integerKey) {
        for (size_t i = 0; i < m_bindings.size(); ++i) {
            if (m_bindings[i].column.compare(keyColumn, Qt::CaseInsensitive) == 0) {
                m_rowidColumn = static_cast<int>(i);
            }
        }
    }
}

// Compares the column name with letter case, unlike the schema lookups in Bind and PlanFor;
// returns -1 for an unknown name.
int CRecordset::FindField(const QString& column) const {
    for (std::size_t i = 0; i < m_bindings.size(); ++i) {
        if (m_bindings[i].column == column) return static_cast<int>(i);
    }
    return -1;
}

// Opening an open recordset closes it first, which drops its statements and index choice.
// Afterwards it stands on the first row in rowid order. An empty table is no error here: both end
// flags are then set, while MoveFirst would throw.
void CRecordset::Open() {
    if (m_open) {
        Close();
    }
    m_table = GetDefaultSQL();
    if (m_table.startsWith(QLatin1Char('[')) && m_table.endsWith(QLatin1Char(']'))) {
        m_table = m_table.mid(1, m_table.size() - 2);
    }
    // Close leaves the connection in place, so reopening uses the same one.
    if (!m_db) {
        m_db = CConnectionRegistry::ForPath(GetDefaultDBName());
    }
    if (!m_db->TableExists(m_table)) {
        throw CDbException(1,
                           QStringLiteral("Die Tabelle '%1' gibt es in der Datenbank nicht.").arg(m_table));
    }
    if (m_bindings.empty()) {
        Bind();
    }
    m_open = true;
    m_editMode = EEditMode::None;
    m_deleted = false;
    m_bof = m_eof = true;
    // LoadFrom reads the key columns from m_plan, so the plan must be set before the first row is
    // loaded.
    m_plan = &PlanFor(QString());
    m_indexName.clear();
    if (!LoadFrom(Statement(*m_plan, kFirst, QString()))) {
        m_bof = m_eof = true;
    }
}

void CRecordset::Close() {
    // The walk's statement belongs to a plan, so the pointer is dropped before the plans are
    // destroyed. The members keep the last row's values after closing.
    m_walk = nullptr;
    m_plans.clear();
    m_plan = nullptr;
    m_writeStatements.clear();
    m_countStatement.reset();
    m_anyRowStatement.reset();
    m_open = false;
    m_bof = m_eof = true;
    m_deleted = false;
    m_editMode = EEditMode::None;
}

// Finds or builds the plan for an index; an empty name means rowid order. The plans are held by
// pointer, so a returned reference stays valid while further plans are added, until Close clears
// them.
CRecordset::IndexPlan& CRecordset::PlanFor(const QString& indexName) {
    auto it = m_plans.find(indexName);
    if (it != m_plans.end()) {
        return *it->second;
    }
    auto plan = std::make_unique<IndexPlan>();
    if (!indexName.isEmpty()) {
        auto info = m_db->Prepare(QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"));
        info.BindText(1, m_table + QStringLiteral("__") + indexName);
        QStringList columns;
        while (info.Step()) {
            columns << info.ColumnText(0);
        }
        // SQLite builds no separate index for an INTEGER PRIMARY KEY, so PrimaryKey may be absent
        // there. The plan then keeps no columns and rowid order serves as key order.
        const bool rowidKey =
            columns.isEmpty() && indexName == QLatin1String("PrimaryKey") && m_rowidColumn >= 0;
        if (columns.isEmpty() && !rowidKey) {
            Refuse(kDbErrNoSuchIndex,
                   QStringLiteral("'%1' ist kein Index in dieser Tabelle.").arg(indexName));
        }
        for (const QString& column : columns) {
            for (size_t i = 0; i < m_bindings.size(); ++i) {
                if (m_bindings[i].column.compare(column, Qt::CaseInsensitive) == 0) {
                    plan->columns.push_back(static_cast<int>(i));
                }
            }
        }
    }
    return *m_plans.emplace(indexName, std::move(plan)).first->second;
}

QString CRecordset::SelectList() const {
    QStringList columns;
    for (const auto& binding : m_bindings) {
        columns << binding.column;
    }
    // The rowid comes last, so its result column equals the number of bindings; LoadFrom relies on
    // that.
    columns << QStringLiteral("rowid");
    return columns.join(QStringLiteral(", "));
}

// The statement of kind for plan, built on first use. Seek kinds carry the comparison and the number
// of key values; their SQL is given by the caller.
CSqliteStatement& CRecordset::Statement(IndexPlan& plan, int key, const QString& sql) {
    auto it = plan.statements.find(key);
    if (it != plan.statements.end()) {
        // A cached statement may still be mid-run or hold the values of its last use, so both are
        // cleared before it is handed out.
        it->second.Reset();
        it->second.ClearBindings();
        return it->second;
    }
    QString text = sql;
    if (text.isEmpty()) {
        QStringList ascending;
        QStringList descending;
        QStringList tuple;
        QStringList marks;
        for (int column : plan.columns) {
            ascending << m_bindings[column].column;
            descending << m_bindings[column].column + QStringLiteral(" DESC");
            tuple << m_bindings[column].column;
            marks << QStringLiteral("?");
        }
        // The rowid ends the order and the comparison, which gives rows with equal index keys a
        // fixed sequence. For columns A and B, standing on A=3, B=2, rowid 17, the walk asks for
        // (A, B, rowid) > (3, 2, 17), so a second row with 3 and 2 but rowid 18 is not skipped.
        ascending << QStringLiteral("rowid");
        descending << QStringLiteral("rowid DESC");
        tuple << QStringLiteral("rowid");
        marks << QStringLiteral("?");
        const QString from = QStringLiteral("SELECT ") + SelectList() + QStringLiteral(" FROM ") + m_table;
        const QString asc = QStringLiteral(" ORDER BY ") + ascending.join(QStringLiteral(", "));
        const QString desc = QStringLiteral(" ORDER BY ") + descending.join(QStringLiteral(", "));
        const QString row = QLatin1Char('(') + tuple.join(QStringLiteral(", ")) + QLatin1Char(')');
        const QString values = QLatin1Char('(') + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
        switch (key) {
            case kFirst:
                text = from + asc + QStringLiteral(" LIMIT 1");
                break;
            case kLast:
                text = from + desc + QStringLiteral(" LIMIT 1");
                break;
            // Has no LIMIT, unlike the other moves, because one run of this statement supplies the
            // rows for many MoveNext calls.
            case kWalk:
                text = from + QStringLiteral(" WHERE ") + row + QStringLiteral(" > ") + values + asc;
                break;
            // The descending order makes the nearest smaller row come first.
            case kPrev:
                text = from + QStringLiteral(" WHERE ") + row + QStringLiteral(" < ") + values + desc +
                       QStringLiteral(" LIMIT 1");
                break;
            case kByRowid:
                text = from + QStringLiteral(" WHERE rowid = ?");
                break;
        }
    }
    return plan.statements.emplace(key, m_db->Prepare(text)).first->second;
}

// Loads the statement's next row into the members and makes it current. Without a row it returns
// false and leaves the members, position and flags alone, so the caller decides what the end
// means. keepOpen leaves the statement on its row, so that a walk can step on from there.
bool CRecordset::LoadFrom(CSqliteStatement& statement, bool keepOpen) {
    if (!statement.Step()) {
        statement.Reset();
        return false;
    }
    const int count = static_cast<int>(m_bindings.size());
    for (int i = 0; i < count; ++i) {
        LoadMember(m_bindings[i], statement, i);
    }
    m_rowid = statement.ColumnInt64(count);
    // The members hold the row's values exactly (texts share their data), so the key is taken from them.
    m_position.resize(m_plan->columns.size());
    for (size_t i = 0; i < m_plan->columns.size(); ++i) {
        m_position[i] = ReadMember(m_bindings[m_plan->columns[i]]);
    }
    m_bof = m_eof = false;
    m_deleted = false;
    if (!keepOpen) {
        statement.Reset();
    }
    return true;
}

// The total covers the whole connection, so a write by another recordset sharing it also changes
// the number.
qint64 CRecordset::ChangeCount() const {
    return sqlite3_total_changes64(m_db->Handle());
}

// Resetting ends the read that an unfinished walk holds open. Seeks, writes and moves other than
// MoveNext call this before they run their own statement.
void CRecordset::StopWalk() {
    if (m_walk) {
        m_walk->Reset();
        m_walk = nullptr;
    }
}

// Returns true when the move is done, which includes reaching the end; false asks MoveNext to
// start a new walk.
bool CRecordset::ContinueWalk() {
    // The open walk still shows the table as it is only while nothing was written on the connection
    // since it started; otherwise the next row is looked up anew from the current key.
    if (!m_walk || m_deleted || m_walkChanges != ChangeCount()) {
        StopWalk();
        return false;
    }
    try {
        if (!LoadFrom(*m_walk, true)) {
            // LoadFrom has already reset the statement when it found no row, so only the pointer
            // is dropped.
            m_walk = nullptr;
            m_eof = true;
        }
        return true;
    } catch (const CDbException&) {
        StopWalk();
        return false;
    }
}

// Starts after the stored key and rowid rather than after an existing row, so it also works when
// the current row has been deleted.
void CRecordset::StartWalk() {
    auto& statement = Statement(*m_plan, kWalk, QString());
    int index = 1;
    for (const auto& value : m_position) {
        BindFieldValue(statement, index++, value);
    }
    statement.BindInt(index, m_rowid);
    // The count is taken before the first step, so any later write on the connection makes
    // ContinueWalk refuse this walk.
    m_walkChanges = ChangeCount();
    m_walk = &statement;
    if (!LoadFrom(statement, true)) {
        m_walk = nullptr;
        m_deleted = false;
        m_eof = true;
    }
}

// Takes the place in the index from the members instead of from a loaded row. The rowid is read
// too, because changing an integer key member in an edit changes the row's rowid.
void CRecordset::CapturePositionFromMembers() {
    if (m_rowidColumn >= 0) {
        m_rowid = std::get<qint64>(ReadMember(m_bindings[m_rowidColumn]));
    }
    m_position.clear();
    for (int column : m_plan->columns) {
        m_position.push_back(ReadMember(m_bindings[column]));
    }
}

// Carries out the moves that need a single row. A pending edit is dropped. When there is no row,
// first and last throw because the table is empty, while previous only sets m_bof and leaves the
// first row's values in the members.
void CRecordset::MoveTo(int kind) {
    EnsureOpen();
    StopWalk();
    m_editMode = EEditMode::None;
    auto& statement = Statement(*m_plan, kind, QString());
    if (kind == kPrev) {
        int index = 1;
        for (const auto& value : m_position) {
            BindFieldValue(statement, index++, value);
        }
        statement.BindInt(index, m_rowid);
    }
    if (LoadFrom(statement)) {
        return;
    }
    m_deleted = false;
    switch (kind) {
        case kFirst:
        case kLast:
            m_bof = m_eof = true;
            Refuse(kDbErrNoCurrentRecord, QStringLiteral("Kein aktueller Datensatz."));
        case kPrev:
            m_bof = true;
            break;
    }
}

void CRecordset::MoveFirst() {
    MoveTo(kFirst);
}

void CRecordset::MoveLast() {
    MoveTo(kLast);
}

// Moving on from the end throws. From before the first row it goes to the first row, so MovePrev
// past the start followed by MoveNext returns to row one.
void CRecordset::MoveNext() {
    EnsureOpen();
    if (m_eof) {
        Refuse(kDbErrNoCurrentRecord, QStringLiteral("Kein aktueller Datensatz."));
    }
    m_editMode = EEditMode::None;
    if (m_bof) {
        MoveTo(kFirst);
        return;
    }
    if (!ContinueWalk()) {
        StartWalk();
    }
}

void CRecordset::MovePrev() {
    EnsureOpen();
    if (m_bof) {
        Refuse(kDbErrNoCurrentRecord, QStringLiteral("Kein aktueller Datensatz."));
    }
    // From past the end, the previous row is the last one.
    MoveTo(m_eof ? kLast : kPrev);
}

// Counts the rows of the whole table anew on each call, whatever the current row or index.
long CRecordset::GetRecordCount() {
    EnsureOpen();
    if (!m_countStatement) {
        m_countStatement = std::make_unique<CSqliteStatement>(
            m_db->Prepare(QStringLiteral("SELECT count(*) FROM ") + m_table));
    }
    m_countStatement->Reset();
    m_countStatement->Step();
    const long count = static_cast<long>(m_countStatement->ColumnInt64(0));
    m_countStatement->Reset();
    return count;
}

// Asks the table itself instead of m_eof, so it notices rows added since Open, and it leaves the
// current row alone.
bool CRecordset::IsTableEmpty() {
    EnsureOpen();
    if (!m_anyRowStatement) {
        m_anyRowStatement = std::make_unique<CSqliteStatement>(
            m_db->Prepare(QStringLiteral("SELECT 1 FROM ") + m_table + QStringLiteral(" LIMIT 1")));
    }
    m_anyRowStatement->Reset();
    const bool empty = !m_anyRowStatement->Step();
    m_anyRowStatement->Reset();
    return empty;
}

// Reads the current row again by rowid, which also rebuilds the position for the plan now set;
// false when the row no longer exists.
bool CRecordset::ReloadCurrentRow() {
    auto& statement = Statement(*m_plan, kByRowid, QString());
    statement.BindInt(1, m_rowid);
    return LoadFrom(statement);
}

void CRecordset::SetCurrentIndex(const QString& indexName) {
    EnsureOpen();
    // Choosing the index already in use does nothing, so a pending edit and an open walk survive
    // it.
    if (m_plan && indexName == m_indexName) {
        return;
    }
    StopWalk();
    // PlanFor throws for an unknown index, so the plan and name are replaced only once it has
    // succeeded.
    m_plan = &PlanFor(indexName);
    m_indexName = indexName;
    m_editMode = EEditMode::None;
    // Without a current row there is no place to carry over into the new order.
    if (m_bof || m_eof) {
        return;
    }
    if (m_deleted || !ReloadCurrentRow()) {
        // The row is gone: keep its place in the new order for the next move.
        m_deleted = true;
        CapturePositionFromMembers();
    }
}

// The keys may cover just the leading columns of the index: one value on a two-column index
// matches on the first column alone. Comparisons other than =, >= and <= throw, as do no keys, too
// many keys or no chosen index.
bool CRecordset::Seek(const QString& comparison, const QVariantList& keys) {
    EnsureOpen();
    StopWalk();
    int op = 0;
    if (comparison == QLatin1String("=")) {
        op = 0;
    } else if (comparison == QLatin1String(">=")) {
        op = 1;
    } else if (comparison == QLatin1String("<=")) {
        op = 2;
    } else {
        Refuse(kDbErrNoCurrentRecord, QStringLiteral("Unbekannter Vergleich '%1'.").arg(comparison));
    }
    // With PrimaryKey on a rowid table the plan has no columns, so the rowid stands in for the
    // single key column.
    const bool rowidOrder = m_plan->columns.empty();
    const int available = rowidOrder ? 1 : static_cast<int>(m_plan->columns.size());
    if (keys.isEmpty() || keys.size() > available || (rowidOrder && m_indexName.isEmpty())) {
        Refuse(kDbErrNoSuchIndex, QStringLiteral("Kein Index für die Suche gewählt."));
    }
    const int count = static_cast<int>(keys.size());
    // With >= and two values this gives 10 + 4 + 2 = 16, with <= and two values 20. The numbers
    // stay distinct while a seek passes at most four values.
    const int key = kSeekBase + op * 4 + count;
    QString sql;
    // The SQL is only put together the first time; later an empty text is passed and Statement
    // returns the cached entry.
    if (m_plan->statements.find(key) == m_plan->statements.end()) {
        QStringList used;
        QStringList marks;
        QStringList ascending;
        QStringList descending;
        for (int i = 0; i < count; ++i) {
            used << (rowidOrder ? QStringLiteral("rowid") : m_bindings[m_plan->columns[i]].column);
            marks << QStringLiteral("?");
        }
        for (int column : m_plan->columns) {
            ascending << m_bindings[column].column;
            descending << m_bindings[column].column + QStringLiteral(" DESC");
        }
        ascending << QStringLiteral("rowid");
        descending << QStringLiteral("rowid DESC");
        QString where;
        // Equality is tested column by column, while the range comparisons compare the values as
        // one row: (3, 9) is below (4, 1) because the first column decides.
        if (op == 0) {
            QStringList terms;
            for (const QString& column : used) {
                terms << column + QStringLiteral(" = ?");
            }
            where = terms.join(QStringLiteral(" AND "));
        } else {
            where = QLatin1Char('(') + used.join(QStringLiteral(", ")) +
                    (op == 1 ? QStringLiteral(") >= (") : QStringLiteral(") <= (")) +
                    marks.join(QStringLiteral(", ")) + QLatin1Char(')');
        }
        // LIMIT 1 must pick the row nearest to the keys, which is the lowest match for = and >=
        // but the highest for <=, hence the reversed order.
        sql = QStringLiteral("SELECT ") + SelectList() + QStringLiteral(" FROM ") + m_table +
              QStringLiteral(" WHERE ") + where + QStringLiteral(" ORDER BY ") +
              (op == 2 ? descending : ascending).join(QStringLiteral(", ")) + QStringLiteral(" LIMIT 1");
    }
    auto& statement = Statement(*m_plan, key, sql);
    for (int i = 0; i < count; ++i) {
        statement.Bind(i + 1, keys[i]);
    }
    // A failed seek leaves the members and the position untouched: LoadFrom changes them only on a row.
    if (!LoadFrom(statement)) {
        return false;
    }
    m_editMode = EEditMode::None;
    return true;
}

// Saves the current members and fills them with the blank row; nothing is written before Update or
// StageNew. No current row is needed, so it works on an empty table.
void CRecordset::AddNew() {
    EnsureOpen();
    m_savedValues.clear();
    for (const auto& binding : m_bindings) {
        m_savedValues.push_back(ReadMember(binding));
    }
    for (size_t i = 0; i < m_bindings.size(); ++i) {
        WriteMember(m_bindings[i], m_initialValues[i]);
    }
    if (m_rowidColumn >= 0) {
        WriteMember(m_bindings[m_rowidColumn], kUnassignedKey);
    }
    m_editMode = EEditMode::AddNew;
    m_allDirty = false;
}

// Saves the members, so that UpdateRow can tell which ones the caller changed and CancelUpdate can
// put them back.
void CRecordset::Edit() {
    EnsureOpen();
    if (m_bof || m_eof || m_deleted) {
        Refuse(kDbErrNoCurrentRecord, QStringLiteral("Kein aktueller Datensatz."));
    }
    m_savedValues.clear();
    for (const auto& binding : m_bindings) {
        m_savedValues.push_back(ReadMember(binding));
    }
    m_editMode = EEditMode::Edit;
    m_allDirty = false;
}

void CRecordset::Update() {
    EnsureOpen();
    StopWalk();
    switch (m_editMode) {
        case EEditMode::None:
            // Refuse throws, so this case does not run on into the insert.
            Refuse(kDbErrUpdateWithoutEdit, QStringLiteral("Aktualisieren ohne AddNew oder Edit."));
        case EEditMode::AddNew:
            InsertRow();
            break;
        case EEditMode::Edit:
            UpdateRow();
            break;
    }
}

// Inserts the members as a new row, then puts the former row's values back. If the insert fails,
// the exception leaves edit mode and members as they are, so the caller can correct them or call
// CancelUpdate.
void CRecordset::InsertRow() {
    // An untouched key member is left out of the column list so that SQLite numbers the row. That
    // makes two different statements, each cached under its own name.
    const bool keyAssigned = m_rowidColumn < 0 || !MemberEquals(m_bindings[m_rowidColumn], kUnassignedKey);
    const QString key = keyAssigned ? QStringLiteral("insert") : QStringLiteral("insert-numbered");
    auto it = m_writeStatements.find(key);
    if (it == m_writeStatements.end()) {
        QStringList columns;
        QStringList marks;
        for (size_t i = 0; i < m_bindings.size(); ++i) {
            if (keyAssigned || static_cast<int>(i) != m_rowidColumn) {
                columns << m_bindings[i].column;
                marks << QStringLiteral("?");
            }
        }
        const QString sql = QStringLiteral("INSERT INTO ") + m_table + QStringLiteral(" (") +
                            columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                            marks.join(QStringLiteral(", ")) + QLatin1Char(')');
        it = m_writeStatements.emplace(key, m_db->Prepare(sql)).first;
    }
    auto& statement = it->second;
    statement.Reset();
    int index = 1;
    for (size_t i = 0; i < m_bindings.size(); ++i) {
        if (keyAssigned || static_cast<int>(i) != m_rowidColumn) {
            BindMember(m_bindings[i], statement, index++);
        }
    }
    ExecuteAndReset(statement);
    // The restored members no longer show the new key, so it is kept here.
    m_lastInsertId = m_db->LastInsertRowId();
    FinishEditMode();
}

// Takes the place of Update after AddNew: the row goes into the buffer and reaches the table only
// with InsertStaged. The caller must have assigned the key, since nothing numbers the row at this
// point and the key is reported as the last inserted id.
void CRecordset::StageNew(CSqliteRowBuffer& rows) {
    EnsureOpen();
    if (m_editMode != EEditMode::AddNew) {
        Refuse(kDbErrUpdateWithoutEdit, QStringLiteral("Aktualisieren ohne AddNew oder Edit."));
    }
    if (rows.ColumnCount() != GetFieldCount() || m_rowidColumn < 0 ||
        MemberEquals(m_bindings[m_rowidColumn], kUnassignedKey)) {
        throw std::invalid_argument("StageNew: the rows do not fit the table or the key is unassigned");
    }
    StopWalk();
    for (const SFieldBinding& binding : m_bindings) AppendMember(binding, rows);
    m_lastInsertId = std::get<qint64>(ReadMember(m_bindings[m_rowidColumn]));
    FinishEditMode();
}

// Writes all buffered rows with one INSERT that selects from the bound buffer. The column list
// follows the bindings, the order in which StageNew appended the values. The buffer is not emptied
// here, and an empty one writes nothing.
void CRecordset::InsertStaged(const CSqliteRowBuffer& rows) {
    EnsureOpen();
    if (rows.ColumnCount() != GetFieldCount()) {
        throw std::invalid_argument("InsertStaged: the rows do not fit the table");
    }
    if (rows.IsEmpty()) return;
    StopWalk();
    const QString key = QStringLiteral("insert-staged");
    auto it = m_writeStatements.find(key);
    if (it == m_writeStatements.end()) {
        QStringList columns;
        for (const SFieldBinding& binding : m_bindings) columns << binding.column;
        const QString sql = QStringLiteral("INSERT INTO ") + m_table + QStringLiteral(" (") +
                            columns.join(QStringLiteral(", ")) + QStringLiteral(") SELECT ") +
                            rows.SelectList() + QStringLiteral(" FROM zv_rows(?1)");
        it = m_writeStatements.emplace(key, m_db->Prepare(sql)).first;
    }
    auto& statement = it->second;
    statement.Reset();
    rows.Bind(statement, 1);
    ExecuteAndReset(statement);
}

void CRecordset::UpdateRow() {
    QStringList assignments;
    std::vector<int> changed;
    for (size_t i = 0; i < m_bindings.size(); ++i) {
        // Only changed columns are written, unless SetFieldDirty asked for all. Changing just
        // US_Locked gives UPDATE Tbl_User SET US_Locked = ? WHERE rowid = ?, and with no change no
        // statement runs.
        if (m_allDirty || !MemberEquals(m_bindings[i], m_savedValues[i])) {
            assignments << m_bindings[i].column + QStringLiteral(" = ?");
            changed.push_back(static_cast<int>(i));
        }
    }
    if (!changed.empty()) {
        const QString sql = QStringLiteral("UPDATE ") + m_table + QStringLiteral(" SET ") +
                            assignments.join(QStringLiteral(", ")) + QStringLiteral(" WHERE rowid = ?");
        // The SQL text itself is the cache key, because each set of changed columns needs its own
        // statement.
        auto it = m_writeStatements.find(sql);
        if (it == m_writeStatements.end()) {
            it = m_writeStatements.emplace(sql, m_db->Prepare(sql)).first;
        }
        auto& statement = it->second;
        statement.Reset();
        int index = 1;
        for (int column : changed) {
            BindMember(m_bindings[column], statement, index++);
        }
        // m_rowid still holds the value from loading, so the row is found even when its key member
        // was changed; the position is taken from the members only after the write.
        statement.BindInt(index, m_rowid);
        ExecuteAndReset(statement);
        CapturePositionFromMembers();
    }
    m_editMode = EEditMode::None;
    m_allDirty = false;
}

void CRecordset::FinishEditMode() {
    // The row that was current before AddNew is current again, with its values.
    for (size_t i = 0; i < m_bindings.size(); ++i) {
        WriteMember(m_bindings[i], m_savedValues[i]);
    }
    m_editMode = EEditMode::None;
    m_allDirty = false;
}

void CRecordset::CancelUpdate() {
    // Outside an edit the saved values may belong to an earlier row, so they must not be written
    // back.
    if (m_editMode == EEditMode::None) {
        return;
    }
    FinishEditMode();
}

// Removes the current row but keeps its values and position, so callers can still read the members
// and MoveNext finds the row after it. Until the next move, a further Delete or Edit throws.
void CRecordset::Delete() {
    EnsureOpen();
    if (m_bof || m_eof || m_deleted) {
        Refuse(kDbErrNoCurrentRecord, QStringLiteral("Kein aktueller Datensatz."));
    }
    StopWalk();
    auto it = m_writeStatements.find(QStringLiteral("delete"));
    if (it == m_writeStatements.end()) {
        it = m_writeStatements
                 .emplace(QStringLiteral("delete"), m_db->Prepare(QStringLiteral("DELETE FROM ") + m_table +
                                                                  QStringLiteral(" WHERE rowid = ?")))
                 .first;
    }
    auto& statement = it->second;
    statement.Reset();
    statement.BindInt(1, m_rowid);
    statement.Execute();
    statement.Reset();
    m_editMode = EEditMode::None;
    m_deleted = true;
}

// Call it after AddNew or Edit, because both clear the flag.
void CRecordset::SetFieldDirty(bool dirty) {
    m_allDirty = dirty;
}

// Accepted without effect: no member or state changes.
void CRecordset::SetFieldNull(bool /*null*/) {}

// Deletes row by row so that m_pump can run before each one, and commits once at the end. The
// result is 0 in all cases.
int CRecordset::DeleteAllRows(EMessageHandling how) {
    EnsureOpen();
    // After Open on an empty table m_eof is set; returning here avoids the exception MoveFirst
    // would throw.
    if (m_eof) {
        return 0;
    }
    CSqliteTransaction transaction(*m_db);
    const CWriteRunScope run;
    MoveFirst();
    while (!m_eof) {
        if (m_pump) m_pump(how);
        Delete();
        MoveNext();
    }
    transaction.Commit();
    return 0;
}

// Starts at the current row and stops at the first one where sameKey fails, so the caller must
// first seek in an index that keeps the matching rows together. Rows that wanted rejects are
// passed over, and an empty wanted deletes the whole run.
void CRecordset::DeleteRowsWhile(const std::function<bool()>& sameKey, const std::function<bool()>& wanted,
                                 std::optional<EMessageHandling> how) {
    EnsureOpen();
    CSqliteTransaction transaction(*m_db);
    const CWriteRunScope run;
    // The end flags are tested before sameKey, because at the end the members still hold the last
    // row and would match again.
    while (!m_eof && !m_bof && sameKey()) {
        if (how && m_pump) {
            m_pump(*how);
        }
        if (!wanted || wanted()) {
            Delete();
        }
        // Moves on from a deleted row and from a kept one alike, since both leave a valid
        // position.
        MoveNext();
    }
    transaction.Commit();
}

// Goes through the whole table in the current index order, using a key test that is true for each
// row, so wanted alone decides.
void CRecordset::DeleteMatchingRows(const std::function<bool()>& wanted,
                                    std::optional<EMessageHandling> how) {
    EnsureOpen();
    if (m_eof) {
        return;
    }
    MoveFirst();
    DeleteRowsWhile([] { return true; }, wanted, how);
}

}  // namespace zv
