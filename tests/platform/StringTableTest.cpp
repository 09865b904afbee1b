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

}  // namespace
}  // namespace zv
