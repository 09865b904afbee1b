#include "PicsFileNames.h"

#include <QSet>

#include "CFileZv.h"
#include "CGdPictureImaging.h"
#include "CImgTransform.h"
#include "SafeFileName.h"

namespace zv {

namespace {

// The safe bare name, as a JPEG name when its format cannot be written: the copy is then always written
// under the name the transformation would give it.
QString BareName(const QString& storedFile) {
    const qsizetype separator = std::max(storedFile.lastIndexOf(u'/'), storedFile.lastIndexOf(u'\\'));
    const QString name = SafeFileName(storedFile.mid(separator + 1));
    if (CGdPictureImaging::IsWritableFormat(CGdPictureImaging::GetFormatFromFileName(name))) return name;
    return SafeFileName(CImgTransform::JpegDestination(name));
}

// The name with "_<nr>" (and "_<k>" from the second try on) before its extension, the front part cut so
// that number and extension stay within a file name's length.
QString WithNumber(const QString& name, qint32 nr, int attempt) {
    const qsizetype point = name.lastIndexOf(u'.');
    const QString extension = point > 0 ? name.mid(point) : QString();
    const QString stem = point > 0 ? name.left(point) : name;
    QString suffix = QStringLiteral("_%1").arg(nr);
    if (attempt > 1) suffix += QStringLiteral("_%1").arg(attempt);
    const int room = kMaxFileNameBytes - static_cast<int>((suffix + extension).toUtf8().size());
    return SafeFileName(QString::fromUtf8(Utf8CutAtCharacter(stem, room)) + suffix + extension);
}

}  // namespace

QHash<qint32, QString> PicsFileNames(const std::vector<std::pair<qint32, QString>>& storedFiles) {
    QHash<qint32, QString> names;
    names.reserve(static_cast<qsizetype>(storedFiles.size()));
    // The first picture of each name, and the names that more than one picture would take.
    QHash<QString, qint32> firstNr;
    firstNr.reserve(static_cast<qsizetype>(storedFiles.size()));
    QSet<QString> shared;
    for (const auto& [nr, storedFile] : storedFiles) {
        if (names.contains(nr)) continue;
        const QString name = BareName(storedFile);
        const auto found = firstNr.constFind(name);
        if (found == firstNr.constEnd())
            firstNr.insert(name, nr);
        else if (*found != nr)
            shared.insert(name);
        names.insert(nr, name);
    }
    if (shared.isEmpty()) return names;
    // Names taken by one picture stay; the others are numbered, and a numbered name that meets a taken
    // one is numbered again.
    QHash<QString, qint32> numberedOwner;
    const auto takenByAnother = [&](const QString& name, qint32 nr) {
        const auto alone = firstNr.constFind(name);
        if (alone != firstNr.constEnd() && *alone != nr && !shared.contains(name)) return true;
        const auto owner = numberedOwner.constFind(name);
        return owner != numberedOwner.constEnd() && *owner != nr;
    };
    for (const auto& [nr, storedFile] : storedFiles) {
        QString& name = names[nr];
        if (!shared.contains(name)) continue;
        QString numbered = WithNumber(name, nr, 1);
        for (int attempt = 2; takenByAnother(numbered, nr); ++attempt)
            numbered = WithNumber(name, nr, attempt);
        numberedOwner.insert(numbered, nr);
        name = numbered;
    }
    return names;
}

}  // namespace zv
