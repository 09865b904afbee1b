/*
 * Decides whether the target holds the source's bytes, copying first when the target is free and
 * comparing when it is taken.
 */
#include "ImportFilePlacement.h"

#include <QFile>
#include <QFileInfo>

#include "CopyNewFile.h"

namespace zv {

namespace {

bool SameContent(const QString& a, const QString& b) {
    QFile first(a);
    QFile second(b);
    // Files of different size are told apart without reading them.
    if (first.size() != second.size()) return false;
    if (!first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly)) return false;
    constexpr qint64 kChunk = 1 << 16;
    while (!first.atEnd()) {
        const QByteArray left = first.read(kChunk);
        // An empty read before the end is a failed read and counts as different content.
        if (left.isEmpty() || left != second.read(kChunk)) return false;
    }
    return second.atEnd();
}

}  // namespace

bool PlaceImportFile(const QString& source, const QString& target, bool* copiedHere, QString* reason) {
    *copiedHere = false;
    if (!QFileInfo(source).isFile()) return false;
    if (source == target) return true;
    if (QFileInfo::exists(target)) return SameContent(source, target);
    // Linked under its name only when whole, never over a file that came meanwhile.
    switch (CopyNewFile(source, target, reason)) {
        case ECopyResult::kDone:
            *copiedHere = true;
            return true;
        // The target appeared after the test above: it is compared like an earlier one, and
        // copiedHere stays false because this call did not make it.
        case ECopyResult::kDestinationExists:
            return SameContent(source, target);
        default:
            return false;
    }
}

}  // namespace zv
