// The record-file reader on any bytes, with the separator counts of any backup version.
#include <cstdint>

#include "CBackupFormat.h"
#include "CFileSDF.h"
#include "FontColor.h"
#include "FuzzSupport.h"

using namespace zv;

namespace {
// More than the widest record of any backup version.
constexpr int kFieldsTried = 80;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Initialize(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::uint8_t mode = data[0];
    const QString path = fuzz::WriteInput(QStringLiteral("input.sdf"), data + 1, size - 1);
    CFileSDF file;
    if (!file.OpenRead(path)) return 0;
    backup::SetFieldCounts(file, mode % 12, (mode & 0x10) != 0);
    file.SetLosslessText((mode & 0x20) != 0);
    const bool lines = (mode & 0x40) != 0;
    int records = 0;
    while ((lines ? file.ReadLine() : file.ReadRecord()) && ++records < 10000) {
        const int type = file.RecordType();
        if (type >= CFileSDF::kRecordTypes) __builtin_trap();
        // Past the last field every getter gives an empty value.
        for (int i = -1; i <= kFieldsTried; ++i) {
            file.GetField(i);
            file.GetFieldUtf8(i);
            file.GetInt(i);
            file.GetBool(i);
            file.GetDouble(i);
            FontFromLogFont(file.GetFont(i));
        }
        if ((mode & 0x80) != 0 && records == 3) file.SeekTo(file.RecordOffset());
    }
    return 0;
}
