// The value forms of the web data sets, the XML writer and the reading of FTP server answers.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <limits>

#include "CXmlWriter.h"
#include "FtpAnswer.h"
#include "FullDisk.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "WebText.h"
#include "WebValueBytes.h"

using namespace zv;

namespace {

// One text with its two results: xml is what XmlTextEscape returns, line is what WebLineEscape
// leaves in the string it is given.
struct EscapeCase {
    const char* name;
    QString text;
    QString xml;
    QString line;  // the text as a record line after WebLineEscape
};

TEST(WebText, XmlAndLineEscapesOfOneText) {
    const QString cr = QStringLiteral("\r");
    const QString lf = QStringLiteral("\n");
    // The two escapes treat line ends differently. In XML a CR LF becomes one LF and a lone CR or
    // LF stays; in a record line a CR LF becomes "<br>", a lone CR or LF is dropped, and one LF is
    // added at the end. So CR CR LF gives CR LF in XML, as the first CR stands alone, and "<br>"
    // in the line. Characters XML does not allow are dropped only for XML. "&amp;" turns into
    // "&amp;amp;", so a text may be escaped only once.
    const EscapeCase cases[] = {
        {"markup", QStringLiteral("a & <b> \"c\" 'd'"), QStringLiteral("a &amp; &lt;b&gt; \"c\" 'd'"),
         QStringLiteral("a & <b> \"c\" 'd'\n")},
        {"already escaped", QStringLiteral("&amp;"), QStringLiteral("&amp;amp;"), QStringLiteral("&amp;\n")},
        {"umlauts and accents", QStringLiteral("äöüÄÖÜß©éèàá"), QStringLiteral("äöüÄÖÜß©éèàá"),
         QStringLiteral("!a!!o!!u!!A!!O!!U!!s!!C!!e!!E!!b!!B!\n")},
        {"other letters stay", QStringLiteral("çñ€"), QStringLiteral("çñ€"), QStringLiteral("çñ€\n")},
        {"codes already in the text", QStringLiteral("!a!"), QStringLiteral("!a!"), QStringLiteral("!a!\n")},
        {"CR LF", QStringLiteral("a") + cr + lf + QStringLiteral("b"),
         QStringLiteral("a") + lf + QStringLiteral("b"), QStringLiteral("a<br>b\n")},
        {"lone CR and LF", QStringLiteral("a") + cr + QStringLiteral("b") + lf + QStringLiteral("c"),
         QStringLiteral("a") + cr + QStringLiteral("b") + lf + QStringLiteral("c"), QStringLiteral("abc\n")},
        {"CR CR LF", QStringLiteral("a") + cr + cr + lf, QStringLiteral("a") + cr + lf,
         QStringLiteral("a<br>\n")},
        {"line end of the record", QStringLiteral("x") + lf, QStringLiteral("x") + lf, QStringLiteral("x\n")},
        {"controls XML does not allow", QStringLiteral("a\x01\x08\x0B\x0C\x1F\tb"), QStringLiteral("a\tb"),
         QStringLiteral("a\x01\x08\x0B\x0C\x1F\tb\n")},
        {"non-characters and a lone surrogate",
         QStringLiteral("a") + QChar(0xFFFE) + QChar(0xD800) + QStringLiteral("b"), QStringLiteral("ab"),
         QStringLiteral("a") + QChar(0xFFFE) + QChar(0xD800) + QStringLiteral("b\n")},
        {"a pair of surrogates", QStringLiteral("\U0001F600"), QStringLiteral("\U0001F600"),
         QStringLiteral("\U0001F600\n")},
        {"empty", QString(), QString(), QStringLiteral("\n")},
    };
    for (const EscapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(XmlTextEscape(c.text), c.xml);
        // WebLineEscape changes its argument, so it works on a copy of the case's text.
        QString line = c.text;
        WebLineEscape(line);
        EXPECT_EQ(line, c.line);
    }
}

// Any number but 0 is true, including the -1 found in older archives. Each "#" in a field becomes
// "!=!", two in a row becoming two of them, while a "!=!" already in the text is left alone.
TEST(WebText, BooleansAndFieldSeparators) {
    EXPECT_EQ(XmlBoolText(0), QStringLiteral("false"));
    EXPECT_EQ(XmlBoolText(1), QStringLiteral("true"));
    EXPECT_EQ(XmlBoolText(-1), QStringLiteral("true"));
    EXPECT_EQ(WebFieldText(QStringLiteral("a#b##")), QStringLiteral("a!=!b!=!!=!"));
    EXPECT_EQ(WebFieldText(QStringLiteral("a!=!b")), QStringLiteral("a!=!b"));
}

class XmlWriterTest : public ::testing::Test {
  protected:
    // Only the temp folder itself is made. A name with folders in it, such as
    // "no/such/folder.xml", therefore leads to a place that does not exist, which the error test
    // makes use of.
    QString Path(const QString& name) {
        return test::MakeTempFolder(QStringLiteral("xml")) + QLatin1Char('/') + name;
    }
};

TEST_F(XmlWriterTest, WritesLinesEndingInCrLfAndReadsBack) {
    const QString path = Path(QStringLiteral("t.xml"));
    CXmlWriter xml(path);
    ASSERT_TRUE(xml.Open());
    EXPECT_TRUE(xml.WriteDeclaration());
    EXPECT_TRUE(xml.WriteStartTag(QLatin1StringView("NewDataSet")));
    EXPECT_TRUE(xml.WriteElement(QLatin1StringView("Empty"), QString()));
    EXPECT_TRUE(xml.WriteElement(QLatin1StringView("Text"), QStringLiteral("a\nü")));
    EXPECT_TRUE(xml.WriteEndTag(QLatin1StringView("NewDataSet")));
    // Until Close succeeds nothing stands under the final name, so a reader of that path cannot
    // meet a half-written file.
    EXPECT_FALSE(QFileInfo::exists(path)) << "the file appears whole, at Close";
    ASSERT_TRUE(xml.Close());

    const QByteArray bytes = test::ReadFile(path);
    // The LF inside the value is written as CR LF like the line ends between elements, and "ü"
    // takes the two UTF-8 bytes C3 BC. An empty value still gets a start and an end tag.
    EXPECT_EQ(bytes,
              QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<NewDataSet>\r\n<Empty></Empty>\r\n"
                         "<Text>a\r\n\xC3\xBC</Text>\r\n</NewDataSet>\r\n"));
    // The empty set on the right means that neither the group nor others may read the file.
    EXPECT_EQ(QFileInfo(path).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    // An XML reader turns CR LF into a single LF, so the value must come back just as it was
    // passed in.
    QXmlStreamReader reader(bytes);
    QStringList texts;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QLatin1String("Text")) {
            texts << reader.readElementText();
        }
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    EXPECT_EQ(texts, QStringList{QStringLiteral("a\nü")}) << "one line break, not two";
}

