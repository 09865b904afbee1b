/*
 * Checks the small text functions behind printed headers and footers: formatting a date and a
 * time, and putting values in the place of tokens. The token cases share one set of values and
 * vary the token set and the text, so a wrong result points to the replacement itself.
 */
#include <gtest/gtest.h>

#include "PrintTokens.h"

namespace zv::test {
namespace {

TEST(PrintTokensTest, DateAndTimeTexts) {
    // The one date format of screen and print: two-digit day and month.
    EXPECT_EQ(PrintDateText(2024, 3, 7), QStringLiteral("07.03.2024"));
    EXPECT_EQ(PrintDateText(2024, 12, 31), QStringLiteral("31.12.2024"));
    struct Case {
        int hour, minute;
        const char* text;
    };
    // Hours have no leading zero, minutes do. 0:00 yields an empty text while 0:01 is printed, so
    // midnight counts as no time given.
    for (const Case& c : {Case{9, 5, "9:05"}, Case{0, 0, ""}, Case{0, 1, "0:01"}, Case{23, 59, "23:59"}}) {
        EXPECT_EQ(PrintTimeText(c.hour, c.minute), QString::fromLatin1(c.text)) << c.hour << ":" << c.minute;
    }
}

TEST(PrintTokensTest, ReplacesEachTokenOnceFromLeftToRight) {
    const CPrintTokens hashTokens;
    CPrintTokens dollarTokens;
    dollarTokens.page = QStringLiteral("$N");
    dollarTokens.date = QStringLiteral("$D");
    dollarTokens.time = QStringLiteral("$Z");
    // An empty search text would match at each position, so it has to be skipped while the other
    // tokens still work.
    CPrintTokens emptyPageToken;
    emptyPageToken.page.clear();
    // With page 12, "1 von 1" must become "12 von 12". Searching the inserted text again would
    // find the 1 of 12 and spoil it.
    CPrintTokens digitToken;  // a token that the page number itself contains
    digitToken.page = QStringLiteral("1");
    // Page and page value differ, so a mix-up of #N and #T shows.
    const CPrintTokenValues values{
        .page = 12, .pageValue = 0, .date = QStringLiteral("7.3.2024"), .time = QStringLiteral("9:05")};
    struct Case {
        const char* name;
        const CPrintTokens* tokens;
        QString text;
        QString expected;
    };
    const Case cases[] = {
        {"page, word, page value", &hashTokens, QStringLiteral("#N Seite #T"), QStringLiteral("12 Seite 0")},
        {"date and time", &hashTokens, QStringLiteral("#D / #Z"), QStringLiteral("7.3.2024 / 9:05")},
        {"every occurrence", &hashTokens, QStringLiteral("#N-#N"), QStringLiteral("12-12")},
        {"the $ set leaves # alone", &dollarTokens, QStringLiteral("$N #N $D $Z"),
         QStringLiteral("12 #N 7.3.2024 9:05")},
        {"the # set leaves $ alone", &hashTokens, QStringLiteral("$N"), QStringLiteral("$N")},
        {"an empty token is ignored", &emptyPageToken, QStringLiteral("ab#Tc"), QStringLiteral("ab0c")},
        {"a value holding its token is not replaced again", &digitToken, QStringLiteral("1 von 1"),
         QStringLiteral("12 von 12")},
    };
    for (const Case& c : cases) EXPECT_EQ(ReplaceTokens(c.text, *c.tokens, values), c.expected) << c.name;
}

}  // namespace
}  // namespace zv::test
