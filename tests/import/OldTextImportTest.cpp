/*
 * Imports small text files of pictures and keywords into an archive database and compares the
 * resulting rows as text. Each test writes its file, runs Import with a separator and an overwrite
 * flag, then reads the counts and the table. Rows joins fields with | and records with ; in the
 * expected strings.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ArchiveTest.h"
#include "CImportASCIIBild.h"
#include "CImportASCIIStichwort.h"
#include "T_ODate.h"
#include "TestFiles.h"

namespace zv::test {
namespace {

class OldTextImport : public ArchiveTest {
  protected:
    OldTextImport() : ArchiveTest(QStringLiteral("oldtext.db")) {}

    QString Write(const QString& name, const QByteArray& bytes) {
        const QString path = MakeTempFolder(QStringLiteral("oldtext")) + QLatin1Char('/') + name;
        WriteFile(path, bytes);
        return path;
    }

    QString Pictures() {
        return Rows(
            QStringLiteral("SELECT BI_Nr, BI_Nummer, BI_Datum, BI_Ort2, BI_Beschreibung, BI_DatumCr, "
                           "BI_DatumMod FROM Tbl_Bild "
                           "ORDER BY BI_Nr"));
    }
};

TEST_F(OldTextImport, PictureLinesAddOrChangePictures) {
    T_ODate date;
    date.SetToday();
    const QString today = QString::number(date.GetDayNumber());
    const QString longNumber(300, QLatin1Char('N'));
    // The import below passes an empty separator, which means #, and !$! stands for a # inside a
    // field. The line without a number and the blank one are skipped, missing fields stay empty,
    // and the last line ends in LF alone.
    const QByteArray lines =
        "P1#1.1.2000#Berg#Sch\xc3\xb6n\r\n"
        "P2#2.2.2000\r\n"
        "#3.3.2000#no number#\r\n"
        "\r\n"
        "P3#01.02.2003 and far more#Ort mit !$! Raute#x\r\n"
        "old#9.9.1999#neu#neu\r\n" +
        longNumber.toUtf8() + "#d\n";
    const QString path = Write(QStringLiteral("bilder.txt"), lines);
    // The number old matches the stored OLD whatever the case. Without overwrite row 9 stays as it
    // is; with it the number and texts are replaced while the two date values 12345 and 777
    // remain.
    const struct {
        bool overwrite;
        int added;
        int changed;
        QString old;
    } cases[] = {{false, 4, 0, "9|OLD|1.1.1990|alt|alt|12345|777"},
                 {true, 4, 1, "9|old|9.9.1999|neu|neu|12345|777"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.overwrite);
        Exec(QStringLiteral(
            "DELETE FROM Tbl_Bild; INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer, BI_Datum, BI_Ort2, "
            "BI_Beschreibung, BI_DatumCr, BI_DatumMod) VALUES (9, 'OLD', '1.1.1990', 'alt', 'alt', "
            "12345, 777)"));
        CImportASCIIBild importer(m_path);
        EXPECT_EQ(importer.Import(path, QString(), c.overwrite), CImportASCIIBase::kRead);
        EXPECT_EQ(importer.GetAddedCount(), c.added);
        EXPECT_EQ(importer.GetChangedCount(), c.changed);
        // New rows are numbered on from 9. Overlong fields are cut: the date to 20 characters,
        // ending in "far m", the 300 N to 255.
        EXPECT_EQ(Pictures(), c.old + ";10|P1|1.1.2000|Berg|Schön|" + today + "|0;11|P2|2.2.2000|||" + today +
                                  "|0;12|P3|01.02.2003 and far m|Ort mit # Raute|x|" + today + "|0;13|" +
                                  longNumber.left(255) + "|d|||" + today + "|0");
    }
}

TEST_F(OldTextImport, TheFirstCharacterOfTheSeparatorSplitsOldEncodedLines) {
    CImportASCIIBild importer(m_path);
    // Only | splits; the ; and # stay in the fields. The single byte F6 is not valid UTF-8 here,
    // so the line has to be read in a one-byte encoding to give Köln.
    EXPECT_EQ(importer.Import(Write(QStringLiteral("a.txt"), "Q1;x|3.3.2003|K\xf6ln|a#b\r\n"),
                              QStringLiteral("|;"), false),
              CImportASCIIBase::kRead);
    EXPECT_EQ(Rows(QStringLiteral("SELECT BI_Nummer, BI_Datum, BI_Ort2, BI_Beschreibung FROM Tbl_Bild")),
              QStringLiteral("Q1;x|3.3.2003|Köln|a#b"));
}

TEST_F(OldTextImport, KeywordLinesNumberFromTheHighest) {
    const QByteArray lines = "Berg\r\n\r\n   \r\nK\xc3\xbcste\r\n  berg  \r\n" + QByteArray(60, 'L') + "\r\n";
    const QString path = Write(QStringLiteral("stich.txt"), lines);
    // An empty table numbers from 1.
    CImportASCIIStichwort first(m_path);
    // Blank lines are skipped and 60 L are cut to 50. The padded berg matches the Berg added by
    // the same run, so it neither gets a number nor alters the spelling.
    EXPECT_EQ(first.Import(path, QString(), false), CImportASCIIBase::kRead);
    EXPECT_EQ(first.GetAddedCount(), 3);
    EXPECT_EQ(first.GetChangedCount(), 0);
    EXPECT_EQ(Rows(QStringLiteral("SELECT ST_Nummer, ST_Name FROM Tbl_Stichwort ORDER BY ST_Nummer")),
              QStringLiteral("1|Berg;2|Küste;3|") + QString(50, QLatin1Char('L')));

    // The highest number + 1, wherever it is stored; known names are written again with overwrite.
    Exec(
        QStringLiteral("DELETE FROM Tbl_Stichwort; INSERT INTO Tbl_Stichwort (ST_Nummer, ST_Name) VALUES "
                       "(20, 'See'), (5, 'Berg')"));
    CImportASCIIStichwort again(m_path);
    // Berg and then berg both write to number 5: two changes, and the last spelling wins. New
    // names follow 20, not 5.
    EXPECT_EQ(again.Import(path, QStringLiteral("#"), true), CImportASCIIBase::kRead);
    EXPECT_EQ(again.GetAddedCount(), 2);
    EXPECT_EQ(again.GetChangedCount(), 2);
    EXPECT_EQ(Rows(QStringLiteral("SELECT ST_Nummer, ST_Name FROM Tbl_Stichwort ORDER BY ST_Nummer")),
              QStringLiteral("5|berg;20|See;21|Küste;22|") + QString(50, QLatin1Char('L')));
}

TEST_F(OldTextImport, AMissingFileOrACancelledRunChangesNothing) {
    Exec(QStringLiteral("INSERT INTO Tbl_Stichwort (ST_Nummer, ST_Name) VALUES (1, 'Berg')"));
    const QString missing = MakeTempFolder(QStringLiteral("oldtextMissing")) + QStringLiteral("/none.txt");
    CImportASCIIBild pictures(m_path);
    CImportASCIIStichwort keywords(m_path);
    EXPECT_EQ(pictures.Import(missing, QString(), true), CImportASCIIBase::kCannotOpen);
    EXPECT_EQ(keywords.Import(missing, QString(), true), CImportASCIIBase::kCannotOpen);

    // 120 lines: the part bar moves at lines 50 and 100; cancelled at 100.
    QByteArray lines;
    for (int i = 0; i < 120; ++i) lines += "N" + QByteArray::number(i) + "\r\n";
    const QString path = Write(QStringLiteral("many.txt"), lines);
    std::vector<int> positions;
    const auto cancelAtSecond = [&](int position) {
        // The size includes the current call: 1 lets the run go on, 2 returns false and stops it.
        positions.push_back(position);
        return positions.size() < 2;
    };
    pictures.SetProgress(cancelAtSecond);
    EXPECT_EQ(pictures.Import(path, QString(), true), CImportASCIIBase::kCancelled);
    EXPECT_EQ(positions, (std::vector<int>{1, 2}));
    positions.clear();
    keywords.SetProgress(cancelAtSecond);
    EXPECT_EQ(keywords.Import(path, QString(), true), CImportASCIIBase::kCancelled);
    // Nothing of the lines read before the cancel remains in the table.
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM Tbl_Bild")), 0);
    EXPECT_EQ(Rows(QStringLiteral("SELECT ST_Nummer, ST_Name FROM Tbl_Stichwort")), QStringLiteral("1|Berg"));

    // Without a cancel all of them arrive.
    pictures.SetProgress({});
    EXPECT_EQ(pictures.Import(path, QString(), true), CImportASCIIBase::kRead);
    // The same importer has been through a failed and a cancelled run; its count starts afresh.
    EXPECT_EQ(pictures.GetAddedCount(), 120);
}

}  // namespace
}  // namespace zv::test