// Each element's value at the worst case its caller reserves for: every byte escaped to its longest form.
// The buffer starts at one byte, so every line's room ends at the buffer's end; a line longer than the
// room it asked for is caught when it is marked written.
TEST_F(XmlWriterTest, ElementsAtTheirWorstCaseStayInTheirRoom) {
    const QString path = Path(QStringLiteral("worst.xml"));
    CXmlWriter xml(path, 1);
    ASSERT_TRUE(xml.Open());
    QByteArray expected;
    // A short and a long name, each with a tiny and a large value, because the room for a line has
    // to cover the name twice as well as the value.
    for (const QLatin1StringView name : {QLatin1StringView("N"), QLatin1StringView("BI_Beschreibung")}) {
        for (const qsizetype count : {qsizetype{1}, qsizetype{820}}) {
            // As the data sets escape a text: five bytes for each "&".
            const QByteArray ampersands(count, '&');
            // BeginElement takes the most bytes the value may need and returns the place to write
            // them: 5 for one "&", 4100 for 820. The caller fills in the value and hands its end
            // to EndElement; the three steps belong together and no other write may come between
            // them.
            char* value = xml.BeginElement(name, 5 * ampersands.size());
            char* end = XmlValueFromUtf8(value, ampersands);
            // EndElement needs a real end pointer, so the test stops here if there is none.
            ASSERT_NE(end, nullptr);
            EXPECT_TRUE(xml.EndElement(name, end));
            // Text mode: each LF takes two bytes.
            EXPECT_TRUE(xml.WriteElementUtf8(name, QByteArray(count, '\n')));
            const QByteArray tag(name.data(), name.size());
            expected += "<" + tag + ">" + QByteArray("&amp;").repeated(count) + "</" + tag + ">\r\n";
            expected += "<" + tag + ">" + QByteArray("\r\n").repeated(count) + "</" + tag + ">\r\n";
        }
        // The longest number.
        EXPECT_TRUE(xml.WriteElement(name, std::numeric_limits<qint64>::min()));
        const QByteArray tag(name.data(), name.size());
        expected += "<" + tag + ">-9223372036854775808</" + tag + ">\r\n";
    }
    ASSERT_TRUE(xml.Close());
    EXPECT_EQ(test::ReadFile(path), expected);
}

