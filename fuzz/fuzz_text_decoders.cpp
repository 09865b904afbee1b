// The text decoders: UTF-8 check, code page 1252 both ways, UTF-8 with code page 1252 fall-back.
#include <cstdint>

#include "FuzzSupport.h"
#include "ZvText.h"

using namespace zv;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Initialize(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes = fuzz::Bytes(data, size);
    const QString cp1252 = DecodeCp1252(bytes);
    bool lossless = false;
    const QByteArray back = EncodeCp1252(cp1252, &lossless);
    // Every byte has a character in code page 1252 (the undefined ones kept as their C1 control).
    if (lossless && back != bytes) __builtin_trap();
    const QString either = DecodeUtf8OrCp1252(bytes);
    if (IsValidUtf8(bytes) && either != QString::fromUtf8(bytes)) __builtin_trap();
    QString read;
    ReadTextFile(fuzz::WriteInput(QStringLiteral("text.txt"), data, size), &read);
    return 0;
}
