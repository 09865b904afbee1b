/*
 * Checks what option objects read from a CSettingsStore that is empty, holds odd text or was
 * written by Save. The round trips follow one path: set values, Save, Load into a second object
 * and compare, often with a look at the raw stored text so that the format is pinned too. Flags
 * are kept in section "Field" as "ON" or "OFF", while window edges are decimal texts in a section
 * picked by the number given to Load and Save. No store is shared between tests, so they can run
 * in any order.
 */
#include <gtest/gtest.h>

#include <set>

#include "CDataField.h"
#include "COptionAlias.h"
#include "COptionBackup.h"
#include "COptionWindowPos.h"
#include "SettingsTestSupport.h"

namespace zv {
namespace {

TEST(FieldFlagsTest, FreshProfileLeavesEveryFlagOff) {
    const CSettingsStore store;
    CDataField fields;
    // Every flag starts at 1, so a Load that skipped absent keys would leave ones behind and fail.
    for (int i = 0; i < CDataField::kFlagCount; ++i) fields.Set(CDataField::Flag(i), 1);
    fields.Load(store);
    for (int i = 0; i < CDataField::kFlagCount; ++i) EXPECT_EQ(fields.Get(CDataField::Flag(i)), 0) << i;
}

// The match is exact: other case, a leading blank, "1" and the empty text all read as 0 rather
// than as an error.
TEST(FieldFlagsTest, OnlyExactlyOnSetsAFlag) {
    const struct {
        const char* stored;
        int flag;
    } cases[] = {{"ON", 1}, {"on", 0}, {"On", 0}, {"1", 0}, {"OFF", 0}, {" ON", 0}, {"", 0}};
    for (const auto& c : cases) {
        CSettingsStore store;
        store.PutString("Field", "DelOrt", c.stored);
        // The static reader and a full Load see the same text, so the two ways of reading a flag
        // cannot drift apart.
        EXPECT_EQ(CDataField::ReadFlag(store, "DelOrt"), c.flag) << c.stored;
        CDataField fields;
        fields.Load(store);
        EXPECT_EQ(fields.GetDelOrt(), c.flag) << c.stored;
    }
}

TEST(FieldFlagsTest, SaveWritesAllFlagsUnderTheirOwnKeys) {
    ASSERT_EQ(CDataField::kFlagCount, 56);
    // Sets drop duplicates, so a size of 56 proves that no two flags share a key or a check box.
    std::set<std::string> keys;
    std::set<int> boxes;
    for (int i = 0; i < CDataField::kFlagCount; ++i) {
        keys.insert(CDataField::Info(CDataField::Flag(i)).key);
        boxes.insert(CDataField::Info(CDataField::Flag(i)).checkBoxId);
    }
    EXPECT_EQ(keys.size(), 56u);
    EXPECT_EQ(boxes.size(), 56u);

    // Each flag alone: it and only it comes back set, and everything is stored as "ON"/"OFF".
    CSettingsStore store;
    // The store is kept across the rounds. In round 1 it still holds "ON" for flag 0, so Save must
    // write "OFF" for cleared flags; if it wrote only the set ones, two flags would come back as
    // 1.
    for (int on = 0; on < CDataField::kFlagCount; ++on) {
        CDataField fields;
        fields.Set(CDataField::Flag(on), 1);
        fields.Save(store);
        EXPECT_EQ(store.Keys("Field").size(), 56);
        for (const QString& key : store.Keys("Field")) {
            const QString value = store.GetString("Field", key);
            EXPECT_TRUE(value == "ON" || value == "OFF") << key.toStdString();
        }
        CDataField back;
        back.Load(store);
        for (int i = 0; i < CDataField::kFlagCount; ++i) {
            EXPECT_EQ(back.Get(CDataField::Flag(i)), i == on ? 1 : 0)
                << CDataField::Info(CDataField::Flag(on)).key;
        }
    }
}

TEST(FieldFlagsTest, KeysOfTheNamedFlags) {
    const struct {
        // Pairs each setter with its literal key, because the key does not follow from the method
        // name: SetDelDate writes "Date", but SetDelLocation writes "DelLocation".
        void (CDataField::*set)(int);
        const char* key;
    } cases[] = {
        {&CDataField::SetDelBemerkung, "Bemerkung"},
        {&CDataField::SetDelDate, "Date"},
        {&CDataField::SetDelTime, "Time"},
        {&CDataField::SetDelIso, "ISO"},
        {&CDataField::SetDelKeywordTree, "KeywordTree"},
        {&CDataField::SetDelFormatDim, "DelFormatDim"},
        {&CDataField::SetDelLocation, "DelLocation"},
        {&CDataField::SetDelOnlineDB, "DelOnlineDB"},
        {&CDataField::SetDelZubehoer3, "DelZubehoer3"},
        {&CDataField::SetDelState, "State"},
    };
    for (const auto& c : cases) {
        CSettingsStore store;
        CDataField fields;
        (fields.*c.set)(1);
        fields.Save(store);
        EXPECT_EQ(store.GetString("Field", c.key), "ON") << c.key;
        int onCount = 0;
        // The comparison adds 0 or 1 per key, so a setter that also switched on a second flag
        // would give 2.
        for (const QString& key : store.Keys("Field")) onCount += store.GetString("Field", key) == "ON";
        EXPECT_EQ(onCount, 1) << c.key;
    }
}

TEST(FieldFlagsTest, LocationAndOnlineDatabaseAreIndependent) {
    CDataField fields;
    fields.SetDelLocation(1);
    EXPECT_EQ(fields.GetDelOnlineDB(), 0);
    fields.SetDelOnlineDB(1);
    // Clearing the first flag after setting the second would show up if both used the same
    // storage.
    fields.SetDelLocation(0);
    EXPECT_EQ(fields.GetDelOnlineDB(), 1);
    EXPECT_EQ(fields.GetDelLocation(), 0);
}

TEST(BackupAliasSettingsTest, DefaultsAndRoundTrip) {
    CSettingsStore store;
    COptionBackup backup;
    COptionAlias alias;
    // Both texts start as "x", so the empty results prove that Load overwrites old values when the
    // store has none.
    backup.SetDrive("x");
    alias.SetFileName("x");
    backup.Load(store);
    alias.Load(store);
    EXPECT_EQ(backup.GetDrive(), "");
    EXPECT_EQ(alias.GetFileName(), "");

    backup.SetDrive("/media/usb");
    alias.SetFileName("/home/u/alias.txt");
    backup.Save(store);
    alias.Save(store);
    COptionBackup backupBack;
    COptionAlias aliasBack;
    backupBack.Load(store);
    aliasBack.Load(store);
    EXPECT_EQ(backupBack.GetDrive(), "/media/usb");
    EXPECT_EQ(aliasBack.GetFileName(), "/home/u/alias.txt");
    // Reads the raw entries, since a wrong section or key used alike by Save and Load would still
    // pass the round trip.
    EXPECT_EQ(store.GetString("Backup", "Drive"), "/media/usb");
    EXPECT_EQ(store.GetString("OptionAlias", "FileName"), "/home/u/alias.txt");
}

TEST(WindowPosTest, EdgesAreDecimalTexts) {
    // As a window number this selects section "Window Thumbs", just as 133 selects
    // "WindowPicture2" further down.
    constexpr int kWindowThumbs = 762;
    const struct {
        const char* x1;
        int expected;
    } cases[] = {{"12", 12}, {"12abc", 12}, {"abc", 0}, {"", 0}, {"-40", -40}, {" 7", 7}};
    for (const auto& c : cases) {
        CSettingsStore store;
        store.PutString("Window Thumbs", "X1", c.x1);
        COptionWindowPos pos;
        // 99 is not among the expected values, so texts that read as 0 must really have replaced
        // it. Parsing skips a leading blank, takes a sign and stops at the first other character:
        // "12abc" gives 12 and "abc" gives 0.
        pos.SetX1(99);
        pos.Load(store, kWindowThumbs);
        EXPECT_EQ(pos.GetX1(), c.expected) << c.x1;
        EXPECT_EQ(pos.GetY2(), 0);
        EXPECT_EQ(pos.GetMaximized(), 0);
    }

    CSettingsStore store;
    COptionWindowPos pos;
    pos.SetX1(-8);
    pos.SetY1(10);
    pos.SetX2(1930);
    pos.SetY2(1050);
    pos.SetMaximized(1);
    pos.Save(store, 133);
    EXPECT_EQ(store.GetString("WindowPicture2", "X1"), "-8");
    EXPECT_EQ(store.GetString("WindowPicture2", "Y2"), "1050");
    EXPECT_EQ(store.GetInt("WindowPicture2", "Maximized", 0), 1);
    COptionWindowPos back;
    back.Load(store, 133);
    EXPECT_EQ(back.GetX1(), -8);
    EXPECT_EQ(back.GetY1(), 10);
    EXPECT_EQ(back.GetX2(), 1930);
    EXPECT_EQ(back.GetY2(), 1050);
    EXPECT_EQ(back.GetMaximized(), 1);
}

}  // namespace
}  // namespace zv