// Three ways to fail: no Open, an Open that cannot create the file, and a disk that fills up while
// writing. In each of them the calls return false and do not throw.
TEST_F(XmlWriterTest, ReportsAFileItCannotCreateOrWrite) {
    CXmlWriter unopened(Path(QStringLiteral("u.xml")));
    EXPECT_FALSE(unopened.WriteDeclaration()) << "no write before Open";
    EXPECT_FALSE(unopened.Close());

    CXmlWriter missingFolder(Path(QStringLiteral("no/such/folder.xml")));
    EXPECT_FALSE(missingFolder.Open());
    EXPECT_FALSE(missingFolder.WriteStartTag(QLatin1StringView("NewDataSet")));
    EXPECT_FALSE(missingFolder.ErrorString().isEmpty());

    const QString full = Path(QStringLiteral("full.xml"));
    // An older file under the same name shows whether a failed write touches it.
    test::WriteFile(full, "old");
    CXmlWriter xml(full);
    ASSERT_TRUE(xml.Open());
    {
        // Lives only in this block, so the disk is no longer full when the old file is read back
        // below.
        test::CFullDisk disk(16);
        const QString value(200000, QLatin1Char('x'));
        bool written = xml.WriteDeclaration();
        // Up to 800000 characters are offered, and the loop ends at the first write that fails.
        // Buffered data may reach the disk later, so the failure may also show only at Close.
        for (int i = 0; i < 4 && written; ++i) {
            written = xml.WriteElement(QLatin1StringView("V"), value);
        }
        // Close stands first, because "&&" would skip it after a failed write and the writer would
        // stay open.
        written = xml.Close() && written;
        EXPECT_FALSE(written);
    }
    EXPECT_EQ(test::ReadFile(full), QByteArray("old")) << "a failed file leaves the old one";
    // After Close the writer takes no more writes, just as before Open.
    EXPECT_FALSE(xml.WriteEndTag(QLatin1StringView("V")));
}

// codes has one entry per reply, 0 where a reply does not begin with a three-digit code. lastText
// and folder belong to the last reply only.
struct AnswerCase {
    const char* name;
    QByteArray raw;
    QList<int> codes;
    QString lastText;
    QString folder;  // of the last "257"
};

TEST(FtpAnswer, ReadsRepliesCodesTextsAndFolders) {
    // "230-" opens a reply that lasts until a line beginning with "230 "; its lines are joined by
    // single blanks, so " 2 lines" adds no second one. In a folder name a doubled quote stands for
    // one quote, and a name whose closing quote is missing gives no folder. Control characters are
    // dropped, but the "[31m" after an escape character stays. "257" alone is a code with an empty
    // text, whereas "25" is too short to be one.
    const AnswerCase cases[] = {
        {"login and folder",
         "220 ready.\r\n331 send password.\r\n230 ok.\r\n257 \"/\" is the current directory.\r\n",
         {220, 331, 230, 257},
         QStringLiteral("\"/\" is the current directory."),
         QStringLiteral("/")},
        {"quote inside a folder",
         "257 \"/a \"\"b\"\" c\" created\r\n",
         {257},
         QStringLiteral("\"/a \"\"b\"\" c\" created"),
         QStringLiteral("/a \"b\" c")},
        {"unclosed quote", "257 \"/open\r\n", {257}, QStringLiteral("\"/open"), QString()},
        {"multi-line reply",
         "230-Welcome\r\n 2 lines\r\n230 done\r\n",
         {230},
         QStringLiteral("Welcome 2 lines done"),
         QString()},
        {"refusal",
         "530 Authentication failed.\r\n",
         {530},
         QStringLiteral("Authentication failed."),
         QString()},
        {"controls and cp1252",
         "550 bad\x01\x1b[31m \xE4rger\r\n",
         {550},
         QStringLiteral("bad[31m ärger"),
         QString()},
        {"no code", "hello\r\n", {0}, QStringLiteral("hello"), QString()},
        {"short lines", "2\r\n25\r\n257\r\n", {0, 0, 257}, QString(), QString()},
        {"nothing", "", {}, QString(), QString()},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<CFtpAnswer> answers = ReadFtpAnswers(c.raw);
        QList<int> codes;
        for (const CFtpAnswer& a : answers) {
            codes << a.code;
        }
        EXPECT_EQ(codes, c.codes);
        // Empty input gives no replies, and last() must not be called on an empty list.
        if (!answers.isEmpty()) {
            EXPECT_EQ(answers.last().text, c.lastText);
            EXPECT_EQ(answers.last().folder, c.folder);
        }
    }
}

TEST(FtpAnswer, StaysWithinItsBounds) {
    QByteArray many;
    // 5000 replies of 36 bytes each, 180000 bytes in all.
    for (int i = 0; i < 5000; ++i) {
        many += "200 " + QByteArray(30, 'x') + "\r\n";
    }
    many += "257-" + QByteArray(5000, '"') + "\r\n";  // an open multi-line reply at the end
    const QList<CFtpAnswer> answers = ReadFtpAnswers(many);
    EXPECT_LE(answers.size(), kMaxAnswers);
    for (const CFtpAnswer& a : answers) {
        EXPECT_LE(a.text.size(), kMaxAnswerText);
    }
    // The bound must not cost the last reply: keeping just the first ones would leave a 200 here.
    // The reply also counts although its closing "257 " line never comes.
    EXPECT_EQ(answers.last().code, 257);
}

}  // namespace
