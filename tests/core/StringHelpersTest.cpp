/*
 * Runs tables of short texts through RemoveTrailingCrLf, IsNumericText and TrimBlanks and compares
 * each answer with a fixed one. The two functions that edit work on the caller's QString, so every
 * case gets a fresh copy.
 */
#include <gtest/gtest.h>

#include "COpString.h"

namespace zv {
namespace {

TEST(StringHelpers, RemoveTrailingCrLfKeepsInnerLineBreaks) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Carriage returns and line feeds go in either order, but stripping stops at the first other
    // character: the blank in "x\n \n" protects the line feed before it.
    const Case cases[] = {
        {"abc\r\n\r\n", "abc"}, {"a\r\nb", "a\r\nb"}, {"\n\r", ""}, {"", ""}, {"x\n \n", "x\n "}};
    for (const Case& c : cases) {
        QString text = QString::fromUtf8(c.in);
        COpString::RemoveTrailingCrLf(text);
        EXPECT_EQ(text, QString::fromUtf8(c.out)) << c.in;
    }
}

// The decimal separator is the comma the user reads, or a point.
TEST(StringHelpers, NumericTextAllowsOneDecimalSeparatorAndALeadingMinus) {
    struct Case {
        const char* text;
        bool numeric;
    };
    // A separator needs a digit somewhere, not in front of it: "-,5" passes while "-" and ","
    // fail.
    const Case cases[] = {{"12.5", true},   {"-3", true},     {"-7.5", true}, {"46", true},   {"", true},
                          {"1-2", false},   {"1.2.3", false}, {"--1", false}, {"1,5", true},  {"-7,5", true},
                          {"-", false},     {".", false},     {" 1", false},  {"1e5", false}, {",", false},
                          {"1,5.2", false}, {"1,,5", false},  {"-,5", true}};
    for (const Case& c : cases) {
        EXPECT_EQ(IsNumericText(QString::fromUtf8(c.text)), c.numeric) << c.text;
    }
}

TEST(StringHelpers, TrimBlanksTrimsSpacesAndTestsForAnInteger) {
    struct Case {
        const char* in;
        const char* out;
        bool integer;
    };
    // Only spaces are trimmed, so "\t5" keeps its tab and is no integer.
    const Case cases[] = {{"  42 ", "42", true}, {"-", "-", false},    {" -7", "-7", true},
                          {"4-2", "4-2", false}, {"", "", true},       {"\t5", "\t5", false},
                          {"   ", "", true},     {"1.5", "1.5", false}};
    for (const Case& c : cases) {
        QString text = QString::fromUtf8(c.in);
        EXPECT_EQ(TrimBlanks(text), c.integer) << c.in;
        EXPECT_EQ(text, QString::fromUtf8(c.out)) << c.in;
    }
}

}  // namespace
}  // namespace zv
