/*
 * Derives file names for a list of pictures and makes them distinct between different record
 * numbers. Both public functions first build two parallel vectors, names and record numbers, and
 * then let NumberSharedNames rewrite the clashing names in place. The result depends on the order
 * of the list, so every user of the names has to pass the same pictures in the same order.
 */
#include "PicsFileNames.h"

#include <QHash>
#include <QSet>

#include "CFileZv.h"
#include "CGdPictureImaging.h"
#include "CImgTransform.h"
#include "SafeFileName.h"

namespace zv {

namespace {

// Without a separator both searches give -1, so mid(0) returns the whole text.
QString LastPart(const QString& storedFile) {
    const qsizetype separator = std::max(storedFile.lastIndexOf(u'/'), storedFile.lastIndexOf(u'\\'));
    return storedFile.mid(separator + 1);
}

// The name with "_<nr>" (and "_<k>" from the second try on) before its extension (when it has one), the
// front part cut so that number and extension stay within maxBytes.
QString WithNumber(const QString& name, std::int32_t nr, int attempt, bool hasExtension, int maxBytes) {
    // A dot at position 0 starts no extension, so ".jpg" is all stem.
    const qsizetype point = hasExtension ? name.lastIndexOf(u'.') : -1;
    const QString extension = point > 0 ? name.mid(point) : QString();
    const QString stem = point > 0 ? name.left(point) : name;
    QString suffix = QStringLiteral("_%1").arg(nr);
    if (attempt > 1) suffix += QStringLiteral("_%1").arg(attempt);
    // Counted in UTF-8 bytes, not characters: with maxBytes 255, "_42.jpg" takes 7 and leaves 248
    // for the stem.
    const int room = maxBytes - static_cast<int>((suffix + extension).toUtf8().size());
    return SafeFileName(QString::fromUtf8(Utf8CutAtCharacter(stem, room)) + suffix + extension, maxBytes);
}

// Names taken by one picture alone stay; the others are numbered, and a numbered name that meets a
// taken one is numbered again.
void NumberSharedNames(std::vector<QString>& names, const std::vector<std::int32_t>& nrs, bool hasExtension,
                       int maxBytes) {
    // The first picture of each name, and the names that more than one picture would take.
    QHash<QString, std::int32_t> firstNr;
    firstNr.reserve(static_cast<qsizetype>(names.size()));
    QSet<QString> shared;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The same number meeting its own name again is no clash; only a different number makes
        // the name shared.
        const auto found = firstNr.constFind(names[i]);
        if (found == firstNr.constEnd())
            firstNr.insert(names[i], nrs[i]);
        else if (*found != nrs[i])
            shared.insert(names[i]);
    }
    if (shared.isEmpty()) return;
    QHash<QString, std::int32_t> numberedOwner;
    QHash<std::int32_t, QString> numbered;
    // A name is taken if another picture holds it alone or has already been given it. Shared names
    // do not count in the first test, since all their holders are renamed. Example: pictures 1 and
    // 2 both have "a.jpg" and picture 3 has "a_1.jpg". Picture 1 tries "a_1.jpg", meets picture 3
    // and becomes "a_1_2.jpg"; picture 2 becomes "a_2.jpg".
    const auto takenByAnother = [&](const QString& name, std::int32_t nr) {
        const auto alone = firstNr.constFind(name);
        if (alone != firstNr.constEnd() && *alone != nr && !shared.contains(name)) return true;
        const auto owner = numberedOwner.constFind(name);
        return owner != numberedOwner.constEnd() && *owner != nr;
    };
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::int32_t nr = nrs[i];
        if (!shared.contains(names[i])) continue;
        // A picture listed again takes the name it was given before, so its entries agree.
        if (const auto found = numbered.constFind(nr); found != numbered.constEnd()) {
            names[i] = *found;
            continue;
        }
        QString name = WithNumber(names[i], nr, 1, hasExtension, maxBytes);
        // Each try starts from the original name, so suffixes do not pile up.
        for (int attempt = 2; takenByAnother(name, nr); ++attempt)
            name = WithNumber(names[i], nr, attempt, hasExtension, maxBytes);
        numberedOwner.insert(name, nr);
        numbered.insert(nr, name);
        names[i] = name;
    }
}

}  // namespace

std::vector<QString> PicsFileNames(const std::vector<PicsPicture>& pictures) {
    std::vector<QString> names;
    std::vector<std::int32_t> nrs;
    names.reserve(pictures.size());
    nrs.reserve(pictures.size());
    for (const PicsPicture& picture : pictures) {
        QString name = SafeFileName(LastPart(picture.storedFile));
        // The format is judged by the name's extension alone. A picture that is merely copied
        // keeps its name whatever its format.
        if (picture.reencoded &&
            !CGdPictureImaging::IsWritableFormat(CGdPictureImaging::GetFormatFromFileName(name)))
            name = SafeFileName(CImgTransform::JpegDestination(name));
        names.push_back(name);
        nrs.push_back(picture.nr);
    }
    // Must follow the JPEG renaming, which can make two different names equal.
    NumberSharedNames(names, nrs, true, kMaxFileNameBytes);
    return names;
}

QHash<std::int32_t, QString> NumberFileStems(const std::vector<NumberedPicture>& pictures, int maxBytes) {
    std::vector<QString> stems;
    std::vector<std::int32_t> nrs;
    stems.reserve(pictures.size());
    nrs.reserve(pictures.size());
    for (const NumberedPicture& picture : pictures) {
        stems.push_back(SafeFileName(picture.number, maxBytes));
        nrs.push_back(picture.nr);
    }
    // With hasExtension false a dot belongs to the stem: "2004.12" becomes "2004.12_42", not
    // "2004_42.12".
    NumberSharedNames(stems, nrs, false, maxBytes);
    QHash<std::int32_t, QString> byNr;
    byNr.reserve(static_cast<qsizetype>(stems.size()));
    // A record number listed twice leaves one entry, that of its last stem.
    for (std::size_t i = 0; i < stems.size(); ++i) byNr.insert(nrs[i], stems[i]);
    return byNr;
}

}  // namespace zv
