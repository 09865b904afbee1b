// The delimited text reader: the first byte chooses delimiter and qualifier, the rest is the file.
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

#include "CKvImportFilterText.h"
#include "FuzzSupport.h"

using namespace zv;

namespace {

QList<QStringList> ReadAll(CKvImportFilterText& reader) {
    QList<QStringList> records;
    int result = reader.First();
    for (; result == CKvImportFilter::kOk; result = reader.Next()) {
        QStringList fields;
        for (int i = 0; i < reader.GetFieldCount(); ++i) fields.append(reader.GetField(i));
        records.append(fields);
    }
    if (result != CKvImportFilter::kEndOfFile) __builtin_trap();
    return records;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Initialize(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const std::array<QString, 6> delimiters = {QStringLiteral("\t"),  QStringLiteral(";"),
                                                      QStringLiteral(","),   QStringLiteral(" "),
                                                      QStringLiteral("#|#"), QString()};
    static const std::array<QString, 3> qualifiers = {QStringLiteral("\""), QStringLiteral("'"), QString()};
    CKvImportFilterText reader;
    reader.SetFilename(fuzz::WriteInput(QStringLiteral("records.txt"), data + 1, size - 1));
    reader.SetDelimiter(delimiters.at(data[0] % delimiters.size()));
    reader.SetQualifier(qualifiers.at((data[0] / delimiters.size()) % qualifiers.size()));
    if (reader.Open() != CKvImportFilter::kOk) __builtin_trap();
    const QList<QStringList> records = ReadAll(reader);
    // Each record but the last ends at a line feed; a field needs at least its delimiter.
    if (static_cast<std::size_t>(records.size()) > size) __builtin_trap();
    for (const QStringList& fields : records)
        if (static_cast<std::size_t>(fields.size()) > size) __builtin_trap();
    if (ReadAll(reader) != records) __builtin_trap();
    if (reader.Last() != CKvImportFilter::kEndOfFile) __builtin_trap();
    return 0;
}
