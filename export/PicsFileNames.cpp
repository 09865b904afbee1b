#include "PicsFileNames.h"

#include "CGdPictureImaging.h"
#include "CImgTransform.h"
#include "SafeFileName.h"

namespace zv {

namespace {

QString BareName(const QString& storedFile) {
    const qsizetype cut =
        std::max(storedFile.lastIndexOf(QLatin1Char('/')), storedFile.lastIndexOf(QLatin1Char('\\')));
    QString name = SafeFileName(storedFile.mid(cut + 1));
    if (!CGdPictureImaging::IsWritableFormat(CGdPictureImaging::GetFormatFromFileName(name)))
        name = CImgTransform::JpegDestination(name);
    return name;
}

QString WithNumber(const QString& name, qint32 nr) {
    const qsizetype point = name.lastIndexOf(QLatin1Char('.'));
    const QString suffix = QLatin1Char('_') + QString::number(nr);
    return point > 0 ? name.left(point) + suffix + name.mid(point) : name + suffix;
}

}  // namespace

QHash<qint32, QString> PicsFileNames(const std::vector<std::pair<qint32, QString>>& storedFiles) {
    QHash<qint32, QString> names;
    QHash<QString, int> uses;
    names.reserve(static_cast<qsizetype>(storedFiles.size()));
    for (const auto& [nr, stored] : storedFiles) {
        if (names.contains(nr)) continue;
        const QString name = BareName(stored);
        names.insert(nr, name);
        ++uses[name];
    }
    for (auto it = names.begin(); it != names.end(); ++it) {
        if (uses.value(it.value()) > 1) it.value() = WithNumber(it.value(), it.key());
    }
    return names;
}

}  // namespace zv
