#include "PicsFileNames.h"

#include <QHash>
#include <QSet>

#include "CFileZv.h"
#include "CGdPictureImaging.h"
#include "CImgTransform.h"
#include "SafeFileName.h"

namespace zv {

namespace {

QString LastPart(const QString& storedFile) {
    const qsizetype separator = std::max(storedFile.lastIndexOf(u'/'), storedFile.lastIndexOf(u'\\'));
    return storedFile.mid(separator + 1);
}

// The name with "_<nr>" (and "_<k>" from the second try on) before its extension, the front part cut so
// that number and extension stay within a file name's length.
QString WithNumber(const QString& name, std::int32_t nr, int attempt) {
    const qsizetype point = name.lastIndexOf(u'.');
    const QString extension = point > 0 ? name.mid(point) : QString();
    const QString stem = point > 0 ? name.left(point) : name;
    QString suffix = QStringLiteral("_%1").arg(nr);
    if (attempt > 1) suffix += QStringLiteral("_%1").arg(attempt);
    const int room = kMaxFileNameBytes - static_cast<int>((suffix + extension).toUtf8().size());
    return SafeFileName(QString::fromUtf8(Utf8CutAtCharacter(stem, room)) + suffix + extension);
}

}  // namespace

std::vector<QString> PicsFileNames(const std::vector<PicsPicture>& pictures) {
    std::vector<QString> names;
    names.reserve(pictures.size());
    // The first picture of each name, and the names that more than one picture would take.
    QHash<QString, std::int32_t> firstNr;
    firstNr.reserve(static_cast<qsizetype>(pictures.size()));
    QSet<QString> shared;
    for (const PicsPicture& picture : pictures) {
        QString name = SafeFileName(LastPart(picture.storedFile));
        if (picture.reencoded &&
            !CGdPictureImaging::IsWritableFormat(CGdPictureImaging::GetFormatFromFileName(name)))
            name = SafeFileName(CImgTransform::JpegDestination(name));
        const auto found = firstNr.constFind(name);
        if (found == firstNr.constEnd())
            firstNr.insert(name, picture.nr);
        else if (*found != picture.nr)
            shared.insert(name);
        names.push_back(name);
    }
    if (shared.isEmpty()) return names;
    // Names taken by a picture alone stay; the others are numbered, and a numbered name that meets a
    // taken one is numbered again.
    QHash<QString, std::int32_t> numberedOwner;
    QHash<std::int32_t, QString> numbered;
    const auto takenByAnother = [&](const QString& name, std::int32_t nr) {
        const auto alone = firstNr.constFind(name);
        if (alone != firstNr.constEnd() && *alone != nr && !shared.contains(name)) return true;
        const auto owner = numberedOwner.constFind(name);
        return owner != numberedOwner.constEnd() && *owner != nr;
    };
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const std::int32_t nr = pictures[i].nr;
        if (!shared.contains(names[i])) continue;
        if (const auto found = numbered.constFind(nr); found != numbered.constEnd()) {
            names[i] = *found;
            continue;
        }
        QString name = WithNumber(names[i], nr, 1);
        for (int attempt = 2; takenByAnother(name, nr); ++attempt) name = WithNumber(names[i], nr, attempt);
        numberedOwner.insert(name, nr);
        numbered.insert(nr, name);
        names[i] = name;
    }
    return names;
}

}  // namespace zv
