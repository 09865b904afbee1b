#pragma once
#include <QSet>
#include <QString>

#include "CSqliteRowBuffer.h"

namespace zv {

class CRecBild;

// New pictures of a batch held back and added in one statement before its commit: a statement per picture
// costs its own run, a parameter per column and a search from the root of every index of the table. Each
// gets its record number when staged, the one the table would give it.
class CStagedPictures {
  public:
    explicit CStagedPictures(CRecBild& pictures);

    // Stages the picture being added (after AddNew and its values) and gives its record number; 0 when the
    // table's numbers have run out, and the picture is to be added on its own.
    qint32 Stage();
    // Whether a staged picture may have this number, as the number index compares them: such a picture
    // must be added before the number is looked up.
    bool Holds(const QString& number) const;
    bool IsEmpty() const { return m_rows.IsEmpty(); }
    // Adds the staged pictures to the table.
    void Flush();

  private:
    static constexpr int kRowsPerStatement = 1024;

    CRecBild& m_pictures;
    CSqliteRowBuffer m_rows;
    QSet<QString> m_numbers;  // case-folded
    qint64 m_next = 0;        // the next record number; 0 until asked
};

}  // namespace zv
