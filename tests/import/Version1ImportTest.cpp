/*
 * Runs the importer for first-version table files against a real archive database and checks what
 * it replaces, skips and leaves alone. Small helpers build the records byte by byte and lay them
 * out as a file; the fixture supplies an archive already in use, a place for the files and a
 * progress callback that can cancel. The tests then import pictures, keywords or links and compare
 * database rows, thumbnails and progress reports. Links refer to pictures by their number text, so
 * pictures have to be imported before links to them. A last test checks the table readers alone,
 * on files of different lengths.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <utility>
#include <vector>

#include "ArchiveTest.h"
#include "CDbException.h"
#include "CFileXTable.h"
#include "CImportZelvoria1.h"
#include "PictureFilePath.h"
#include "T_ODate.h"
#include "TestFiles.h"

namespace zv::test {
namespace {

// Table files as the first version wrote them: a header, then records at their places in 2048-byte blocks
// (or one after another, perBlock 0). Bytes between records are filled with 0xEE, so a reader that
// misses a block boundary reads rubbish.
QByteArray Table(int recordSize, int perBlock, const std::vector<QByteArray>& records) {
    // The header is 2054 bytes long, and the offsets of records are counted from its end.
    QByteArray bytes(2054, 'H');
    for (std::size_t n = 0; n < records.size(); ++n) {
        // With 312-byte records, six to a block, record 5 ends at 2054 + 6 * 312 = 3926, but
        // record 6 starts at 2054 + 2048 = 4102, which leaves 176 filler bytes. The test for
        // perBlock 0 also keeps the division from being reached with a zero divisor.
        const qsizetype offset =
            perBlock == 0 ? 2054 + n * recordSize : 2054 + n / perBlock * 2048 + n % perBlock * recordSize;
        if (bytes.size() < offset) bytes.append(offset - bytes.size(), '\xEE');
        // Padding or cutting to exactly recordSize keeps the end of the array in step with the
        // computed offsets.
        bytes.append(records[n].leftJustified(recordSize, '\0', true));
    }
    return bytes;
}

// Pads with zero bytes and cuts what is too long. A text that fills the field, such as ABCDEFGH in
// eight bytes, has no zero byte behind it, so a reader must stop at the field's size.
QByteArray Field(const QByteArray& text, int size) {
    return text.leftJustified(size, '\0', true);
}

// Stores the high byte first. topBit sets the highest bit of the first byte without changing the
// number meant: 256 with it becomes 0x81 0x00. Values must stay below 0x8000, or they would use
// that bit themselves.
QByteArray SmallNumber(int value, bool topBit = false) {
    QByteArray bytes(2, '\0');
    bytes[0] = static_cast<char>((value >> 8) | (topBit ? 0x80 : 0));
    bytes[1] = static_cast<char>(value & 0xFF);
    return bytes;
}

// A picture record; dayCount is the stored count (day number + 693596).
QByteArray Picture(const QByteArray& number, int dayCount, const QByteArray& place, const QByteArray& text) {
    // The count takes the last three bytes, highest first; the first byte keeps 0x55, so a reader
    // that includes it gets a wrong date. Count 693596, day 0, is stored as 55 0A 95 5C. With the
    // texts the record has 8 + 4 + 50 + 250 = 312 bytes.
    QByteArray date(4, '\x55');
    date[1] = static_cast<char>(dayCount >> 16 & 0xFF);
    date[2] = static_cast<char>(dayCount >> 8 & 0xFF);
    date[3] = static_cast<char>(dayCount & 0xFF);
    return Field(number, 8) + date + Field(place, 50) + Field(text, 250);
}

// Turns a calendar date into the stored count, so that test records can be written with readable
// dates.
int Count(int year, int month, int day) {
    T_ODate date;
    date.Set(year, static_cast<std::int16_t>(month), static_cast<std::int16_t>(day));
    return date.GetDayNumber() + 693596;
}

// The keyword comes ready made from SmallNumber, two bytes, which makes the record 10 bytes long.
QByteArray Link(const QByteArray& number, const QByteArray& keyword) {
    return Field(number, 8) + keyword;
}

// Gives each test the same used archive, so that a successful import has old rows and thumbnails
// to remove and a failed one has something to preserve.
class Version1Import : public ArchiveTest {
  protected:
    Version1Import() : ArchiveTest(QStringLiteral("version1.db")) {}

    void SetUp() override {
        ArchiveTest::SetUp();
        m_folder = MakeTempFolder(QStringLiteral("version1"));
        m_thumbs = MakeTempFolder(QStringLiteral("version1thumbs"));
        // An archive in use: two pictures with links of every kind and thumbnails, a keyword with an
        // alias, a tree entry and a picture link.
        Exec(QStringLiteral("INSERT INTO Tbl_Medium (ME_Nr, ME_Name, ME_Path) VALUES (1, 'M', ?)"),
             {m_folder});
        // Picture numbers 1 and 7 serve different checks: an import numbers its pictures from 1,
        // so 1 is taken again by a new picture, while 7 is simply gone after four are added.
        // Keyword 7 has a picture link, an alias and a tree entry, each of which must be dealt
        // with when keywords are replaced.
        Exec(QStringLiteral(
            "INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer, BI_DigiMedium, BI_DigiFilePict) VALUES "
            "(1, 'OLD1', 1, 'old1.jpg'), (7, 'OLD7', 0, '');"
            "INSERT INTO Tbl_Stichwort (ST_Nummer, ST_Name) VALUES (7, 'Alt');"
            "INSERT INTO Tbl_LnkBildStichwort (LBS_BildNr, LBS_StichwortNr) VALUES (1, 7), (7, 7);"
            "INSERT INTO Tbl_LnkBildFolder (LBF_NrFolder, LBF_NrBild) VALUES (0, 1), (0, 7);"
            "INSERT INTO Tbl_LnkUserBild (LUB_NrUser, LUB_NrBild) VALUES (1, 7);"
            "INSERT INTO Tbl_LnkStichwortAlias (LSA_NrAlias, LSA_NrStichwort) VALUES (3, 7);"
            "INSERT INTO Tbl_KeywordTree (KT_Nr, KT_Name, KT_NrStichwort) VALUES (1, 'Alt', 7);"));
        // This is the image file itself, in the medium's folder. Importing pictures must delete
        // thumbnails but leave this file.
        WriteFile(m_folder + QStringLiteral("/old1.jpg"), "image");
        for (const int nr : {1, 7}) WriteFile(ThumbnailFilePath(m_thumbs, nr), "thumb");
    }

    QString Write(const QString& name, const QByteArray& bytes) {
        const QString path = m_folder + QLatin1Char('/') + name;
        WriteFile(path, bytes);
        return path;
    }

    CImportZelvoria1 Importer() {
        CImportZelvoria1 importer(m_path);
        importer.SetThumbnailFolder(m_thumbs);
        // The callback reads m_cancelAt at each report, so a test may change it after the importer
        // exists. It records the report first and then returns false once the count reaches the
        // limit: a limit of 1 stops at the first report, 2 at the second. Reports pile up over
        // several imports, so a test that counts them clears m_progress first.
        importer.SetProgress([this](int range, int position) {
            m_progress.emplace_back(range, position);
            return m_progress.size() < m_cancelAt;
        });
        return importer;
    }

    // The eight records span two blocks; the numbers and dates cover every rule.
    QByteArray PictureFile() {
        // A1, B2, C3 and ABCDEFGH are taken; the empty number, the control character, the high
        // character and the repeated a1 are skipped. Days 0 and 70000 only cost the picture its
        // date, while 69999 is still valid. The texts use DOS code page bytes, 0x81 for ü, 0x94
        // for ö and 0xE1 for ß. One literal is split because the following e would otherwise be
        // read as part of the hex escape.
        return Table(312, 6,
                     {Picture("A1", Count(1990, 12, 24), "K\x94ln",
                              "Gr\x81\xe1"
                              "e"),
                      Picture("", Count(1990, 1, 1), "empty number", ""),
                      Picture("A\x01", Count(1990, 1, 1), "control character", ""),
                      Picture("\x80X", Count(1990, 1, 1), "high character", ""),
                      Picture("B2", 693596, "day 0", ""), Picture("C3", 693596 + 70000, "day 70000", ""),
                      Picture("a1", Count(2001, 1, 1), "duplicate, other case", ""),
                      Picture("ABCDEFGH", 693596 + 69999, "last valid day", "across the block")});
    }

    // Serves both as the medium's path and as the place where Write puts the import files.
    QString m_folder;
    QString m_thumbs;
    std::vector<std::pair<int, int>> m_progress;
    // Far above the number of reports these small files cause, so nothing is cancelled unless a
    // test lowers it.
    std::size_t m_cancelAt = 1000000;
};

TEST_F(Version1Import, PicturesReplaceTheArchivesWithTheirLinksAndThumbnails) {
    CImportZelvoria1 importer = Importer();
    EXPECT_EQ(importer.ImportPictures(Write(QStringLiteral("DIA.DAT"), PictureFile())),
              CImportZelvoria1::kImported);
    EXPECT_EQ(importer.GetAddedCount(), 4);
    // The new numbers run from 1 without gaps for skipped records, in file order. B2 and C3 have
    // an empty date between their number and place.
    EXPECT_EQ(Rows(QStringLiteral("SELECT BI_Nr, BI_Nummer, BI_Datum, BI_Ort2, BI_Beschreibung, BI_Format, "
                                  "BI_Blende FROM Tbl_Bild ORDER BY BI_Nr")),
              QStringLiteral("1|A1|24.12.1990|Köln|Grüße|0|0.0;2|B2||day 0||0|0.0;3|C3||day 70000||0|0.0;"
                             "4|ABCDEFGH|26.8.2091|last valid day|across the block|0|0.0"));
    for (const char* table : {"Tbl_LnkBildStichwort", "Tbl_LnkBildFolder", "Tbl_LnkUserBild"})
        EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table)), 0) << table;
    // A1 now has number 1, so a thumbnail left over from OLD1 would be shown for the wrong
    // picture.
    EXPECT_FALSE(QFile::exists(ThumbnailFilePath(m_thumbs, 1)));
    EXPECT_FALSE(QFile::exists(ThumbnailFilePath(m_thumbs, 7)));
    EXPECT_TRUE(QFile::exists(m_folder + QStringLiteral("/old1.jpg")));
    EXPECT_EQ(m_progress, (std::vector<std::pair<int, int>>{{1000, 10}}));
}

TEST_F(Version1Import, AFileThatCannotBeReadOrARunThatStopsChangesNothing) {
    const QString before = Rows(QStringLiteral("SELECT BI_Nr, BI_Nummer FROM Tbl_Bild ORDER BY BI_Nr"));
    const QString pictures = Write(QStringLiteral("DIA.DAT"), PictureFile());
    // The expected counts are those of SetUp: two folder links, one keyword and two keyword links.
    // Run after each failure, this shows which step left a trace.
    const auto unchanged = [&] {
        EXPECT_EQ(Rows(QStringLiteral("SELECT BI_Nr, BI_Nummer FROM Tbl_Bild ORDER BY BI_Nr")), before);
        EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM Tbl_LnkBildFolder")), 2);
        EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM Tbl_Stichwort")), 1);
        EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM Tbl_LnkBildStichwort")), 2);
        EXPECT_TRUE(QFile::exists(ThumbnailFilePath(m_thumbs, 7)));
    };
    CImportZelvoria1 importer = Importer();
    const QString missing = m_folder + QStringLiteral("/missing.dat");
    EXPECT_EQ(importer.ImportPictures(missing), CImportZelvoria1::kCannotOpen);
    EXPECT_EQ(importer.ImportKeywords(missing), CImportZelvoria1::kCannotOpen);
    EXPECT_EQ(importer.ImportLinks(missing), CImportZelvoria1::kCannotOpen);
    unchanged();

    // The engine refuses a row in the middle: everything rolls back, the thumbnails stay.
    Exec(
        QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Tbl_Bild WHEN NEW.BI_Nummer = 'C3' "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // C3 is the third picture taken, so A1 and B2 come before it and the rollback has real work to
    // undo.
    EXPECT_THROW(importer.ImportPictures(pictures), CDbException);
    unchanged();
    Exec(QStringLiteral("DROP TRIGGER refuse"));

    // Cancelled at the first report, and links cancelled half-way (at record 200).
    m_cancelAt = 1;
    EXPECT_EQ(importer.ImportPictures(pictures), CImportZelvoria1::kCancelled);
    // OLD1 is in the archive, so these links would be accepted, and the unchanged link count
    // proves that they were rolled back. 210 records are enough to reach the report at 200.
    std::vector<QByteArray> links(210, Link("OLD1", SmallNumber(3)));
    // The limit of 2 counts from an empty list; older reports would stop the run too early.
    m_progress.clear();
    m_cancelAt = 2;
    EXPECT_EQ(importer.ImportLinks(Write(QStringLiteral("LNK.DAT"), Table(10, 204, links))),
              CImportZelvoria1::kCancelled);
    EXPECT_EQ(m_progress, (std::vector<std::pair<int, int>>{{2000, 0}, {2000, 200}}));
    unchanged();
}

TEST_F(Version1Import, KeywordsReplaceTheArchivesAndTakeTheirLinksAlong) {
    std::vector<QByteArray> records = {
        SmallNumber(1) + Field("Berg", 30), SmallNumber(2) + Field("K\x81ste", 30),
        SmallNumber(0) + Field("no number", 30), SmallNumber(1) + Field("duplicate", 30),
        SmallNumber(3, true) + Field("top bit ignored", 30)};
    // Past the 63 records a 2048-byte block would hold: the keyword records follow each other.
    for (int nr = 10; records.size() < 70; ++nr)
        records.push_back(SmallNumber(nr) + Field("K" + QByteArray::number(nr), 30));
    // 256 needs the high byte, so this fails if a reader drops that whole byte rather than just
    // its top bit.
    records.push_back(SmallNumber(256, true) + Field("hoch", 30));
    CImportZelvoria1 importer = Importer();
    EXPECT_EQ(importer.ImportKeywords(Write(QStringLiteral("STICH.DAT"), Table(32, 0, records))),
              CImportZelvoria1::kImported);
    // Three of the first five records are taken (0 and the second 1 are not), then the loop's 65
    // with numbers 10 to 74, then 256.
    EXPECT_EQ(importer.GetAddedCount(), 3 + 65 + 1);
    EXPECT_EQ(Rows(QStringLiteral(
                  "SELECT ST_Nummer, ST_Name FROM Tbl_Stichwort WHERE ST_Nummer IN (1, 2, 3, 10, 74, 256) "
                  "ORDER BY ST_Nummer")),
              QStringLiteral("1|Berg;2|Küste;3|top bit ignored;10|K10;74|K74;256|hoch"));
    // No imported record has number 7, so a hit here could only be the old keyword.
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM Tbl_Stichwort WHERE ST_Nummer = 7")), 0);
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM Tbl_LnkBildStichwort")), 0);
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM Tbl_LnkStichwortAlias")), 0);
    // The tree entry stays, but loses its keyword: -1 stands for none.
    EXPECT_EQ(Value(QStringLiteral("SELECT KT_NrStichwort FROM Tbl_KeywordTree WHERE KT_Nr = 1")), -1);
}

// A keyword number only has to lie between 1 and 4999; the archive here holds just keyword 7, yet
// links to others are accepted.
TEST_F(Version1Import, LinksNeedAUsableNumberAPictureAndAKeywordNumberUpTo4999) {
    CImportZelvoria1 importer = Importer();
    ASSERT_EQ(importer.ImportPictures(Write(QStringLiteral("DIA.DAT"), PictureFile())),
              CImportZelvoria1::kImported);
    // 205 links of A1 cross the first 204-record block.
    std::vector<QByteArray> links;
    for (int keyword = 1; keyword <= 205; ++keyword) links.push_back(Link("A1", SmallNumber(keyword)));
    // 4999 is the highest number accepted, and with the top bit set it must still be read as 4999.
    // The 5000 and 0 that follow fall just outside the range.
    links.push_back(Link("B2", SmallNumber(4999 & 0x7FFF, true)));
    links.push_back(Link("B2", SmallNumber(5000)));
    links.push_back(Link("B2", SmallNumber(0)));
    links.push_back(Link("ZZ", SmallNumber(3)));
    links.push_back(Link("", SmallNumber(3)));
    // Letter case does not count, so this repeats A1's link to keyword 5 and adds nothing, whereas
    // c3 below finds C3 and adds a link.
    links.push_back(Link("a1", SmallNumber(5)));
    links.push_back(Link("c3", SmallNumber(6)));
    m_progress.clear();
    EXPECT_EQ(importer.ImportLinks(Write(QStringLiteral("LNK.DAT"), Table(10, 204, links))),
              CImportZelvoria1::kImported);
    // The 205 links of A1, then 4999 for B2 and 6 for C3.
    EXPECT_EQ(importer.GetAddedCount(), 205 + 1 + 1);
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM Tbl_LnkBildStichwort WHERE LBS_BildNr = 1")), 205);
    EXPECT_EQ(Rows(QStringLiteral(
                  "SELECT LBS_BildNr, LBS_StichwortNr FROM Tbl_LnkBildStichwort WHERE LBS_BildNr <> 1 "
                  "ORDER BY LBS_BildNr")),
              QStringLiteral("2|4999;3|6"));
    EXPECT_EQ(m_progress, (std::vector<std::pair<int, int>>{{2000, 0}, {2000, 200}}));
}

// A record counts only if its last byte is in the file. 2054 + 2048 bytes hold six pictures,
// because the 176 bytes after them belong to no record; a seventh needs another 312. A file
// shorter than the header has none.
TEST(Version1Tables, CountWholeRecordsAndStopAtACutOne) {
    const struct {
        int size;
        int perBlock;
        qint64 bytes;
        qint64 records;
    } cases[] = {{312, 6, 2054, 0},
                 {312, 6, 2054 + 311, 0},
                 {312, 6, 2054 + 312, 1},
                 {312, 6, 2054 + 2048, 6},
                 {312, 6, 2054 + 2048 + 312, 7},
                 {10, 204, 2054 + 2047, 204},
                 {32, 0, 2054 + 32 * 70 + 31, 70},
                 {312, 6, 100, 0}};
    for (const auto& c : cases) {
        CFileXDia pictures;
        CFileXLnk links;
        CFileXStich keywords;
        // The record size alone picks the reader class; the rest of the loop works through the
        // common base.
        CFileXTable& file = c.size == 312  ? static_cast<CFileXTable&>(pictures)
                            : c.size == 10 ? static_cast<CFileXTable&>(links)
                                           : static_cast<CFileXTable&>(keywords);
        ASSERT_TRUE(file.SetBytes(QByteArray(c.bytes, '\x41')));
        EXPECT_EQ(file.RecordCount(), c.records) << c.size << " " << c.bytes;
        qint64 read = 0;
        // Walking the file must find as many records as RecordCount computes from its length,
        // including none when ReadFirst fails at once.
        for (bool more = file.ReadFirst(); more; more = file.ReadNext()) ++read;
        EXPECT_EQ(read, c.records) << c.size << " " << c.bytes;
    }
    CFileXDia tooLarge;
    // One byte above the limit is refused, and the table then behaves as an empty one.
    EXPECT_FALSE(tooLarge.SetBytes(QByteArray(CFileXTable::kMaxFileSize + 1, '\0')));
    EXPECT_FALSE(tooLarge.ReadFirst());
}

}  // namespace
}  // namespace zv::test
