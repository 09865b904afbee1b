/*
 * Matches a LIKE pattern by walking pattern and text side by side and, at a run of percent signs,
 * trying the rest of the pattern at each remaining text position.
 */
#include "LikeReference.h"

namespace zv::test {
namespace {

bool MatchFrom(const QString& p, qsizetype pi, const QString& t, qsizetype ti, QChar escape) {
    while (pi < p.size()) {
        const QChar pc = p[pi];
        // A null escape switches this off. An escape that ends the pattern has nothing to escape
        // and is handled like any other character below.
        if (!escape.isNull() && pc == escape && pi + 1 < p.size()) {
            if (ti >= t.size() || t[ti] != p[pi + 1]) return false;
            pi += 2;
            ++ti;
            continue;
        }
        if (pc == QLatin1Char('%')) {
            while (pi < p.size() && p[pi] == QLatin1Char('%')) ++pi;
            if (pi == p.size()) return true;
            // For "%b" on "ab", k = 0 fails on 'a' and k = 1 matches to the end.
            for (qsizetype k = ti; k <= t.size(); ++k) {
                if (MatchFrom(p, pi, t, k, escape)) return true;
            }
            return false;
        }
        if (ti >= t.size()) return false;
        if (pc != QLatin1Char('_') && pc != t[ti]) return false;
        ++pi;
        ++ti;
    }
    // The pattern is used up, so leftover text means no match: "a" does not match "ab".
    return ti == t.size();
}

}  // namespace

bool BacktrackingLikeMatch(const QString& pattern, const QString& text, QChar escape) {
    return MatchFrom(pattern, 0, text, 0, escape);
}

}  // namespace zv::test
