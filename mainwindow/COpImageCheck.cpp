/*
 * Looks up the medium and stored file name of each listed picture, joins them to a path and lists
 * the pictures whose file is absent. Two prepared statements are reused for the whole list.
 */
#include "COpImageCheck.h"

#include "CConnectionRegistry.h"
#include "CSqliteDatabase.h"
#include "FolderHelpers.h"

namespace zv {

// Exactly one separator ends up between the parts: "D:\Bilder\" and "\a\b.jpg" give
// "D:/Bilder/a/b.jpg". A folder that is just "/" keeps its slash and gets no second one.
QString COpImageCheck::FilePath(const QString& mediumPath, const QString& file) {
    QString folder = mediumPath;
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString name = file;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (folder.endsWith(QLatin1Char('/')) && folder.size() > 1) folder.chop(1);
    while (name.startsWith(QLatin1Char('/'))) name.remove(0, 1);
    return folder == QLatin1String("/") ? folder + name : folder + QLatin1Char('/') + name;
}

QString COpImageCheck::Run() const {
    const auto db = CConnectionRegistry::ForPath(m_databasePath);
    CSqliteStatement picture = db->Prepare(
        QStringLiteral("SELECT BI_Nummer, BI_DigiMedium, BI_DigiFilePict FROM Tbl_Bild WHERE BI_Nr = ?"));
    CSqliteStatement medium = db->Prepare(QStringLiteral("SELECT ME_Path FROM Tbl_Medium WHERE ME_Nr = ?"));
    // The heading is returned even when no file is missing, so an empty result never occurs.
    QString text = QStringLiteral("Folgende Bilder wurden nicht gefunden:");
    for (qint32 nr : m_pictures) {
        picture.Reset();
        picture.BindInt(1, nr);
        // Pictures without a record, a medium, a file name or a medium row are passed over, not
        // reported as missing.
        if (!picture.Step()) continue;
        const int mediumNr = picture.ColumnInt(1);
        const QString file = picture.ColumnText(2);
        if (mediumNr <= 0 || file.isEmpty()) continue;
        medium.Reset();
        medium.BindInt(1, mediumNr);
        if (!medium.Step()) continue;
        if (!FileExists(FilePath(medium.ColumnText(0), file)))
            text += QLatin1Char('\n') + picture.ColumnText(0);
    }
    return text;
}

}  // namespace zv
