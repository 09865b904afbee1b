// The archive's collation: any two byte strings (UTF-8 or not) and their UTF-16 forms compare as the
// key comparison orders them, and the order is antisymmetric.
#include <cstdint>

#include "CaseFolding.h"
#include "FuzzSupport.h"

using namespace zv;

namespace {

int Sign(int value) {
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Initialize(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes = fuzz::Bytes(data, size);
    const qsizetype split = bytes.indexOf('\0');
    const QByteArray a = split < 0 ? bytes : bytes.left(split);
    const QByteArray b = split < 0 ? QByteArray() : bytes.mid(split + 1);
    const QString textA = QString::fromUtf8(a);
    const QString textB = QString::fromUtf8(b);
    const int expected = Sign(CompareCaseFoldedKeys(textA, textB));
    const int bytesOrder = Sign(CompareCaseFoldedUtf8(a.constData(), static_cast<int>(a.size()),
                                                      b.constData(), static_cast<int>(b.size())));
    const int reversed = Sign(CompareCaseFoldedUtf8(b.constData(), static_cast<int>(b.size()), a.constData(),
                                                    static_cast<int>(a.size())));
    if (bytesOrder != expected || reversed != -expected || Sign(CompareCaseFolded(textA, textB)) != expected)
        __builtin_trap();
    return 0;
}
