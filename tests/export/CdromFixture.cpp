/*
 * Builds the archive and the picture files that the export tests share. SetUp lets the base class
 * go first, then writes files and the rows that lead to them: with medium 0 a row holds a full
 * path, with medium 1 a path under that medium. Rows 4 and 6 lead to no file that can be copied.
 */
#include "CdromFixture.h"

#include "MetaFileBuilder.h"
#include "TestFiles.h"

namespace zv::test {

CdromFixture::CdromFixture() : ArchiveTest(QStringLiteral("export.db")) {}

void CdromFixture::SetUp() {
    ArchiveTest::SetUp();
    m_files = MakeTempFolder("files");
    m_target = MakeTempFolder("target");
    Exec("INSERT INTO Tbl_Medium (ME_Nr, ME_Name, ME_Path) VALUES (1, 'Platte', ?)", {m_files + "/medium"});
    const CameraMeta meta;
    // 40 x 20 on disk; the rotation of 1 in its row makes the exported picture 20 x 40.
    WriteFile(m_files + "/medium/turned.jpg", BuildCameraJpeg(meta, TestPixels(40, 20)));
    WriteFile(m_files + "/a/same.jpg", BuildCameraJpeg(meta, TestPixels(16, 16)));
    WriteFile(m_files + "/b/same.jpg", BuildCameraJpeg(meta, TestPixels(24, 24)));
    ASSERT_TRUE(TestPixels(12, 8).save(m_files + "/scan.webp", "WEBP"));
    // The file exists, but row 6 names medium 9, which has no row to give its path.
    WriteFile(m_files + "/elsewhere/lost.jpg", BuildCameraJpeg(meta, TestPixels(8, 8)));
    AddPicture(1, 1, "turned.jpg", 1, "Anna");
    AddPicture(2, 0, m_files + "/a/same.jpg");
    AddPicture(3, 0, m_files + "/b/same.jpg");
    AddPicture(4, 1, "gone.jpg");
    AddPicture(5, 0, m_files + "/scan.webp");
    // A Windows path on a medium without a row.
    AddPicture(6, 9, "elsewhere\\lost.jpg");
}

void CdromFixture::AddPicture(int nr, int medium, const QString& file, int rotate, const QString& creator) {
    Exec(
        "INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer, BI_DigiMedium, BI_DigiFilePict, BI_DigiRotate, BI_Creator) "
        "VALUES (?, ?, ?, ?, ?, ?)",
        {nr, QStringLiteral("N-%1").arg(nr), medium, file, rotate, creator});
}

QString CdromFixture::MakeViewerFolder() {
    const QString folder = MakeTempFolder("program") + "/ZvView";
    WriteFile(folder + "/ZvView", "viewer program");
    WriteFile(folder + "/help/index.html", "<html></html>");
    return folder;
}

}  // namespace zv::test
