/*
 * Builds the archive that the thumbnail tests run against. The constructor makes a new database
 * and two temporary folders; the Add methods then insert rows through the connection registered
 * for that database path, so code opening the same path finds them. WriteJpeg and Read work on
 * image files alone and touch no row.
 */
#include "ThumbArchive.h"

#include <QImageReader>

#include "ArchiveFixture.h"
#include "CConnectionRegistry.h"
#include "CSqliteDatabase.h"
#include "CameraFiles.h"
#include "TestFiles.h"

namespace zv::test {

ThumbArchive::ThumbArchive()
    : database(NewArchive()),
      medium(MakeTempFolder(QStringLiteral("medium"))),
      thumbs(MakeTempFolder(QStringLiteral("Preview"))) {}

void ThumbArchive::AddMedium(int nr, const QString& path) const {
    ExecSql(*CConnectionRegistry::ForPath(database),
            QStringLiteral("INSERT INTO Tbl_Medium (ME_Nr, ME_Name, ME_Path) VALUES (?, 'M', ?)"),
            {nr, path});
}

void ThumbArchive::AddPicture(int nr, const QString& number, int mediumNr, const QString& file, int rotate,
                              int flip) const {
    ExecSql(*CConnectionRegistry::ForPath(database),
            QStringLiteral(
                "INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer, BI_DigiMedium, BI_DigiFilePict, BI_DigiRotate, "
                "BI_DigiFlip) VALUES (?, ?, ?, ?, ?, ?)"),
            {nr, number, mediumNr, file, rotate, flip});
}

// The link number is stored as the sort value too, so links added with rising numbers also sort in
// that order.
void ThumbArchive::AddFolderLink(int link, int folder, int picture) const {
    ExecSql(*CConnectionRegistry::ForPath(database),
            QStringLiteral("INSERT INTO Tbl_LnkBildFolder (LBF_Nr, LBF_NrFolder, LBF_NrBild, LBF_NrSort) "
                           "VALUES (?, ?, ?, ?)"),
            {link, folder, picture, link});
}

void ThumbArchive::WriteJpeg(const QString& path, int width, int height, int orientation) {
    WriteFile(path, CameraJpeg(QuarterPicture(width, height), orientation, 95));
}

QImage ThumbArchive::Read(const QString& path) {
    QImageReader reader(path);
    // Pixels come back as stored, so a test can tell a thumbnail that was really turned from one
    // that merely carries an orientation tag.
    reader.setAutoTransform(false);
    return reader.read();
}

}  // namespace zv::test
