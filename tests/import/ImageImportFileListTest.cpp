#include <QDir>

#include "ArchiveFixture.h"
#include "CImportedNames.h"
#include "ImageImportFixture.h"
#include "ImportFileList.h"
#include "TestFiles.h"

namespace zv::test {
namespace {

using ImageImportFileList = ImageImportFixture;

TEST_F(ImageImportFileList, ListsTheImageFilesOfTheFolder) {
    const struct {
        const char* name;
        bool folder;
        bool listed;
    } cases[] = {
        {"a.JPG", false, true},  {"b.jpeg", false, true},
        {"c.tif", false, true},  {"d.cr2", false, true},
        {"e.png", false, true},  {".f.jpg", false, true},
        {"g.xmp", false, false},  // a sidecar holds no picture
        {"h.txt", false, false}, {"noextension", false, false},
        {"x.jpg", true, false},  // a folder, whatever its name
    };
    QStringList expected;
    for (const auto& c : cases) {
        const QString name = QString::fromLatin1(c.name);
        if (c.folder) {
            ASSERT_TRUE(QDir(m_folder).mkdir(name));
        } else {
            WriteBytes(name, "bytes");
        }
        if (c.listed) expected << name;
    }
    expected.sort();
    EXPECT_EQ(ImportableFiles(m_folder, nullptr), expected);
    EXPECT_TRUE(ImportableFiles(m_folder + QStringLiteral("/gone"), nullptr).isEmpty());
}

TEST_F(ImageImportFileList, HidesFilesNamedByAnyPictureOfTheArchive) {
    const QString picture =
        QStringLiteral("INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer, BI_DigiFilePict) VALUES (?, ?, ?)");
    ExecSql(*m_connection, picture, {1, QStringLiteral("1"), QStringLiteral("D:\\Fotos\\2005\\IMG_1.JPG")});
    ExecSql(*m_connection, picture, {2, QStringLiteral("2"), QStringLiteral("2006/IMG_2.jpg")});
    ExecSql(*m_connection, picture, {3, QStringLiteral("3"), QStringLiteral("IMG_3.jpg")});
    ExecSql(*m_connection, picture, {4, QStringLiteral("4"), QString()});
    for (const char* name : {"IMG_1.JPG", "img_1.jpg", "IMG_2.jpg", "IMG_3.jpg", "IMG_4.jpg", "2006"})
        WriteBytes(QString::fromLatin1(name), "bytes");

    CImportedNames imported;
    imported.Load(m_db);
    EXPECT_EQ(imported.Count(), 3);
    // Only the exact name counts; the folder of the stored path does not.
    EXPECT_EQ(ImportableFiles(m_folder, &imported),
              QStringList({QStringLiteral("IMG_4.jpg"), QStringLiteral("img_1.jpg")}));
    imported.Add({QStringLiteral("IMG_4.jpg")});
    EXPECT_EQ(ImportableFiles(m_folder, &imported), QStringList({QStringLiteral("img_1.jpg")}));
    EXPECT_EQ(ImportableFiles(m_folder, nullptr).size(), 5);
}

}  // namespace
}  // namespace zv::test
