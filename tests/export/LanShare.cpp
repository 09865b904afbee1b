/*
 * Builds an archive with its database, pictures and thumbnails in a work folder and exports it to
 * a share through COpExportLanViewer. The pictures are written twice, below "archiv" and below
 * "mount", and the export's pair leads from the first to the second. When preparing a file or
 * folder fails, the function returns early and the result keeps its initial -1, so callers must
 * check it before using the share.
 */
#include "LanShare.h"

#include <QDir>
#include <QImage>

#include "CAppData.h"
#include "CArchiveSchema.h"
#include "CConnectionRegistry.h"
#include "COpExportLanViewer.h"
#include "CSqliteDatabase.h"
#include "PictureFilePath.h"

namespace zv::test {

namespace {

// "stored" is what the database holds and "relative" where the file is written: picture 7 is
// stored as "2019\hafen.jpg" on the medium "Platte" and written to "Platte/2019/hafen.jpg".
struct Picture {
    int nr;
    const char* place;
    const char* title;
    int medium;
    QString stored;    // BI_DigiFilePict
    QString relative;  // the file below the archive's folder
    QSize size;
    Qt::GlobalColor colour;
};

// Makes the parent folders first, as QImage::save does not; false when either step fails.
bool WriteJpeg(const QString& path, QSize size, Qt::GlobalColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return QDir().mkpath(QFileInfo(path).path()) && image.save(path, "JPEG");
}

}  // namespace

LanShare MakeLanShare(const QString& work, const QString& viewerFolder) {
    const QDir root(work);
    const QString archive = root.filePath(QStringLiteral("archiv"));
    LanShare made;
    made.share = root.filePath(QStringLiteral("share"));
    made.mount = root.filePath(QStringLiteral("mount"));
    made.thumbs = root.filePath(QStringLiteral("thumbs"));
    const QString medium = archive + QStringLiteral("/Platte");
    const Picture pictures[] = {
        {7, "Hafen", "Boote", 1, QStringLiteral("2019\\hafen.jpg"), QStringLiteral("Platte/2019/hafen.jpg"),
         QSize(40, 30), Qt::red},
        {8, "Berg", "Gipfel", 1, QStringLiteral("2019/berg.jpg"), QStringLiteral("Platte/2019/berg.jpg"),
         QSize(30, 20), Qt::green},
        {9, "See", "Ufer", 0, archive + QStringLiteral("/lose/see.jpg"), QStringLiteral("lose/see.jpg"),
         QSize(20, 10), Qt::blue},
    };
    const QString databasePath = root.filePath(QStringLiteral("archive.db"));
    CArchiveSchema::CreateDatabase(databasePath);
    {
        // The enclosing block releases this reference and the statements before the export starts
        // on the same database.
        const std::shared_ptr<CSqliteDatabase> db = CConnectionRegistry::ForPath(databasePath);
        db->Exec(QStringLiteral("DELETE FROM Tbl_Medium"));
        CSqliteStatement mediumRow = db->Prepare(
            QStringLiteral("INSERT INTO Tbl_Medium (ME_Nr, ME_Name, ME_Path) VALUES (1, 'Platte', ?)"));
        mediumRow.Bind(1, medium);
        mediumRow.Execute();
        for (const Picture& picture : pictures) {
            CSqliteStatement row = db->Prepare(QStringLiteral(
                "INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer, BI_Ort2, BI_Title, BI_DigiMedium, BI_DigiFilePict) "
                "VALUES (?, ?, ?, ?, ?, ?)"));
            row.Bind(1, picture.nr);
            row.Bind(2, QStringLiteral("A-%1").arg(picture.nr));
            row.Bind(3, QString::fromUtf8(picture.place));
            row.Bind(4, QString::fromUtf8(picture.title));
            row.Bind(5, picture.medium);
            row.Bind(6, picture.stored);
            row.Execute();
            for (const QString& folder : {archive, made.mount}) {
                if (!WriteJpeg(QDir(folder).filePath(picture.relative), picture.size, picture.colour))
                    return made;
            }
            if (!WriteJpeg(ThumbnailFilePath(made.thumbs, picture.nr), QSize(8, 6), picture.colour))
                return made;
        }
    }
    if (!QDir().mkpath(made.share)) return made;

    CAppData appData;
    appData.SetDatabasePath(databasePath);
    COpExportLanViewer run;
    run.SetPictureList({7, 8, 9});
    run.SetDataFolder(made.share);
    run.SetThumbFolder(made.thumbs);
    // Medium 1 goes from "archiv/Platte" to "mount/Platte" below the work folder; picture 9 has no
    // medium, so its own full path is rewritten.
    run.SetPrefixPairs({{{archive, made.mount}}});
    run.SetViewerFolder(viewerFolder);
    made.result = run.Run(appData.GetConnectionString());
    made.problems = run.GetProblems();
    // Closed only after the export, which reads this database, and before the caller can remove
    // the work folder.
    CConnectionRegistry::Close(databasePath);
    QDir(archive).removeRecursively();
    return made;
}

}  // namespace zv::test
