/*
 * Converts between stored picture files and full paths, and forms thumbnail names. Each function
 * first turns "\" into "/", so comparisons and joins deal with one separator.
 */
#include "PictureFilePath.h"

#include <QStringList>

namespace zv {

namespace {

QString WithSlashes(QString path) {
    return path.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

QString FolderWithSlash(const QString& folder) {
    QString result = WithSlashes(folder);
    // An empty folder stays empty; a slash added to it would point at the file system's root.
    if (!result.isEmpty() && !result.endsWith(QLatin1Char('/'))) result += QLatin1Char('/');
    return result;
}

}  // namespace

QString PictureFilePath(const QString& mediumPath, const QString& storedFile) {
    QString file = WithSlashes(storedFile);
    if (mediumPath.isEmpty()) return file;
    QString relative = file;
    while (relative.startsWith(QLatin1Char('/'))) relative.remove(0, 1);
    return FolderWithSlash(mediumPath) + relative;
}

QString ThumbnailFilePath(const QString& thumbnailFolder, int pictureNr) {
    return FolderWithSlash(thumbnailFolder) + QString::number(pictureNr) + QStringLiteral(".jpg");
}

bool StaysInsideMediumFolder(const QString& storedFile) {
    int depth = 0;
    for (const QString& part : WithSlashes(storedFile).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String("..")) {
            // Checked at every step, not just at the end: "a/../../b" runs 1, 0, -1 and is
            // refused, although "b" would bring the depth back to 0.
            if (--depth < 0) return false;
        } else if (part != QLatin1String(".")) {
            ++depth;
        }
    }
    return true;
}

QString StoredPictureFile(const QString& chosenFile, const QString& mediumPath, bool* belowMedium) {
    const QString chosen = WithSlashes(chosenFile);
    const QString prefix = FolderWithSlash(mediumPath);
    // The prefix ends in "/", so "/photos" does not match "/photos2/a.jpg". The size test refuses
    // the bare folder, which would leave an empty text to store.
    const bool below = !prefix.isEmpty() && chosen.startsWith(prefix) && chosen.size() > prefix.size();
    if (belowMedium) *belowMedium = below;
    return below ? chosen.mid(prefix.size()) : chosen;
}

}  // namespace zv
