// A backup file of any content is checked and restored into an archive: no crash, no leak; errors are
// the engine's or the file's exceptions.
#include <cstdint>

#include "CArchiveSchema.h"
#include "CBackup.h"
#include "CDbException.h"
#include "CFileSDF.h"
#include "FuzzSupport.h"

using namespace zv;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Initialize(argc, argv);
    CArchiveSchema::CreateDatabase(fuzz::WorkFolder() + QStringLiteral("/archive.db"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = fuzz::WriteInput(QStringLiteral("input.bak"), data, size);
    try {
        CBackup().Restore(fuzz::WorkFolder() + QStringLiteral("/archive.db"), path);
    } catch (const CDbException&) {
    } catch (const CFileException&) {
    }
    return 0;
}
