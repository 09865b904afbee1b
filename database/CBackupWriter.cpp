/*
 * Copies the archive's tables into a backup file as a version record, a format record, the rows
 * table by table and an end record with the row counts. The order of backup::Layouts() fixes both
 * the sections and the counts, and CBackupReader relies on it for its order check and for matching
 * counts to tables. The rows are streamed from one SELECT per table, so no table is held in memory
 * here.
 */
#include "CBackupWriter.h"

#include <QStringList>

#include "CFileSDF.h"
#include "CSqliteDatabase.h"
#include "IBackupProgress.h"

namespace zv {

using backup::Coding;

namespace {

constexpr int kPartStep = 20;
constexpr const char* kCurrentVersion = "11";

// Keeps one entry per field in the same order, because WriteTable takes column i for field i. A
// PicNo column appears as the picture's BI_Nummer, found by a subquery that gives NULL when the
// picture is gone. The caller's query must name its table t.
QString SelectList(const std::vector<backup::Field>& fields) {
    QStringList columns;
    for (const backup::Field& field : fields) {
        const QString column = QStringLiteral("t.") + QLatin1String(field.column);
        columns
            << (field.coding == Coding::PicNo
                    ? QStringLiteral("(SELECT b.BI_Nummer FROM Tbl_Bild b WHERE b.BI_Nr = %1)").arg(column)
                    : column);
    }
    return columns.join(QStringLiteral(", "));
}

}  // namespace

CBackupWriter::CBackupWriter(CSqliteDatabase& db, CFileSDF& file, IBackupProgress& progress)
    : m_db(db), m_file(file), m_progress(progress) {}

void CBackupWriter::WriteAll() {
    WriteVersion();
    std::vector<int> counts;
    for (const backup::RecordLayout& layout : backup::Layouts()) {
        counts.push_back(WriteTable(layout));
        if (layout.type <= 20) m_progress.SetTotalPos(layout.type);
    }
    WriteEnd(counts);
}

void CBackupWriter::WriteEnd(const std::vector<int>& counts) {
    // The restore compares these with what it reads: a file cut at a record end is told from a whole one.
    m_file.PutInt(backup::kEndRecord, true);
    for (const int count : counts) m_file.PutInt(count);
    m_file.EndRecord();
}

void CBackupWriter::WriteVersion() {
    // Always written: a file without it would be read with counts that cut every picture record apart.
    const QVariant version =
        m_db.QueryValue(QStringLiteral("SELECT VE_Nummer FROM Tbl_Version ORDER BY rowid LIMIT 1"));
    m_file.PutInt(backup::kVersionRecord, true);
    m_file.PutText(version.isNull() ? QString::fromLatin1(kCurrentVersion) : version.toString());
    m_file.EndRecord();
    m_file.PutInt(backup::kFormatRecord, true);
    m_file.PutText(QString::fromLatin1(backup::kCountedFormatName));
    m_file.EndRecord();
}

// The row count queried first serves the part bar only. The number returned is counted while
// writing, so the end record matches the records in the file.
int CBackupWriter::WriteTable(const backup::RecordLayout& layout) {
    const QString table = QString::fromLatin1(layout.table);
    const int rows = m_db.QueryValue(QStringLiteral("SELECT count(*) FROM ") + table).toInt();
    // Aliases without rows leave the part bar as it is.
    if (layout.type != 14 || rows > 0) m_progress.SetPart(rows, layout.writeLabelId);

    // Uses the own format's fields whatever version Tbl_Version holds;
    // CBackupReader::PrepareInserters reads with the same constant.
    const std::vector<backup::Field> fields = backup::FieldsOf(layout, backup::kOwnFormatVersion, true);
    CSqliteStatement select =
        m_db.Prepare(QStringLiteral("SELECT %1 FROM %2 t ORDER BY t.rowid").arg(SelectList(fields), table));
    int written = 0;
    while (select.Step()) {
        m_file.PutInt(layout.type, true);
        for (int i = 0; i < static_cast<int>(fields.size()); ++i) {
            switch (fields[i].coding) {
                case Coding::Int8:
                case Coding::Int16:
                case Coding::Int32:
                    // The reader applies the same Narrow, so both directions hold a column to one
                    // width.
                    m_file.PutInt(backup::Narrow(select.ColumnInt64(i), fields[i].coding));
                    break;
                case Coding::Bool:
                    m_file.PutBool(select.ColumnInt64(i) != 0);
                    break;
                case Coding::Real4:
                case Coding::Real8:
                    m_file.PutDoubleExact(select.ColumnDouble(i));
                    break;
                case Coding::Text:
                case Coding::PicNo:
                    m_file.PutTextUtf8(select.ColumnUtf8(i));
                    break;
                case Coding::Font: {
                    QByteArray bytes = select.ColumnBlob(i);
                    // Brings the blob to exactly the font's size: a shorter or empty one is filled
                    // up with zero bytes, a longer one is cut. FromBytes thus gets the full length
                    // even for a row without a font.
                    bytes.resize(LogFontData::kSize, '\0');
                    LogFontData font;
                    LogFontData::FromBytes(bytes, &font);
                    m_file.PutFont(font);
                    break;
                }
            }
        }
        m_file.EndRecord();
        if (++written % kPartStep == 0) m_progress.SetPartPos(written);
    }
    return written;
}

}  // namespace zv
