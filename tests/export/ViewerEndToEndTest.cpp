/*
 * Runs the whole way from camera files to the viewer's list: the import puts three files into the
 * archive, COpExportCdRom writes the data file, COpCdromCopy adds pictures and program, and the
 * copied program is started and its report read line by line. Most of what the report must hold is
 * read from the archive after the import. Both export steps get the same picture list and target
 * folder, so the files copied match those the data file names.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "CDbConnection.h"
#include "CGdPictureImaging.h"
#include "COpCdromCopy.h"
#include "COpExportCdRom.h"
#include "CSqliteDatabase.h"
#include "ImageImportFixture.h"
#include "T_ODate.h"
#include "TestFiles.h"
#include "ViewerProcess.h"

namespace zv {
namespace {

using ViewerEndToEndTest = test::ImageImportFixture;

// Day numbers below 101 give an empty text. Day and month are filled to two digits, so 1 June 2019
// reads 01.06.2019.
QString DateText(int dayNumber) {
    if (dayNumber < 101) return {};
    T_ODate date;
    date.SetDayNumber(dayNumber);
    return QStringLiteral("%1.%2.%3")
        .arg(date.GetDay(), 2, 10, QLatin1Char('0'))
        .arg(date.GetMonth(), 2, 10, QLatin1Char('0'))
        .arg(date.GetYear());
}

// Camera files go through the import run and the CD-ROM export; the viewer program the export copied
// lists them from a read-only copy of the folder, as a CD would hold it.
TEST_F(ViewerEndToEndTest, TheExportedViewerListsTheImportedPictures) {
    // The keys are IPTC dataset numbers: 5 the title, 25 a keyword, 90 the city and 120 the
    // caption.
    test::CameraMeta harbour;
    harbour.iptc = {{5, "Hafen am Abend"}, {25, "Boote"}, {90, "Lindau"}, {120, "Boote im Hafen"}};
    test::CameraMeta mountain;
    mountain.iptc = {{5, "Gipfelkreuz"}, {25, "Berge"}, {90, "Oberstdorf"}};
    mountain.dateTimeOriginal = "2019:06:01 07:30:00";
    WriteCamera("IMG_0001.JPG", harbour);
    WriteCamera("IMG_0002.JPG", mountain, QSize(64, 48));
    WriteCamera("Grüße vom See.jpg");
    ASSERT_EQ(Run(Input({"IMG_0001.JPG", "IMG_0002.JPG", "Grüße vom See.jpg"})).imported, 3);

    struct Row {
        qint32 nr;
        QString number, place, title;
        int date;
    };
    std::vector<Row> rows;
    CSqliteStatement query = m_connection->Prepare(
        "SELECT BI_Nr, BI_Nummer, BI_Ort2, BI_Title, BI_Date FROM Tbl_Bild ORDER BY BI_Nr");
    while (query.Step())
        rows.push_back({query.ColumnInt(0), query.ColumnText(1), query.ColumnText(2), query.ColumnText(3),
                        query.ColumnInt(4)});
    ASSERT_EQ(rows.size(), 3U);
    EXPECT_EQ(rows[0].title, QStringLiteral("Hafen am Abend"));
    std::vector<qint32> pictures;
    for (const Row& row : rows) pictures.push_back(row.nr);
    // The tree entry has to name a keyword that exists; the lowest number stands for any of them.
    const int keyword = CountOf(QStringLiteral("SELECT MIN(ST_Nummer) FROM Tbl_Stichwort"));
    m_connection->Exec(
        QStringLiteral("INSERT INTO Tbl_KeywordTree (KT_Nr, KT_NrParent, KT_Level, KT_SortID, KT_Name, "
                       "KT_NrStichwort) VALUES (1, 0, 1, 10, 'Orte', %1)")
            .arg(keyword));

    const QString target =
        QDir(test::MakeTempFolder(QStringLiteral("end-to-end"))).filePath(QStringLiteral("cd"));
    QDir().mkpath(target);
    COpExportCdRom writer;
    writer.SetPictureList(pictures);
    writer.SetFolder(target);
    writer.SetInfoText(QStringLiteral("Bodensee und Berge"));
    writer.SetMode(0);
    writer.SetUseKeywordTree(true);
    {
        CDbConnection connection(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + m_db +
                                 QStringLiteral("#0"));
        ASSERT_TRUE(connection.Open());
        writer.CollectKeywords(connection);
        writer.CollectAliases(connection);
        ASSERT_EQ(writer.WriteDataFile(connection), COpExportCdRom::kDone)
            << writer.GetErrorText().toStdString();
    }
    CGdPictureImaging imaging;
    COpCdromCopy copy(m_db, imaging);
    copy.SetPictureList(pictures);
    copy.SetTargetFolder(target);
    ASSERT_TRUE(copy.CopyPictures()) << copy.GetProblems().join('\n').toStdString();
    ASSERT_TRUE(copy.CopyViewerFiles(QFileInfo(QStringLiteral(ZV_VIEWER_PROGRAM)).absolutePath()));
    ASSERT_TRUE(QFileInfo(QDir(target).filePath(QStringLiteral("ZvView"))).isExecutable());

    // The CD: a read-only copy of the export folder; the program writes nothing beside itself.
    const test::CReadOnlyFolder readOnly(target);
    // Taken before the start and compared at the end: a file the program adds to its folder would
    // show.
    const QStringList before = test::FileListing(target);
    QString error;
    // The program gets a home folder of its own outside the export, so the folder it runs from can
    // stay unwritable.
    const QStringList lines =
        test::RunViewerForReport(QDir(target).filePath(QStringLiteral("ZvView")),
                                 test::MakeTempFolder(QStringLiteral("viewer-home")), &error);
    // Info text, three pictures, two tree lines and the picture shown. The assertion stops here,
    // as the indexes up to 6 below need all seven lines.
    ASSERT_EQ(lines.size(), 1 + 3 + 2 + 1) << error.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("Bodensee und Berge"));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Default columns: number, date, place, title, description.
        const QStringList cells = lines[static_cast<int>(i) + 1].split(QLatin1Char('\t'));
        ASSERT_EQ(cells.size(), 5) << i;
        EXPECT_EQ(cells[0], rows[i].number) << i;
        EXPECT_EQ(cells[1], DateText(rows[i].date)) << i;
        // Two empty texts would pass the comparison above; the third file, for which no date is
        // given here, must have one too.
        EXPECT_FALSE(cells[1].isEmpty()) << i;
        EXPECT_EQ(cells[2], rows[i].place) << i;
        EXPECT_EQ(cells[3], rows[i].title) << i;
    }
    // Alle Bilder has no row inserted here; Orte stands one step beneath it, shown by the two
    // blanks.
    EXPECT_EQ(lines[4], QStringLiteral("tree\tAlle Bilder"));
    EXPECT_EQ(lines[5], QStringLiteral("tree\t  Orte"));
    // Everything behind the first tab is the path, which must lie in the export's own pics folder
    // and not point to the imported original.
    const QString shown = lines[6].section(QLatin1Char('\t'), 1);
    EXPECT_EQ(QFileInfo(shown).absolutePath(), QDir(target).filePath(QStringLiteral("pics")));
    EXPECT_TRUE(QFileInfo(shown).isFile()) << shown.toStdString();
    EXPECT_EQ(test::FileListing(target), before);
}

}  // namespace
}  // namespace zv
