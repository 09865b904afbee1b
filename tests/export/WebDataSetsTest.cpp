// The web gallery's data sets: nine XML files and "data.txt" from a small archive.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <algorithm>
#include <set>
#include <vector>

#include "ArchiveTest.h"
#include "COpCreateWebImport.h"
#include "FullDisk.h"
#include "TestFiles.h"
#include "WebText.h"

using namespace zv;

namespace {

const QString kGolden = QStringLiteral(ZV_EXPORT_GOLDEN_DIR);

// Fill puts the rows into the base's archive, Run writes the ten files into a new folder kept in
// m_out, and File reads one of them back. File therefore shows the latest Run; a test that calls
// COpCreateWebImport::Run itself has to pass m_out's folder, or set m_out, for File to see the
// result.
class WebDataSetsTest : public test::ArchiveTest {
  protected:
    WebDataSetsTest() : ArchiveTest(QStringLiteral("webdata.db")) {}

    // Pictures 10 and 12 online (12 without an aspect ratio: an archive from before the column had to be
    // set), 11 offline; keywords 17 and 18 online, 19 offline; links to each of them and to numbers that
    // are gone; a content tree and a keyword tree naming keyword 17, a missing keyword 99 and none.
    void Fill() {
        // Tbl_Bild is made anew from its own CREATE statement, with NOT NULL taken off
        // BI_Zubehoer2, because picture 12 below stores NULL there, which the constraint would
        // refuse.
        const QString table = Text(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'Tbl_Bild'"));
        QString nullable = table;
        nullable.replace(QStringLiteral("BI_Zubehoer2 INTEGER NOT NULL DEFAULT 0"),
                         QStringLiteral("BI_Zubehoer2 INTEGER"));
        // replace finds nothing if the schema words the column differently; then the NULL row
        // could not be stored. In a helper this assertion leaves only Fill, not the test.
        ASSERT_NE(nullable, table);
        Exec(QStringLiteral("DROP TABLE Tbl_Bild"));
        Exec(nullable);
        // The rows are picked for the borders of the export. Object 4 has a type other than 21 and
        // stays out. Picture 12 has the online flag -1, which counts as online just as 1 does.
        // Picture 10 has text with markup, a # and a line break, which char(13,10) makes inside
        // the SQL, and a snowman that code page 1252 lacks. Link (10,19) fails on its keyword,
        // (11,17) on its picture, (99,17) and (12,99) on a missing end, so (10,17) and (12,18)
        // remain.
        Exec(QStringLiteral(
            "INSERT INTO Tbl_Objekt (OB_Nummer, OB_Name, OB_Typ, OB_Parent) VALUES "
            "(3,'16:9',21,0),(4,'Nikon',1,0),"
            "(5,'4:3 \"A&B\"',21,3);"
            "INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer, BI_Datum, BI_Beschreibung, BI_Model, BI_Zubehoer2, "
            "BI_DigiPixBreite,"
            " BI_DigiPixHoehe, BI_DatumCr, BI_DigiOnlineDB, BI_Location, BI_Ort2, BI_ImportNew, BI_Date, "
            "BI_Time,"
            " BI_CopyrightInfo, BI_Title, BI_CopyrightURL, BI_Creator, BI_DigiShop, BI_EventPic, "
            "BI_Preisklasse) VALUES"
            " (10,'A-1','01.02.2003','Tom & <Jerry>' || char(13,10) || 'zwei # "
            "drei',1,3,640,480,20030201,1,0,"
            "  'Zürich',1,37653,3600,'© Wendrol','Titel #1','http://x/#a','Ann € ☃',1,0,2),"
            " (11,'B-2','','offline',0,3,1,1,0,0,0,'',0,-1,-1,'','','','',0,1,0),"
            " (12,'C-3','','',0,NULL,0,0,0,-1,1,'',0,-1,-1,'','','','',0,1,0);"
            "INSERT INTO Tbl_Stichwort (ST_Nummer, ST_Name, ST_Parent, ST_New, ST_OnlineDB) VALUES"
            " (17,'Berg',-1,1,1),(18,'See & Ufer',17,0,1),(19,'Wald',17,0,0);"
            "INSERT INTO Tbl_Content (CO_Nr, CO_NrFolder, CO_NrStichwort, CO_NrParent, CO_Level, CO_SortID, "
            "CO_Name)"
            " VALUES (1,1,17,0,1,10,'eigen'),(2,1,99,1,2,20,'Übrig'),(3,2,0,0,1,30,'Text #');"
            "INSERT INTO Tbl_KeywordTree (KT_Nr, KT_NrStichwort, KT_NrParent, KT_Level, KT_SortID, KT_Name)"
            " VALUES (4,17,0,1,1,'Baum'),(5,99,4,2,2,'Ast'),(6,-1,4,2,3,'Blatt');"
            "INSERT INTO Tbl_Alias (AL_Nr, AL_Name) VALUES (1,'Alp'),(2,'Gipfel');"
            "INSERT INTO Tbl_LnkBildStichwort (LBS_BildNr, LBS_StichwortNr, LBS_Typ) VALUES"
            " (10,17,0),(10,19,0),(11,17,0),(12,18,2),(99,17,0),(12,99,0);"
            "INSERT INTO Tbl_LnkStichwortAlias (LSA_Nr, LSA_NrStichwort, LSA_NrAlias) VALUES "
            "(1,17,1),(2,19,2),(3,99,1),"
            "(4,18,2);"
            "INSERT INTO Tbl_User (US_Nr, US_Account, US_Password, US_Locked, US_NrContent) VALUES"
            " (1,'web#1','pä&ss',1,-1),(2,'gast','',0,1);"
            "INSERT INTO Tbl_LnkUserBild (LUB_Nr, LUB_NrUser, LUB_NrBild) VALUES (1,1,10),(2,1,11);"));
    }

    // Each call gets a fresh folder, so files of an earlier run cannot satisfy a later check.
    // unencodable, when given, receives the number of characters that data.txt could not hold.
    qint16 Run(bool contentTable, int* unencodable = nullptr) {
        m_out = test::MakeTempFolder(QStringLiteral("sqlimport"));
        return COpCreateWebImport::Run(m_out + QStringLiteral("/data.txt"), contentTable, nullptr, m_out,
                                       *m_db, unencodable);
    }
    QByteArray File(const QString& name) { return test::ReadFile(m_out + QLatin1Char('/') + name); }

    QString m_out;
};

TEST_F(WebDataSetsTest, FilesMatchTheServersFormatByteForByte) {
    Fill();
    for (const bool contentTable : {true, false}) {
        const QString golden =
            kGolden + (contentTable ? QStringLiteral("/content") : QStringLiteral("/keywordtree"));
        SCOPED_TRACE(golden.toStdString());
        int unencodable = -1;
        ASSERT_EQ(Run(contentTable, &unencodable), COpCreateWebImport::kOk);
        // Picture 10's creator is Ann € ☃: the euro sign has a place in code page 1252, 0x80, so
        // the snowman is the single loss.
        EXPECT_EQ(unencodable, 1) << "the snowman";
        QStringList names = {QStringLiteral("data.txt")};
        for (const char* name : COpCreateWebImport::kXmlFileNames) {
            names << QLatin1String(name);
        }
        QStringList written = QDir(m_out).entryList(QDir::Files);
        QStringList expected = names;
        written.sort();
        expected.sort();
        EXPECT_EQ(written, expected);
        for (const QString& name : names) {
            SCOPED_TRACE(name.toStdString());
            // The keyword-tree folder holds only what differs from the content table's run.
            const QString expected = QFileInfo::exists(golden + QLatin1Char('/') + name)
                                         ? golden + QLatin1Char('/') + name
                                         : kGolden + QStringLiteral("/content/") + name;
            EXPECT_EQ(File(name), test::ReadFile(expected));
            EXPECT_EQ(QFileInfo(m_out + QLatin1Char('/') + name).permissions() &
                          (QFile::ReadGroup | QFile::ReadOther),
                      QFile::Permissions())
                << "the files hold the web users' passwords";
        }
    }
}

// present false means the bytes must not occur in the file. They are bytes, not a QString, because
// the two formats differ in encoding: the euro sign is the single byte 80 in data.txt, while the
// XML files are UTF-8.
struct FileCase {
    const char* name;
    const char* file;
    QByteArray bytes;
    bool present;
};

TEST_F(WebDataSetsTest, RowsValuesAndEscapes) {
    Fill();
    ASSERT_EQ(Run(true), COpCreateWebImport::kOk);
    // A record in data.txt is its type and the column values joined by #, ended by CR LF: 4#5#4:3
    // "A&B"#21#3 is object 5, of type 21 and parent 3. A # within a value is therefore written
    // !=!, a line break as the HTML one, and letters such as ü and Ü become !u! and !U!. Patterns
    // with CR LF on both sides match whole records. The keyword's parent -1 appears there as the
    // unsigned 32-bit 4294967295, while the XML keeps the sign.
    const FileCase cases[] = {
        {"aspect objects only", "Tbl_Object.xml", "<OB_Name>Nikon</OB_Name>", false},
        {"object record", "data.txt", "\r\n4#5#4:3 \"A&B\"#21#3\r\n", true},
        {"NULL aspect ratio as -1 in XML", "Tbl_Bild.xml", "<BI_Nr>12</BI_Nr>", true},
        {"NULL aspect ratio as -1 in the record", "data.txt", "\r\n1#C-3#12##0###0#0#1#0#0#####-1#-1#-1\r\n",
         true},
        {"online flag -1 is true", "Tbl_Bild.xml",
         "<BI_DigiOnlineDB>true</BI_DigiOnlineDB>\r\n<BI_Location>true", true},
        {"offline picture absent", "Tbl_Bild.xml", "B-2", false},
        {"offline picture's record absent", "data.txt", "B-2", false},
        {"offline picture's links absent", "Tbl_LnkBildStichwort.xml", "<LBS_BildNr>11</LBS_BildNr>", false},
        {"link to an offline keyword absent", "Tbl_LnkBildStichwort.xml",
         "<LBS_StichwortNr>19</LBS_StichwortNr>", false},
        {"link to a missing picture absent", "data.txt", "\r\n3#99#", false},
        {"link of both online ends, any type", "data.txt", "\r\n3#12#18\r\n", true},
        {"parent -1 signed in XML", "Tbl_Stichwort.xml", "<ST_Parent>-1</ST_Parent>", true},
        {"parent -1 unsigned in the record", "data.txt", "\r\n2#17#Berg#4294967295#1#1\r\n", true},
        {"markup escaped in XML", "Tbl_Bild.xml",
         "<BI_Beschreibung>Tom &amp; &lt;Jerry&gt;\r\nzwei # drei</BI_Beschreibung>", true},
        {"markup unchanged, break and # coded in the record", "data.txt", "#Tom & <Jerry><br>zwei !=! drei#",
         true},
        {"umlaut as UTF-8", "Tbl_Bild.xml", "<BI_Ort2>Z\xC3\xBCrich</BI_Ort2>", true},
        {"umlaut coded in the record", "data.txt", "#Z!u!rich#", true},
        {"copyright sign coded, euro in cp1252, snowman as ?", "data.txt",
         "#Ann \x80 ?#!C! Wendrol#http://x/!=!a#", true},
        {"# in the title coded too", "data.txt", "#Titel !=!1#", true},
        {"# stays in XML", "Tbl_Bild.xml", "<BI_CopyrightURL>http://x/#a</BI_CopyrightURL>", true},
        {"content name from keyword 17", "Tbl_Content.xml", "<CO_Name>Berg</CO_Name>", true},
        {"own name from a missing keyword", "Tbl_Content.xml",
         "<CO_Name>\xC3\x9C"
         "brig</CO_Name>",
         true},
        {"own name in the record", "data.txt", "\r\n16#1#1#17#0#1#10#eigen\r\n16#2#1#99#1#2#20#!U!brig\r\n",
         true},
        {"content table's extra elements", "Tbl_Content.xml",
         "<CO_Download>false</CO_Download>\r\n<CO_SizeMin>0</CO_SizeMin>\r\n<CO_SizeMax>0</CO_SizeMax>\r\n"
         "<CO_NameE></CO_NameE>\r\n</Table>",
         true},
        {"alias link of an online keyword", "data.txt", "\r\n15#4#18#2\r\n", true},
        {"alias link of an offline or missing keyword absent", "Tbl_LnkStichwortAlias.xml",
         "<LSA_Nr>2</LSA_Nr>", false},
        {"user with password as the server expects it", "data.txt", "\r\n19#1#web!=!1#p!a!&ss#1#-1\r\n",
         true},
        {"user password escaped in XML", "Tbl_User.xml", "<US_Password>p\xC3\xA4&amp;ss</US_Password>", true},
        {"user links whole", "data.txt", "\r\n21#1#1#10\r\n21#2#1#11\r\n", true},
        {"header first", "data.txt", "0#3\r\n4#", true},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(File(QLatin1String(c.file)).contains(c.bytes), c.present) << c.bytes.toStdString();
    }
    // Every XML file is well-formed, and its rows as many as the records of its type.
    const int recordTypes[] = {4, 1, 2, 16, 14, 3, 15, 19, 21};
    // Line breaks inside values are coded, so a split at the line feed gives one record per piece;
    // the CR left at its end does not disturb a comparison of the beginning.
    const QList<QByteArray> records = File(QStringLiteral("data.txt")).split('\n');
    // recordTypes follows the order of kXmlFileNames: entry i is the type whose records hold the
    // rows of file i.
    for (int i = 0; i < COpCreateWebImport::kXmlFiles; ++i) {
        SCOPED_TRACE(COpCreateWebImport::kXmlFileNames[i]);
        QXmlStreamReader reader(File(QLatin1String(COpCreateWebImport::kXmlFileNames[i])));
        int rows = 0;
        while (!reader.atEnd()) {
            // readNext has to come first, since name answers for the token just read; each opening
            // Table element adds one.
            rows += reader.readNext() == QXmlStreamReader::StartElement &&
                    reader.name() == QLatin1String("Table");
        }
        EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
        // The # belongs to the prefix: without it type 1 would also count the records of types 14,
        // 15, 16 and 19.
        const QByteArray prefix = QByteArray::number(recordTypes[i]) + '#';
        const auto typed = std::count_if(records.begin(), records.end(),
                                         [&](const QByteArray& line) { return line.startsWith(prefix); });
        EXPECT_EQ(rows, typed);
        // Without this, a file and a record type that both came out empty would agree.
        EXPECT_GT(rows, 0);
    }
}

TEST_F(WebDataSetsTest, PictureLinksFollowTheWrittenPicturesAndKeywords) {
    // Online picture numbers close together and far apart; links to each of them, to an offline
    // picture, to numbers below, between and above them that are missing, each with an online, an
    // offline and a missing keyword, in an order other than the pictures'.
    const struct {
        const char* name;
        std::vector<qint64> online;
    } cases[] = {
        {"numbers close together", {2, 3, 5}},
        {"numbers far apart", {2, 1000000, 2000000000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases share one archive, so each begins by clearing the three tables. Keyword 1 is
        // online, 2 offline and 3 is never inserted; picture 4 is offline.
        Exec(QStringLiteral(
            "DELETE FROM Tbl_Bild; DELETE FROM Tbl_LnkBildStichwort; DELETE FROM Tbl_Stichwort;"
            "INSERT INTO Tbl_Stichwort (ST_Nummer, ST_Name, ST_OnlineDB) VALUES (1,'an',1),(2,'aus',0);"
            "INSERT INTO Tbl_Bild (BI_Nr, BI_DigiOnlineDB) VALUES (4,0)"));
        // For the first case the set becomes 1 to 6, with 1 and 6 missing pictures and 4 the
        // offline one, which is also 5 - 1; the set keeps such a repeated number single. For the
        // second case the neighbours 1999999999 and 2000000001 are missing.
        std::set<qint64> numbers = {1, 4, c.online.back() - 1, c.online.back() + 1};
        for (const qint64 nr : c.online) {
            Exec(QStringLiteral("INSERT INTO Tbl_Bild (BI_Nr, BI_DigiOnlineDB) VALUES (%1,1)").arg(nr));
            numbers.insert(nr);
        }
        QByteArray expected;
        // Links go in from the highest picture number down, and expected grows in the same order,
        // so the export must keep the order in which the links were stored: 3#5#1, 3#3#1, 3#2#1 in
        // the first case.
        for (auto nr = numbers.rbegin(); nr != numbers.rend(); ++nr) {
            for (const int keyword : {2, 1, 3}) {
                Exec(QStringLiteral("INSERT INTO Tbl_LnkBildStichwort (LBS_BildNr, LBS_StichwortNr) "
                                    "VALUES (%1,%2)")
                         .arg(*nr)
                         .arg(keyword));
                if (keyword == 1 && std::find(c.online.begin(), c.online.end(), *nr) != c.online.end()) {
                    expected += "3#" + QByteArray::number(*nr) + "#1\r\n";
                }
            }
        }
        ASSERT_EQ(Run(true), COpCreateWebImport::kOk);
        QByteArray links;
        for (const QByteArray& line : File(QStringLiteral("data.txt")).split('\n')) {
            if (line.startsWith("3#")) {
                links += line + '\n';
            }
        }
        EXPECT_EQ(links.toStdString(), expected.toStdString());
    }
}

struct XmlBytesCase {
    const char* name;
    QByteArray stored;  // the text's bytes as stored
    QByteArray xml;     // the element's value; empty: as the decoded text escapes
};

// Stores raw bytes as a user's account name and looks at what the XML makes of them. Well-formed
// text is expected with the characters that XML 1.0 forbids left out; malformed UTF-8 must come
// out as the decoded text would, so the file stays parseable.
TEST_F(WebDataSetsTest, XmlValuesFromStoredBytes) {
    // The hyphen after an escape ends it: a hex escape in C++ takes all hex digits that follow, so
    // \xBEb would swallow the b. An empty last value asks for the fallback below, hence a case
    // that expects an empty element cannot be written here.
    const XmlBytesCase cases[] = {
        {"two-byte letter", "\xC3\xBC", "\xC3\xBC"},
        {"replacement character allowed", "\xEF\xBF\xBD", "\xEF\xBF\xBD"},
        {"beyond the BMP", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        {"highest character", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
        {"U+FFFE left out", "a\xEF\xBF\xBE-b", "a-b"},
        {"U+FFFF left out", "a\xEF\xBF\xBF-b", "a-b"},
        {"markup", "&<>\"'", "&amp;&lt;&gt;\"'"},
        {"CR LF and LF as CR LF", "a\r\nb\nc", "a\r\nb\r\nc"},
        {"lone CR kept", "a\rb", "a\rb"},
        {"CR CR LF", "a\r\r\n", "a\r\r\n"},
        {"tab kept, controls left out", "a\t\x01\x1F-b", "a\t-b"},
        {"overlong form", "a\xC0\xAF-b", {}},
        {"overlong three bytes", "a\xE0\x80\xAF-b", {}},
        {"encoded surrogate", "a\xED\xA0\x80-b", {}},
        {"beyond U+10FFFF", "a\xF4\x90\x80\x80-b", {}},
        {"cut short at the end", "a\xE2\x82", {}},
        {"cut short before ASCII", "\xE2\x82-b", {}},
        {"lone continuation byte", "a\x80-b", {}},
    };
    for (const XmlBytesCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cast from a blob literal puts the bytes into the TEXT column unchecked, so that
        // malformed sequences get there; a QString would have replaced them on decoding.
        Exec(QStringLiteral("DELETE FROM Tbl_User; INSERT INTO Tbl_User (US_Nr, US_Account) "
                            "VALUES (1, CAST(X'%1' AS TEXT))")
                 .arg(QString::fromLatin1(c.stored.toHex())));
        ASSERT_EQ(Run(true), COpCreateWebImport::kOk);
        QByteArray value = c.xml;
        if (value.isEmpty()) {
            // fromUtf8 turns malformed bytes into U+FFFD, so a, byte 80, -b is expected as a,
            // U+FFFD, -b. How many marks a longer sequence gives is thereby left to Qt's decoder,
            // not fixed in the table. Line feeds become CR LF as in the export.
            value = XmlTextEscape(QString::fromUtf8(c.stored)).toUtf8().replace("\n", "\r\n");
            EXPECT_TRUE(QByteArrayView(value).isValidUtf8());
        }
        const QByteArray xml = File(QStringLiteral("Tbl_User.xml"));
        EXPECT_TRUE(xml.contains("<US_Account>" + value + "</US_Account>\r\n")) << xml.toStdString();
        QXmlStreamReader reader(xml);
        while (!reader.atEnd()) {
            reader.readNext();
        }
        EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    }
}

// With the keyword tree as source the folder is 0 and four elements are missing that the content
// table's rows have. Node 4 shows both ways of naming: the XML takes Berg from keyword 17, the
// record in data.txt keeps the node's own name Baum.
TEST_F(WebDataSetsTest, KeywordTreeAsContentHasSevenElements) {
    Fill();
    ASSERT_EQ(Run(false), COpCreateWebImport::kOk);
    const QByteArray xml = File(QStringLiteral("Tbl_Content.xml"));
    EXPECT_TRUE(
        xml.contains("<Table>\r\n<CO_Nr>4</CO_Nr>\r\n<CO_NrFolder>0</CO_NrFolder>\r\n<CO_NrStichwort>17"
                     "</CO_NrStichwort>\r\n<CO_NrParent>0</CO_NrParent>\r\n<CO_Level>1</CO_Level>\r\n"
                     "<CO_SortID>1</CO_SortID>\r\n<CO_Name>Berg</CO_Name>\r\n</Table>"));
    for (const char* element : {"CO_Download", "CO_SizeMin", "CO_SizeMax", "CO_NameE"}) {
        EXPECT_FALSE(xml.contains(element)) << element;
    }
    EXPECT_TRUE(
        File(QStringLiteral("data.txt")).contains("\r\n16#4#0#17#0#1#1#Baum\r\n16#5#0#99#4#2#2#Ast\r\n"));
}

TEST_F(WebDataSetsTest, EmptyArchiveGivesFramesAndASecondRunReplacesAll) {
    ASSERT_EQ(Run(true), COpCreateWebImport::kOk);
    // The fixture's Run would make another folder, so the second export calls the class directly
    // with this one; File goes on reading it through m_out.
    const QString out = m_out;
    for (const char* name : COpCreateWebImport::kXmlFileNames) {
        EXPECT_EQ(
            File(QLatin1String(name)),
            QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<NewDataSet>\r\n</NewDataSet>\r\n"))
            << name;
    }
    EXPECT_EQ(File(QStringLiteral("data.txt")), QByteArray("0#3\r\n"));

    Fill();
    EXPECT_EQ(COpCreateWebImport::Run(out + QStringLiteral("/data.txt"), true, nullptr, out, *m_db),
              COpCreateWebImport::kOk);
    for (const char* name : COpCreateWebImport::kXmlFileNames) {
        EXPECT_TRUE(File(QLatin1String(name)).contains("<Table>")) << name;
    }
}

// The emoji is one character but two UTF-16 units, a surrogate pair; it must give one ? and count
// once, so the account becomes a?b? with a count of 2. The XML, being UTF-8, keeps both
// characters.
TEST_F(WebDataSetsTest, ACharacterBeyondCodePage1252IsOneQuestionMark) {
    Exec(QStringLiteral("INSERT INTO Tbl_User (US_Nr, US_Account) VALUES (1, 'a\U0001F600b\u2603')"));
    int unencodable = -1;
    ASSERT_EQ(Run(true, &unencodable), COpCreateWebImport::kOk);
    EXPECT_EQ(File(QStringLiteral("data.txt")), QByteArray("0#3\r\n19#1#a?b?##0#-1\r\n"));
    EXPECT_EQ(unencodable, 2);
    EXPECT_TRUE(File(QStringLiteral("Tbl_User.xml"))
                    .contains("<US_Account>a\xF0\x9F\x98\x80"
                              "b\xE2\x98\x83</US_Account>"));
}

TEST_F(WebDataSetsTest, FilesThatCannotBeWrittenGiveTheirCodes) {
    Fill();
    const QString out = test::MakeTempFolder(QStringLiteral("out"));
    const QString missing = out + QStringLiteral("/missing");
    // The folder for the XML files is fine here, yet none may appear when the text file has no
    // place to go.
    EXPECT_EQ(COpCreateWebImport::Run(missing + QStringLiteral("/data.txt"), true, nullptr, out, *m_db),
              COpCreateWebImport::kTextFileFailed);
    EXPECT_TRUE(QDir(out).entryList(QDir::Files).isEmpty()) << "nothing written";

    // The other way round: data.txt could be written, but must not be there unless the data sets
    // are.
    EXPECT_EQ(COpCreateWebImport::Run(out + QStringLiteral("/data.txt"), true, nullptr, missing, *m_db),
              COpCreateWebImport::kXmlFileFailed);
    EXPECT_FALSE(QFileInfo::exists(out + QStringLiteral("/data.txt")))
        << "no text file beside missing data sets";

    // A file where the folder should be: the first data set fails.
    const QString file = out + QStringLiteral("/file");
    test::WriteFile(file, "x");
    EXPECT_EQ(COpCreateWebImport::Run(out + QStringLiteral("/data.txt"), true, nullptr, file, *m_db),
              COpCreateWebImport::kXmlFileFailed);
    EXPECT_EQ(QDir(out).entryList(QDir::Files), QStringList{QStringLiteral("file")});
}

TEST_F(WebDataSetsTest, AFileThatCannotBeCompletedKeepsItsOldOneAndTheTextFile) {
    Fill();
    m_out = test::MakeTempFolder(QStringLiteral("full"));
    QStringList names = {QStringLiteral("data.txt")};
    for (const char* name : COpCreateWebImport::kXmlFileNames) {
        names << QLatin1String(name);
    }
    for (const QString& name : names) {
        test::WriteFile(m_out + QLatin1Char('/') + name, "old");
    }
    qint16 result = -1;
    {
        // Room for every file but the pictures' and the content tree's.
        test::CFullDisk disk(1000);
        result = COpCreateWebImport::Run(m_out + QStringLiteral("/data.txt"), true, nullptr, m_out, *m_db);
    }
    EXPECT_EQ(result, COpCreateWebImport::kXmlFileFailed);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray golden = test::ReadFile(kGolden + QStringLiteral("/content/") + name);
        // A data set below 1000 bytes fits and is replaced, even when a bigger one before it has
        // failed, so the run goes on past a failure. data.txt stays old whatever its size, because
        // the data sets it belongs to are not complete.
        const bool replaced = name != QLatin1String("data.txt") && golden.size() < 1000;
        EXPECT_EQ(File(name), replaced ? golden : QByteArray("old"));
    }
    QStringList left = QDir(m_out).entryList(QDir::Files | QDir::Hidden);
    left.sort();
    names.sort();
    EXPECT_EQ(left, names) << "no temporary file left";
}

}  // namespace
