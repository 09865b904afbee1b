#include <QDir>

#include "ArchiveFixture.h"
#include "CConnectionRegistry.h"
#include "CSqliteStatement.h"
#include "ImageImportFixture.h"
#include "PictureFilePath.h"
#include "TestFiles.h"

namespace zv::test {
namespace {

// Every row of the tables the run writes, column by column.
QStringList Dump(const QString& db) {
    const auto connection = CConnectionRegistry::ForPath(db);
    QStringList rows;
    for (const char* sql :
         {"SELECT * FROM Tbl_Bild ORDER BY BI_Nr", "SELECT * FROM Tbl_Objekt ORDER BY OB_Nummer",
          "SELECT * FROM Tbl_Stichwort ORDER BY ST_Nummer",
          "SELECT * FROM Tbl_LnkBildStichwort ORDER BY 1, 2, 3"}) {
        CSqliteStatement statement = Query(*connection, QString::fromLatin1(sql));
        while (statement.Step()) {
            QStringList values;
            for (int i = 0; i < statement.ColumnCount(); ++i) values << statement.ColumnText(i);
            rows << values.join(u'|');
        }
    }
    return rows;
}

// The files of a thumbnail folder with their bytes.
QStringList Thumbnails(const QString& folder) {
    QStringList files;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name))
        files << name + u':' + QString::fromLatin1(ReadFile(folder + u'/' + name).toHex());
    return files;
}

class ImageImportThreads : public ImageImportFixture {
  protected:
    CImageImportInput WriteVariedCard(const QString& mediumFolder);
};

// Sixteen camera files of varied metadata and sizes, with the cases that change what later files get: a
// number met twice, a file that cannot be read, a copy clash and a name without a number.
CImageImportInput ImageImportThreads::WriteVariedCard(const QString& mediumFolder) {
    QStringList names;
    for (int i = 0; i < 12; ++i) {
        CameraMeta meta;
        meta.model = "Z" + QByteArray::number(i % 3);
        meta.orientation = i % 4 == 1 ? 6 : 1;
        meta.iptc = {{25, "Wort" + QByteArray::number(i % 5)}, {101, "Land" + QByteArray::number(i % 2)}};
        names << QStringLiteral("P%1.jpg").arg(i);
        WriteCamera(names.last(), meta, QSize(24 + i * 4, 40 - i));
    }
    names << QStringLiteral("p3.JPG") << QStringLiteral("broken.jpg") << QStringLiteral("clash.jpg")
          << QStringLiteral(".hidden.jpg");
    WriteCamera(names[12]);
    WriteBytes(names[13], "not a picture");
    WriteCamera(names[14]);
    WriteFile(mediumFolder + QStringLiteral("/clash.jpg"), "taken");
    WriteCamera(names[15]);
    CImageImportInput input;
    input.medium = 1;
    for (const QString& name : names) input.files.push_back({name, true, 0});
    input.files[4].checked = false;
    return input;
}

TEST_F(ImageImportThreads, ReadingAheadGivesTheResultOfOneThread) {
    CImageImportInput input = WriteVariedCard(m_mediumFolder);
    input.folder = m_folder;
    AddMedium(1, m_mediumFolder);
    m_threads = 1;
    const COpImageImport::CResult single = Run(input);
    const QStringList singleRows = Dump(m_db);
    const QStringList singleThumbnails = Thumbnails(m_thumbFolder);

    // The same card into a second archive, medium and thumbnail folder, read by four threads.
    m_db = NewArchive(QStringLiteral("second.db"));
    m_connection = CConnectionRegistry::ForPath(m_db);
    const QString medium = MakeTempFolder(QStringLiteral("medium2"));
    WriteFile(medium + QStringLiteral("/clash.jpg"), "taken");
    AddMedium(1, medium);
    m_thumb.SetFolder(MakeTempFolder(QStringLiteral("thumbs2")));
    m_threads = 4;
    const COpImageImport::CResult parallel = Run(input);

    EXPECT_EQ(single.imported, 12);
    EXPECT_EQ(parallel.imported, single.imported);
    EXPECT_EQ(parallel.report, single.report);
    EXPECT_EQ(parallel.importedFiles, single.importedFiles);
    // p3 met twice, the clash, the name without a number, the file that holds no picture.
    EXPECT_EQ(single.report.size(), 4);
    EXPECT_EQ(Dump(m_db), singleRows);
    EXPECT_EQ(Thumbnails(m_thumb.GetFolder()), singleThumbnails);
    // A thumbnail per picture and nothing else: no file of a refused or unread one.
    EXPECT_EQ(singleThumbnails.size(), 11);
    EXPECT_EQ(CountOf(QStringLiteral("SELECT COUNT(*) FROM Tbl_Bild WHERE BI_DigiRotate = 1")), 3);
}

TEST_F(ImageImportThreads, ACancelLeavesNoFileReadAhead) {
    QStringList names;
    for (int i = 0; i < 20; ++i) {
        names << QStringLiteral("c%1.jpg").arg(i);
        WriteCamera(names.last());
    }
    AddMedium(1, m_mediumFolder);
    CImageImportInput input = Input(names);
    input.medium = 1;
    m_threads = 4;
    int steps = 0;
    const COpImageImport::CResult result = Run(input, [&] { return ++steps == 2; });

    EXPECT_TRUE(result.cancelled);
    EXPECT_EQ(result.imported, 2);
    QStringList expected;
    for (CSqliteStatement rows =
             Query(*m_connection, QStringLiteral("SELECT BI_Nr FROM Tbl_Bild ORDER BY BI_Nr"));
         rows.Step();)
        expected << QStringLiteral("%1.jpg").arg(rows.ColumnInt(0));
    EXPECT_EQ(QDir(m_thumbFolder).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
    // Copies are made in file order by the run itself, never ahead.
    EXPECT_EQ(QDir(m_mediumFolder).entryList(QDir::Files, QDir::Name),
              QStringList({QStringLiteral("c0.jpg"), QStringLiteral("c1.jpg")}));
}

}  // namespace
}  // namespace zv::test
