#pragma once
#include <QString>
#include <memory>

#include "CADOCommand.h"

namespace zv {

// The rows of one SELECT, read forward; fields are read by column name.
class CADORecordset {
  public:
    // Runs the command; the first row (if any) is current. Raises CADOException on failure.
    bool Open(const CADOCommand& command);
    void Close();
    bool IsOpen() const { return static_cast<bool>(m_statement); }

    bool IsEOF() const { return m_eof; }
    // Back to the first row.
    void MoveFirst();
    void MoveNext();

    // The named field of the current row (any letter case); false when there is no such field.
    // A NULL field reads as 0 or as an empty text.
    bool GetFieldValue(const QString& name, qint32& value) const;
    bool GetFieldValue(const QString& name, QString& value) const;

  private:
    int ColumnOf(const QString& name) const;
    void Step();

    std::unique_ptr<CSqliteStatement> m_statement;
    bool m_eof = true;
    bool m_onFirst = false;
};

}  // namespace zv
