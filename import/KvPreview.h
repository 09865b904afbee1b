#pragma once
#include <QList>
#include <QStringList>

namespace zv {

class CKvImportFilter;
class CKvImportFilterText;
class CKvImportOption;

// What the delimiter page shows of a text file: its column headers and the first data records, each
// with as many fields as the first record has, and below them what the reading found.
struct CKvPreview {
    QStringList headers;
    QList<QStringList> rows;
    // The code page the file was read in, as the page names it; empty when the file could not be opened.
    QString codePage;
    // The first record had more columns than the preview shows.
    bool columnsCut = false;
    // Why the head of the file could not be read (a bound, a failed read); empty when it could.
    QString refusal;
};

// The preview reads at most this many records and shows at most this many columns.
constexpr int kKvPreviewRecords = 200;
constexpr int kKvPreviewColumns = 100;

// Reads the preview from source (configured, not open): the first record's field count makes the columns;
// with nameLine its fields are the headers and the data follows, else the headers are "Spalte n". Records
// without a field (blank lines) are passed over, as the run does. An unreadable file, or one whose first
// record has no field, gives an empty preview. Only the head of the file is read: a bounded number of
// records and columns, and the code page guessed from its first bytes.
CKvPreview BuildKvPreview(CKvImportFilterText& source, bool nameLine, int maxRows = 5);

// The line below the preview: the code page, columns left out, the refusal.
QString KvPreviewNote(const CKvPreview& preview);

// The fields of the first record (name line or data), empty when the file cannot be read; a refusal of
// the reader's bounds in refusal.
QStringList ReadKvFirstRecord(CKvImportFilterText& source, QString* refusal = nullptr);

// Sets source to the file, field delimiter, qualifier and code page of settings.
void ConfigureKvSource(CKvImportFilterText& source, const CKvImportOption& settings);

// The first running number of the import, as the number page takes it: not empty, blanks at both ends
// trimmed, then digits (one leading "-" allowed) read as a number of 0 or more; blanks only read as 0.
// False for anything else, a negative number or one beyond the integer range.
bool ParseKvFirstNumber(const QString& text, int* value);

}  // namespace zv
