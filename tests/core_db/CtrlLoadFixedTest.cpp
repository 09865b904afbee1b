/*
 * Checks the fixed entries that CCtrlLoad puts into list boxes, combo boxes and metadata field
 * lists. The two EntriesOf overloads turn a filled control into pairs of text and number, so the
 * same expected tables serve the list test and the combo test. Whole vectors are compared, so a
 * missing, additional or swapped entry makes a test fail. The controls are created on the spot and
 * no database takes part.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QListWidget>
#include <functional>

#include "CCtrlLoad.h"

namespace zv {
namespace {

using Entries = std::vector<std::pair<QString, int>>;

Entries EntriesOf(const QListWidget& list) {
    Entries entries;
    for (int i = 0; i < list.count(); ++i) {
        entries.emplace_back(list.item(i)->text(), list.item(i)->data(Qt::UserRole).toInt());
    }
    return entries;
}

// itemData reads Qt::UserRole unless told otherwise, so this yields the same kind of pairs as the
// list version.
Entries EntriesOf(const QComboBox& combo) {
    Entries entries;
    for (int i = 0; i < combo.count(); ++i)
        entries.emplace_back(combo.itemText(i), combo.itemData(i).toInt());
    return entries;
}

// The order is that of display, not of the numbers: Quer with 2 stands before Quadrat with 1. A
// row index therefore cannot stand in for the stored number.
const Entries kFormats = {{QStringLiteral("Hoch"), 0},
                          {QStringLiteral("Quer"), 2},
                          {QStringLiteral("Quadrat"), 1},
                          {QStringLiteral("Panorama"), 3}};
const Entries kQualities = {{QStringLiteral("ausgezeichnet"), 0},
                            {QStringLiteral("sehr gut"), 1},
                            {QStringLiteral("gut"), 2},
                            {QStringLiteral("genügend"), 3},
                            {QStringLiteral("ungenügend"), 4}};

Entries Numbers() {
    Entries entries;
    // The text has two digits while the number stays plain: 7 gives "07" with 7, and 10 gives "10"
    // with 10.
    for (int i = 1; i <= 10; ++i) entries.emplace_back(QString::asprintf("%02d", i), i);
    return entries;
}

TEST(CtrlLoadFixed, ListsHoldTheirEntriesInOrderAndReplaceOldOnes) {
    struct Case {
        const char* name;
        std::function<void(QListWidget*)> fill;
        Entries expected;
        int selectedRow;
    };
    // A selectedRow of -1 is Qt's value for no current row, so of the three lists just the quality
    // list must select its first entry.
    const Case cases[] = {
        {"formats", CCtrlLoad::FillFormatList, kFormats, -1},
        {"qualities", CCtrlLoad::FillQualityList, kQualities, 0},
        {"numbers", CCtrlLoad::FillNumberList, Numbers(), -1},
    };
    for (const Case& c : cases) {
        QListWidget list;
        // An old entry is put in first: a fill that merely appended would leave "alt" at the front
        // and break the comparison.
        list.addItem(QStringLiteral("alt"));
        c.fill(&list);
        EXPECT_EQ(EntriesOf(list), c.expected) << c.name;
        EXPECT_EQ(list.currentRow(), c.selectedRow) << c.name;
    }
}

TEST(CtrlLoadFixed, CombosHoldTheirEntriesAndSelectTheFirstWhereAsked) {
    struct Case {
        const char* name;
        std::function<void(QComboBox*)> fill;
        Entries expected;
        int selected;
    };
    // Unlike the lists, all three combos must end with their first entry selected.
    const Case cases[] = {
        {"formats", CCtrlLoad::FillFormatCombo, kFormats, 0},
        {"qualities", CCtrlLoad::FillQualityCombo, kQualities, 0},
        {"numbers", CCtrlLoad::FillNumberCombo, Numbers(), 0},
    };
    for (const Case& c : cases) {
        QComboBox combo;
        combo.addItem(QStringLiteral("alt"));
        c.fill(&combo);
        EXPECT_EQ(EntriesOf(combo), c.expected) << c.name;
        EXPECT_EQ(combo.currentIndex(), c.selected) << c.name;
    }
}

TEST(CtrlLoadFixed, ByIdVariantsFindTheControlOrDoNothing) {
    QWidget dialog;
    auto* combo = new QComboBox(&dialog);
    // The ById variants look a control up by its number written as the object name. The dialog is
    // the parent of the combo and deletes it.
    combo->setObjectName(QStringLiteral("1098"));
    CCtrlLoad::FillQualityComboById(&dialog, 1098);
    EXPECT_EQ(EntriesOf(*combo), kQualities);
    // No child is named 1099, and the next call has no dialog at all. Both must return quietly and
    // leave the quality entries in place.
    CCtrlLoad::FillFormatComboById(&dialog, 1099);
    CCtrlLoad::FillFormatComboById(nullptr, 1098);
    EXPECT_EQ(EntriesOf(*combo), kQualities);
}

TEST(CtrlLoadFixed, MetadataFieldsAreUncheckedEntriesWithALeadingBlank) {
    QListWidget exif;
    CCtrlLoad::FillExifFieldList(&exif, false);
    ASSERT_EQ(exif.count(), 12);
    std::vector<int> data;
    for (int i = 0; i < exif.count(); ++i) {
        data.push_back(exif.item(i)->data(Qt::UserRole).toInt());
        EXPECT_EQ(exif.item(i)->checkState(), Qt::Unchecked);
        EXPECT_TRUE(exif.item(i)->flags() & Qt::ItemIsUserCheckable);
    }
    // Without the flag, number 6 is left out, so from row 6 on the number is the row plus one: row
    // 6 holds 7 and row 11 holds 12.
    EXPECT_EQ(data, (std::vector<int>{0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(exif.item(0)->text(), QStringLiteral(" Aufnahmedatum"));
    EXPECT_EQ(exif.item(11)->text(), QStringLiteral(" GPS-Höhe"));

    // The same list is filled again: 13 entries, not 25, show that the old ones were replaced.
    // Number 6 now takes its place at row 6.
    CCtrlLoad::FillExifFieldList(&exif, true);
    ASSERT_EQ(exif.count(), 13);
    EXPECT_EQ(exif.item(6)->text(), QStringLiteral(" Bildbreite, -höhe und -format"));
    EXPECT_EQ(exif.item(6)->data(Qt::UserRole).toInt(), 6);

    QListWidget xmp;
    CCtrlLoad::FillXmpFieldList(&xmp);
    const Entries expected = {
        {QStringLiteral(" Aufnahmeort"), 0},       {QStringLiteral(" Titel"), 1},
        {QStringLiteral(" Beschreibung"), 2},      {QStringLiteral(" Stichworte"), 3},
        {QStringLiteral(" Fotograf"), 4},          {QStringLiteral(" Copyright"), 5},
        {QStringLiteral(" Land / Amtsbezirk"), 6}, {QStringLiteral(" Staat, Kanton / Gemeinde"), 7},
        {QStringLiteral(" Copyright URL"), 8}};
    EXPECT_EQ(EntriesOf(xmp), expected);
}

}  // namespace
}  // namespace zv
