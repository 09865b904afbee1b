/*
 * Checks the choice of columns for the picture list at two levels: the bare order and visibility
 * of eight entries, and the dialog that edits them. The choice is built from a row model and
 * changed on its own, and the model gets the result through WriteTo or the dialog's OK. OK also
 * stores the model's text under Misc/Rows, while Cancel leaves model and store untouched. At both
 * levels at least one column has to stay visible.
 */
#include <gtest/gtest.h>

#include <QListWidget>
#include <QTest>

#include "CDiaPictlistRowSelect.h"
#include "CPictListRow.h"
#include "CSettingsStore.h"
#include "DialogChecks.h"
#include "DialogDriver.h"
#include "RecordingHub.h"
#include "ScriptedServices.h"
#include "SharedDlgCDiaPictlistRowSelect.h"
#include "TestEnvironment.h"
#include "UserMessages.h"
#include "WinTypes.h"

namespace zv {
namespace {

using test::Click;

QListWidget* List(CDialogBase& d) {
    return d.Item<QListWidget>(shared::DlgCDiaPictlistRowSelect::List);
}

// Reduces the entries to their field numbers in slot order, so that a whole arrangement compares
// as one vector.
std::vector<int> Fields(const CColumnChoice& choice) {
    std::vector<int> fields;
    for (const auto& e : choice.Entries()) fields.push_back(e.field);
    return fields;
}

TEST(ColumnChoice, MovesKeepEightEntriesAndStopAtTheEnds) {
    const CPictListRow model;  // fields 0 1 3 5 2 4 6 7
    struct Case {
        const char* what;
        bool up;
        int index;
        int newIndex;
        std::vector<int> fields;
    };
    // A move swaps two neighbours and returns the entry's new index. In the first row, field 3 at
    // index 2 changes places with field 1 and index 1 comes back. At either end, or with -1 for no
    // entry, the index returns unchanged and the order stays.
    const Case cases[] = {
        {"up from the middle", true, 2, 1, {0, 3, 1, 5, 2, 4, 6, 7}},
        {"down from the middle", false, 2, 3, {0, 1, 5, 3, 2, 4, 6, 7}},
        {"up on the first", true, 0, 0, {0, 1, 3, 5, 2, 4, 6, 7}},
        {"down on the last", false, 7, 7, {0, 1, 3, 5, 2, 4, 6, 7}},
        {"down onto the last", false, 6, 7, {0, 1, 3, 5, 2, 4, 7, 6}},
        {"no entry", true, -1, -1, {0, 1, 3, 5, 2, 4, 6, 7}},
    };
    for (const Case& c : cases) {
        // Each row needs a fresh choice, since a move changes it and the expected orders all start
        // from the default.
        CColumnChoice choice(model);
        const int moved = c.up ? choice.MoveUp(c.index) : choice.MoveDown(c.index);
        EXPECT_EQ(moved, c.newIndex) << c.what;
        EXPECT_EQ(Fields(choice), c.fields) << c.what;
    }
}

TEST(ColumnChoice, VisibilityTravelsWithTheEntryAndWidthsStayWithTheSlots) {
    CPictListRow model;
    // A width unlike the default 100, so that it can be seen staying with slot 0 when the entry
    // there moves away.
    model.SetColumnWidth(0, 65);
    CColumnChoice choice(model);
    choice.MoveDown(0);  // "Nummer" (shown) goes to slot 1, "Datum" (shown) to slot 0
    // The index is that after the move, so this hides field 0, not field 1.
    choice.SetVisible(1, false);
    choice.WriteTo(model);
    EXPECT_EQ(model.GetColumnField(0), 1);
    EXPECT_EQ(model.GetColumnField(1), 0);
    EXPECT_EQ(model.IsColumnVisible(0), 1);
    EXPECT_EQ(model.IsColumnVisible(1), 0);
    EXPECT_EQ(model.GetColumnWidth(0), 65);
}

TEST(ColumnChooser, ShowsTheSlotsAndStoresTheNewOrderOnOk) {
    test::CScriptedServices services;
    test::CRecordingHub hub;
    CSettingsStore store;
    CPictListRow model;
    CDiaPictlistRowSelect dialog(model, store);
    const int result = test::RunModal(dialog, [](CDialogBase& d) {
        test::ExpectControlsInside(d);
        test::SaveScreenshot(&d, QStringLiteral("CDiaPictlistRowSelect"));
        QListWidget* list = List(d);
        // A failed ASSERT leaves just this lambda, not the test. The steps below use rows up to 7
        // and so need all eight.
        ASSERT_EQ(list->count(), 8);
        EXPECT_EQ(list->item(0)->text(), QStringLiteral("Nummer"));
        EXPECT_EQ(list->item(2)->text(), QStringLiteral("Aufnahmeort"));
        // The item shows the field's name and carries its number as user data, which is how a row
        // is matched to its field after moves.
        EXPECT_EQ(list->item(2)->data(Qt::UserRole).toInt(), 3);
        EXPECT_EQ(list->item(2)->checkState(), Qt::Checked);
        EXPECT_EQ(list->item(3)->checkState(), Qt::Unchecked);

        // The selection must follow the entry for repeated clicks to work: it goes from row 2 to
        // 1, then to 0, and the third click finds it at the top.
        list->setCurrentRow(2);
        Click(d, shared::DlgCDiaPictlistRowSelect::Up);
        Click(d, shared::DlgCDiaPictlistRowSelect::Up);
        Click(
            d,
            shared::DlgCDiaPictlistRowSelect::Up);  // already first: nothing moves, the entry stays selected
        EXPECT_EQ(list->currentRow(), 0);
        EXPECT_EQ(list->item(0)->text(), QStringLiteral("Aufnahmeort"));
        list->item(1)->setCheckState(Qt::Unchecked);  // "Nummer"
        list->setCurrentRow(7);
        Click(d, shared::DlgCDiaPictlistRowSelect::Down);
        EXPECT_EQ(list->currentRow(), 7);
        EXPECT_EQ(list->count(), 8);
        Click(d, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    // After the leading 01 each slot has three parts: field, visible flag and width. "03#1#0100"
    // is field 3, shown, 100 wide; it comes first because it was moved up twice, and field 0
    // follows with the flag 0.
    const QString expected =
        QStringLiteral("01#03#1#0100#00#0#0100#01#1#0100#05#0#0100#02#0#0100#04#1#0100#06#0#0100#07#0#0100");
    EXPECT_EQ(model.ToText(), expected);
    EXPECT_EQ(store.GetString(QStringLiteral("Misc"), QStringLiteral("Rows")), expected);
    EXPECT_TRUE(services.messageBoxes.ShownBoxes().empty());
}

TEST(ColumnChooser, TheLastTickedColumnCannotBeUnticked) {
    test::CScriptedServices services;
    CSettingsStore store;
    CPictListRow model;
    CDiaPictlistRowSelect dialog(model, store);
    test::RunModal(dialog, [](CDialogBase& d) {
        // Unticking runs from the top, so 0, 1 and 2 give way while 5 is still shown; at 5 nothing
        // else is left and the tick comes back.
        for (int i = 0; i < 8; ++i) List(d)->item(i)->setCheckState(Qt::Unchecked);
        // Of the default columns 0, 1, 2 and 5, the last one unticked stays ticked.
        EXPECT_EQ(List(d)->item(5)->checkState(), Qt::Checked);
        Click(d, IDOK);
    });
    for (int slot = 0; slot < 8; ++slot) EXPECT_EQ(model.IsColumnVisible(slot), slot == 5 ? 1 : 0) << slot;
    EXPECT_EQ(store.GetString(QStringLiteral("Misc"), QStringLiteral("Rows")), model.ToText());
    EXPECT_FALSE(model.BuildOrderBy(0, false).isEmpty());
}

TEST(ColumnChoice, RefusesToHideTheLastShownEntry) {
    CPictListRow model;
    // Leaves slot 0 as the one visible entry, the state in which hiding must be refused.
    for (int slot = 1; slot < 8; ++slot) model.SetColumnVisible(slot, 0);
    CColumnChoice choice(model);
    EXPECT_FALSE(choice.SetVisible(0, false));
    EXPECT_TRUE(choice.Entries()[0].visible);
    // Once slot 3 is shown, slot 0 may go, and then slot 3 is the last and is refused in turn.
    // Index 8 lies past the last entry and is refused too.
    EXPECT_TRUE(choice.SetVisible(3, true));
    EXPECT_TRUE(choice.SetVisible(0, false));
    EXPECT_FALSE(choice.SetVisible(3, false));
    EXPECT_FALSE(choice.SetVisible(8, true));
}

TEST(ColumnChooser, MovingWithoutSelectionAsksForOneAndCancelKeepsTheModel) {
    test::CScriptedServices services;
    CSettingsStore store;
    CPictListRow model;
    const QString before = model.ToText();
    CDiaPictlistRowSelect dialog(model, store);
    const int result = test::RunModal(dialog, [](CDialogBase& d) {
        // No row is selected when the dialog opens, so each of these two clicks brings one
        // message. The Up further down has row 4 selected and brings none, which makes two in all.
        Click(d, shared::DlgCDiaPictlistRowSelect::Up);
        Click(d, shared::DlgCDiaPictlistRowSelect::Down);
        List(d)->setCurrentRow(4);
        Click(d, shared::DlgCDiaPictlistRowSelect::Up);
        // By now the dialog's list differs from the model in order and in visibility, so Cancel
        // has something to discard.
        List(d)->item(0)->setCheckState(Qt::Unchecked);
        Click(d, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    ASSERT_EQ(services.messageBoxes.ShownBoxes().size(), 2u);
    for (const auto& box : services.messageBoxes.ShownBoxes()) {
        EXPECT_EQ(box.text, QStringLiteral("Markieren Sie bitte einen Eintrag in der Liste."));
        EXPECT_EQ(box.caption, QStringLiteral("Information"));
    }
    EXPECT_EQ(model.ToText(), before);
    // Asks for the key itself, since a Cancel that stored the unchanged text would pass a
    // comparison of values.
    EXPECT_FALSE(store.Contains(QStringLiteral("Misc"), QStringLiteral("Rows")));
}

TEST(ColumnChooser, HelpKeyAsksForTopic107) {
    test::CScriptedServices services;
    test::CRecordingHub hub;
    CSettingsStore store;
    CPictListRow model;
    CDiaPictlistRowSelect dialog(model, store);
    test::RunModal(dialog, [](CDialogBase& d) {
        QTest::keyClick(&d, Qt::Key_F1);
        Click(d, IDCANCEL);
    });
    EXPECT_EQ(hub.ArgumentsOf(UM_SHOW_HELP), std::vector<int>{107});
}

}  // namespace
}  // namespace zv
