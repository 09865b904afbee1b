/*
 * Runs tables of texts through the functions that count a picture number up and fill it with
 * zeros, each of which changes the text it is given in place.
 */
#include <gtest/gtest.h>

#include "COpBildNr.h"

namespace zv {
namespace {

// Only the digits at the end count. After a prefix they keep their own width whatever the length
// says, so "X0099" becomes "X0100"; a text of digits alone follows the padding, so "0042" gives
// "000043" or "43". Without digits at the end the text stays as it is.
TEST(BildNr, NextNumber) {
    struct Case {
        const char* in;
        bool padding;
        int length;
        const char* out;
    } cases[] = {
        {"A-0099", false, 0, "A-0100"},
        {"A-999", false, 0, "A-1000"},
        {"X0099", true, 2, "X0100"},
        {"0042", true, 6, "000043"},
        {"0042", false, 6, "43"},
        {"2015-07", true, 6, "2015-08"},
        {"ABC", true, 6, "ABC"},
        {"", true, 6, ""},
        {"A-", true, 6, "A-"},
        // A run of zeros counts up too, so that no number is handed out twice.
        {"A000", false, 0, "A001"},
        {"A-0", false, 0, "A-1"},
        {"0", true, 3, "001"},
        // Long runs carry as text instead of overflowing.
        {"IMG20240101235959999", false, 0, "IMG20240101235960000"},
        {"99999999999999999999", false, 0, "100000000000000000000"},
    };
    const COpBildNr op;
    for (const Case& c : cases) {
        QString text = QString::fromUtf8(c.in);
        op.NextNumber(text, c.padding, c.length);
        EXPECT_EQ(text, QString::fromUtf8(c.out)) << c.in;
    }
}

// Padding counts the whole text, letters included, and never shortens it. A length of zero or less
// adds nothing.
TEST(BildNr, PaddingAndFormat) {
    const COpBildNr op;
    struct Case {
        const char* in;
        bool padding;
        int length;
        const char* out;
    } cases[] = {
        {"1234567", true, 6, "1234567"}, {"12", true, 6, "000012"}, {"12", false, 6, "12"},
        {"12", true, 0, "12"},           {"12", true, -3, "12"},    {"AB", true, 4, "00AB"},
    };
    for (const Case& c : cases) {
        QString text = QString::fromUtf8(c.in);
        op.PadWithZeros(text, c.padding, c.length);
        EXPECT_EQ(text, QString::fromUtf8(c.out)) << c.in << " " << c.length;
    }
    // The length covers the number without its prefix: six digits follow "A-".
    EXPECT_EQ(op.Format(QStringLiteral("A-"), 123, true, 6), QStringLiteral("A-000123"));
    EXPECT_EQ(op.Format(QStringLiteral("A-"), 123, false, 6), QStringLiteral("A-123"));
}

}  // namespace
}  // namespace zv
