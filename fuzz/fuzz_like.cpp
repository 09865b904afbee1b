// The LIKE matcher: any pattern, text and escape; short ones are compared with plain backtracking.
#include <cstdint>

#include "CaseFolding.h"
#include "FuzzSupport.h"

using namespace zv;

namespace {

bool Backtracking(const QString& p, qsizetype pi, const QString& t, qsizetype ti, QChar escape) {
    while (pi < p.size()) {
        const QChar pc = p[pi];
        if (!escape.isNull() && pc == escape && pi + 1 < p.size()) {
            if (ti >= t.size() || t[ti] != p[pi + 1]) return false;
            pi += 2;
            ++ti;
            continue;
        }
        if (pc == QLatin1Char('%')) {
            while (pi < p.size() && p[pi] == QLatin1Char('%')) ++pi;
            if (pi == p.size()) return true;
            for (qsizetype k = ti; k <= t.size(); ++k) {
                if (Backtracking(p, pi, t, k, escape)) return true;
            }
            return false;
        }
        if (ti >= t.size()) return false;
        if (pc != QLatin1Char('_') && pc != t[ti]) return false;
        ++pi;
        ++ti;
    }
    return ti == t.size();
}

}  // namespace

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
    if (pattern.size() <= 12 && text.size() <= 24 &&
        matches != Backtracking(pattern.toCaseFolded(), 0, text.toCaseFolded(), 0,
                                escape.isNull() ? escape : escape.toCaseFolded())) {
        __builtin_trap();
    }
    return 0;
}
