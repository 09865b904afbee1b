/*
 * Checks the conversion between bytes and text and between numbers and text. Decoding covers
 * UTF-8, code page 1252 and code page 850; encoding to 1252 also reports whether characters were
 * lost. Numbers come in two forms: a stored one with a decimal point, which must not depend on the
 * process locale, and a shown one with German separators. The two forms are checked against each
 * other as well as against fixed texts.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <limits>

#include <QSet>

#include "TestEnvironment.h"
#include "TestFiles.h"
#include "ZvText.h"

namespace zv {
namespace {

TEST(Text, DecodesUtf8OrFallsBackToCp1252) {
    EXPECT_EQ(DecodeUtf8OrCp1252(QByteArray("Gr\xc3\xbc\xc3\x9f"
                                            "e")),
              QStringLiteral("Grüße"));
    // The bytes FC and DF do not form valid UTF-8 here, so the whole text is read as 1252, where
    // 80 is the euro sign and 84 and 93 are quotation marks.
    EXPECT_EQ(DecodeUtf8OrCp1252(QByteArray("Gr\xfc\xdf"
                                            "e \x80 \x84"
                                            "a\x93")),
              QStringLiteral("Grüße € „a“"));
    // A leading UTF-8 byte order mark is dropped and does not become a character of the text.
    EXPECT_EQ(DecodeUtf8OrCp1252(QByteArray("\xef\xbb\xbf"
                                            "abc")),
              QStringLiteral("abc"));

    const QString path = test::TestHome() + QStringLiteral("/old.txt");
    test::WriteFile(path, QByteArray("M\xfcller\r\n"));
    QString text;
    ASSERT_TRUE(ReadTextFile(path, &text));
    // The file goes through the same fallback, and its CR LF line end is kept as it is.
    EXPECT_EQ(text, QStringLiteral("Müller\r\n"));
    EXPECT_FALSE(ReadTextFile(path + QStringLiteral(".missing"), &text));
}

TEST(Text, EncodesCp1252AndReportsLosses) {
    bool lossless = false;
    EXPECT_EQ(EncodeCp1252(QStringLiteral("€ äß „x“"), &lossless), QByteArray("\x80 \xe4\xdf \x84x\x93"));
    EXPECT_TRUE(lossless);
    // A character that 1252 lacks becomes a question mark, and the flag is cleared.
    EXPECT_EQ(EncodeCp1252(QStringLiteral("a→b"), &lossless), QByteArray("a?b"));
    EXPECT_FALSE(lossless);
    // Code page 1252 leaves a few byte values undefined; these too must survive decoding and
    // encoding unchanged.
    for (int b = 0; b < 256; ++b) {
        const QByteArray one(1, static_cast<char>(b));
        EXPECT_EQ(EncodeCp1252(DecodeCp1252(one)), one) << b;
    }
    // Appended, each call reports its own text.
    QByteArray line("x;");
    AppendCp1252(line, QStringLiteral("ä→"), &lossless);
    EXPECT_FALSE(lossless);
    // The flag is set anew by this call: it becomes true although the question mark from the call
    // before is still in the line.
    AppendCp1252(line, QStringLiteral("€"), &lossless);
    EXPECT_TRUE(lossless);
    EXPECT_EQ(line, QByteArray("x;\xe4?\x80"));
}

TEST(Text, DecodesCodePage850) {
    // The German letters, a few signs and the box-drawing range of the DOS page.
    EXPECT_EQ(DecodeCp850(QByteArray("Gr\x81\xe1"
                                     "e \x84\x94\x8e\x99\x9a \x82\x9c\xf8\xab\xfd \xc9\xcd\xbb\xb0\xdb")),
              QStringLiteral("Grüße äöÄÖÜ é£°½² ╔═╗░█"));
    for (int b = 0; b < 128; ++b) {
        EXPECT_EQ(DecodeCp850(QByteArray(1, static_cast<char>(b))), QString(QChar(b))) << b;
    }
    // Every byte is its own character: a slipped table entry shows up as a repeat.
    QSet<QChar> seen;
    for (int b = 0; b < 256; ++b) seen.insert(DecodeCp850(QByteArray(1, static_cast<char>(b))).at(0));
    EXPECT_EQ(seen.size(), 256);
}

// The locale belongs to the whole process, so the fixture saves it before each test and puts it
// back afterwards; otherwise later tests would run under the changed one.
class GermanLocale : public ::testing::Test {
  protected:
    void SetUp() override {
        // The result is copied into a string because later setlocale calls may overwrite the
        // storage it points to.
        m_previous = std::setlocale(LC_ALL, nullptr);
        if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "de_DE")) {
            // No German locale on this machine: a locale with a decimal comma is what matters.
            std::setlocale(LC_ALL, "C.UTF-8");
        }
    }
    void TearDown() override { std::setlocale(LC_ALL, m_previous.c_str()); }

  private:
    std::string m_previous;
};

TEST_F(GermanLocale, NumbersAreFormattedAndParsedWithAPoint) {
    EXPECT_EQ(FormatFixed(1234.5, 2), QStringLiteral("1234.50"));
    EXPECT_EQ(FormatFixed(-0.125, 1), QStringLiteral("-0.1"));
    EXPECT_EQ(FormatC("%0.2f|%d|%s", 3.14159, 42, "x"), QStringLiteral("3.14|42|x"));
    EXPECT_DOUBLE_EQ(AtoF(QStringLiteral("  2.75mm")), 2.75);
    // Parsing stops at the comma, so "7,5" gives 7; AtoFShown is the one that accepts a comma.
    EXPECT_DOUBLE_EQ(AtoF(QStringLiteral("7,5")), 7.0);
}

TEST(Text, LeadingNumberParsingFollowsTheCRules) {
    struct Case {
        const char* text;
        int expected;
    };
    // Leading blanks and a sign are accepted, reading stops at the first character that does not
    // fit, and text without a leading number gives 0.
    const Case cases[] = {{"42", 42}, {"  -7x", -7}, {"+3", 3}, {"abc", 0},
                          {"", 0},    {"12abc", 12}, {"1.9", 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(AtoI(QString::fromUtf8(c.text)), c.expected) << c.text;
    }
    // Nine thousand million does not fit into 32 bits, so a detour through int would show up here.
    EXPECT_EQ(AtoI64(QStringLiteral("9000000000")), 9000000000LL);
}

// What the user reads carries the decimal comma and grouped thousands;
// what is stored keeps the point.
TEST(Text, ShownNumbersUseTheGermanSeparators) {
    const struct {
        double value;
        int decimals;
        const char* shown;
    } fixed[] = {{7.99, 2, "7,99"}, {40.446972222, 8, "40,44697222"}, {-0.333, 2, "-0,33"}, {12, 0, "12"}};
    for (const auto& c : fixed) {
        EXPECT_EQ(FormatShownFixed(c.value, c.decimals), QString::fromLatin1(c.shown)) << c.shown;
        // The stored form is derived from the shown one by exchanging the comma, so "-0,33" must
        // match "-0.33".
        EXPECT_EQ(FormatFixed(c.value, c.decimals), QString::fromLatin1(c.shown).replace(u',', u'.'));
        // The shown text reads back as the number it shows.
        EXPECT_DOUBLE_EQ(AtoFShown(QString::fromLatin1(c.shown)), AtoF(FormatFixed(c.value, c.decimals)));
    }
    const struct {
        const char* typed;
        double value;
    } typed[] = {{"1,3", 1.3}, {"1.3", 1.3}, {" -7,25", -7.25}, {"5,6x", 5.6}, {"", 0}, {"x", 0}};
    for (const auto& c : typed) EXPECT_DOUBLE_EQ(AtoFShown(QString::fromLatin1(c.typed)), c.value) << c.typed;
    const struct {
        qint64 value;
        const char* shown;
    } counts[] = {{0, "0"},
                  {123, "123"},
                  {2000, "2.000"},
                  {999999, "999.999"},
                  {1000000, "1.000.000"},
                  {-20000, "-20.000"},
                  {std::numeric_limits<qint64>::min(), "-9.223.372.036.854.775.808"}};
    // The smallest qint64 has no positive counterpart in its type, so a formatter that simply
    // negates the value would overflow on the last case.
    for (const auto& c : counts)
        EXPECT_EQ(FormatShownCount(c.value), QString::fromLatin1(c.shown)) << c.shown;
}

}  // namespace
}  // namespace zv
