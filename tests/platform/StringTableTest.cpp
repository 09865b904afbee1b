/*
 * Checks the lookup of texts by id and the parser behind the table format. A line holds an id, an
 * optional name and the text, separated by tabs; blank lines and those starting with # are
 * skipped. Parse fills the caller's table and, on a malformed line, returns false and reports its
 * number.
 */
#include <gtest/gtest.h>

#include "CStringTable.h"
#include "StringIds.h"

namespace zv {
namespace {

TEST(StringTable, GivesTheTextsOfTheTable) {
    EXPECT_EQ(LoadString(Str::CaptionInformation), QStringLiteral("Information"));
    EXPECT_EQ(LoadString(Str::CaptionQuestion), QStringLiteral("Frage"));
    EXPECT_EQ(LoadString(Str::AppTitle), QStringLiteral("Zelvoria4"));
    EXPECT_EQ(LoadString(Str::PlacementX2), QStringLiteral("X2"));  // the viewer's 136 is another text
    // An unknown id gives an empty text, just as an entry without text does; Contains tells the
    // two apart.
    EXPECT_TRUE(LoadString(999999).isEmpty());
    EXPECT_FALSE(CStringTable::Contains(999999));
}

TEST(StringTable, ParsesEscapesAndRefusesMalformedLines) {
    QHash<int, QString> table;
    ASSERT_TRUE(
        CStringTable::Parse(QStringLiteral("# Kommentar\r\n1\tZeile\\nzwei\\t\\\\ende\r\n\n2\t\n"), &table));
    EXPECT_EQ(table.value(1), QStringLiteral("Zeile\nzwei\t\\ende"));
    EXPECT_TRUE(table.contains(2));
    EXPECT_TRUE(table.value(2).isEmpty());
    ASSERT_TRUE(CStringTable::Parse(QStringLiteral("3\tCaptionThree\tDrei\\tvier\n4\tName\t\n"), &table));
    EXPECT_EQ(table.value(3), QStringLiteral("Drei\tvier"));  // the name column is not part of the text
    EXPECT_TRUE(table.contains(4));
    EXPECT_TRUE(table.value(4).isEmpty());
    int line = 0;
    EXPECT_FALSE(CStringTable::Parse(QStringLiteral("1\tok\nkeine Nummer\n"), &table, &line));
    EXPECT_EQ(line, 2);
}

// Texts whose escapes stand at either end or run together, ids in other spellings, a last line without
// a line end.
TEST(StringTable, ParsesEveryEscapePositionAndIdSpelling) {
    struct Case {
        const char* content;
        int id;
        const char* text;
    };
    // The literals are escaped twice: the third content is a backslash pair followed by \r, which
    // gives one backslash and a carriage return. An unknown escape loses its backslash, while a
    // single one at the very end is kept.
    const Case cases[] = {
        {"5\t\\nvorne", 5, "\nvorne"},
        {"5\thinten\\t", 5, "hinten\t"},
        {"5\t\\\\\\r", 5, "\\\r"},
        {"5\tallein\\", 5, "allein\\"},
        {"5\ta\\qb", 5, "aqb"},
        {"007\tnull", 7, "null"},
        {"+8\tplus", 8, "plus"},
        {"1234567890\tgross", 1234567890, "gross"},
        {"\n\n9\tohne Ende", 9, "ohne Ende"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        QHash<int, QString> table;
        ASSERT_TRUE(CStringTable::Parse(QString::fromUtf8(c.content), &table));
        EXPECT_EQ(table.size(), 1);
        EXPECT_EQ(table.value(c.id), QString::fromUtf8(c.text));
    }
    QHash<int, QString> table;
    int line = 0;
    EXPECT_FALSE(CStringTable::Parse(QStringLiteral("\n# x\n1\tein\n\n1x\tkaputt"), &table, &line));
    EXPECT_EQ(line, 5);
}

}  // namespace
}  // namespace zv
