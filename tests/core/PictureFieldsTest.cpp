/*
 * Checks the table of picture fields for consistency: its numbers, its lookups by number and by
 * column, the properties that go with each field type, and the texts behind its ids. The tests
 * walk the rows from All() or Numbered() and hold them against rules written here, so a new row is
 * covered at once and needs a change only where it alters a fixed set. The lookups have to return
 * the address of the table's own row, which is why pointers and not contents are compared.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <vector>

#include "CStringTable.h"
#include "PictureFields.h"

namespace zv {
namespace {

using T = EPictureFieldType;

std::string Label(const CPictureField& field) {
    return std::to_string(field.Number()) + " " + field.column;
}

TEST(PictureFields, NumbersAreTheFixedSetInAscendingOrderAndEachIsFound) {
    std::vector<int> expected;
    // 1 to 59 without 25, 26, 34, 36, 37 and 38 leaves 53 numbers, and 255 makes 54. The vectors
    // are compared element by element, so Numbered() must keep ascending order, too.
    for (int n = 1; n <= 59; ++n)
        if (n != 25 && n != 26 && n != 34 && (n < 36 || n > 38)) expected.push_back(n);
    expected.push_back(255);

    std::vector<int> numbers;
    for (const CPictureField* field : PictureFields::Numbered()) {
        numbers.push_back(field->Number());
        EXPECT_EQ(PictureFields::ByNumber(field->Number()), field);
        EXPECT_EQ(&PictureFields::Get(field->number), field);
    }
    EXPECT_EQ(numbers, expected);

    // Counting over All() shows that Numbered() leaves out no row that has a number.
    int numberedRows = 0;
    for (const CPictureField& field : PictureFields::All())
        if (field.number != EPictureField::None) ++numberedRows;
    EXPECT_EQ(numberedRows, static_cast<int>(expected.size()));

    // A number outside the set gives null from ByNumber, while Get throws for None, so callers of
    // ByNumber have to check the result.
    for (int n : {-1, 0, 25, 26, 34, 36, 37, 38, 60, 254, 256})
        EXPECT_EQ(PictureFields::ByNumber(n), nullptr) << n;
    EXPECT_THROW(PictureFields::Get(EPictureField::None), std::invalid_argument);
}

TEST(PictureFields, ColumnsAreUniqueAndFoundByTheirExactName) {
    std::set<QString> columns;
    for (const CPictureField& field : PictureFields::All()) {
        const bool columnless = field.type == T::Keywords || field.type == T::Image;
        EXPECT_EQ(field.HasColumn(), !columnless) << Label(field);
        if (!field.HasColumn()) continue;
        // insert() reports false for a column already in the set, so a duplicate fails here under
        // the second row's label.
        EXPECT_TRUE(columns.insert(field.Column()).second) << Label(field);
        EXPECT_EQ(PictureFields::ByColumn(field.Column()), &field) << Label(field);
    }
    EXPECT_EQ(PictureFields::ByColumn(QStringLiteral("BI_Title"))->number, EPictureField::Title);
    EXPECT_EQ(PictureFields::ByColumn(QStringLiteral("BI_Zubehoer2"))->number, EPictureField::AspectRatio);
    // This row has a column but no field number: it is reachable by column, and Get cannot return
    // it.
    EXPECT_EQ(PictureFields::ByColumn(QStringLiteral("BI_Nr"))->number, EPictureField::None);
    // The comparison respects case and does not trim: one trailing blank is enough to miss.
    for (const char* name : {"bi_title", "", "ST_Name", "BI_Title "})
        EXPECT_EQ(PictureFields::ByColumn(QString::fromLatin1(name)), nullptr) << name;
}

// A row's limit, object type, second name and default member fit its type.
TEST(PictureFields, EachRowsPropertiesFitItsType) {
    for (const CPictureField& field : PictureFields::All()) {
        SCOPED_TRACE(Label(field));
        EXPECT_GE(field.textLimit, 0);
        if (field.type != T::Text) {
            EXPECT_EQ(field.textLimit, 0);
        }
        // Comparing two booleans checks both directions: an Object row needs an object type, and a
        // row of another type must not have one.
        EXPECT_EQ(field.objectType > 0, field.type == T::Object);
        const bool location = field.number == EPictureField::State || field.number == EPictureField::Country;
        EXPECT_EQ(field.otherNameId != 0, location);

        const auto& member = field.defaultMember;
        switch (field.type) {
            case T::Text:
                EXPECT_TRUE(std::holds_alternative<QString CDataDefault::*>(member) || !field.HasDefault());
                break;
            case T::Decimal:
                EXPECT_TRUE(std::holds_alternative<double CDataDefault::*>(member));
                break;
            case T::YesNo:
                EXPECT_TRUE(std::holds_alternative<bool CDataDefault::*>(member));
                break;
            case T::Keywords:
            case T::Image:
                EXPECT_FALSE(field.HasDefault());
                break;
            // The remaining types take their default from a 16 or 32 bit integer member, or have
            // none. Decimal and YesNo above have no such choice and must name a member.
            default:
                EXPECT_TRUE(std::holds_alternative<qint16 CDataDefault::*>(member) ||
                            std::holds_alternative<qint32 CDataDefault::*>(member) || !field.HasDefault());
                break;
        }
        EXPECT_EQ(field.DefaultElement().isEmpty(), !field.HasDefault());
    }
    // The picture number and the record number are never defaults.
    EXPECT_FALSE(PictureFields::Get(EPictureField::Number).HasDefault());
    EXPECT_FALSE(PictureFields::ByColumn(QStringLiteral("BI_Nr"))->HasDefault());
    EXPECT_EQ(PictureFields::Get(EPictureField::Storage).DefaultElement(), QStringLiteral("Standort"));
}

TEST(PictureFields, EveryNameAndCodeHasAText) {
    for (const CPictureField& field : PictureFields::All()) {
        SCOPED_TRACE(Label(field));
        EXPECT_EQ(field.nameId != 0, field.number != EPictureField::None);
        for (int id : {field.nameId, field.otherNameId})
            if (id != 0) {
                EXPECT_FALSE(LoadString(id).isEmpty()) << id;
            }
        const auto codes = PictureFields::Codes(field.number);
        EXPECT_EQ(!codes.empty(), field.type == T::Code);
        // The set is new for each field, so a code may occur in several fields but only once
        // within one.
        std::set<int> seen;
        for (const CFieldCode& code : codes) {
            EXPECT_TRUE(seen.insert(code.code).second) << code.code;
            EXPECT_FALSE(LoadString(code.textId).isEmpty()) << code.textId;
        }
    }
    EXPECT_EQ(LoadString(PictureFields::Get(EPictureField::DigitalImage).nameId),
              QStringLiteral("Digitales Bild"));
}

}  // namespace
}  // namespace zv
