#pragma once
#include <QList>
#include <QStringList>

namespace zv {

class CKvImportFilter;
class CKvImportOption;

// What the delimiter page shows of a text file: its column headers and the first data records, each
// with as many fields as the first record has.
struct CKvPreview {
    QStringList headers;
    QList<QStringList> rows;
};

// Reads the preview from source (configured, not open): the first record's field count makes the columns;
// with nameLine its fields are the headers and the data follows, else the headers are "Spalte n". An
// unreadable file, or one whose first record has no field, gives an empty preview.
CKvPreview BuildKvPreview(CKvImportFilter& source, bool nameLine, int maxRows = 5);

// The fields of the first record (name line or data), empty when the file cannot be read.
QStringList ReadKvFirstRecord(CKvImportFilter& source);

// Sets source to the file, field delimiter and qualifier of settings.
void ConfigureKvSource(CKvImportFilter& source, const CKvImportOption& settings);

// The first running number of the import, as the number page takes it: not empty, blanks at both ends
// trimmed, then digits (one leading "-" allowed) read as a number of 0 or more; blanks only read as 0.
// False for anything else, a negative number or one beyond the integer range.
bool ParseKvFirstNumber(const QString& text, int* value);

}  // namespace zv
