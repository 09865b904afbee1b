/*
 * Runs the text import itself, without windows, against a small seeded archive and compares result
 * codes, counters, log lines and database rows. Most cases sit in one table; for each, Seed
 * restores the archive, Settings builds the options from column and field pairs, and Run writes
 * the file, answers the overwrite questions from a list and collects the log. The later tests
 * cover what a table row cannot hold: locale, records refused by the database, the search index,
 * cancelling between records, blank lines, size bounds and code pages. Seed comes before the runs
 * because the expected numbers build on it.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <clocale>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "ArchiveTest.h"
#include "CDbException.h"
#include "CKvImportOption.h"
#include "COpCheckMessageQueue.h"
#include "COpTextImport.h"
#include "COptionBildNr.h"
#include "PictureFields.h"
#include "T_ODate.h"
#include "TestFiles.h"

namespace zv {
namespace {

using F = EPictureField;
using Answer = COpTextImport::EAnswer;
using Table = std::vector<std::pair<int, F>>;

int DayNumber(int year, int month, int day) {
    T_ODate date;
    date.Set(year, static_cast<std::int16_t>(month), static_cast<std::int16_t>(day));
    return date.GetDayNumber();
}

// One import run with what is expected of it. Members left out keep their defaults: result kDone,
// mode 0, no questions, an empty log.
struct ImportCase {
    const char* what;
    QByteArray file;
    Table table;
    int result = COpTextImport::kDone;
    // processed, inserted, updated
    std::vector<int> counters;
    QString query{};  // over the archive after the run
    QString rows{};
    // 0 overwrites a picture whose number exists, 1 asks first, 2 keeps its data and still links
    // the keywords.
    int mode = 0;  // existing-number mode
    // Used up from front to back, one for each question; the test also checks that as many
    // questions came as answers are given.
    std::vector<Answer> answers{};
    QStringList log{};
    std::function<void(CKvImportOption&)> adjust{};
};

// The archive before each case: picture A000001 (BI_Nr 1) with a place, title, date, time, correction,
// camera 2 and keyword "Berg"; country object 4 "Deutschland" and a camera named "Bayern".
class TextImportRunTest : public test::ArchiveTest {
  protected:
    TextImportRunTest() : ArchiveTest(QStringLiteral("text-import.db")) {}

    void SetUp() override {
        ArchiveTest::SetUp();
        m_file = test::MakeTempFolder(QStringLiteral("text-import")) + QStringLiteral("/import.txt");
    }

    void Seed() {
        // The tables are emptied first so that new rows get predictable numbers: the next picture
        // is 2, the next keyword 2 and the next object 5. Several cases expect these numbers.
        // OB_Typ 18 is a country and 4 a camera. The picture starts with values such as date 100
        // and time 60, so that a case can tell a value kept from one emptied.
        Exec(
            QStringLiteral("DELETE FROM Tbl_Bild; DELETE FROM Tbl_Objekt; DELETE FROM Tbl_Stichwort;"
                           " DELETE FROM Tbl_LnkBildStichwort;"
                           " INSERT INTO Tbl_Objekt (OB_Nummer, OB_Typ, OB_Name) VALUES (4, 18, "
                           "'Deutschland'), (2, 4, 'Bayern');"
                           " INSERT INTO Tbl_Stichwort (ST_Nummer, ST_Name) VALUES (1, 'Berg');"
                           " INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer, BI_Ort2, BI_Title, BI_Date, BI_Time, "
                           "BI_Korrektur, BI_Kamera)"
                           " VALUES (1, 'A000001', 'alt', 'T', 100, 60, 1.5, 2);"
                           " INSERT INTO Tbl_LnkBildStichwort (LBS_BildNr, LBS_StichwortNr) VALUES (1, 1);"));
    }

    // ";" between fields and keywords, the double quote, no name line, made-up numbers "A" + 6 digits.
    CKvImportOption Settings(const Table& table, int mode) const {
        CKvImportOption option;
        option.SetFilename(m_file);
        option.SetDelimField(CKvImportOption::kDelimSemicolon);
        // Fields and keywords share the semicolon. Several keywords in one field therefore need
        // quotes, as in "See;Fels", or a case that sets the tab between the fields.
        option.SetDelimKey(CKvImportOption::kDelimSemicolon);
        option.SetTextDetect(CKvImportOption::kQualifierDouble);
        option.SetFirstLineName(0);
        option.SetNumberIntoDB(mode);
        // With the six digits of Numbers() the first number made up is A000001. That one is
        // seeded, so a run on the fresh archive goes on to A000002.
        option.SetNumberTxt(QStringLiteral("A"));
        option.SetNumberFirst(1);
        int index = 0;
        for (const auto& [column, field] : table)
            option.GetAccessTable()->SetAt(index++, column, static_cast<int>(field));
        return option;
    }

    static COptionBildNr Numbers() {
        // The format of the running number in made-up picture numbers: six digits with leading
        // zeros, so that 2 becomes 000002 after the prefix.
        COptionBildNr numbers;
        numbers.SetNull(1);
        numbers.SetLen(6);
        return numbers;
    }

    // Runs the import of bytes; the questions asked and the log lines written go to the lists.
    int Run(const QByteArray& bytes, const CKvImportOption& option, std::vector<Answer> answers,
            COpTextImport::CCounters* counters, QStringList* asked, QStringList* log) {
        test::WriteFile(m_file, bytes);
        COpTextImport run(m_path, option, Numbers());
        // The hooks hold references to the parameters and the lists, which outlive run. answers is
        // a copy, so the case's own list stays whole for the comparison of counts afterwards.
        run.SetHooks({.askOverwrite =
                          [&answers, asked](const QString& number) {
                              *asked << number;
                              // A question beyond the answers given ends the run instead of going
                              // on, and the longer asked list shows it.
                              if (answers.empty()) return Answer::Cancel;
                              const Answer answer = answers.front();
                              answers.erase(answers.begin());
                              return answer;
                          },
                      .step = {},
                      .log = [log](const QString& line) { *log << line; }});
        // If the run throws, the lines below are not reached and the caller's counters keep their
        // old values.
        const int result = run.Run();
        *counters = run.Counters();
        return result;
    }

    QString m_file;
};

// How a record finds its picture: the number is compared without regard to letter case, with the
// archive and also with pictures added earlier in the same file, so n1 and N1 are one picture. An
// empty or unmapped number is made up, passing over numbers in use. When mode 1 asks, Yes counts
// as an update, No counts as processed only but links the keywords, and Cancel leaves the record
// uncounted and ends the run.
TEST_F(TextImportRunTest, RecordsBecomePicturesAsTheFieldTableSays) {
    // Longer than the 255 characters kept of a place; the log line must quote both the whole and
    // the cut text.
    const QString place300(300, u'o');
    const QString number25 = QStringLiteral("N234567890123456789012345");
    // The date case reads "1.2.21" as day, month and two-digit year, so it must come out as 1
    // February 2021.
    const int day = DayNumber(2021, 2, 1);
    // Times are seconds of the day: 7.30 and 7,30 give 7 * 3600 + 30 * 60 = 27000, and 10:19:54
    // gives 36000 + 1140 + 54 = 37194, while 25:00 and x give -1. An impossible date such as
    // 31.02.2020 gives -1 as well. Empty values differ by field: a camera becomes 0, direction,
    // country and region become -1, a coordinate becomes -10000000000.0, and a correction keeps
    // what was stored. A price class of 11 falls back to 0, while 10 is accepted.
    const std::vector<ImportCase> cases = {
        {.what = "empty file",
         .file = "",
         .table = {{0, F::Number}},
         .counters = {0, 0, 0},
         .query = "SELECT COUNT(*) FROM Tbl_Bild",
         .rows = "1"},
        {.what = "name line only",
         .file = "Nummer;Ort\r\n",
         .table = {{0, F::Number}, {1, F::Place}},
         .counters = {0, 0, 0},
         .query = "SELECT COUNT(*) FROM Tbl_Bild",
         .rows = "1",
         .adjust = [](CKvImportOption& o) { o.SetFirstLineName(1); }},
        {.what = "made-up numbers pass over one that exists",
         .file = "x\r\ny\r\n",
         .table = {{0, F::Place}},
         .counters = {2, 2, 0},
         .query = "SELECT BI_Nummer, BI_Ort2, BI_ImportNew FROM Tbl_Bild ORDER BY BI_Nr",
         .rows = "A000001|alt|0;A000002|x|1;A000003|y|1"},
        {.what = "an empty number column makes one up too",
         .file = ";x\n",
         .table = {{0, F::Number}, {1, F::Place}},
         .counters = {1, 1, 0},
         .query = "SELECT BI_Nummer FROM Tbl_Bild WHERE BI_Ort2 = 'x'",
         .rows = "A000002"},
        {.what = "mode 0 overwrites",
         .file = "A000001;neu\r\n",
         .table = {{0, F::Number}, {1, F::Place}},
         .counters = {1, 0, 1},
         .query = "SELECT BI_Ort2, BI_DatumMod > 0 FROM Tbl_Bild",
         .rows = "neu|1"},
        {.what = "letter case of the number does not count",
         .file = "a000001;neu\r\n",
         .table = {{0, F::Number}, {1, F::Place}},
         .counters = {1, 0, 1},
         .query = "SELECT BI_Nummer, BI_Ort2 FROM Tbl_Bild",
         .rows = "A000001|neu"},
        {.what = "a number that comes again in the file, in other letter case, finds the picture just added",
         .file = "n1;a\r\nN1;b\r\nn2;c\r\n",
         .table = {{0, F::Number}, {1, F::Place}},
         .counters = {3, 2, 1},
         .query = "SELECT BI_Nummer, BI_Ort2 FROM Tbl_Bild ORDER BY BI_Nr",
         .rows = "A000001|alt;n1|b;n2|c"},
        {.what = "mode 1 asks for a number the file added before",
         .file = "n1;a\r\nN1;b\r\n",
         .table = {{0, F::Number}, {1, F::Place}},
         .counters = {2, 1, 1},
         .query = "SELECT BI_Nummer, BI_Ort2 FROM Tbl_Bild ORDER BY BI_Nr",
         .rows = "A000001|alt;n1|b",
         .mode = 1,
         .answers = {Answer::Yes}},
        {.what = "a made-up number passes over one the file added before",
         .file = "A000002;x\r\n;y\r\n",
         .table = {{0, F::Number}, {1, F::Place}},
         .counters = {2, 2, 0},
         .query = "SELECT BI_Nr, BI_Nummer, BI_Ort2 FROM Tbl_Bild ORDER BY BI_Nr",
         .rows = "1|A000001|alt;2|A000002|x;3|A000003|y"},
        {.what = "mode 1, Yes overwrites",
         .file = "A000001;neu\r\n",
         .table = {{0, F::Number}, {1, F::Place}},
         .counters = {1, 0, 1},
         .query = "SELECT BI_Ort2 FROM Tbl_Bild",
         .rows = "neu",
         .mode = 1,
         .answers = {Answer::Yes}},
        {.what = "mode 1, No keeps the data but links the keywords",
         .file = "A000001;neu;See\r\nB;b;\r\n",
         .table = {{0, F::Number}, {1, F::Place}, {2, F::Keywords}},
         .counters = {2, 1, 0},
         .query = "SELECT BI_Nummer, BI_Ort2, (SELECT group_concat(LBS_StichwortNr) FROM Tbl_LnkBildStichwort"
                  " WHERE LBS_BildNr = BI_Nr) FROM Tbl_Bild ORDER BY BI_Nr",
         .rows = "A000001|alt|1,2;B|b|",
         .mode = 1,
         .answers = {Answer::No}},
        {.what = "mode 1, Cancel ends the run, the record unchanged and the next not read",
         .file = "A000001;neu;See\r\nB;b;\r\n",
         .table = {{0, F::Number}, {1, F::Place}, {2, F::Keywords}},
         .result = COpTextImport::kCancelled,
         .counters = {0, 0, 0},
         .query = "SELECT (SELECT group_concat(BI_Nummer || '/' || BI_Ort2) FROM Tbl_Bild),"
                  " (SELECT COUNT(*) FROM Tbl_Stichwort)",
         .rows = "A000001/alt|1",
         .mode = 1,
         .answers = {Answer::Cancel}},
        {.what = "mode 2 keeps the data but links the keywords",
         .file = "A000001;neu;See\r\n",
         .table = {{0, F::Number}, {1, F::Place}, {2, F::Keywords}},
         .counters = {1, 0, 0},
         .query = "SELECT BI_Ort2, (SELECT COUNT(*) FROM Tbl_LnkBildStichwort) FROM Tbl_Bild",
         .rows = "alt|2",
         .mode = 2},
        {.what = "dates",
         .file = "D1;31.02.2020\r\nD2;1.2.21\r\nD3;\r\n",
         .table = {{0, F::Number}, {1, F::Date}},
         .counters = {3, 3, 0},
         .query = "SELECT BI_Date FROM Tbl_Bild WHERE BI_Nr > 1 ORDER BY BI_Nr",
         .rows = QStringLiteral("-1;%1;-1").arg(day)},
        {.what = "times",
         .file = "T1;7.30\nT2;7,30\nT3;10:19:54\nT4;25:00\nT5;0:00\nT6;x\n",
         .table = {{0, F::Number}, {1, F::Time}},
         .counters = {6, 6, 0},
         .query = "SELECT BI_Time FROM Tbl_Bild WHERE BI_Nr > 1 ORDER BY BI_Nr",
         .rows = "27000;27000;37194;-1;0;-1"},
        {.what = "keywords: empty pieces passed over, a link already there not doubled",
         .file = "A000001\tBerg; See;; Wald;\r\n",
         .table = {{0, F::Number}, {1, F::Keywords}},
         .counters = {1, 0, 1},
         .query = "SELECT ST_Name FROM Tbl_LnkBildStichwort JOIN Tbl_Stichwort ON ST_Nummer = LBS_StichwortNr"
                  " ORDER BY ST_Name",
         .rows = "Berg;See;Wald",
         .adjust = [](CKvImportOption& o) { o.SetDelimField(CKvImportOption::kDelimTab); }},
        {.what = "a picture added and written again in one run keeps one link per keyword",
         .file = "N1;\"See;Fels\"\r\nN1;\"Fels;Wald;Fels\"\r\nA000001;\"Berg;Fels\"\r\n",
         .table = {{0, F::Number}, {1, F::Keywords}},
         .counters = {3, 1, 2},
         .query = "SELECT BI_Nummer, (SELECT group_concat(ST_Name, '|') FROM (SELECT ST_Name FROM "
                  "Tbl_LnkBildStichwort JOIN Tbl_Stichwort ON ST_Nummer = LBS_StichwortNr WHERE LBS_BildNr = "
                  "BI_Nr ORDER BY ST_Name)) FROM Tbl_Bild ORDER BY BI_Nr",
         .rows = "A000001|Berg|Fels;N1|Fels|See|Wald"},
        {.what = "an empty keyword delimiter makes the field one keyword",
         .file = "A000001\ta; b\r\n",
         .table = {{0, F::Number}, {1, F::Keywords}},
         .counters = {1, 0, 1},
         .query =
             "SELECT group_concat(ST_Name, '|') FROM (SELECT ST_Name FROM Tbl_Stichwort ORDER BY ST_Nummer)",
         .rows = "Berg|a; b",
         .adjust =
             [](CKvImportOption& o) {
                 // The tab takes over between the fields, otherwise the semicolon in "a; b" would
                 // end the field.
                 o.SetDelimField(CKvImportOption::kDelimTab);
                 // This choice gives an empty keyword delimiter, so "a; b" is stored as a single
                 // new keyword after "Berg".
                 o.SetDelimKey(9);
             }},
        {.what = "a place of 300 characters is cut and logged",
         .file = "A000001;" + place300.toLatin1() + "\r\n",
         .table = {{0, F::Number}, {1, F::Place}},
         .result = COpTextImport::kTruncated,
         .counters = {1, 0, 1},
         .query = "SELECT length(BI_Ort2) FROM Tbl_Bild",
         .rows = "255",
         .log = {"A000001: 'Ort' truncated from '" + place300 + "' to '" + place300.left(255) + "'."}},
        {.what = "a number of 25 characters is cut and logged",
         .file = number25.toLatin1() + ";x\r\n",
         .table = {{0, F::Number}, {1, F::Place}},
         .result = COpTextImport::kTruncated,
         .counters = {1, 1, 0},
         .query = "SELECT BI_Nummer FROM Tbl_Bild WHERE BI_Nr > 1",
         .rows = number25.left(20),
         .log = {"'Nummer' truncated from '" + number25 + "' to '" + number25.left(20) + "'."}},
        {.what = "price class",
         .file = "P1;11\nP2;x\nP3;10\nP4;0\n",
         .table = {{0, F::Number}, {1, F::PriceClass}},
         .counters = {4, 4, 0},
         .query = "SELECT BI_Preisklasse FROM Tbl_Bild WHERE BI_Nr > 1 ORDER BY BI_Nr",
         .rows = "0;0;10;0"},
        {.what = "correction: empty keeps, -0.7 read with a point",
         .file = "A000001;\r\nK;-0.7\r\n",
         .table = {{0, F::Number}, {1, F::Correction}},
         .counters = {2, 1, 1},
         .query = "SELECT BI_Korrektur FROM Tbl_Bild ORDER BY BI_Nr",
         .rows = "1.5;-0.7"},
        {.what = "a region under country object 4",
         .file = "R;Oberland;Deutschland\r\n",
         .table = {{0, F::Number}, {1, F::State}, {2, F::Country}},
         .counters = {1, 1, 0},
         .query =
             "SELECT OB_Typ, OB_Parent, BI_Country FROM Tbl_Bild JOIN Tbl_Objekt ON OB_Nummer = BI_State",
         .rows = "19|4|4"},
        {.what = "a region found takes its country",
         .file = "R;Oberland;Deutschland\r\nS;Oberland\r\n",
         .table = {{0, F::Number}, {1, F::State}, {2, F::Country}},
         .counters = {2, 2, 0},
         .query = "SELECT BI_State, BI_Country FROM Tbl_Bild WHERE BI_Nr > 1 ORDER BY BI_Nr",
         .rows = "5|4;5|4"},
        {.what = "empty objects: 0, or -1 where that is unset",
         .file = "A000001;;;;\r\n",
         .table = {{0, F::Number}, {1, F::Camera}, {2, F::Direction}, {3, F::Country}, {4, F::State}},
         .counters = {1, 0, 1},
         .query = "SELECT BI_Kamera, BI_Direction, BI_Country, BI_State FROM Tbl_Bild",
         .rows = "0|-1|-1|-1"},
        {.what = "objects found by type and trimmed name, made when missing",
         .file = "O; Bayern ;Deutschland;Leica\r\n",
         .table = {{0, F::Number}, {1, F::Camera}, {2, F::Country}, {3, F::Lens}},
         .counters = {1, 1, 0},
         .query = "SELECT BI_Kamera, BI_Country, (SELECT OB_Typ || ':' || OB_Name FROM Tbl_Objekt"
                  " WHERE OB_Nummer = BI_Objektiv) FROM Tbl_Bild WHERE BI_Nr > 1",
         .rows = "2|4|5:Leica"},
        {.what = "format and quality words in any case; an unknown word leaves the code",
         .file = "A000001;QUER;sehr GUT\r\nF;Breit;x\r\n",
         .table = {{0, F::Number}, {1, F::Format}, {2, F::Quality}},
         .counters = {2, 1, 1},
         .query = "SELECT BI_Format, BI_Quality FROM Tbl_Bild ORDER BY BI_Nr",
         .rows = "2|1;0|0"},
        {.what = "numbers, flags, coordinates and a large ISO",
         .file = "N;50;2.8;0.008;6000;1;0;1;1;7.5;;70000;x\r\nM;;;;;yes;;;;;;;\r\n",
         .table = {{0, F::Number},
                   {1, F::FocalLength},
                   {2, F::Aperture},
                   {3, F::ShutterTime},
                   {4, F::PixelWidth},
                   {5, F::ModelReleased},
                   {6, F::OnlineDatabase},
                   {7, F::LocationReleased},
                   {8, F::ForSale},
                   {9, F::CoordinateX},
                   {10, F::CoordinateY},
                   {11, F::Iso},
                   {12, F::PixelHeight}},
         .counters = {2, 2, 0},
         .query = "SELECT BI_Brennweite, BI_Blende, BI_Verschlusszeit, BI_DigiPixBreite, BI_Model, "
                  "BI_DigiOnlineDB,"
                  " BI_Location, BI_DigiShop, BI_PlaceCoordX, BI_PlaceCoordY, BI_ISO, BI_DigiPixHoehe FROM "
                  "Tbl_Bild"
                  " WHERE BI_Nr > 1 ORDER BY BI_Nr",
         .rows = "50|2.8|0.008|6000|1|0|1|1|7.5|-10000000000.0|70000|0;0|0.0|0.0|0|0|0|0|0|-10000000000.0|"
                 "-10000000000.0|-1|0"},
        {.what = "the line-break sign becomes CR LF in the texts that carry it",
         .file = "A000001;a<br>b;c<br>d;e<br>f\r\n",
         .table = {{0, F::Number}, {1, F::Description}, {2, F::ProcessingNote}, {3, F::Title}},
         .counters = {1, 0, 1},
         .query = "SELECT BI_Beschreibung || '|' || BI_WorkNote || '|' || BI_Title FROM Tbl_Bild",
         .rows = "a\r\nb|c\r\nd|e<br>f",
         .adjust =
             [](CKvImportOption& o) {
                 // With the replacement on, the sign turns into CR LF in the description and the
                 // processing note; the title keeps "<br>" as it stands in the file.
                 o.SetReplaceCrLf(1);
                 o.SetLineFeedSign(QStringLiteral("<br>"));
             }},
        // Mended: the columns a short record lacks keep their values; an empty field present empties.
        {.what = "a short record keeps the stored values",
         .file = "A000001;neu\r\n",
         .table = {{0, F::Number}, {1, F::Title}, {2, F::Place}, {3, F::Camera}},
         .counters = {1, 0, 1},
         .query = "SELECT BI_Title, BI_Ort2, BI_Kamera FROM Tbl_Bild",
         .rows = "neu|alt|2"},
        {.what = "an empty field present empties the text",
         .file = "A000001;neu;\r\n",
         .table = {{0, F::Number}, {1, F::Title}, {2, F::Place}},
         .counters = {1, 0, 1},
         .query = "SELECT BI_Title, BI_Ort2 FROM Tbl_Bild",
         .rows = "neu|"},
        {.what = "a region named like a camera is a new region",
         .file = "A000001;Bayern;Deutschland\r\n",
         .table = {{0, F::Number}, {1, F::State}, {2, F::Country}},
         .counters = {1, 0, 1},
         .query = "SELECT BI_State <> 2, OB_Typ, OB_Name, OB_Parent FROM Tbl_Bild JOIN Tbl_Objekt ON "
                  "OB_Nummer = BI_State",
         .rows = "1|19|Bayern|4"},
        {.what = "an unmapped date and time are kept",
         .file = "A000001;neu\r\n",
         .table = {{0, F::Number}, {1, F::Place}},
         .counters = {1, 0, 1},
         .query = "SELECT BI_Date, BI_Time FROM Tbl_Bild",
         .rows = "100|60"},
        {.what = "a mapped empty date empties it",
         .file = "A000001;\r\n",
         .table = {{0, F::Number}, {1, F::Date}},
         .counters = {1, 0, 1},
         .query = "SELECT BI_Date FROM Tbl_Bild",
         .rows = "-1"},
        // The prefix leaves no room for the running number: the second record finds no free number.
        {.what = "a made-up number is cut before it is tested",
         .file = "x\r\ny\r\n",
         .table = {{0, F::Place}},
         .result = COpTextImport::kTruncated,
         .counters = {2, 1, 0},
         .query = "SELECT BI_Nummer, BI_Ort2 FROM Tbl_Bild WHERE BI_Nr > 1",
         .rows = "PREFIX-OF-NINETEEN00|x",
         .log = {"'Nummer' truncated from 'PREFIX-OF-NINETEEN000001' to 'PREFIX-OF-NINETEEN00'.",
                 "'Nummer' truncated from 'PREFIX-OF-NINETEEN000002' to 'PREFIX-OF-NINETEEN00'.",
                 "'Nummer' truncated from 'PREFIX-OF-NINETEEN000003' to 'PREFIX-OF-NINETEEN00'.",
                 "'Nummer': no free picture number after 'PREFIX-OF-NINETEEN00'; record left out."},
         .adjust = [](CKvImportOption& o) { o.SetNumberTxt(QStringLiteral("PREFIX-OF-NINETEEN")); }},
    };
    // In the object cases above, names are trimmed and looked up within their type, and a missing
    // object is added. That is why " Bayern " finds camera 2, while a region "Bayern" becomes a
    // new object of type 19 with country 4 as its parent. A region found again by a record without
    // a country brings its country along.
    for (const ImportCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one archive, so without a new seed the pictures and keywords of one case
        // would shift the numbers of the next.
        Seed();
        CKvImportOption option = Settings(c.table, c.mode);
        // Comes after Settings so that it can overrule it. In the prefix case "PREFIX-OF-NINETEEN"
        // has 18 characters; with six digits the number has 24 and is cut to 20. 000001, 000002
        // and 000003 thus all end up as "PREFIX-OF-NINETEEN00": the first record takes it, the
        // second tries twice and is left out, processed but not inserted.
        if (c.adjust) c.adjust(option);
        COpTextImport::CCounters counters;
        QStringList asked;
        QStringList log;
        EXPECT_EQ(Run(c.file, option, c.answers, &counters, &asked, &log), c.result);
        EXPECT_EQ((std::vector<int>{counters.processed, counters.inserted, counters.updated}), c.counters);
        // Rows joins columns with "|" and rows with ";", which is the form of the expected text.
        EXPECT_EQ(Rows(c.query), c.rows);
        EXPECT_EQ(log, c.log);
        EXPECT_EQ(asked.size(), static_cast<qsizetype>(c.answers.size()));
    }
}

// Numbers are read with a point whatever the user's locale.
TEST_F(TextImportRunTest, NumbersIgnoreTheLocale) {
    Seed();
    // A QLocale made without arguments is the current default, kept here to be put back.
    const QLocale before;
    // Copied into a string because the next call of setlocale may overwrite what the pointer
    // refers to.
    const std::string numeric = std::setlocale(LC_NUMERIC, nullptr);
    // Both Qt's default and the C library's numeric locale are set to German, where the comma is
    // the decimal sign, so that a reader leaning on either of them would give other numbers.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    COpTextImport::CCounters counters;
    QStringList asked;
    QStringList log;
    const int result =
        Run("A000001;-0.7;1,5\r\n", Settings({{0, F::Number}, {1, F::Correction}, {2, F::Aperture}}, 0), {},
            &counters, &asked, &log);
    std::setlocale(LC_NUMERIC, numeric.c_str());
    QLocale::setDefault(before);
    EXPECT_EQ(result, COpTextImport::kDone);
    // "-0.7" is read whole although the locale wants a comma, and "1,5" ends at its comma and
    // gives 1.0.
    EXPECT_EQ(Rows(QStringLiteral("SELECT BI_Korrektur, BI_Blende FROM Tbl_Bild")),
              QStringLiteral("-0.7|1.0"));
}

// A record the database refuses ends the run: it is not written, the records before it stay.
TEST_F(TextImportRunTest, DatabaseErrorKeepsTheRecordsBefore) {
    Seed();
    // The trigger makes the database itself refuse one record, which lets a write fail in the
    // middle of a run.
    Exec(
        QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Tbl_Bild WHEN NEW.BI_Nummer = 'bad'"
                       " BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    COpTextImport::CCounters counters;
    QStringList asked;
    QStringList log;
    const CKvImportOption option = Settings({{0, F::Number}, {1, F::Camera}, {2, F::Keywords}}, 0);
    EXPECT_THROW(Run("ok;K1;w1\r\nbad;K2;w2\r\nlater;K3;w3\r\n", option, {}, &counters, &asked, &log),
                 CDbException);
    EXPECT_EQ(Rows(QStringLiteral("SELECT BI_Nummer FROM Tbl_Bild ORDER BY BI_Nr")),
              QStringLiteral("A000001;ok"));
    // K2 would have been added for the refused record's camera. Its absence shows that a new
    // object goes with its record and is not left behind; the keyword check below does the same
    // for w2.
    EXPECT_EQ(Rows(QStringLiteral("SELECT group_concat(OB_Name) FROM Tbl_Objekt WHERE OB_Typ = 4")),
              QStringLiteral("Bayern,K1"));
    EXPECT_EQ(Rows(QStringLiteral("SELECT group_concat(ST_Name) FROM Tbl_Stichwort")),
              QStringLiteral("Berg,w1"));
    EXPECT_EQ(
        Rows(QStringLiteral(
            "SELECT group_concat(l, ',') FROM (SELECT BI_Nummer || ':' || ST_Name AS l FROM "
            "Tbl_LnkBildStichwort JOIN Tbl_Bild ON BI_Nr = LBS_BildNr JOIN Tbl_Stichwort ON ST_Nummer = "
            "LBS_StichwortNr ORDER BY l)")),
        QStringLiteral("A000001:Berg,ok:w1"));
}

// Among many records (pictures are added a part at a time), a refused one ends the run with exactly
// the records before it kept, whether it comes before or after the first part was added.
TEST_F(TextImportRunTest, ARefusedRecordAmongManyKeepsExactlyThoseBefore) {
    // Record 10 fails before a first part of the pictures is added, record 1050 after it. The file
    // has 1100 records, so in both rounds more follow the refused one.
    for (const int refused : {10, 1050}) {
        SCOPED_TRACE(refused);
        Seed();
        // Seed deletes rows but no triggers, so the trigger of the first round is still there in
        // the second and is dropped before it is made again.
        Exec(
            QStringLiteral("DROP TRIGGER IF EXISTS refuse; CREATE TRIGGER refuse BEFORE INSERT ON Tbl_Bild "
                           "WHEN NEW.BI_Nummer = 'bad' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        QByteArray file;
        // Each record has a number and a keyword of its own but one of three cameras: record 4,
        // for example, is "R4;K1;w4". The refused one has "bad" in place of its number.
        for (int n = 0; n < 1100; ++n)
            file += (n == refused ? QByteArray("bad") : "R" + QByteArray::number(n)) + ";K" +
                    QByteArray::number(n % 3) + ";w" + QByteArray::number(n) + "\r\n";
        COpTextImport::CCounters counters;
        QStringList asked;
        QStringList log;
        EXPECT_THROW(Run(file, Settings({{0, F::Number}, {1, F::Camera}, {2, F::Keywords}}, 0), {}, &counters,
                         &asked, &log),
                     CDbException);
        // The seeded picture is 1, so record n gets BI_Nr n + 2. The comparison gives 1 or 0 per
        // row, and a minimum of 1 says that the rows all match. With record 10 refused, R0 to R9
        // are there: ten rows, with 11 as the highest BI_Nr.
        EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*), MIN(BI_Nummer = 'R' || (BI_Nr - 2)), MAX(BI_Nr) FROM "
                                      "Tbl_Bild WHERE BI_Nr > 1")),
                  QStringLiteral("%1|1|%2").arg(refused).arg(refused + 1));
        EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM Tbl_LnkBildStichwort WHERE LBS_BildNr > 1")),
                  QString::number(refused));
        // The seeded camera plus K0, K1 and K2, which the first three records have brought in by
        // then: 1 + 3 = 4 in both rounds.
        EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM Tbl_Objekt WHERE OB_Typ = 4")),
                  QString::number(1 + std::min(refused, 3)));
    }
}

// The quick search's index is brought up to date per commit, not by its triggers per picture: afterwards
// it holds the pictures added and overwritten (one added and written again in the same run too) as the
// triggers would have made it, and the triggers are back. While a batch's transaction is open, the
// step's pump runs as a write run (commands wait for its end); the last step comes after the commit.
TEST_F(TextImportRunTest, TheQuickSearchIndexFollowsAndTheStepPumpsAsAWriteRun) {
    Seed();
    // The index as it stands, in order of pictures. The second query works out the same lines from
    // the picture table, with zvfold2 applied to each text because the index holds the folded
    // form.
    const QString indexRows = QStringLiteral(
        "SELECT rowid || ':' || Ort || '|' || Nummer || '|' || Title FROM Zv_SearchText ORDER BY rowid");
    const QString followingRows = QStringLiteral(
        "SELECT BI_Nr || ':' || zvfold2(BI_Ort2) || '|' || zvfold2(BI_Nummer) || '|' || zvfold2(BI_Title) "
        "FROM Tbl_Bild ORDER BY BI_Nr");
    // Makes sure that both queries agree before the run, when the import has not yet touched the
    // index; a later difference then comes from the import.
    ASSERT_EQ(Rows(indexRows), Rows(followingRows));
    // Four records for three pictures: the seeded one is overwritten, N1 is added and written
    // again, N2 is added. That makes two inserted and two updated.
    test::WriteFile(
        m_file, "A000001;Zürich;Möwe\r\nN1;Öhningen;\"Titel; zwei\"\r\nN1;Bern;Dritter\r\nN2;Ulm;Ulmer\r\n");
    COpTextImport run(m_path, Settings({{0, F::Number}, {1, F::Place}, {2, F::Title}}, 0), Numbers());
    // An interval of 0 lets the step hook come for each record, which the list of steps below
    // relies on.
    run.SetStepInterval(0);
    std::vector<std::pair<bool, bool>> steps;  // in a transaction, commands put off
    run.SetHooks({.askOverwrite = {},
                  .step =
                      [this, &steps](const COpTextImport::CCounters&) {
                          // Shared, since a callback that is put off runs only after this step has
                          // returned; a reference to a local flag would be dangling by then.
                          const auto ranNow = std::make_shared<bool>(false);
                          // Outside a write run the callback is called at once, inside one it
                          // waits. Reading the flag straight afterwards thus tells which of the
                          // two holds.
                          COpCheckMessageQueue::AfterRun([ranNow] { *ranNow = true; });
                          steps.emplace_back(m_db->InTransaction(), !*ranNow);
                          return false;
                      },
                  .log = {}});
    EXPECT_EQ(run.Run(), COpTextImport::kDone);
    EXPECT_EQ(run.Counters().inserted, 2);
    EXPECT_EQ(run.Counters().updated, 2);
    // Four records give four steps: the first three fall inside the open transaction with commands
    // put off, the last one outside it, where commands run at once.
    EXPECT_EQ(steps,
              (std::vector<std::pair<bool, bool>>{{true, true}, {true, true}, {true, true}, {false, false}}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT BI_Nummer, BI_Ort2, BI_Title FROM Tbl_Bild ORDER BY BI_Nr")),
              QStringLiteral("A000001|Zürich|Möwe;N1|Bern|Dritter;N2|Ulm|Ulmer"));
    EXPECT_EQ(Rows(indexRows), Rows(followingRows));
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'trigger' AND name LIKE "
                                  "'Zv_SearchText_%'")),
              QStringLiteral("3"));
    // Single writes are followed by the triggers again.
    Exec(QStringLiteral("UPDATE Tbl_Bild SET BI_Title = 'Neu' WHERE BI_Nummer = 'N2'"));
    EXPECT_EQ(Rows(indexRows), Rows(followingRows));
}

TEST_F(TextImportRunTest, UnreadableFileAndCancelFromTheStep) {
    Seed();
    CKvImportOption option = Settings({{0, F::Number}, {1, F::Place}}, 0);
    option.SetFilename(m_file + QStringLiteral(".missing"));
    COpTextImport missing(m_path, option, Numbers());
    EXPECT_EQ(missing.Run(), COpTextImport::kCannotOpen);

    // Cancel between records: the records before stay, the run says so.
    test::WriteFile(m_file, "X1;a\r\nX2;b\r\nX3;c\r\n");
    option.SetFilename(m_file);
    COpTextImport run(m_path, option, Numbers());
    run.SetStepInterval(0);
    std::vector<int> seen;
    run.SetHooks({.askOverwrite = {},
                  .step =
                      [&seen](const COpTextImport::CCounters& c) {
                          seen.push_back(c.processed);
                          // true asks the run to stop, here after the second record.
                          return c.processed == 2;
                      },
                  .log = {}});
    EXPECT_EQ(run.Run(), COpTextImport::kCancelled);
    // The record during whose step the cancel came is finished and kept: X2 is in the archive,
    // while X3 gets no step and no picture.
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT BI_Nummer FROM Tbl_Bild ORDER BY BI_Nr")),
              QStringLiteral("A000001;X1;X2"));
}

// A blank line is no picture: it is passed over and counted in the log, also when a failed batch is
// written again.
TEST_F(TextImportRunTest, BlankLinesAreNoPictures) {
    Seed();
    COpTextImport::CCounters counters;
    QStringList asked;
    QStringList log;
    const CKvImportOption option = Settings({{0, F::Number}, {1, F::Place}}, 0);
    // The blank lines are the first one and the two after B1, with LF and CR LF mixed. The record
    // with the quoted empty number is not blank, as it has two fields, and B2 counts although no
    // line end follows it. That makes three records and three blank lines.
    EXPECT_EQ(Run("\r\nB1;x\r\n\n\r\n\"\";y\r\nB2;z", option, {}, &counters, &asked, &log),
              COpTextImport::kDone);
    // The empty number of a record with fields makes one up; the blank lines make none.
    EXPECT_EQ(Rows(QStringLiteral("SELECT BI_Nummer || ':' || BI_Ort2 FROM Tbl_Bild ORDER BY BI_Nr")),
              QStringLiteral("A000001:alt;B1:x;A000002:y;B2:z"));
    EXPECT_EQ(counters.processed, 3);
    EXPECT_TRUE(log.contains(QStringLiteral("Text import: 3 empty line(s) skipped.")))
        << log.join(u'|').toStdString();

    Seed();
    Exec(
        QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Tbl_Bild WHEN NEW.BI_Nummer = 'bad'"
                       " BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    log.clear();
    // Two blank lines stand between "ok" and the refused record, so they lie in the part that is
    // written again; the check below finds no picture made from them.
    EXPECT_THROW(Run("ok;a\r\n\r\n\r\nbad;b\r\n", option, {}, &counters, &asked, &log), CDbException);
    EXPECT_EQ(Rows(QStringLiteral("SELECT BI_Nummer FROM Tbl_Bild ORDER BY BI_Nr")),
              QStringLiteral("A000001;ok"));
}

// A record beyond the reader's bounds (here a line of ten million delimiters) ends the run with a German
// message naming the bound and the line; the records before it stay.
TEST_F(TextImportRunTest, ARecordBeyondTheBoundsEndsTheRunWithItsLine) {
    Seed();
    COpTextImport::CCounters counters;
    QStringList asked;
    QStringList log;
    const QByteArray file = "R1;x\r\n" + QByteArray(10'000'000, ';') + "\r\nR2;y\r\n";
    // Caught by hand because the text of the exception matters, not just its type.
    try {
        Run(file, Settings({{0, F::Number}, {1, F::Place}}, 0), {}, &counters, &asked, &log);
        ADD_FAILURE() << "no refusal";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(
            QString::fromUtf8(error.what()),
            QString::fromUtf8("Die Textdatei kann nicht weiter gelesen werden: Der Datensatz ab Zeile 2 hat "
                              "mehr als 4.096 Felder."));
    }
    EXPECT_EQ(Rows(QStringLiteral("SELECT BI_Nummer FROM Tbl_Bild ORDER BY BI_Nr")),
              QStringLiteral("A000001;R1"));
}

// The code page of the settings decides how the file is read; without one it is guessed.
TEST_F(TextImportRunTest, TheCodePageOfTheSettingsDecides) {
    // "Maß€" in code page 1252, whose last two bytes also form a valid UTF-8 character.
    const QByteArray file = "C1;Ma\xdf\x80\r\n";
    // The bytes df 80 are two characters in code page 1252, the sharp s and the euro sign, but the
    // single character U+07C0 in UTF-8, so one file tells the two ways of reading apart. The guess
    // decides for UTF-8 here, as the bytes are valid in it. The casts give both pairs the same
    // type, which the list in the loop needs.
    for (const auto& [codePage, place] :
         {std::pair{static_cast<int>(CKvImportOption::kCodePage1252),
                    QString::fromUtf8("Ma\xc3\x9f\xe2\x82\xac")},
          std::pair{static_cast<int>(CKvImportOption::kCodePageGuess), QString::fromUtf8("Ma\xdf\x80")}}) {
        SCOPED_TRACE(codePage);
        Seed();
        CKvImportOption option = Settings({{0, F::Number}, {1, F::Place}}, 0);
        option.SetCodePage(codePage);
        COpTextImport::CCounters counters;
        QStringList asked;
        QStringList log;
        EXPECT_EQ(Run(file, option, {}, &counters, &asked, &log), COpTextImport::kDone);
        EXPECT_EQ(Rows(QStringLiteral("SELECT BI_Ort2 FROM Tbl_Bild WHERE BI_Nummer = 'C1'")), place);
    }
}

}  // namespace
}  // namespace zv
