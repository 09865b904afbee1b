// The delimited text reader: the first byte chooses delimiter and qualifier, the second the bounds, the
// code page and the size of the pieces the file is read in; the rest is the file. The records read in small
// pieces and under small bounds are those read whole, up to where a bound refuses one.
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

#include "CKvImportFilterText.h"
#include "FuzzSupport.h"

using namespace zv;

namespace {

struct CRead {
    QList<QStringList> records;
    int result = CKvImportFilter::kOk;
};

CRead ReadAll(CKvImportFilterText& reader) {
    CRead read;
    read.result = reader.First();
    for (; read.result == CKvImportFilter::kOk; read.result = reader.Next()) {
        QStringList fields;
        for (int i = 0; i < reader.GetFieldCount(); ++i) fields.append(reader.GetField(i));
        read.records.append(fields);
    }
    return read;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Initialize(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    static const std::array<QString, 6> delimiters = {QStringLiteral("\t"),  QStringLiteral(";"),
                                                      QStringLiteral(","),   QStringLiteral(" "),
                                                      QStringLiteral("#|#"), QString()};
    static const std::array<QString, 3> qualifiers = {QStringLiteral("\""), QStringLiteral("'"), QString()};
    static const std::array<CKvImportFilterText::ECodePage, 3> codePages = {
        CKvImportFilterText::ECodePage::Guess, CKvImportFilterText::ECodePage::Cp1252,
        CKvImportFilterText::ECodePage::Utf8};
    const std::uint8_t choice = data[1];
    const QString path = fuzz::WriteInput(QStringLiteral("records.txt"), data + 2, size - 2);
    const auto configure = [&](CKvImportFilterText& reader) {
        reader.SetFilename(path);
        reader.SetDelimiter(delimiters.at(data[0] % delimiters.size()));
        reader.SetQualifier(qualifiers.at((data[0] / delimiters.size()) % qualifiers.size()));
        reader.SetCodePage(codePages.at(choice % codePages.size()));
        if (reader.Open() != CKvImportFilter::kOk) __builtin_trap();
    };

    CKvImportFilterText whole;
    configure(whole);
    const CRead all = ReadAll(whole);
    if (all.result != CKvImportFilter::kEndOfFile) __builtin_trap();
    // Each record but the last ends at a line feed; a field needs at least its delimiter.
    if (static_cast<std::size_t>(all.records.size()) > size) __builtin_trap();
    for (const QStringList& fields : all.records)
        if (static_cast<std::size_t>(fields.size()) > size) __builtin_trap();
    if (ReadAll(whole).records != all.records) __builtin_trap();
    if (whole.Last() != CKvImportFilter::kEndOfFile) __builtin_trap();

    // Small pieces and small bounds.
    CKvImportFilterText bounded;
    const qsizetype maxBytes = 1 + (choice / 3) % 24;
    const int maxFields = 1 + (choice / 72) % 4;
    const bool drop = (data[0] & 0x80) != 0;
    bounded.SetPieceBytes(1 + (data[0] / 18) % 7);
    bounded.SetMaxRecordBytes(maxBytes);
    bounded.SetMaxFields(maxFields, drop ? CKvImportFilterText::EBeyondFields::Drop
                                         : CKvImportFilterText::EBeyondFields::Refuse);
    configure(bounded);
    if (bounded.UsedCodePage() != whole.UsedCodePage()) __builtin_trap();
    const CRead part = ReadAll(bounded);
    if (part.result == CKvImportFilterText::kRefused) {
        if (bounded.Refusal().isEmpty()) __builtin_trap();
    } else if (part.result != CKvImportFilter::kEndOfFile || part.records.size() != all.records.size()) {
        __builtin_trap();
    }
    if (part.records.size() > all.records.size()) __builtin_trap();
    for (qsizetype n = 0; n < part.records.size(); ++n) {
        const QStringList& fields = part.records.at(n);
        if (fields.size() > maxFields) __builtin_trap();
        if (fields != all.records.at(n).mid(0, maxFields)) __builtin_trap();
        if (!drop && fields.size() != all.records.at(n).size()) __builtin_trap();
    }
    return 0;
}
