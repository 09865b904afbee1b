/*
 * Runs the text export against a small archive and compares the target file with hand-written
 * expectations. SetUp stores one picture with values and one that leaves most of them out, so the
 * rules for present and absent data can both be checked. Export does a complete run and returns
 * the decoded file. Tests that need step callbacks, a failure or a cancel drive COpTextExport
 * themselves. The runs of a test share one target path, so a result has to be read before the next
 * run replaces it.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <vector>

#include "CFieldName.h"
#include "COpTextExport.h"
#include "CStringTable.h"
#include "PictureFields.h"
#include "StringIds.h"
#include "TestFiles.h"
#include "TextExchangeFixture.h"
#include "ZvText.h"

namespace zv {
namespace {

using F = EPictureField;

// The settings table stores fields as plain numbers, so enumerators pass through here on their way
// into it.
int N(F field) {
    return static_cast<int>(field);
}

class TextExportTest : public test::TextExchangeTest {
  protected:
    TextExportTest() : TextExchangeTest(QStringLiteral("text-export.db")) {}

    void SetUp() override {
        TextExchangeTest::SetUp();
        // Picture 1 refers to these objects by number: camera 4, state 5, country 6, aspect ratio
        // 7, direction 8 and processing 9. Its lens is 99, which has no row, so a dangling
        // reference is covered as well. The camera's name holds both the delimiter and the
        // qualifier.
        AddObject(4, 4, QStringLiteral("Leica; \"M6\""));
        AddObject(5, 19, QStringLiteral("Bayern"), 6);
        AddObject(6, 18, QStringLiteral("Deutschland"));
        AddObject(7, 21, QStringLiteral("3:2"));
        AddObject(8, 20, QStringLiteral("Nord"));
        AddObject(9, 15, QStringLiteral("Retusche"));
        AddKeyword(3, QStringLiteral("Berg"));
        AddKeyword(7, QStringLiteral("Wald \"alt\""));
        Exec(QStringLiteral(
            "INSERT INTO Tbl_Medium (ME_Nr, ME_Name, ME_Path) VALUES (1, 'Fotos', '/media/a;b')"));
        // Picture 1 holds a value in every field; picture 2 the unset markers.
        Exec(QStringLiteral(
                 "INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer, BI_Datum, BI_Ort2, BI_Beschreibung, BI_Format, "
                 "BI_Quality,"
                 " BI_Kamera, BI_Objektiv, BI_Brennweite, BI_Blende, BI_Verschlusszeit, BI_Korrektur,"
                 " BI_Bemerkungen, BI_Standort, BI_Model, BI_DigiPixBreite, BI_DigiPixHoehe, BI_DigiMedium,"
                 " BI_DigiFilePict, BI_DigiWork, BI_WorkNote, BI_DigiOnlineDB, BI_Location, BI_DocumentName,"
                 " BI_Title, BI_Date, BI_Time, BI_Direction, BI_PlaceCoordX, BI_PlaceCoordY, BI_PlaceHeight,"
                 " BI_State, BI_Country, BI_Creator, BI_CopyrightInfo, BI_CopyrightURL, BI_DigiShop,"
                 " BI_Preisklasse, BI_ISO, BI_Zubehoer2) VALUES (1, 'A-1', 'Sommer \"99\"', 'Bonn; Rhein',"
                 " ?, 2, 1, 4, 99, 50, 2.8, 0.008, -0.7, ?, 'Schrank 1', 1, 6000, 4000, 1, 'x;y.jpg', 9, ?, "
                 "0, 1,"
                 " 'Dok', ?, ?, 0, 8, 7.5, -122.25, 0, 5, 6, 'Jürgen Müller', '© 2021', 'https://a.b/c',"
                 " 1, 3, 100, 7)"),
             {QStringLiteral("Zeile 1\r\nZeile 2"), QStringLiteral("a\r\nb"), QStringLiteral("c\r\nd"),
              QStringLiteral("Der \"Turm\"\r\nzwei"), DayNumber(2021, 2, 1)});
        // Format 4 and quality 7 have no word and camera 0 means no object. Columns left out take
        // the table's defaults, which the cases below expect as empty values, as 0 for a flag and
        // as -1 for the ISO value.
        Exec(
            QStringLiteral("INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer, BI_Format, BI_Quality, BI_Kamera)"
                           " VALUES (2, 'B', 4, 7, 0)"));
        // Linked in falling order, so the expected "Berg" before "Wald" proves that keywords are
        // sorted by number and not by the order of their links.
        Link(1, 7);
        Link(1, 5);  // keyword 5 does not exist
        Link(1, 3);
    }

    // The file's text after exporting pictures with option.
    QString Export(const CKvImportOption& option, const std::vector<qint32>& pictures,
                   COpTextExport::CResult* result = nullptr) {
        COpTextExport run(m_path, option, CFieldName(1));
        const COpTextExport::CResult done = run.Run(pictures);
        // Copied before the check, so the caller gets the counts and the message even if the run
        // did not end as Written.
        if (result != nullptr) *result = done;
        // EXPECT and not ASSERT, because ASSERT returns without a value and this method has to
        // return a string.
        EXPECT_EQ(done.outcome, COpTextExport::EOutcome::Written) << done.message.toStdString();
        return DecodeCp1252(test::ReadFile(m_target));
    }
};

// One row of the field table. Since the test appends the line end itself, an empty value stands
// for a file that holds CR LF and nothing else.
struct FieldCase {
    const char* what;
    F field;
    int picture;
    int qualifier;  // CKvImportOption's code
    QString value;  // as written, without the line end
};

// Every field kind, one picture, one column: the value exactly as the file holds it.
TEST_F(TextExportTest, EachFieldKindIsWrittenAsItsRuleSays) {
    const int dq = CKvImportOption::kQualifierDouble;
    const int none = CKvImportOption::kQualifierNone;
    // Absent data shows in two ways. Missing keywords, medium, date or time still give a pair of
    // qualifiers, while a missing object, word or coordinate gives nothing at all. Numbers, flags
    // and the format and quality words are bare even when a qualifier is set.
    const std::vector<FieldCase> cases = {
        {"number", F::Number, 1, dq, "\"A-1\""},
        {"date note: the qualifier doubled", F::DateNote, 1, dq, "\"Sommer \"\"99\"\"\""},
        {"date note without qualifier: unchanged", F::DateNote, 1, none, "Sommer \"99\""},
        {"place with the delimiter", F::Place, 1, dq, "\"Bonn; Rhein\""},
        {"description: the break stays, CR LF", F::Description, 1, dq, "\"Zeile 1\r\nZeile 2\""},
        {"description without qualifier: one line", F::Description, 1, none, "Zeile 1 Zeile 2"},
        {"format word, bare", F::Format, 1, dq, "Quer"},
        {"format 4 is empty", F::Format, 2, dq, ""},
        {"quality word, bare", F::Quality, 1, dq, "sehr gut"},
        {"quality out of range is empty", F::Quality, 2, dq, ""},
        {"object with the delimiter and the qualifier", F::Camera, 1, dq, "\"Leica; \"\"M6\"\"\""},
        {"object without qualifier", F::Camera, 1, none, "Leica; \"M6\""},
        {"missing object is empty", F::Lens, 1, dq, ""},
        {"no object is empty", F::Camera, 2, dq, ""},
        {"focal length", F::FocalLength, 1, dq, "50"},
        {"aperture, one decimal, a point", F::Aperture, 1, dq, "2.8"},
        {"shutter, three decimals", F::ShutterTime, 1, dq, "0.008"},
        {"correction", F::Correction, 1, dq, "-0.700"},
        {"keywords by number, a missing one left out", F::Keywords, 1, dq, "\"Berg;Wald \"\"alt\"\"\""},
        {"no keywords", F::Keywords, 2, dq, "\"\""},
        {"remarks", F::Remarks, 1, dq, "\"a\r\nb\""},
        {"storage is text", F::Storage, 1, dq, "\"Schrank 1\""},
        {"model flag", F::ModelReleased, 1, dq, "1"},
        {"model flag off", F::ModelReleased, 2, dq, "0"},
        {"pixel width", F::PixelWidth, 1, dq, "6000"},
        {"pixel height", F::PixelHeight, 1, dq, "4000"},
        {"medium path with the delimiter", F::Medium, 1, dq, "\"/media/a;b\""},
        {"no medium", F::Medium, 2, dq, "\"\""},
        {"picture file with the delimiter", F::ImageFile, 1, dq, "\"x;y.jpg\""},
        {"processing object", F::Processing, 1, dq, "\"Retusche\""},
        {"processing note", F::ProcessingNote, 1, dq, "\"c\r\nd\""},
        {"online flag", F::OnlineDatabase, 1, dq, "0"},
        {"location flag", F::LocationReleased, 1, dq, "1"},
        {"document name", F::DocumentName, 1, dq, "\"Dok\""},
        {"title: quote doubled, its break written as CR LF", F::Title, 1, dq, "\"Der \"\"Turm\"\"\r\nzwei\""},
        {"title without qualifier: one line", F::Title, 1, none, "Der \"Turm\" zwei"},
        {"date without leading zeros", F::Date, 1, dq, "\"1.2.2021\""},
        {"no date: two qualifiers", F::Date, 2, dq, "\"\""},
        {"midnight is a time", F::Time, 1, dq, "\"00:00\""},
        {"no time: two qualifiers", F::Time, 2, dq, "\"\""},
        {"direction found", F::Direction, 1, dq, "\"Nord\""},
        {"no direction", F::Direction, 2, dq, ""},
        {"coordinate, eight decimals", F::CoordinateX, 1, dq, "7.50000000"},
        {"negative coordinate", F::CoordinateY, 1, dq, "-122.25000000"},
        {"height 0 is a height", F::PlaceHeight, 1, dq, "0.00000000"},
        {"no coordinate", F::CoordinateX, 2, dq, ""},
        {"state", F::State, 1, dq, "\"Bayern\""},
        {"country", F::Country, 1, dq, "\"Deutschland\""},
        {"no country", F::Country, 2, dq, ""},
        {"creator", F::Creator, 1, dq, "\"Jürgen Müller\""},
        {"copyright info", F::CopyrightInfo, 1, dq, "\"© 2021\""},
        {"copyright URL", F::CopyrightUrl, 1, dq, "\"https://a.b/c\""},
        {"for sale", F::ForSale, 1, dq, "1"},
        {"price class", F::PriceClass, 1, dq, "3"},
        {"ISO", F::Iso, 1, dq, "100"},
        {"unset ISO", F::Iso, 2, dq, "-1"},
        {"aspect ratio from the second accessory", F::AspectRatio, 1, dq, "\"3:2\""},
        {"a number without a rule is empty", static_cast<F>(36), 1, dq, ""},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh settings for each case, so nothing carries over. With a single field there is no
        // delimiter between values, and a semicolon in the file can come only from the value
        // itself.
        CKvImportOption option = Settings({N(c.field)});
        option.SetTextDetect(c.qualifier);
        EXPECT_EQ(Export(option, {c.picture}), c.value + QStringLiteral("\r\n"));
    }
}

// replaceCrLf 1 puts a blank for a break and wins over the sign. With 0 the sign is used, and an
// empty sign leaves the break as it is.
struct BreakCase {
    const char* what;
    int replaceCrLf;
    QString sign;
    int qualifier;
    QString line;
};

// Description, title and date note of picture 1 under the line-break settings.
TEST_F(TextExportTest, LineBreaksFollowTheSettings) {
    const int dq = CKvImportOption::kQualifierDouble;
    const int sq = CKvImportOption::kQualifierSingle;
    // With a qualifier only the description follows the settings, and the title keeps its break as
    // CR LF. Without one a break would split the record, so the sign goes into both. In the last
    // case the sign is also the qualifier: Zeile 1'Zeile 2 is written as 'Zeile 1''Zeile 2'.
    const std::vector<BreakCase> cases = {
        {"blank", 1, "<br>", dq, "\"Zeile 1 Zeile 2\";\"Der \"\"Turm\"\"\r\nzwei\""},
        {"sign", 0, "<br>", dq, "\"Zeile 1<br>Zeile 2\";\"Der \"\"Turm\"\"\r\nzwei\""},
        {"neither: two lines inside the qualifiers", 0, "", dq,
         "\"Zeile 1\r\nZeile 2\";\"Der \"\"Turm\"\"\r\nzwei\""},
        {"no qualifier: the sign in every text", 0, "|", CKvImportOption::kQualifierNone,
         "Zeile 1|Zeile 2;Der \"Turm\"|zwei"},
        {"a qualifier inside the sign is doubled", 0, "'", sq, "'Zeile 1''Zeile 2';'Der \"Turm\"\r\nzwei'"},
    };
    for (const BreakCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Both fields stand in one line, so each case shows the description's rule beside the
        // title's.
        CKvImportOption option = Settings({N(F::Description), N(F::Title)});
        option.SetReplaceCrLf(c.replaceCrLf);
        option.SetLineFeedSign(c.sign);
        option.SetTextDetect(c.qualifier);
        EXPECT_EQ(Export(option, {1}), c.line + QStringLiteral("\r\n"));
    }
}

TEST_F(TextExportTest, NameLineListOrderAndMissingPictures) {
    CKvImportOption option = Settings({N(F::Number), N(F::Title), N(F::Format)});
    option.SetFirstLineName(1);
    option.SetDelimField(CKvImportOption::kDelimComma);
    option.SetTextDetect(CKvImportOption::kQualifierNone);

    // The name line is bare even where a name holds the delimiter; lines follow the list, a picture no
    // longer in the archive gives none but is counted.
    COpTextExport::CResult result;
    std::vector<int> steps;
    COpTextExport run(m_path, option, CFieldName(1));
    // The callback gets the number of pictures processed so far. Returning false lets the run go
    // on, and true cancels it.
    run.SetStepCallback([&steps](int processed) {
        steps.push_back(processed);
        return false;
    });
    // Picture 999 does not exist. It counts as processed and triggers a step but writes no line,
    // hence 3 processed, 2 lines and the steps 1, 2, 3. Picture 2 has no title and no format word,
    // which leaves "B,,".
    result = run.Run({2, 999, 1});
    EXPECT_EQ(DecodeCp1252(test::ReadFile(m_target)),
              QStringLiteral("Nummer,Titel, Objekt,Format\r\nB,,\r\nA-1,Der \"Turm\" zwei,Quer\r\n"));
    EXPECT_EQ(result.processed, 3);
    EXPECT_EQ(result.lines, 2);
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(result.message, LoadString(Str::MsgTextExportDone));

    // An empty list: the name line alone, or an empty file without it.
    EXPECT_EQ(Export(option, {}, &result), QStringLiteral("Nummer,Titel, Objekt,Format\r\n"));
    EXPECT_EQ(result.processed, 0);
    // Without the name line an empty list gives a file of no bytes, and Export still expects the
    // outcome Written.
    option.SetFirstLineName(0);
    EXPECT_EQ(Export(option, {}), QString());

    // A delimiter of three characters and an empty table entry ending the list.
    option.SetDelimField(CKvImportOption::kDelimOwn);
    option.SetDelimFieldTxt(QStringLiteral("#|#"));
    // A field of -1 ends the list. The format at index 2 is still in the table but is not written,
    // so the line is just "A-1".
    option.GetAccessTable()->SetAt(1, 1, -1);
    EXPECT_EQ(Export(option, {1}), QStringLiteral("A-1\r\n"));
    // Filling the gap brings the format at index 2 back. Picture 2 ends with the delimiter because
    // its last value is empty.
    option.GetAccessTable()->SetAt(1, 1, N(F::Iso));
    EXPECT_EQ(Export(option, {1, 2}), QStringLiteral("A-1#|#100#|#Quer\r\nB#|#-1#|#\r\n"));
}

TEST_F(TextExportTest, WritesCodePage1252AndCountsCharactersItCannotHold) {
    // Code page 1252 has the euro sign at 0x80 and ó at 0xF3, but no Ω, Ł or ź, so those three
    // turn into question marks.
    Exec(QStringLiteral("UPDATE Tbl_Bild SET BI_Title = ?, BI_Ort2 = ? WHERE BI_Nr = 2"),
         {QStringLiteral("Ω-Serie €"), QStringLiteral("Łódź")});
    CKvImportOption option = Settings({N(F::Creator), N(F::Title), N(F::Place)});
    COpTextExport::CResult result;
    Export(option, {1, 2}, &result);
    // The raw bytes are compared, since decoded text would not show the encoding. The d of the
    // place is spelled \x64 because a plain d after \xf3 would be read as another hex digit of
    // that escape.
    EXPECT_EQ(test::ReadFile(m_target),
              QByteArray("\"J\xfcrgen M\xfcller\";\"Der \"\"Turm\"\"\r\nzwei\";\"Bonn; Rhein\"\r\n"
                         "\"\";\"?-Serie \x80\";\"?\xf3\x64?\"\r\n"));
    // Counts values, not characters: three characters were replaced, one in the title and two in
    // the place, which makes 2.
    EXPECT_EQ(result.replacedValues, 2);
    // The message holds the usual closing text and the count, so it is searched and not compared
    // as a whole.
    EXPECT_TRUE(result.message.contains(LoadString(Str::MsgTextExportDone)));
    EXPECT_TRUE(result.message.contains(QStringLiteral("2 ")));
}

TEST_F(TextExportTest, FailuresAndCancelLeaveTheTargetAsItWas) {
    // A target that cannot be created is a failure, not a success with count 0.
    CKvImportOption option = Settings({N(F::Number)});
    // The folder "missing" does not exist and the run does not create it, so opening the target
    // fails before any picture is processed.
    option.SetFilename(m_folder + QStringLiteral("/missing/export.txt"));
    COpTextExport::CResult result = COpTextExport(m_path, option, CFieldName(1)).Run({1});
    EXPECT_EQ(result.outcome, COpTextExport::EOutcome::CannotCreate);
    EXPECT_EQ(result.processed, 0);
    // The message has to differ from the one of a finished run, or the user would take the failure
    // for an export of nothing.
    EXPECT_NE(result.message, LoadString(Str::MsgTextExportDone));
    EXPECT_FALSE(QFileInfo::exists(option.GetFilename()));

    // Cancelled after the first picture: the existing file is unchanged, no temporary file is left.
    test::WriteFile(m_target, "alt\r\n");
    // Back to a path that can be written, now with an older file in place whose content must
    // survive the cancel.
    option.SetFilename(m_target);
    COpTextExport cancelled(m_path, option, CFieldName(1));
    // Answers true after the first picture, so picture 2 is not processed and the count stays at
    // 1.
    cancelled.SetStepCallback([](int processed) { return processed == 1; });
    result = cancelled.Run({1, 2});
    EXPECT_EQ(result.outcome, COpTextExport::EOutcome::Cancelled);
    EXPECT_EQ(result.processed, 1);
    EXPECT_EQ(test::ReadFile(m_target), QByteArray("alt\r\n"));
    // Lists every file in the folder, so a leftover temporary file under any name would fail the
    // test.
    EXPECT_EQ(QDir(m_folder).entryList(QDir::Files), QStringList{QStringLiteral("export.txt")});

    // A finished run replaces it, readable by its owner alone.
    EXPECT_EQ(Export(option, {1}), QStringLiteral("\"A-1\"\r\n"));
    // Masks out all but the read bits for group and others. An empty set means that neither may
    // read the exported data.
    EXPECT_EQ(QFile::permissions(m_target) & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions());
}

}  // namespace
}  // namespace zv
