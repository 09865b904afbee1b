// The import and export definition files: any bytes, read by both readers.
#include <cstdint>

#include "CFileExportDef.h"
#include "CFileImportDef.h"
#include "FuzzSupport.h"

using namespace zv;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Initialize(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = fuzz::WriteInput(QStringLiteral("definition"), data, size);
    const CFileImportDef importReader;
    const CFileExportDef exportReader;
    // The casts give both list elements one pointer type; without them the loop could not deduce
    // the type of the braced list.
    for (const CDefinitionFile* reader : {static_cast<const CDefinitionFile*>(&importReader),
                                          static_cast<const CDefinitionFile*>(&exportReader)}) {
        QString text;
        const int result = reader->ReadDefinition(path, &text);
        if (result != 0 && result != -1) __builtin_trap();
        // Checked for both results, so a reader that returns -1 must also leave a text within the
        // limit and without NUL characters.
        if (text.size() > CDefinitionFile::kMaxTextBytes || text.contains(QChar(0))) __builtin_trap();
    }
    return 0;
}
