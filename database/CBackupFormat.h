#pragma once
#include <QString>
#include <vector>

namespace zv {

class CFileSDF;

// The backup file: one record per table row, record type in field 0, then the fields below.
//
// Files of the earlier Windows system carry versions 3 to 11 with the field lists of their version.
// Files this system writes are version 11 with a format record (type 29) right after the version record;
// they carry lossless text and reals, and a few fields more at the end of some records: the picture's BI_Nr
// with every picture link, and BI_Programm and BI_EventPic with every picture. The format record's name
// "Zelvoria 2" promises an end record (type 28) as the file's last record, holding the number of records
// of every layout in layout order; files named "Zelvoria" were written before there was one.
namespace backup {

inline constexpr int kVersionRecord = 0;
inline constexpr int kEndRecord = 28;
inline constexpr int kFormatRecord = 29;
inline constexpr const char* kFormatName = "Zelvoria";
inline constexpr const char* kCountedFormatName = "Zelvoria 2";
// The table whose rows every archive holds (the program makes the standard field names at every start):
// a file of an archive without its section is cut.
inline constexpr int kAlwaysPresentType = 10;
inline constexpr int kLowestVersion = 3;
inline constexpr int kHighestVersion = 11;
// Version assumed for a file without a version record.
inline constexpr int kVersionWithoutRecord = 10;
inline constexpr int kOwnFormatVersion = 11;

// Texts of the restore's refusals (string table, backup texts): the sentence, and what is missing.
namespace text {
inline constexpr int kRestoreIncomplete = 28520;
inline constexpr int kMissingWholeFile = 28521;
inline constexpr int kMissingRecordEnd = 28522;
inline constexpr int kMissingLineEnd = 28523;
inline constexpr int kMissingSection = 28524;
inline constexpr int kMissingEndRecord = 28525;
inline constexpr int kMissingRows = 28526;
inline constexpr int kFileEndsInSection = 28527;
inline constexpr int kFileEndsAfterHeader = 28528;
inline constexpr int kRestoreSectionOrder = 28529;
}  // namespace text

enum class Coding {
    Int8,   // unsigned 8-bit column
    Int16,  // signed 16-bit column
    Int32,  // signed 32-bit column
    Bool,
    Real4,
    Real8,
    Text,
    Font,   // 60-byte font description
    PicNo,  // the picture's BI_Nummer; the column holds its BI_Nr
};

struct Field {
    const char* column;
    Coding coding;
    int fromVersion = 0;  // first file version that carries the field; 0: every version
    int missingIn = 0;    // a version in between that does not carry it; 0: none
};

struct RecordLayout {
    int type;
    const char* table;
    int baseCount;     // expected separators in a file without a version record
    int writeLabelId;  // part-bar labels (string ids) of the backup and of the restore
    int readLabelId;
    std::vector<Field> fields;    // in file order, as the Windows system wrote them
    std::vector<Field> ownExtra;  // appended in files of this system
};

// Every record type with rows, in the order the backup writes them (0 and 29 excluded).
const std::vector<RecordLayout>& Layouts();
const RecordLayout* LayoutOf(int type);

// The fields a file of that version carries for a layout (own format: every field and the extras).
std::vector<Field> FieldsOf(const RecordLayout& layout, int version, bool ownFormat);

// Sets the expected separator counts: base counts when version is 0, else those of the version; the end
// record's only in files that promise it.
void SetFieldCounts(CFileSDF& file, int version, bool ownFormat, bool counted = false);

// Narrows a number to the column width of its coding.
qint64 Narrow(qint64 value, Coding coding);

}  // namespace backup
}  // namespace zv
