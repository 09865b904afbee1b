/*
 * Runs the report data sources against a small archive and checks the texts, file paths, lines and
 * fonts they hand to the print engine. Tests put rows into the database first, then position a
 * source with its First and Next methods, because the getters speak of the current record, line or
 * field. The keyword list test goes further: it sends its source through the layout engine onto a
 * recording surface and compares the texts together with their horizontal positions.
 */
#include <gtest/gtest.h>

#include "CGdPictureImaging.h"
#include "CLstBase.h"
#include "CLstData.h"
#include "CLstStichwortData.h"
#include "FakePrintSurface.h"
#include "PrintDriver.h"
#include "ReportArchive.h"
#include "T_ODate.h"

namespace zv::test {
namespace {

class PrintDataSourcesTest : public ReportArchiveTest {
  protected:
    // The base class prepares the archive, so it has to run before the inserts.
    void SetUp() override {
        ReportArchiveTest::SetUp();
        Exec(QStringLiteral(
            "INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer) VALUES (1, 'A-1'), (2, 'A-2'), (3, 'A-3')"));
        // The object numbered -1 is bait: a lookup that used the stored -1 unchanged would find it
        // and print its name.
        Exec(
            QStringLiteral("INSERT INTO Tbl_Objekt (OB_Nummer, OB_Typ, OB_Name) VALUES (3, 1, 'Nikon F3'), "
                           "(-1, 1, 'never found'), (7, 19, 'Bern')"));
        Exec(QStringLiteral(
            "INSERT INTO Tbl_Medium (ME_Nr, ME_Name, ME_Path) VALUES (2, 'Disk 2', '/media/disk2')"));
    }

