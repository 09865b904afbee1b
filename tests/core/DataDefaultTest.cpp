/*
 * Checks that a CDataDefault survives being saved as XML and read again, and that missing,
 * damaged, oversized or too deeply nested files leave the object as it was. One table of elements
 * drives most of this: Filled() runs its setters to build a reference object, and the tests
 * compare file contents, single getters or whole objects with it. Many reads start from a filled
 * object, so that an element the read skipped can be told from one it set. The last part goes
 * through CAppData, where Load() has to run before the saved defaults take effect.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>
#include <cstring>
#include <functional>
#include <vector>

#include "CAppData.h"
#include "CDataDefault.h"
#include "CLogFile.h"
#include "FakePasswordVault.h"
#include "FullDisk.h"
#include "SystemReason.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

namespace zv {
namespace {

using test::MakeTempFolder;
using test::ReadFile;
using test::WriteFile;

// One element of the file: how a test value is set, the text it is written as, and how it reads back.
struct ElementCase {
    const char* element;
    std::function<void(CDataDefault&)> set;
    // Compared with text the XML reader has already unescaped, so the table lists characters such
    // as < and & plainly, not as entities.
    QString written;
    std::function<QString(const CDataDefault&)> get;
};

// Integer getters land here. The bool and double versions below are not templates, so they win on
// an exact match; without them true would read "1" and a double would keep just six significant
// digits.
template <class T>
QString Text(T value) {
    return QString::number(value);
}
QString Text(bool value) {
    return CDataDefault::BoolToText(value);
}
// Seventeen significant digits tell any two different doubles apart. With the default six,
// 47.12345678901 would become 47.1235, and digits lost on the way through the file would go
// unnoticed.
QString Text(double value) {
    return QString::number(value, 'g', 17);
}
QString Text(const QString& value) {
    return value;
}

// The name serves three times, as element text and as suffix of the setter and the getter, so an
// element's XML name has to match its accessors. The written text is given by hand instead of
// being derived from the value, which makes it an independent check of the number format. The
// lambdas capture nothing, so the value must be an expression that needs no local variable.
#define ZV_CASE(Name, value, written)                                                                \
    {                                                                                                \
#Name, [](CDataDefault &                                                                     \
                  d) { d.Set##Name(value); }, written,                                               \
                                           [](const CDataDefault& d) { return Text(d.Get##Name()); } \
    }

// Every element in file order, with distinct values that are not the initial ones.
const std::vector<ElementCase>& AllElements() {
    // Built on the first call and then shared. Tests walk this table in step with the children of
    // the written file, so a new element has to go in at its file position, not simply at the end.
    static const std::vector<ElementCase> cases = {
        ZV_CASE(Datum, QStringLiteral("Sommer 2010"), "Sommer 2010"),
        ZV_CASE(Beschreibung, QStringLiteral("Größe <groß> & \"Äpfel\""), "Größe <groß> & \"Äpfel\""),
        ZV_CASE(Format, 3, "3"),
        ZV_CASE(Quality, 4, "4"),
        ZV_CASE(Kamera, 5, "5"),
        ZV_CASE(Objektiv, 6, "6"),
        ZV_CASE(Film, 7, "7"),
        ZV_CASE(Blitz, 8, "8"),
        ZV_CASE(Filter, 9, "9"),
        ZV_CASE(Brennweite, 135, "135"),
        ZV_CASE(Blende, 5.6, "5.6"),
        ZV_CASE(Korrektur, -0.33, "-0.33"),
        ZV_CASE(Verschlusszeit, 0.0005, "0.0005"),
        ZV_CASE(Model, true, "true"),
        ZV_CASE(Programm, 70000, "70000"),
        ZV_CASE(Standort, QStringLiteral("Schrank Ü3"), "Schrank Ü3"),
        ZV_CASE(Bemerkungen, QStringLiteral("Zeile 1\r\nZeile 2"), "Zeile 1\r\nZeile 2"),
        ZV_CASE(AufnahmeArt, 10, "10"),
        ZV_CASE(DigiMedium, 11, "11"),
        ZV_CASE(Duplikat, 12, "12"),
        ZV_CASE(Filmnummer, QStringLiteral("F-0815"), "F-0815"),
        ZV_CASE(KorrekturBelichtung, 13, "13"),
        ZV_CASE(KorrekturBlitz, 14, "14"),
        ZV_CASE(PrgBelichtung, 15, "15"),
        ZV_CASE(Stativ, 16, "16"),
        ZV_CASE(TypOriginal, 17, "17"),
        ZV_CASE(ZeitBelichtung, 18, "18"),
        ZV_CASE(Zubehoer1, 19, "19"),
        ZV_CASE(Zubehoer2, 20, "20"),
        ZV_CASE(Zubehoer3, -21, "-21"),
        ZV_CASE(DatumCr, 40100, "40100"),
        ZV_CASE(DatumMod, 40200, "40200"),
        ZV_CASE(DigiWork, 22, "22"),
        ZV_CASE(WorkNote, QStringLiteral("nachbearbeiten"), "nachbearbeiten"),
        ZV_CASE(DigiOnlineDB, true, "true"),
        ZV_CASE(Location, true, "true"),
        ZV_CASE(DigiFlip, 1, "1"),
        ZV_CASE(DigiRotate, 3, "3"),
        ZV_CASE(Ort2, QStringLiteral("Zürich"), "Zürich"),
        ZV_CASE(ImportNew, true, "true"),
        ZV_CASE(DatumExact, 2, "2"),
        ZV_CASE(DigiFilePict, QStringLiteral("bilder/straße.jpg"), "bilder/straße.jpg"),
        ZV_CASE(CopyrightInfo, QStringLiteral("© Müller"), "© Müller"),
        ZV_CASE(CopyrightURL, QStringLiteral("https://example.org/?a=1&b=2"), "https://example.org/?a=1&b=2"),
        ZV_CASE(Country, 40000, "40000"),
        ZV_CASE(Creator, QStringLiteral("Jörg"), "Jörg"),
        ZV_CASE(Date, 40537, "40537"),
        ZV_CASE(Direction, 23, "23"),
        ZV_CASE(DocumentName, QStringLiteral("/home/jörg/notiz.txt"), "/home/jörg/notiz.txt"),
        ZV_CASE(ISO, 51200, "51200"),
        ZV_CASE(Object, 24, "24"),
        ZV_CASE(PlaceCoordX, 47.12345678901, "47.12345678901"),
        ZV_CASE(PlaceCoordY, -8.5, "-8.5"),
        ZV_CASE(PlaceHeight, 1234.56, "1234.56"),
        ZV_CASE(State, 25, "25"),
        ZV_CASE(Time, 45296, "45296"),
        ZV_CASE(Title, QStringLiteral("Matterhorn im Abendlicht"), "Matterhorn im Abendlicht"),
        ZV_CASE(User1, QStringLiteral("u1"), "u1"),
        ZV_CASE(User2, QStringLiteral("u2"), "u2"),
        ZV_CASE(User3, QStringLiteral("u3"), "u3"),
        ZV_CASE(DigiShop, true, "true"),
        ZV_CASE(DigiPixBreite, 6000, "6000"),
        ZV_CASE(DigiPixHoehe, 4000, "4000"),
        ZV_CASE(EventPic, true, "true"),
        ZV_CASE(Preisklasse, 26, "26"),
    };
    return cases;
}

#undef ZV_CASE

// The root's children as (name, text) in file order.
std::vector<std::pair<QString, QString>> ChildrenOf(const QByteArray& xml, QString* rootName) {
    std::vector<std::pair<QString, QString>> children;
    QXmlStreamReader reader(xml);
    // Moves to the root; on empty input this fails, rootName keeps its value and the error check
    // below reports it.
    if (reader.readNextStartElement()) {
        *rootName = reader.name().toString();
        // Reading a child's text consumes it up to its end tag, so the loop goes from one direct
        // child to the next and stops at the root's end. The reader then stands on an end tag of
        // the same name, so it does not matter which of the two arguments is evaluated first.
        while (reader.readNextStartElement())
            children.emplace_back(reader.name().toString(), reader.readElementText());
    }
    // The loop ends in the same way at the root's end tag and at a parse error, so the two have to
    // be told apart here.
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return children;
}

// Asks for a folder on each call, so the tests store the result and use that one path for both
// writing and reading.
QString FilePath(const QString& name = CDataDefault::kFileName) {
    return MakeTempFolder(QStringLiteral("defaults")) + QLatin1Char('/') + name;
}

// Serves as the data to save and also as the state before a read, where an element that was not
// touched still holds its table value, for example Kamera 5.
CDataDefault Filled() {
    CDataDefault data;
    for (const auto& c : AllElements()) c.set(data);
    return data;
}

TEST(DataDefaultTest, StartsWithTheColumnsUnsetMarkers) {
    const CDataDefault data;
    for (int value : {data.GetCountry(), data.GetDate(), data.GetDirection(), data.GetISO(), data.GetObject(),
                      data.GetState(), data.GetTime()})
        EXPECT_EQ(value, -1);
    // The marker is a whole number well below 2^53, which a double holds exactly, so plain
    // equality is enough.
    for (double value : {data.GetPlaceCoordX(), data.GetPlaceCoordY(), data.GetPlaceHeight()})
        EXPECT_EQ(value, -10000000000.0);
    // Samples of the elements that have no marker and start at zero, false or empty.
    EXPECT_EQ(data.GetKamera(), 0);
    EXPECT_EQ(data.GetBlende(), 0.0);
    EXPECT_FALSE(data.GetModel());
    EXPECT_TRUE(data.GetTitle().isEmpty());
}

TEST(DataDefaultTest, WritesEveryElementInColumnOrderAndReadsEveryValueBack) {
    const QString path = FilePath();
    const CDataDefault written = Filled();
    ASSERT_EQ(written.Write(path), 0);

    const QByteArray xml = ReadFile(path);
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << xml.left(60).toStdString();
    QString root;
    const auto children = ChildrenOf(xml, &root);
    EXPECT_EQ(root, QStringLiteral("Zelvoria01"));
    // An ASSERT, because the loop below uses the child's position as table index and would run
    // past the table's end if the file had more children.
    ASSERT_EQ(children.size(), AllElements().size());
    for (size_t i = 0; i < children.size(); ++i) {
        const ElementCase& c = AllElements()[i];
        EXPECT_EQ(children[i].first, QLatin1String(c.element)) << i;
        EXPECT_EQ(children[i].second, c.written) << c.element;
    }

    // Starts from the initial values, which differ from the table's, so equality can come about
    // only through the file.
    CDataDefault read;
    ASSERT_EQ(read.Read(path), 0);
    EXPECT_TRUE(read == written);
    // Repeats the comparison one by one, so that a failure names the element and a value that
    // operator== might not look at is still compared.
    for (const auto& c : AllElements()) EXPECT_EQ(c.get(read), c.get(written)) << c.element;
}

TEST(DataDefaultTest, UnsetMarkersSurviveTheRoundTrip) {
    const QString path = FilePath();
    ASSERT_EQ(CDataDefault().Write(path), 0);
    // Starts filled, so the markers must come from the file. If Write left unset elements out, the
    // table values would still stand here after the read.
    CDataDefault read = Filled();
    read.Read(path);
    EXPECT_TRUE(read == CDataDefault());
    EXPECT_EQ(read.GetPlaceCoordX(), -10000000000.0);
    EXPECT_EQ(read.GetDate(), -1);
}

// How single elements read: each file holds the root and the given children.
struct ReadCase {
    const char* what;
    QByteArray children;
    // Receives an object that was filled before the read, so whatever the children do not mention
    // is expected to have its table value.
    std::function<void(const CDataDefault&)> check;
};

TEST(DataDefaultTest, ReadsElementsByTheirExactNames) {
    // Two of these cases read 40000 to show the width of a number. Kamera has 16 bits with a
    // highest value of 32767, so it wraps to 40000 - 65536 = -25536, while Country keeps 40000.
    const std::vector<ReadCase> cases = {
        {"only the title changes", "<Title>Nur Titel</Title>",
         [](const CDataDefault& d) {
             // Elements missing from the file keep their former values, so the expected object is
             // the filled one with a single change.
             CDataDefault expected = Filled();
             expected.SetTitle(QStringLiteral("Nur Titel"));
             EXPECT_TRUE(d == expected);
         }},
        {"another letter case is ignored", "<kamera>99</kamera>",
         [](const CDataDefault& d) { EXPECT_EQ(d.GetKamera(), 5); }},
        {"a flag other than true reads false", "<Model>TRUE</Model><Location>1</Location>",
         [](const CDataDefault& d) {
             // Both flags are true in the filled object, so false shows that the elements were
             // read and not skipped.
             EXPECT_FALSE(d.GetModel());
             EXPECT_FALSE(d.GetLocation());
         }},
        {"the last of a repeated element wins", "<Kamera>1</Kamera><Kamera>2</Kamera>",
         [](const CDataDefault& d) { EXPECT_EQ(d.GetKamera(), 2); }},
        {"numbers take the leading number, else 0",
         "<Kamera>12abc</Kamera><ISO>abc</ISO><Blende>2.8x</Blende>",
         [](const CDataDefault& d) {
             // The trailing letters are dropped. ISO has no leading number at all and becomes 0;
             // it does not keep the 51200 it held before.
             EXPECT_EQ(d.GetKamera(), 12);
             EXPECT_EQ(d.GetISO(), 0);
             EXPECT_EQ(d.GetBlende(), 2.8);
         }},
        {"16-bit elements keep their width", "<Kamera>40000</Kamera>",
         [](const CDataDefault& d) { EXPECT_EQ(d.GetKamera(), -25536); }},
        {"the country is a 32-bit number", "<Country>40000</Country>",
         [](const CDataDefault& d) { EXPECT_EQ(d.GetCountry(), 40000); }},
        {"deeper elements are not taken for values", "<Gruppe><Title>tief</Title></Gruppe>",
         [](const CDataDefault& d) { EXPECT_EQ(d.GetTitle(), QStringLiteral("Matterhorn im Abendlicht")); }},
        {"an empty text element empties the text", "<Creator/>",
         [](const CDataDefault& d) { EXPECT_TRUE(d.GetCreator().isEmpty()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = FilePath();
        // The root is called Vorgaben here, while Write uses Zelvoria01. The children are read all
        // the same, so the root's name does not decide whether a file is accepted.
        WriteFile(path,
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Vorgaben>" + c.children + "</Vorgaben>\n");
        CDataDefault data = Filled();
        EXPECT_EQ(data.Read(path), 0);
        c.check(data);
    }
}

TEST(DataDefaultTest, FilesThatCannotBeReadChangeNothing) {
    const QString folder = MakeTempFolder(QStringLiteral("broken"));
    // The last two break only after a complete Title has gone by, so they show that values are not
    // taken over until the whole document has been parsed.
    const std::vector<std::pair<const char*, QByteArray>> files = {
        {"empty", ""},
        {"not xml", "Kamera=5"},
        {"not well-formed", "<Zelvoria01><Title>halb</Title><Kamera>7</Zelvoria01>"},
        {"unclosed root", "<Zelvoria01><Title>offen</Title>"},
    };
    for (const auto& [what, bytes] : files) {
        SCOPED_TRACE(what);
        const QString path = folder + QStringLiteral("/") + QLatin1String(what) + QStringLiteral(".xml");
        WriteFile(path, bytes);
        CDataDefault data = Filled();
        // Read gives 0 here too, as for a good file, so the return value does not tell a caller
        // whether any value was taken over.
        EXPECT_EQ(data.Read(path), 0);
        EXPECT_TRUE(data == Filled());
    }
    CDataDefault data = Filled();
    EXPECT_EQ(data.Read(folder + QStringLiteral("/missing.xml")), 0);
    EXPECT_TRUE(data == Filled());
}

TEST(DataDefaultTest, ReadsFilesWithByteOrderMarkAndAnyLayout) {
    const QString path = FilePath();
    // The first three bytes are the UTF-8 byte order mark. Ort2 stands before Kamera, the reverse
    // of the order in which Write puts them, and there are no line breaks, so reading depends on
    // neither. A hex escape goes on while hex digits follow; the "n" after \xBC ends it.
    WriteFile(path,
              "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?><Zelvoria01><Ort2>M\xC3\xBCnchen</Ort2>"
              "<Kamera>3</Kamera></Zelvoria01>");
    CDataDefault data;
    data.Read(path);
    EXPECT_EQ(data.GetOrt2(), QStringLiteral("München"));
    EXPECT_EQ(data.GetKamera(), 3);
}

TEST(DataDefaultTest, AFileThatCannotBeWrittenIsReported) {
    const QString folder = MakeTempFolder(QStringLiteral("unwritable"));
    // Missing parent folders are not created, and in the next line the target is itself a folder.
    // Both have to come back as something other than 0.
    EXPECT_NE(Filled().Write(folder + QStringLiteral("/missing/sub/BildDefault.xml")), 0);
    EXPECT_NE(Filled().Write(folder), 0);
}

// A full disk: Write fails with the system's reason and the file it would replace stays whole (the next
// start reads it as before); nothing is left beside it.
TEST(DataDefaultTest, AFullDiskKeepsTheOldFileAndGivesTheReason) {
    const QString folder = MakeTempFolder(QStringLiteral("full"));
    const QString path = folder + QStringLiteral("/BildDefault.xml");
    ASSERT_EQ(Filled().Write(path), 0);
    const QByteArray before = test::ReadFile(path);
    QString reason;
    {
        // The inner block ends the full-disk state before the checks below, which use the disk
        // again.
        const test::CFullDisk full;
        // Writes the initial values over the filled file, so a file that was replaced or cut short
        // would differ from the bytes kept in before.
        EXPECT_EQ(CDataDefault().Write(path, &reason), 1);
    }
    // The simulated disk fails with EFBIG, not with ENOSPC, so the expected text is made from that
    // code.
    EXPECT_EQ(reason, SystemReason(EFBIG));
    EXPECT_EQ(test::ReadFile(path), before);
    // Hidden files are listed as well, so a temporary file left behind under a dotted name would
    // be found.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("BildDefault.xml")});
    CDataDefault read;
    QString problem;
    read.Read(path, &problem);
    EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
    EXPECT_TRUE(read == Filled());
}

TEST(DataDefaultTest, ElementsAreReachedByName) {
    const CDataDefault filled = Filled();
    CDataDefault copy;
    QStringList names;
    for (const auto& c : AllElements()) {
        const QString name = QLatin1String(c.element);
        names << name;
        // Each value travels as a QVariant from one object to the other, so the two name-based
        // accessors have to agree on its type. The names gathered on the way also fix the order of
        // ElementNames().
        const QVariant value = filled.GetElement(name);
        ASSERT_TRUE(value.isValid()) << c.element;
        EXPECT_TRUE(copy.SetElement(name, value)) << c.element;
    }
    EXPECT_EQ(CDataDefault::ElementNames(), names);
    EXPECT_TRUE(copy == filled);

    // An unknown name gives an invalid QVariant on reading and false on setting. The letter case
    // counts, so "kamera" is unknown although "Kamera" exists.
    EXPECT_FALSE(copy.GetElement(QStringLiteral("Nummer")).isValid());
    EXPECT_FALSE(copy.SetElement(QStringLiteral("kamera"), 1));
    copy.SetElement(QStringLiteral("Kamera"), 40000);
    // The same 16-bit wrap as when reading a file: 40000 - 65536 = -25536.
    EXPECT_EQ(copy.GetKamera(), -25536);
}

TEST(DataDefaultTest, TheApplicationDataReadsTheSavedDefaultsAtStart) {
    {
        CAppData appData(std::make_unique<test::FakePasswordVault>());
        appData.Load();
        EXPECT_TRUE(appData.GetDataDefault() == CDataDefault());  // no file yet
        // Saved straight to the application's own path, where it outlives this block and waits for
        // the second object.
        ASSERT_EQ(Filled().Write(appData.GetDataDefaultFile()), 0);
    }
    CAppData restarted(std::make_unique<test::FakePasswordVault>());
    // Constructing the object does not read the file yet; the values arrive with Load().
    EXPECT_TRUE(restarted.GetDataDefault() == CDataDefault());
    restarted.Load();
    EXPECT_TRUE(restarted.GetDataDefault() == Filled());
}

TEST(DataDefaultTest, HostileFilesAreRefusedWithAReason) {
    const QString folder = MakeTempFolder(QStringLiteral("hostile"));
    // Each tag is closed, so this file cannot be refused for a syntax error.
    const QByteArray deep = QByteArray("<a>").repeated(80000) + QByteArray("</a>").repeated(80000);
    // The title alone is as long as the whole file may be, so the tags around it push the file
    // over the limit.
    const QByteArray large =
        "<Zelvoria01><Title>" + QByteArray(CDataDefault::kMaxFileSize, 'x') + "</Title></Zelvoria01>";
    // Root and Title already take two levels, so the innermost b lies at kMaxDepth + 2. The excess
    // depth is inside a value, which shows that the limit also holds while an element's text is
    // being gathered.
    const QByteArray nestedValue =
        "<Zelvoria01><Title>" + QByteArray("<b>").repeated(CDataDefault::kMaxDepth) + "x" +
        QByteArray("</b>").repeated(CDataDefault::kMaxDepth) + "</Title></Zelvoria01>";
    const std::vector<std::pair<const char*, QByteArray>> files = {
        {"nested 80000 levels", deep},
        {"too large", large},
        {"a value nested too deeply", nestedValue},
        {"not well-formed", "<Zelvoria01><Title>halb</Zelvoria01>"},
    };
    for (const auto& [what, bytes] : files) {
        SCOPED_TRACE(what);
        const QString path = folder + QStringLiteral("/") + QLatin1String(what) + QStringLiteral(".xml");
        WriteFile(path, bytes);
        CDataDefault data = Filled();
        QString problem;
        EXPECT_EQ(data.Read(path, &problem), 0);
        EXPECT_TRUE(data == Filled());
        // The reason begins with the path, so a log line made from it says which file was refused.
        EXPECT_TRUE(problem.startsWith(path)) << problem.toStdString();
    }
    // Nesting up to the limit is read, the inner texts joined.
    const QString fine = folder + QStringLiteral("/fine.xml");
    // Root and Title are levels 1 and 2, so this many b elements put the innermost one exactly at
    // kMaxDepth, the deepest level still accepted.
    const int inner = CDataDefault::kMaxDepth - 2;
    WriteFile(fine, "<Zelvoria01><Title>a" + QByteArray("<b>").repeated(inner) + "z" +
                        QByteArray("</b>").repeated(inner) + "</Title></Zelvoria01>");
    CDataDefault data;
    QString problem;
    data.Read(fine, &problem);
    EXPECT_EQ(problem, QString());
    EXPECT_EQ(data.GetTitle(), QStringLiteral("az"));
}

TEST(DataDefaultTest, TheApplicationDataLogsAndIgnoresARefusedFileAtStart) {
    const QString log = test::TestHome() + QStringLiteral("/refused-log.txt");
    WriteFile(log, "");
    // The log object is shared, so the path must be set before Load() and cleared afterwards, or
    // later log lines would still go to this test's file.
    CLogFile::GetInstance().SetPath(log);
    CAppData appData(std::make_unique<test::FakePasswordVault>());
    // These tags are never closed, yet the log is expected to name the nesting: the depth limit
    // stops the parser before it reaches the missing end tags.
    WriteFile(appData.GetDataDefaultFile(), QByteArray("<a>").repeated(80000));
    appData.Load();
    CLogFile::GetInstance().SetPath(QString());
    // Removed so that a later Load() in this home folder does not come across the broken file.
    QFile::remove(appData.GetDataDefaultFile());
    EXPECT_TRUE(appData.GetDataDefault() == CDataDefault());
    EXPECT_TRUE(ReadFile(log).contains("BildDefault.xml: elements nested too deeply"))
        << ReadFile(log).data();
}

TEST(DataDefaultTest, FlagTexts) {
    EXPECT_EQ(CDataDefault::BoolToText(true), QStringLiteral("true"));
    EXPECT_EQ(CDataDefault::BoolToText(false), QStringLiteral("false"));
    // Just the exact text "true" counts: there is no trimming, no folding of letter case, and "1"
    // is false as well.
    for (const char* text : {"false", "TRUE", "True", "1", "", " true"})
        EXPECT_FALSE(CDataDefault::TextToBool(QLatin1String(text))) << text;
    EXPECT_TRUE(CDataDefault::TextToBool(QStringLiteral("true")));
}

}  // namespace
}  // namespace zv
