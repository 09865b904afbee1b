/*
 * Runs COpObjectSave and COpObjectDelete on the fixture's database and checks the objects together
 * with the pictures that refer to them. Objects of different types share one number range in
 * Tbl_Objekt, while pictures refer to them through separate columns such as BI_Kamera and
 * BI_State, with -1 for none. The type of an object therefore decides which picture column a
 * deletion may clear. Countries have type 18 and states type 19, and a state names its country in
 * OB_Parent.
 */
#include <gtest/gtest.h>

#include "COpObjectDelete.h"
#include "COpObjectSave.h"
#include "CatalogFixture.h"
#include "ObjectTypes.h"

namespace zv {
namespace {

class ObjectOperationsTest : public test::CatalogTest {
  protected:
    // Creates an object for nr 0, otherwise saves over the existing one, and returns its number. A
    // refusal comes back negated, so -348 can't be mistaken for an object number, and a refused
    // save never reaches Run.
    int Save(int nr, int type, const QString& name, int parent = -1) {
        COpObjectSave op(*m_db);
        if (nr > 0) {
            EXPECT_TRUE(op.Read(static_cast<qint16>(nr)));
        }
        op.SetType(type);
        op.SetName(name);
        op.SetParent(parent);
        if (const int refusal = op.Check(true)) return -refusal;
        return op.Run();
    }
};

TEST_F(ObjectOperationsTest, TypeLabelsFollowShowCountryState) {
    struct Case {
        int type;
        std::optional<int> showCountryState;
        QString label;
    };
    // Types 18 and 19 change their label with the setting: for 18, 1 gives Land, 0 gives
    // Amtsbezirk and an unset value gives an empty label. Numbers without a label, such as 16 and
    // 22, give an empty one too.
    const Case cases[] = {
        {4, 1, "Kamera"},
        {4, std::nullopt, "Kamera"},
        {1, 0, "Blitz"},
        {7, 0, "Zubehör"},
        {15, 0, "Bearbeitung"},
        {21, 1, "Seitenverhältnis"},
        {18, 1, "Land"},
        {19, 1, "Bundesland, Kanton"},
        {18, 0, "Amtsbezirk"},
        {19, 0, "Gemeinde"},
        {18, std::nullopt, ""},
        {19, std::nullopt, ""},
        {16, 1, ""},
        {17, 0, ""},
        {0, 1, ""},
        {22, 1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ObjectTypeLabel(c.type, c.showCountryState), c.label) << "type " << c.type;
    for (int type : kObjectTypes) EXPECT_FALSE(ObjectTypeLabel(type, 1).isEmpty()) << type;
}

TEST_F(ObjectOperationsTest, NamesAreUniqueWithinTheirTypeByExactText) {
    AddObject(1, 4, "Nikon F3");
    AddObject(2, 5, "Nikkor 50");
    EXPECT_EQ(Save(0, 5, "Nikon F3"), 3) << "a lens named like a camera";
    EXPECT_EQ(Save(0, 5, "Nikkor 50"), -348);
    EXPECT_EQ(Save(0, 5, "nikkor 50"), 4) << "another letter case is another name";
    EXPECT_EQ(Save(0, 5, ""), -347);
    EXPECT_EQ(Save(2, 5, "Nikkor 50"), 2) << "its own name";
    EXPECT_EQ(Save(2, 5, "Nikon F3"), -348);
    // The refused saves leave no trace: numbers 3 and 4 follow without a gap, and object 2 keeps
    // its name.
    EXPECT_EQ(Rows(QStringLiteral(
                  "SELECT OB_Nummer, OB_Typ, OB_Name, OB_Parent FROM Tbl_Objekt ORDER BY OB_Nummer")),
              QStringLiteral("1|4|Nikon F3|-1;2|5|Nikkor 50|-1;3|5|Nikon F3|-1;4|5|nikkor 50|-1"));
}

TEST_F(ObjectOperationsTest, TheFirstObjectIsNumberedOneAndAStateNeedsItsCountry) {
    EXPECT_EQ(Save(0, 18, "Schweiz"), 1);
    COpObjectSave state(*m_db);
    state.SetType(19);
    state.SetName(QStringLiteral("Bern"));
    // The argument only selects the number of the refusal; a missing country is refused either
    // way. The same operation can then be completed with SetParent and checked again.
    EXPECT_EQ(state.Check(true), 885);
    EXPECT_EQ(state.Check(false), 886);
    state.SetParent(1);
    EXPECT_EQ(state.Check(false), 0);
    EXPECT_EQ(state.Run(), 2);
    EXPECT_EQ(Value(QStringLiteral("SELECT OB_Parent FROM Tbl_Objekt WHERE OB_Nummer = 2")), 1);
}

TEST_F(ObjectOperationsTest, AStateMovedToAnotherCountryMovesItsPictures) {
    AddObject(1, 18, "Deutschland");
    AddObject(2, 18, "Österreich");
    AddObject(3, 19, "Tirol", 1);
    AddObject(4, 19, "Bayern", 1);
    Exec(
        QStringLiteral("INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer, BI_Country, BI_State) VALUES "
                       "(1, 'A', 1, 3), (2, 'B', 1, 4), (3, 'C', -1, 3)"));
    // Pictures are found by their state, not by the old country: picture 3 had country -1 and
    // still gets 2, while picture 2 in state 4 keeps country 1.
    EXPECT_EQ(Save(3, 19, "Tirol", 2), 3);
    EXPECT_EQ(Rows(QStringLiteral("SELECT BI_Country, BI_State FROM Tbl_Bild ORDER BY BI_Nr")),
              QStringLiteral("2|3;1|4;2|3"));
    // Only a change of country touches the pictures.
    Exec(QStringLiteral("UPDATE Tbl_Bild SET BI_Country = 7 WHERE BI_Nr = 1"));
    // The new name comes with the same country, so the 7 stays; rewriting the pictures on every
    // save would turn it back into 2.
    EXPECT_EQ(Save(3, 19, "Nordtirol", 2), 3);
    EXPECT_EQ(Value(QStringLiteral("SELECT BI_Country FROM Tbl_Bild WHERE BI_Nr = 1")), 7);
}

TEST_F(ObjectOperationsTest, DeletingAnObjectClearsExactlyItsColumn) {
    // Number 5 is a camera; the lens, direction and country columns hold 5 as well and must stay.
    AddObject(5, 4, "Leica");
    Exec(QStringLiteral(
        "INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer, BI_Kamera, BI_Objektiv, BI_Direction, BI_Country) "
        "VALUES (1, 'A', 5, 5, 5, 5), (2, 'B', 6, 5, 5, 5)"));
    EXPECT_EQ(COpObjectDelete(*m_db).Run(5), 1);
    EXPECT_EQ(Rows(QStringLiteral("SELECT BI_Kamera, BI_Objektiv, BI_Direction, BI_Country FROM Tbl_Bild "
                                  "ORDER BY BI_Nr")),
              QStringLiteral("-1|5|5|5;6|5|5|5"));
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM Tbl_Objekt")), 0);
    EXPECT_EQ(COpObjectDelete(*m_db).Run(5), 0);
}

TEST_F(ObjectOperationsTest, DeletingACountryTakesItsStatesAndClearsItsPictures) {
    AddObject(1, 18, "Schweiz");
    AddObject(2, 18, "Italien");
    AddObject(3, 19, "Bern", 1);
    AddObject(4, 19, "Wallis", 1);
    AddObject(5, 19, "Toskana", 2);
    // Has country 1 as its parent but is no state, so it must outlive the country.
    AddObject(6, 4, "Kamera mit Elternnummer", 1);
    Exec(
        QStringLiteral("INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer, BI_Country, BI_State) VALUES "
                       "(1, 'A', 1, 3), (2, 'B', 1, -1), (3, 'C', 2, 5), (4, 'D', 2, 4)"));
    // Picture 4 lies in country 2 but has state 4, which goes with country 1: it loses the state
    // and keeps its country.
    EXPECT_EQ(COpObjectDelete(*m_db).Run(1), 3);
    EXPECT_EQ(Rows(QStringLiteral("SELECT OB_Nummer FROM Tbl_Objekt ORDER BY OB_Nummer")),
              QStringLiteral("2;5;6"));
    EXPECT_EQ(Rows(QStringLiteral("SELECT BI_Country, BI_State FROM Tbl_Bild ORDER BY BI_Nr")),
              QStringLiteral("-1|-1;-1|-1;2|5;2|-1"));
}

TEST_F(ObjectOperationsTest, DeletingAStateClearsItsPicturesStateOnly) {
    AddObject(1, 18, "Schweiz");
    AddObject(3, 19, "Bern", 1);
    Exec(QStringLiteral(
        "INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer, BI_Country, BI_State) VALUES (1, 'A', 1, 3)"));
    EXPECT_EQ(COpObjectDelete(*m_db).Run(3), 1);
    EXPECT_EQ(Rows(QStringLiteral("SELECT BI_Country, BI_State FROM Tbl_Bild")), QStringLiteral("1|-1"));
}

}  // namespace
}  // namespace zv