    // The text of field type of picture 1 after the update.
    QString FieldText(const QString& assignment, int type) {
        // The assignment is SQL text because it names a column as well as a value. Picture 1 is
        // not reset between calls, so changes pile up within a test and a case has to set the
        // column it depends on.
        Exec(QStringLiteral("UPDATE Tbl_Bild SET %1 WHERE BI_Nr = 1").arg(assignment));
        // A new source for each call, created after the update. Open is not called: field texts
        // need a picture list but no template.
        CLstData source(m_path);
        source.SetPictureList({1});
        EXPECT_TRUE(source.FirstRecord());
        return source.GetFieldText(type);
    }
};

TEST_F(PrintDataSourcesTest, FieldTexts) {
    T_ODate date;
    // The stored day number comes from the same class, so the case below checks the printed date
    // without fixing the number itself.
    date.Set(2024, 3, 7);
    struct Case {
        QString assignment;
        int type;
        QString text;
    };
    // Values outside the known names, such as format 4 or quality 5, give an empty text. Zero
    // counts as not set for focal length, date and time, but prints "Nein" for a yes/no field.
    // Decimals use a comma, with a number of places that depends on the field. The time is in
    // seconds since midnight: 32707 = 9 * 3600 + 5 * 60 + 7, shown as 09:05 with the seconds
    // dropped.
    const Case cases[] = {
        {QStringLiteral("BI_Nummer = 'A-1'"), 1, QStringLiteral("A-1")},
        {QStringLiteral("BI_Format = 2"), 5, QStringLiteral("Quer")},
        {QStringLiteral("BI_Format = 3"), 5, QStringLiteral("Panorama")},
        {QStringLiteral("BI_Format = 4"), 5, QString()},
        {QStringLiteral("BI_Quality = 1"), 6, QStringLiteral("sehr gut")},
        {QStringLiteral("BI_Quality = 5"), 6, QString()},
        {QStringLiteral("BI_Kamera = 3"), 7, QStringLiteral("Nikon F3")},
        // -1 is looked up as 65535: no object, even one numbered -1.
        {QStringLiteral("BI_Objektiv = -1"), 8, QString()},
        {QStringLiteral("BI_Country = 7"), 52, QStringLiteral("Bern")},
        {QStringLiteral("BI_Brennweite = 50"), 9, QStringLiteral("50")},
        {QStringLiteral("BI_Brennweite = 0"), 9, QString()},
        {QStringLiteral("BI_Blende = 0.1"), 10, QString()},
        {QStringLiteral("BI_Blende = 0.2"), 10, QStringLiteral("0,2")},
        {QStringLiteral("BI_Verschlusszeit = 0.004"), 11, QStringLiteral("0,0040")},
        {QStringLiteral("BI_Korrektur = -0.5"), 15, QString()},
        {QStringLiteral("BI_Korrektur = 0.333"), 15, QStringLiteral("0,33")},
        {QStringLiteral("BI_Model = 1"), 19, QStringLiteral("Ja")},
        {QStringLiteral("BI_Location = 0"), 42, QStringLiteral("Nein")},
        {QStringLiteral("BI_DigiPixBreite = 4000"), 31, QStringLiteral("4000")},
        {QStringLiteral("BI_DigiMedium = 2"), 33, QStringLiteral("Disk 2")},
        {QStringLiteral("BI_DigiMedium = 5"), 33, QString()},
        {QStringLiteral("BI_Date = %1").arg(date.GetDayNumber()), 45, QStringLiteral("07.03.2024")},
        {QStringLiteral("BI_Date = 0"), 45, QString()},
        {QStringLiteral("BI_Time = 32707"), 46, QStringLiteral("09:05")},
        {QStringLiteral("BI_Time = 0"), 46, QString()},
        {QStringLiteral("BI_PlaceCoordX = 8.5"), 48, QStringLiteral("8,50000000")},
        {QStringLiteral("BI_PlaceCoordY = -10000000000"), 49, QString()},
        {QStringLiteral("BI_PlaceHeight = 432.1"), 50, QStringLiteral("432,10")},
        {QStringLiteral("BI_ISO = 400"), 58, QStringLiteral("400")},
        {QStringLiteral("BI_Zubehoer2 = 3"), 59, QStringLiteral("Nikon F3")},
        {QStringLiteral("BI_Nummer = 'A-1'"), 25, QString()},
        {QStringLiteral("BI_Nummer = 'A-1'"), 255, QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FieldText(c.assignment, c.type), c.text) << c.assignment.toStdString();
}

TEST_F(PrintDataSourcesTest, KeywordsSortedWithDuplicatesDropped) {
    Exec(
        QStringLiteral("INSERT INTO Tbl_Stichwort (ST_Nummer, ST_Name) VALUES (1, 'beta'), (2, 'Alpha'), "
                       "(3, 'alpha'), (4, 'beta')"));
    // Picture 1 is linked to all four keywords under both link types and to 99, which has no
    // keyword row. The link of picture 2 must not show up in its text.
    Exec(
        QStringLiteral("INSERT INTO Tbl_LnkBildStichwort (LBS_BildNr, LBS_StichwortNr, LBS_Typ) VALUES "
                       "(1, 1, 0), (1, 2, 0), (1, 3, 1), (1, 4, 1), (2, 1, 0), (1, 99, 0)"));
    // The assignment changes nothing; it only satisfies the helper. The two "beta" rows merge into
    // one, while "Alpha" and "alpha" differ in case and both stay.
    EXPECT_EQ(FieldText(QStringLiteral("BI_Nr = 1"), 16), QStringLiteral("Alpha, alpha, beta"));
}

TEST_F(PrintDataSourcesTest, PictureFile) {
    struct Case {
        bool thumbnails;
        int medium;
        QString stored;
        QString file;
    };
    // With thumbnails on, the path is built from the thumbnail folder and the picture number, and
    // the stored path is not used. Otherwise medium 0 takes the stored path alone, medium 2 puts
    // its own path in front, and medium 9, which has no row, gives an empty path. Backslashes
    // become slashes.
    const Case cases[] = {
        {true, 2, QStringLiteral("sub/a.jpg"), QStringLiteral("/thumbs/1.jpg")},
        {false, 0, QStringLiteral("C:\\Bilder\\a.jpg"), QStringLiteral("C:/Bilder/a.jpg")},
        {false, 2, QStringLiteral("sub\\a.jpg"), QStringLiteral("/media/disk2/sub/a.jpg")},
        {false, 9, QStringLiteral("sub/a.jpg"), QString()},
    };
    Exec(QStringLiteral("INSERT INTO Tbl_Report (RPT_Nummer, RPT_Name, RPT_Type) VALUES (1, 'Bilder', 1)"));
    for (const Case& c : cases) {
        Exec(QStringLiteral("UPDATE Tbl_Report SET RPT_ImageUseThumbs = ?"), {c.thumbnails ? 1 : 0});
        Exec(QStringLiteral("UPDATE Tbl_Bild SET BI_DigiMedium = ?, BI_DigiFilePict = ?, BI_DigiRotate = 1, "
                            "BI_DigiFlip = 1 WHERE BI_Nr = 1"),
             {c.medium, c.stored});
        CLstData source(m_path);
        // The template is stored as "Bilder": names are found regardless of case.
        source.SetTemplateName(QStringLiteral("bilder"));
        source.SetThumbnailFolder(QStringLiteral("/thumbs"));
        source.SetPictureList({1});
        ASSERT_TRUE(source.Open());
        ASSERT_TRUE(source.FirstRecord());
        EXPECT_EQ(source.GetPictureFile(), c.file) << c.stored.toStdString();
        EXPECT_EQ(source.GetLayoutMode(), 2);
        // Rotation and flip are stored in two columns but handed over as one number.
        EXPECT_EQ(source.GetRotateFlip(), 3);
    }
}

TEST_F(PrintDataSourcesTest, PicturesMissingFromTheArchiveAreSkipped) {
    CLstData source(m_path);
    struct Case {
        std::vector<qint32> list;
        QStringList captions;
    };
    // The missing picture 99 stands in the middle, at the front and at the end. With an empty list
    // FirstRecord returns false at once and no caption is read.
    const Case cases[] = {
        {{1, 99, 3}, {QStringLiteral("A-1"), QStringLiteral("A-3")}},
        {{99, 2}, {QStringLiteral("A-2")}},
        {{1, 99}, {QStringLiteral("A-1")}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        // One source serves all cases, so a new list has to replace the old one completely.
        source.SetPictureList(c.list);
        QStringList captions;
        for (bool more = source.FirstRecord(); more; more = source.NextRecord())
            captions << source.GetPictureCaption();
        EXPECT_EQ(captions, c.captions);
    }
}

TEST_F(PrintDataSourcesTest, TemplateLinesFieldsAndFonts) {
    // Each inner list is one line of the table, each entry a field type, a width and a heading.
    const qint16 report =
        AddTableTemplate(QStringLiteral("Liste"),
                         {{{1, 40, QStringLiteral("Nummer")}, {4, 30, QStringLiteral("Beschreibung")}},
                          {{16, 100, QStringLiteral("Stichworte")}}});
    // Short or missing font columns read as zeros: the device's default font.
    Exec(QStringLiteral(
             "UPDATE Tbl_Report SET RPT_TitleFont = x'F3FFFFFF', RPT_LineSplit = 1 WHERE RPT_Nummer = ?"),
         {report});
    CLstData source(m_path);
    source.SetTemplateName(QStringLiteral("Liste"));
    ASSERT_TRUE(source.Open());
    QStringList layout;
    for (bool line = source.FirstLine(); line; line = source.NextLine()) {
        QStringList fields;
        for (bool field = source.FirstField(); field; field = source.NextField())
            fields << QStringLiteral("%1@%2+%3 %4")
                          .arg(source.GetFieldType())
                          .arg(source.GetFieldStart())
                          .arg(source.GetFieldWidth())
                          .arg(source.GetFieldHeading());
        layout << fields.join(QStringLiteral(", "));
    }
    // The second field starts at 42: the first one's width of 40 plus a gap of 2. Each line counts
    // from 0 again.
    EXPECT_EQ(layout, (QStringList{QStringLiteral("1@0+40 Nummer, 4@42+30 Beschreibung"),
                                   QStringLiteral("16@0+100 Stichworte")}));
    // The four bytes F3 FF FF FF, lowest first, are 0xFFFFFFF3, which is -13 as a signed 32-bit
    // number. The column ends there, so the face name is empty.
    EXPECT_EQ(source.GetTitleFont().height, -13);
    EXPECT_EQ(source.GetTitleFont().faceName, QString());
    EXPECT_EQ(std::make_tuple(source.GetLineFont().height, source.GetLineFont().weight,
                              source.GetLineFont().faceName),
              std::make_tuple(0, 0, QString()));
    EXPECT_TRUE(source.HasSeparatorLine());
    EXPECT_EQ(source.GetLayoutMode(), 0);

    // A name without a template makes Open return false.
    CLstData missing(m_path);
    missing.SetTemplateName(QStringLiteral("Gibt es nicht"));
    EXPECT_FALSE(missing.Open());
}

TEST_F(PrintDataSourcesTest, KeywordListWithAliases) {
    Exec(
        QStringLiteral("INSERT INTO Tbl_Stichwort (ST_Nummer, ST_Name) VALUES (1, 'Zebra'), (2, 'apfel'), "
                       "(3, 'Birne')"));
    Exec(QStringLiteral(
        "INSERT INTO Tbl_Alias (AL_Nr, AL_Name) VALUES (1, 'c-Alias'), (2, 'A-Alias'), (3, 'b-Alias')"));
    // All links go to keyword 3, "Birne", so the other two keywords print without aliases. Alias 9
    // has no row and must be left out.
    Exec(QStringLiteral(
        "INSERT INTO Tbl_LnkStichwortAlias (LSA_NrAlias, LSA_NrStichwort) VALUES (1, 3), (2, 3), "
        "(3, 3), (9, 3)"));
    CLstStichwortData source(m_path, appData.GetConnectionString());
    CGdPictureImaging imaging;
    CLstBase engine(imaging);
    // A fixed clock makes the printed date line the same on each run.
    engine.SetClock([] { return QDateTime(QDate(2024, 3, 7), QTime(9, 5)); });
    // The layout has to be built from the source before the page loop can draw it.
    engine.BuildLayout(source);
    CFakePrintSurface surface;
    ASSERT_EQ(RunPageLoop(surface, engine, 1, 0xFFFF, [] {}), 1);
    QStringList texts;
    // Only the horizontal position is kept. The page is 2100 units wide, so the page number at
    // 1950 lies 150 from the right edge, just as the first column lies 150 from the left.
    for (const auto& call : surface.Texts()) texts << QStringLiteral("%1@%2").arg(call.text).arg(call.x);
    // Keywords in name order (letter case ignored) in the first column, their aliases sorted 60 mm right.
    EXPECT_EQ(
        texts,
        (QStringList{QStringLiteral("Stichworte@150"), QStringLiteral("Stichwort@150"),
                     QStringLiteral("Alias@750"), QStringLiteral("apfel@150"), QStringLiteral("Birne@150"),
                     QStringLiteral("A-Alias, b-Alias, c-Alias@750"), QStringLiteral("Zebra@150"),
                     QStringLiteral("07.03.2024 / 9:05@150"), QStringLiteral("Seite 1@1950")}));
}

}  // namespace
}  // namespace zv::test
