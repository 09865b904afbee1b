#include <gtest/gtest.h>

#include <QDir>
#include <QImageReader>

#include "CGdPictureImaging.h"
#include "COpCdromCopy.h"
#include "CSqliteDatabase.h"
#include "ImageImportFixture.h"
#include "TestFiles.h"

namespace zv {
namespace {

using ImportThenExportTest = test::ImageImportFixture;

// Camera files imported by the import run, then exported: every picture is in "pics" under the name the
// data file gives it, upright as the import recorded its turn.
TEST_F(ImportThenExportTest, ImportedCameraFilesReachPicsUpright) {
    test::CameraMeta turned;
    turned.orientation = 6;
    WriteCamera("IMG_0001.JPG", turned, QSize(48, 32));
    WriteCamera("IMG_0002.JPG");
    WriteCamera("Grüße vom See.jpg");
    ASSERT_EQ(Run(Input({"IMG_0001.JPG", "IMG_0002.JPG", "Grüße vom See.jpg"})).imported, 3);

    std::vector<qint32> pictures;
    CSqliteStatement rows = m_connection->Prepare("SELECT BI_Nr FROM Tbl_Bild ORDER BY BI_Nr");
    while (rows.Step()) pictures.push_back(rows.ColumnInt(0));
    ASSERT_EQ(pictures.size(), 3u);

    const QString target = test::MakeTempFolder("cd");
    CGdPictureImaging imaging;
    COpCdromCopy copy(m_db, imaging);
    copy.SetPictureList(pictures);
    copy.SetTargetFolder(target);
    EXPECT_TRUE(copy.CopyPictures());
    EXPECT_TRUE(copy.GetProblems().isEmpty()) << copy.GetProblems().join("\n").toStdString();
    QStringList names = copy.Names().values();
    names.sort();
    EXPECT_EQ(names, (QStringList{"Grüße vom See.jpg", "IMG_0001.JPG", "IMG_0002.JPG"}));
    EXPECT_EQ(QDir(target + "/pics").entryList(QDir::Files, QDir::Name), names);
    EXPECT_EQ(QImageReader(target + "/pics/IMG_0001.JPG").size(), QSize(32, 48));
    EXPECT_EQ(QImageReader(target + "/pics/IMG_0002.JPG").size(), QSize(48, 32));
}

}  // namespace
}  // namespace zv
