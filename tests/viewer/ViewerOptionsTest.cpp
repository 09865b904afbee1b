/*
 * Checks the viewer's stored options and its column layout, both in memory and on their way
 * through the settings store. Options are saved from one object and loaded into another; the
 * layout of eight slots, each with a field, a visible flag and a width, travels as one text of
 * fixed-width groups. Slot numbers, field numbers and display positions are three different
 * counts, and much of the testing is about keeping them apart. The tests open the same profile by
 * name, so the check of the defaults needs one without saved options.
 */
#include <gtest/gtest.h>

#include "COptions.h"
#include "CPictListRow.h"
#include "CSettingsStore.h"

namespace zv::viewer {
namespace {

// The default layout as stored: the leading "01#", then eight groups of field, visible flag and
// four-digit width joined by "#". That makes 3 + 8 * 9 + 7 = 82 characters.
const QString kDefaultRows =
    QStringLiteral("01#00#1#0080#02#1#0060#03#0#0100#01#1#0200#05#1#0250#07#1#0250#04#0#0100#06#0#0100");

TEST(ViewerOptions, FreshProfileGivesDefaultsAndSavedValuesComeBack) {
    CSettingsStore store(QStringLiteral("ZvView"));
    EXPECT_TRUE(store.FilePath().endsWith(QStringLiteral("Wendrol/ZvView.conf")))
        << store.FilePath().toStdString();
    COptions fresh;
    // Has to come before the save below, which writes to the same profile.
    fresh.Load(store);
    EXPECT_EQ(fresh.GetImageType(), 32790);
    EXPECT_EQ(fresh.GetRelation(), 0);
    EXPECT_EQ(fresh.GetSearchText(), QString());
    EXPECT_EQ(fresh.GetUseResult(), 0);
    EXPECT_EQ(fresh.GetLookId(), 8);
    EXPECT_EQ(fresh.GetShowAboutDlg(), 0);

    COptions changed;
    changed.SetImageType(32791);
    changed.SetRelation(1);
    // Longer than the limit on purpose: of the 120 characters, 100 come back.
    changed.SetSearchText(QString(120, QLatin1Char('x')));
    changed.SetUseResult(1);
    changed.SetLookId(3);
    changed.SetShowAboutDlg(1);
    changed.Save(store);
    EXPECT_EQ(store.GetString(QStringLiteral("Misc"), QStringLiteral("LookId")), QStringLiteral("3"));

    // A second store and a fresh COptions, so the values can only arrive by way of the profile and
    // not from the objects that saved them.
    CSettingsStore again(QStringLiteral("ZvView"));
    COptions loaded;
    loaded.Load(again);
    EXPECT_EQ(loaded.GetImageType(), 32791);
    EXPECT_EQ(loaded.GetRelation(), 1);
    EXPECT_EQ(loaded.GetSearchText(), QString(100, QLatin1Char('x')));
    EXPECT_EQ(loaded.GetUseResult(), 1);
    EXPECT_EQ(loaded.GetLookId(), 3);
    EXPECT_EQ(loaded.GetShowAboutDlg(), 1);
}

// One column slot as plain values, so that a whole layout can be written down and compared at
// once.
struct Slot {
    int field;
    int visible;
    int width;
};

// Reads the layout through its public getters; the position in the result is the slot number.
std::vector<Slot> Slots(const CPictListRow& rows) {
    std::vector<Slot> result;
    for (int slot = 0; slot < CPictListRow::kSlots; ++slot)
        result.push_back({rows.GetColumnField(slot), rows.IsColumnVisible(slot), rows.GetColumnWidth(slot)});
    return result;
}

bool operator==(const Slot& a, const Slot& b) {
    return a.field == b.field && a.visible == b.visible && a.width == b.width;
}

TEST(ViewerColumnModel, RowsTextReadsAsStored) {
    const std::vector<Slot> defaults = Slots(CPictListRow());
    std::vector<Slot> description = defaults;
    description[0] = {7, 1, 300};
    std::vector<Slot> reordered = {{5, 1, 120}, {0, 0, 80},  {1, 1, 9999}, {2, 1, 0},
                                   {3, 0, 100}, {4, 1, 100}, {6, 1, 77},   {7, 0, 250}};
    // Reading starts from the defaults and replaces the slots whose groups are complete and well
    // formed. A text one character short or with a letter in a number therefore changes nothing
    // here, and a ninth group has no slot to go to.
    const struct {
        const char* what;
        QString text;
        std::vector<Slot> expected;
    } cases[] = {
        {"no value", QString(), defaults},
        {"the defaults", kDefaultRows, defaults},
        {"one group", QStringLiteral("01#07#1#0300"), description},
        {"one group minus its last character", QStringLiteral("01#07#1#030"), defaults},
        {"a garbled group", QStringLiteral("01#0x#1#0300"), defaults},
        {"nine groups, the last ignored",
         QStringLiteral("01#05#1#0120#00#0#0080#01#1#9999#02#1#0000#03#0#0100#04#1#0100#06#1#0077#07#0#0250"
                        "#01#1#0500"),
         reordered},
    };
    for (const auto& c : cases) {
        CPictListRow rows;
        // Spoils slot 0 first. A reading that kept the old layout would leave field 6 there and
        // fail the cases that expect the defaults.
        rows.SetColumnField(0, 6);  // the reading starts from the defaults
        rows.FromText(c.text);
        EXPECT_TRUE(Slots(rows) == c.expected) << c.what;
    }
}

TEST(ViewerColumnModel, SavedRowsKeepEightyTwoCharactersAndComeBack) {
    CSettingsStore store(QStringLiteral("ZvView"));
    CPictListRow rows;
    EXPECT_EQ(rows.ToText(), kDefaultRows);
    // Slot 5 holds field 7 already; the same field may stand in two slots.
    rows.SetColumnField(2, 7);
    rows.SetColumnVisible(2, 1);
    rows.SetColumnWidth(1, 12000);  // too wide for four digits: stored as 9999
    rows.SetColumnWidth(3, 10000);
    rows.Save(store);
    const QString stored = store.GetString(QStringLiteral("Misc"), QStringLiteral("Rows"));
    // Widths must keep to four digits because the groups are found by position: slot 4 starts at
    // character 3 + 4 * 10 = 43. A fifth digit in slot 1 would shift every group after it.
    EXPECT_EQ(stored.size(), 82);

    CPictListRow loaded;
    loaded.Load(store);
    EXPECT_EQ(loaded.GetColumnField(2), 7);
    EXPECT_EQ(loaded.IsColumnVisible(2), 1);
    EXPECT_EQ(loaded.GetColumnWidth(1), 9999);
    EXPECT_EQ(loaded.GetColumnWidth(3), 9999);
    EXPECT_EQ(loaded.GetColumnWidth(4), 250);  // the groups after the wide ones are read in place
    EXPECT_EQ(loaded.GetColumnField(5), 7);
}

TEST(ViewerColumnModel, DisplayIndexesCountOnlyVisibleSlots) {
    // Default layout with the size shown in place of the date: visible slots 0 (number), 1 (size),
    // 3 (place), 4 (title), 5 (description), 7 (size again).
    CPictListRow rows;
    rows.SetColumnField(1, 6);
    rows.SetColumnVisible(7, 1);
    // A display position counts visible slots from the left. Slot 2 is hidden, so position 3 is
    // slot 4, which holds field 5. The size, field 6, cannot be sorted, and a position without a
    // slot is given back unchanged and not sortable.
    const struct {
        int display;
        int field;
        bool sortable;
    } cases[] = {
        {0, 0, true},    {1, 6, false},   {2, 1, true},  {3, 5, true},
        {4, 7, true},    {5, 6, false},   {6, 6, false},  // no seventh visible slot: the index itself
        {-1, -1, false}, {12, 12, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rows.GetFieldOfDisplayColumn(c.display), c.field) << c.display;
        EXPECT_EQ(rows.IsDisplayColumnSortable(c.display), c.sortable) << c.display;
    }
    rows.SetColumnField(0, 9);  // a field outside 0 to 7 sorts nothing
    EXPECT_FALSE(rows.IsDisplayColumnSortable(0));

    // The widths come in display order, one for each of the six visible slots. Hidden slots 2 and
    // 6 are skipped and keep their 100, so the fourth value, 14, goes to slot 4.
    rows.ReadColumnWidths({11, 12, 13, 14, 15, 16});
    const std::vector<int> widths = {11, 12, 100, 13, 14, 15, 100, 16};
    for (int slot = 0; slot < CPictListRow::kSlots; ++slot)
        EXPECT_EQ(rows.GetColumnWidth(slot), widths[slot]);
}

TEST(ViewerColumnModel, SlotsBeyondTheEighthAreIgnored) {
    CPictListRow rows;
    rows.SetColumnField(8, 3);
    rows.SetColumnVisible(8, 1);
    // Outside the eight slots, field and width give back the index itself and the visible flag is
    // 0. The writes above must leave the layout as it was, which the text at the end proves.
    EXPECT_EQ(rows.GetColumnField(8), 8);
    EXPECT_EQ(rows.GetColumnWidth(9), 9);
    EXPECT_EQ(rows.IsColumnVisible(8), 0);
    EXPECT_EQ(rows.ToText(), kDefaultRows);
}

TEST(ViewerColumnModel, TitlesAreTheViewersOwn) {
    // The titles stand in order of field number, not of slot: by default slot 1 shows field 2,
    // "Datum". A number outside 0 to 7 has an empty title.
    const QStringList titles = {"Bildnummer",   "Aufnahmeort", "Datum",           "Zeit",
                                "Datum Zusatz", "Titel",       "Grösse in Pixel", "Beschreibung"};
    for (int field = 0; field < 8; ++field) EXPECT_EQ(GetColumnTitle(field), titles[field]) << field;
    EXPECT_EQ(GetColumnTitle(8), QString());
    EXPECT_EQ(GetColumnTitle(-1), QString());
}

}  // namespace
}  // namespace zv::viewer
