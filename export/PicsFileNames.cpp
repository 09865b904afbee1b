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
    QHash<QString, QSet<std::int32_t>> numbersOfName;
    for (const PicsPicture& picture : pictures) {
        QString name = SafeFileName(LastPart(picture.storedFile));
        if (picture.reencoded &&
            !CGdPictureImaging::IsWritableFormat(CGdPictureImaging::GetFormatFromFileName(name)))
            name = SafeFileName(CImgTransform::JpegDestination(name));
        numbersOfName[name].insert(picture.nr);
        names.push_back(name);
    }
    // Names taken by a picture alone stay; the others are numbered, and a numbered name that meets a
    // taken one is numbered again.
    QHash<QString, std::int32_t> owner;
    for (std::size_t i = 0; i < pictures.size(); ++i)
        if (numbersOfName.value(names[i]).size() == 1) owner.insert(names[i], pictures[i].nr);
    QHash<std::int32_t, QString> numbered;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const std::int32_t nr = pictures[i].nr;
        if (numbersOfName.value(names[i]).size() == 1) continue;
        if (const auto found = numbered.constFind(nr); found != numbered.constEnd()) {
            names[i] = *found;
            continue;
        }
        QString name = WithNumber(names[i], nr, 1);
        for (int attempt = 2; owner.contains(name) && owner.value(name) != nr; ++attempt)
            name = WithNumber(names[i], nr, attempt);
        owner.insert(name, nr);
        numbered.insert(nr, name);
        names[i] = name;
    }
    return names;
}

}  // namespace zv
