#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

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

// A name in another encoding (a card written under Windows) cannot be reached by its decoded text: the
// file is not offered, but named for the report, never dropped without a word.
TEST_F(ImageImportFileList, NamesThatAreNoUtf8AreNamedApart) {
    WriteBytes(QStringLiteral("gut.jpg"), "bytes");
    WriteBytes(QStringLiteral("Grüße.jpg"), "bytes");
    for (const QByteArray& name : {QByteArray("bild\xe4.jpg"), QByteArray("text\xe4.txt")}) {
        const QByteArray path = QFile::encodeName(m_folder) + '/' + name;
        const int fd = ::open(path.constData(), O_CREAT | O_WRONLY, 0600);
        ASSERT_GE(fd, 0);
        ::close(fd);
    }
    QStringList unreachable;
    EXPECT_EQ(ImportableFiles(m_folder, nullptr, &unreachable),
              (QStringList{QStringLiteral("Grüße.jpg"), QStringLiteral("gut.jpg")}));
    EXPECT_EQ(unreachable, QStringList{QStringLiteral("bild\uFFFD.jpg")});

    // The run's report names it.
    CImageImportInput input = Input({QStringLiteral("gut.jpg")});
    input.unreachableFiles = unreachable;
    const COpImageImport::CResult result = Run(input);
    EXPECT_EQ(result.report.value(0),
              QStringLiteral(
                  "bild\uFFFD.jpg: Der Dateiname ist kein gültiges UTF-8; die Datei kann nicht importiert "
                  "werden. Benennen Sie sie um.\r\n"));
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
    // The name counts whatever its letter case (an archive from Windows holds capitals); the folder of
    // the stored path does not.
    EXPECT_EQ(ImportableFiles(m_folder, &imported), QStringList({QStringLiteral("IMG_4.jpg")}));
    imported.Add({QStringLiteral("img_4.JPG")});
    EXPECT_TRUE(ImportableFiles(m_folder, &imported).isEmpty());
    EXPECT_EQ(ImportableFiles(m_folder, nullptr).size(), 5);
}

}  // namespace
}  // namespace zv::test
