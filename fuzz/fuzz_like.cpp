// The LIKE matcher: any pattern, text and escape; short ones are compared with plain backtracking.
#include <cstdint>

#include "CaseFolding.h"
#include "FuzzSupport.h"
#include "LikeReference.h"

using namespace zv;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Initialize(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const QByteArray bytes = fuzz::Bytes(data + 1, size - 1);
    const qsizetype split = bytes.indexOf('\0');
    const QString pattern = QString::fromUtf8(split < 0 ? bytes : bytes.left(split));
    const QString text = split < 0 ? QString() : QString::fromUtf8(bytes.mid(split + 1));
    const QChar escape = data[0] < 0x80 && data[0] != 0 ? QChar(data[0]) : QChar();
    const bool matches = LikeMatch(pattern, text, escape);
    // The UTF-8 path (ASCII alone without converting) answers as the general one.
    const QByteArray p = pattern.toUtf8();
    const QByteArray t = text.toUtf8();
    if (LikeMatchUtf8(p.constData(), int(p.size()), t.constData(), int(t.size()), escape) != matches)
        __builtin_trap();
    if (pattern.size() <= 12 && text.size() <= 24 &&
        matches != test::BacktrackingLikeMatch(pattern.toCaseFolded(), text.toCaseFolded(),
                                               escape.isNull() ? escape : escape.toCaseFolded())) {
        __builtin_trap();
    }
    return 0;
}
