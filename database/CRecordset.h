#pragma once
#include <QString>
#include <QVariant>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "CFieldExchange.h"
#include "CSqliteDatabase.h"
#include "CSqliteRowBuffer.h"
#include "WindowMessages.h"

namespace zv {

// Engine codes of the recordset's own refusals (carried by CDbException).
inline constexpr int kDbErrNoCurrentRecord = 3021;
inline constexpr int kDbErrUpdateWithoutEdit = 3020;
inline constexpr int kDbErrNoSuchIndex = 3800;

// A table opened as a cursor, the base of every record class. The record class declares its columns
// in DoFieldExchange, bound to public members; the recordset moves over the table's rows in the order
// of the current index (natural order until one is selected), seeks by named index and writes the
// members back. Every move is a keyed query from the current row's key, so two recordsets open at
// once on the same table are independent cursors that see each other's writes at their next move.
// Engine failures and refused operations raise CDbException.
class CRecordset {
  public:
    explicit CRecordset(const QString& databasePath);
    virtual ~CRecordset();
    CRecordset(const CRecordset&) = delete;
    CRecordset& operator=(const CRecordset&) = delete;

    // The database file the recordset opens.
    virtual QString GetDefaultDBName() const;
    // The table in square brackets, for example "[Tbl_Bild]".
    virtual QString GetDefaultSQL() const = 0;

    // Opens the table on the thread's connection to the database file; the first row in natural
    // order is current, or the recordset is at its end (and beginning) when the table is empty.
    void Open();
    // Ends the recordset; the connection stays until the object is destroyed.
    void Close();
    bool IsOpen() const { return m_open; }

    bool IsEOF() const { return m_eof; }
    bool IsBOF() const { return m_bof; }

    // Moves in the order of the current index and loads the row into the members. MoveFirst and
    // MoveLast on an empty table, MoveNext at the end and MovePrev at the beginning raise.
    void MoveFirst();
    void MoveNext();
    void MovePrev();
    void MoveLast();

    // The exact number of rows of the table.
    long GetRecordCount();
    // Whether the table has no row (cheaper than counting them).
    bool IsTableEmpty();

    // Selects the index by name ("PrimaryKey", "KeyName", ...) for the moves and Seek, and reloads
    // the current row. An empty name selects the natural order.
    void SetCurrentIndex(const QString& indexName);
    const QString& GetCurrentIndex() const { return m_indexName; }

    // Seeks in the current index with "=", ">=" or "<=" and up to as many key values as the index has
    // components; they fill the leading components. "=" and ">=" position on the first row in index
    // order that satisfies the comparison, "<=" on the last. False when there is none; the position
    // and the members then stay as they were.
    bool Seek(const QString& comparison, const QVariantList& keys);

    // AddNew gives every member its initial value; Update then adds the row, and the row that was
    // current before AddNew is current again. A key column left unassigned is numbered by the database.
    void AddNew();
    // Begins changing the current row; Update writes the members changed since.
    void Edit();
    void Update();
    // Instead of Update after AddNew: adds the row's values to rows (one column per bound column, the key
    // assigned) for InsertStaged, and the row that was current before AddNew is current again.
    void StageNew(CSqliteRowBuffer& rows);
    // Adds the rows staged by StageNew in one statement.
    void InsertStaged(const CSqliteRowBuffer& rows);
    // Drops a pending AddNew or Edit and gives the members back their values from before it.
    void CancelUpdate();
    // Deletes the current row; MoveNext then reaches the row after it.
    void Delete();

    // With dirty set, the next Update writes every member, changed or not.
    void SetFieldDirty(bool dirty);
    // Members are never null here; the call exists for callers that clear the null state.
    void SetFieldNull(bool null);

    // The key the database gave the row added by the last Update of an AddNew.
    qint64 GetLastInsertId() const { return m_lastInsertId; }

