/*
 * Carries three generated camera files through the whole path from import to a CD folder and reads
 * the result back. The import fills the database; the picture numbers found there go to the data
 * file writer and to the picture copier, which share one target folder. ReadViewerData then loads
 * the written bildcd.dat, and its names, texts and keyword links are compared with the expected
 * ones and with the contents of "pics".
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QImageReader>

#include "CDbConnection.h"
#include "CGdPictureImaging.h"
#include "COpCdromCopy.h"
#include "COpExportCdRom.h"
#include "CSqliteDatabase.h"
#include "CViewerData.h"
#include "ImageImportFixture.h"
#include "TestFiles.h"

namespace zv {
namespace {

using ImportThenExportTest = test::ImageImportFixture;

// Camera files with EXIF and IPTC imported by the import run, then exported: the data file lists the
// pictures with their texts and keywords, and every file it names is in "pics", upright as the import
// recorded its turn.
TEST_F(ImportThenExportTest, ImportedCameraFilesReachTheDataFileAndPics) {
    test::CameraMeta turned;
    // In EXIF, orientation 6 asks for a quarter turn: the picture is stored as 48 x 32 and seen as
    // 32 x 48.
    turned.orientation = 6;
    test::CameraMeta lake;
    lake.iptc.push_back({25, "Möwe"});
    WriteCamera("IMG_0001.JPG", turned, QSize(48, 32));
    WriteCamera("IMG_0002.JPG", lake);
    WriteCamera("Grüße vom See.jpg");
    AddKeyword(5, "Urlaub");
    CImageImportInput input = Input({"IMG_0001.JPG", "IMG_0002.JPG", "Grüße vom See.jpg"});
    input.defaultKeywords = {5};
    ASSERT_EQ(Run(input).imported, 3);

    std::vector<qint32> pictures;
    // The numbers are read back from the table, not assumed, since the import created the rows.
    CSqliteStatement rows = m_connection->Prepare("SELECT BI_Nr FROM Tbl_Bild ORDER BY BI_Nr");
    while (rows.Step()) pictures.push_back(rows.ColumnInt(0));
    ASSERT_EQ(pictures.size(), 3u);

    const QString target = test::MakeTempFolder("cd");
    COpExportCdRom writer;
    writer.SetPictureList(pictures);
    writer.SetFolder(target);
    CDbConnection connection(QStringLiteral("Data Source=") + m_db);
    ASSERT_TRUE(connection.Open());
    writer.CollectKeywords(connection);
    writer.CollectAliases(connection);
    ASSERT_EQ(writer.WriteDataFile(connection), COpExportCdRom::kDone);
    CGdPictureImaging imaging;
    COpCdromCopy copy(m_db, imaging);
    copy.SetPictureList(pictures);
    copy.SetTargetFolder(target);
    EXPECT_TRUE(copy.CopyPictures());
    EXPECT_TRUE(copy.GetProblems().isEmpty()) << copy.GetProblems().join("\n").toStdString();

    CViewerData data;
    ASSERT_EQ(ReadViewerData(target + "/bildcd.dat", data), kZvOk);
    QStringList named;
    QStringList places;
    QStringList descriptions;
    for (T_ONode* node = data.pictures.GetHead(); node; node = node->GetNext()) {
        const auto* picture = static_cast<const CDataBild*>(node);
        named << picture->GetPictureFile();
        places << picture->GetPlace();
        descriptions << picture->GetDescription();
    }
    // Sorted because the order in the data file is not what is tested; the listing of "pics" below
    // comes sorted by name too.
    named.sort();
    EXPECT_EQ(named, (QStringList{"Grüße vom See.jpg", "IMG_0001.JPG", "IMG_0002.JPG"}));
    EXPECT_EQ(places, (QStringList{"Zürich", "Zürich", "Zürich"}));
    EXPECT_EQ(descriptions, (QStringList{"Abend am See", "Abend am See", "Abend am See"}));
    QStringList keywords;
    for (T_ONode* node = data.keywords.GetHead(); node; node = node->GetNext())
        keywords << static_cast<const CDataStichwort*>(node)->GetName();
    keywords.sort();
    // Each picture: its IPTC keywords "Berge" and "See" and the default "Urlaub"; one more has "Möwe".
    EXPECT_EQ(keywords, (QStringList{"BERGE", "MÖWE", "SEE", "URLAUB"}));
    // Three pictures with three keywords each and one more link for "Möwe": 3 x 3 + 1 = 10.
    EXPECT_EQ(data.pictureKeywordLinks.GetCount(), 10);

    EXPECT_EQ(QDir(target + "/pics").entryList(QDir::Files, QDir::Name), named);
    // The swapped sides are those of the stored pixels, so the copy was really turned and does not
    // rely on an orientation tag.
    EXPECT_EQ(QImageReader(target + "/pics/IMG_0001.JPG").size(), QSize(32, 48));
    EXPECT_EQ(QImageReader(target + "/pics/IMG_0002.JPG").size(), QSize(48, 32));
}

}  // namespace
}  // namespace zv
