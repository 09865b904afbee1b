/*
 * Tests the column layout of the picture list: its stored text form, the loading of damaged texts,
 * and the SQL pieces and titles derived from it. A layout is an ordered row of eight columns, each
 * with a field code, a visible flag and a width. Two ways of counting meet here: setters and
 * getters use the column index including hidden ones, while sorting and the reading of widths
 * count visible columns only. Saving and loading pass through the same text form, so most tests
 * compare complete texts.
 */
#include <gtest/gtest.h>

#include "CPictListRow.h"
#include "CSettingsStore.h"

namespace zv {
namespace {

// The text is "01" followed by eight groups of ten characters: #field code#visible#width. That
// makes 2 + 8 * 10 = 82. Group "#03#1#0100" shows field 3 with width 100.
const QString kDefaultText =
    QStringLiteral("01#00#1#0100#01#1#0100#03#1#0100#05#0#0100#02#0#0100#04#1#0100#06#0#0100#07#0#0100");

TEST(PictListRow, DefaultsAndTheirStoredForm) {
    CPictListRow row;
    EXPECT_EQ(row.ToText(), kDefaultText);
    EXPECT_EQ(row.ToText().size(), 82);
    // The record number BI_Nr leads the list although it is no column; then come the visible
    // columns in their order. The trailing blank is part of the result.
    EXPECT_EQ(row.BuildSelectList(),
              QStringLiteral(
                  "Tbl_Bild.BI_Nr,Tbl_Bild.BI_Nummer,Tbl_Bild.BI_Date,Tbl_Bild.BI_Ort2,Tbl_Bild.BI_Title "));
}

TEST(PictListRow, LoadingStoredTexts) {
    const QString eightGood = kDefaultText;
    QString fourthCreation = kDefaultText;
    // Group n starts at 2 + n * 10, so the fourth (n = 3) starts at 32. Field 7 now stands in two
    // columns, which loading accepts.
    fourthCreation.replace(2 + 3 * 10, 10, QStringLiteral("#07#1#0250"));
    // A malformed group or a code outside the table discards the whole text, including good groups
    // before it. Fewer groups than eight are valid: they replace the first columns and the others
    // keep their defaults, even if a field then occurs twice. A layout without any visible column
    // falls back to the defaults, as the list would be empty.
    struct Case {
        const char* name;
        QString text;
        QString expected;
    } cases[] = {
        {"missing", QString(), kDefaultText},
        {"tag alone", QStringLiteral("01"), kDefaultText},
        {"extra characters", eightGood + QStringLiteral("#07"), kDefaultText},
        {"short group", QStringLiteral("01#04#1#0200#00#1"), kDefaultText},
        {"field code outside the table", QStringLiteral("01#42#1#0100"), kDefaultText},
        {"fourth group creation date", fourthCreation, fourthCreation},
        {"one group", QStringLiteral("01#04#1#0200"),
         QStringLiteral(
             "01#04#1#0200#01#1#0100#03#1#0100#05#0#0100#02#0#0100#04#1#0100#06#0#0100#07#0#0100")},
        {"ninth group dropped", eightGood + QStringLiteral("#02#1#0300"), kDefaultText},
        {"no visible column",
         QStringLiteral("01#00#0#0100#01#0#0100#03#0#0100#05#0#0100#02#0#0100#04#0#0100#06#0#0100#07#0#0100"),
         kDefaultText},
        {"flag other than 1 reads 0", QStringLiteral("01#04#7#0200"),
         QStringLiteral(
             "01#04#0#0200#01#1#0100#03#1#0100#05#0#0100#02#0#0100#04#1#0100#06#0#0100#07#0#0100")},
    };
    for (const Case& c : cases) {
        CPictListRow row;
        row.SetColumnWidth(0, 555);  // must not survive a load
        row.FromText(c.text);
        EXPECT_EQ(row.ToText(), c.expected) << c.name;
    }
    CPictListRow row;
    row.FromText(fourthCreation);
    EXPECT_EQ(row.GetColumnField(3), 7);
    EXPECT_EQ(row.IsColumnVisible(3), 1);
    EXPECT_EQ(row.GetColumnWidth(3), 250);
}

TEST(PictListRow, ProfileRoundTrip) {
    CSettingsStore store;
    CPictListRow row;
    row.SetColumnVisible(3, 1);
    row.SetColumnWidth(5, 321);
    row.Save(store);
    // Column 3 starts at 2 + 3 * 10 = 32. Its field 5 is hidden by default, so the flag 1 comes
    // from the call above.
    EXPECT_EQ(store.GetString(QStringLiteral("Misc"), QStringLiteral("Rows")).mid(32, 10),
              QStringLiteral("#05#1#0100"));
    CPictListRow loaded;
    loaded.Load(store);
    EXPECT_EQ(loaded.ToText(), row.ToText());
}

TEST(PictListRow, IndexesOutsideTheColumns) {
    CPictListRow row;
    // An index outside the eight columns is returned unchanged as its field code, counts as
    // hidden, and is ignored by the setters.
    EXPECT_EQ(row.GetColumnField(9), 9);
    EXPECT_EQ(row.IsColumnVisible(8), 0);
    row.SetColumnField(8, 3);
    row.SetColumnVisible(8, 1);
    row.SetColumnWidth(8, 3);
    EXPECT_EQ(row.ToText(), kDefaultText);
}

TEST(PictListRow, OrderBySortableAndTitles) {
    CPictListRow row;
    row.SetColumnVisible(3, 1);  // description at position 3
    row.SetColumnVisible(7, 1);  // creation date at position 5
    // Positions count visible columns: 0, 1, 2, 3, 5 and 7 are shown, so position 4 is column 5,
    // the title. The creation date sorts the other way round, with DESC when descending is false,
    // and adds the number as second key. Position 6 is past the last visible column and gives an
    // empty text.
    struct Case {
        int position;
        bool descending;
        const char* expected;
        bool sortable;
    } cases[] = {
        {0, false, "Tbl_Bild.BI_Nummer", true},
        {1, true, "Tbl_Bild.BI_Date DESC", true},
        {2, false, "Tbl_Bild.BI_Ort2", true},
        {3, false, "Tbl_Bild.BI_Beschreibung", false},
        {4, true, "Tbl_Bild.BI_Title DESC", true},
        {5, true, "Tbl_Bild.BI_DatumCr, Tbl_Bild.BI_Nummer", true},
        {5, false, "Tbl_Bild.BI_DatumCr DESC, Tbl_Bild.BI_Nummer DESC", true},
        {6, false, "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(row.BuildOrderBy(c.position, c.descending), QString::fromUtf8(c.expected)) << c.position;
        EXPECT_EQ(row.IsColumnSortable(c.position), c.sortable) << c.position;
    }
    // The description is shown but never read by the SELECT.
    EXPECT_EQ(row.BuildSelectList(),
              QStringLiteral("Tbl_Bild.BI_Nr,Tbl_Bild.BI_Nummer,Tbl_Bild.BI_Date,"
                             "Tbl_Bild.BI_Ort2,Tbl_Bild.BI_Title,Tbl_Bild.BI_DatumCr "));
    // Titles are looked up by field code, not by column index, so they do not depend on the
    // layout.
    const char* titles[] = {"Nummer",        "Datum",        "Zeit",         "Aufnahmeort",
                            "Titel, Objekt", "Beschreibung", "Datum Zusatz", "Erz.Datum"};
    for (int field = 0; field < 8; ++field)
        EXPECT_EQ(CPictListRow::GetFieldTitle(field), QString::fromUtf8(titles[field]));
    EXPECT_TRUE(CPictListRow::GetFieldTitle(8).isEmpty());
}

TEST(PictListRow, ReadColumnWidthsFillsVisibleColumnsOnly) {
    CPictListRow row;  // visible: columns 0, 1, 2, 5
    // The widths arrive in the order of the visible columns, so the fourth value, 44, goes to
    // column 5. The hidden column 3 is skipped and keeps its 100.
    row.ReadColumnWidths({11, 22, 33, 44});
    EXPECT_EQ(row.GetColumnWidth(0), 11);
    EXPECT_EQ(row.GetColumnWidth(1), 22);
    EXPECT_EQ(row.GetColumnWidth(2), 33);
    EXPECT_EQ(row.GetColumnWidth(3), 100);
    EXPECT_EQ(row.GetColumnWidth(5), 44);
}

}  // namespace
}  // namespace zv