    // The bound columns in column order and their members' current values (after the first Open).
    int GetFieldCount() const { return static_cast<int>(m_bindings.size()); }
    const QString& GetFieldName(int index) const { return m_bindings.at(index).column; }
    FieldValue GetFieldValue(int index) const { return ReadMember(m_bindings.at(index)); }
    void SetFieldValue(int index, const FieldValue& value) { WriteMember(m_bindings.at(index), value); }
    // The index of a bound column; -1 when the record class has none of that name.
    int FindField(const QString& column) const;

    // Lets the user interface run inside the delete loops: called before each row with the record
    // class's handling (HandleWindowMessages is the usual choice). None by default.
    using MessagePump = std::function<void(EMessageHandling)>;
    void SetMessagePump(MessagePump pump) { m_pump = std::move(pump); }

    // The connection the recordset works on (opened by Open).
    CSqliteDatabase& Database() const;
    const QString& TableName() const { return m_table; }

  protected:
    // Declares every column in column order, bound to its member.
    virtual void DoFieldExchange(CFieldExchange& fx) = 0;

    // Empties the table row by row from the first, running the message pump before each delete;
    // does nothing when the recordset is at its end. Runs as one transaction. Returns 0.
    int DeleteAllRows(EMessageHandling how);
    // From the current row on, while sameKey holds: runs the message pump when asked, deletes the
    // row when wanted (all rows without it), moves on. Runs as one transaction.
    void DeleteRowsWhile(const std::function<bool()>& sameKey, const std::function<bool()>& wanted,
                         std::optional<EMessageHandling> how);
    // From the first row to the end in the current order: as DeleteRowsWhile; nothing at the end.
    void DeleteMatchingRows(const std::function<bool()>& wanted, std::optional<EMessageHandling> how);

  private:
    struct IndexPlan;
    enum class EEditMode { None, AddNew, Edit };

    void EnsureOpen() const;
    void Bind();
    IndexPlan& PlanFor(const QString& indexName);
    QString SelectList() const;
    CSqliteStatement& Statement(IndexPlan& plan, int key, const QString& sql);
    // Steps statement once; on a row loads it, makes it current and returns true. The statement is
    // reset afterwards unless keepOpen (a walk goes on stepping it).
    bool LoadFrom(CSqliteStatement& statement, bool keepOpen = false);
    qint64 ChangeCount() const;
    void StartWalk();
    bool ContinueWalk();
    void StopWalk();
    void CapturePositionFromMembers();
    bool ReloadCurrentRow();
    void MoveTo(int kind);
    void FinishEditMode();
    void InsertRow();
    void UpdateRow();
    [[noreturn]] void Refuse(int code, const QString& text) const;

    QString m_path;
    QString m_table;
    std::shared_ptr<CSqliteDatabase> m_db;
    std::vector<SFieldBinding> m_bindings;
    std::vector<FieldValue> m_initialValues;
    int m_rowidColumn = -1;  // the binding that is the table's integer key, or -1

    std::map<QString, std::unique_ptr<IndexPlan>> m_plans;
    IndexPlan* m_plan = nullptr;
    QString m_indexName;
    std::map<QString, CSqliteStatement> m_writeStatements;
    std::unique_ptr<CSqliteStatement> m_countStatement;
    std::unique_ptr<CSqliteStatement> m_anyRowStatement;
    // The forward walk that MoveNext steps while nothing is written on the connection.
    CSqliteStatement* m_walk = nullptr;
    qint64 m_walkChanges = 0;

    bool m_open = false;
    bool m_bof = true;
    bool m_eof = true;
    bool m_deleted = false;  // the current row was deleted; the position stays for MoveNext
    qint64 m_rowid = 0;
    std::vector<FieldValue> m_position;  // current index's key values of the current row

    EEditMode m_editMode = EEditMode::None;
    std::vector<FieldValue> m_savedValues;  // members before AddNew or Edit
    bool m_allDirty = false;
    qint64 m_lastInsertId = 0;
    MessagePump m_pump;
};

}  // namespace zv
