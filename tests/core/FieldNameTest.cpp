/*
 * Pins the texts CFieldName gives for field numbers, including the empty text for numbers that
 * have no name. The constructor argument switches the labels of fields 51 and 52 between two
 * pairs.
 */
#include <gtest/gtest.h>

#include "CFieldName.h"

namespace zv {
namespace {

TEST(FieldNameTest, NamesOfFieldNumbers) {
    const struct {
        unsigned number;
        const char* name;
    } cases[] = {
        {1, "Nummer"},
        {2, "Datum Zusatz"},
        {6, "Qualität"},
        {14, "Filter"},
        {24, "Zubehör"},
        {30, "Belichtungszeit (Auswahl)"},
        {35, "Bilddatei"},
        {44, "Titel, Objekt"},
        {45, "Datum"},
        {46, "Zeit"},
        {50, "Höhe Aufnahmeort"},
        {59, "Seitenverhältnis"},
        {255, "Digitales Bild"},
        {0, ""},
        {25, ""},
        {26, ""},
        {34, ""},
        {36, ""},
        {37, ""},
        {38, ""},
        {60, ""},
        {254, ""},
        {256, ""},
        {0xFFFFFFFFu, ""},
    };
    const CFieldName names(0);
    for (const auto& c : cases) {
        // Starts filled, so for an unnamed number such as 25 the call must return an empty text
        // and not what the buffer held.
        QString out = "old";
        EXPECT_EQ(names.GetName(out, c.number), QString::fromUtf8(c.name)) << c.number;
    }
}

TEST(FieldNameTest, EveryNamedNumberHasItsText) {
    const CFieldName names(1);
    // The numbers left out between 1 and 59 are 25, 26, 34, 36, 37 and 38, which the test above
    // expects to be empty; naming one of them means changing both lists.
    for (unsigned number :
         {1u,  2u,  3u,  4u,  5u,  6u,  7u,  8u,  9u,  10u, 11u, 12u, 13u, 14u, 15u, 16u, 17u, 18u,
          19u, 20u, 21u, 22u, 23u, 24u, 27u, 28u, 29u, 30u, 31u, 32u, 33u, 35u, 39u, 40u, 41u, 42u,
          43u, 44u, 45u, 46u, 47u, 48u, 49u, 50u, 51u, 52u, 53u, 54u, 55u, 56u, 57u, 58u, 59u, 255u}) {
        EXPECT_FALSE(names.GetName(number).isEmpty()) << number;
    }
}

TEST(FieldNameTest, LocationLabelsFollowTheChoice) {
    EXPECT_EQ(CFieldName(0).GetName(51), "Gemeinde");
    EXPECT_EQ(CFieldName(0).GetName(52), "Amtsbezirk");
    EXPECT_EQ(CFieldName(1).GetName(51), "Bundesland, Kanton");
    EXPECT_EQ(CFieldName(1).GetName(52), "Land");
}

TEST(FieldNameTest, WithoutApplicationDataTheChoiceIsOn) {
    // Default construction must act like CFieldName(1), not like CFieldName(0) with "Gemeinde".
    EXPECT_EQ(CFieldName().GetName(51), "Bundesland, Kanton");
    EXPECT_EQ(CFieldName().GetName(52), "Land");
}

}  // namespace
}  // namespace zv
