/*
 * Checks how the import settings are written to and read from a CSettingsStore under the section
 * "Import". The tests cover three situations: a store without keys, a full save and load, and
 * number lists typed by hand. Load takes a predicate next to the store, which tells whether a
 * keyword number still exists, so keywords can be dropped while reading without a database. Each
 * test opens a store under its own name.
 */
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "CImageImportSettings.h"
#include "CSettingsStore.h"

namespace zv {
namespace {

const QString kSection = QStringLiteral("Import");

TEST(ImageImportSettings, MissingKeysGiveTheirDefaults) {
    CSettingsStore store(QStringLiteral("ImportDefaults"));
    CImageImportSettings settings;
    // These four values differ from the defaults expected below, so the test fails if Load merely
    // leaves a field alone when its key is missing.
    settings.choices.folder = QStringLiteral("/alt");
    settings.choices.defaultKeywords = {4};
    settings.choices.treeNodes = {2};
    settings.choices.online = false;
    settings.Load(store, [](qint32) { return true; });
    const CImageImportInput& c = settings.choices;
    EXPECT_TRUE(c.folder.isEmpty());
    EXPECT_EQ(c.medium, -1);
    EXPECT_TRUE(c.defaultKeywords.empty());
    EXPECT_EQ(c.numbering, CImageImportInput::kFromFileName);
    EXPECT_TRUE(settings.showImage);
    EXPECT_EQ(c.fileOperation, CImageImportInput::kKeepInPlace);
    EXPECT_FALSE(settings.hideImported);
    EXPECT_EQ(c.quality, 0);
    EXPECT_TRUE(c.online);
    EXPECT_TRUE(c.treeNodes.empty());
}

TEST(ImageImportSettings, EveryKeyRoundTrips) {
    CSettingsStore store(QStringLiteral("ImportRoundTrip"));
    CImageImportSettings saved;
    CImageImportInput& c = saved.choices;
    c.folder = QStringLiteral("/media/karte/DCIM/100CANON");
    c.medium = 3;
    c.dateText = QStringLiteral("24.12.2005");
    c.timeText = QStringLiteral("18:30");
    c.dateNote = QStringLiteral("Weihnachten");
    c.place = QStringLiteral("Zürich");
    c.title = QStringLiteral("Fest");
    c.description = QStringLiteral("Zeile 1\r\nZeile 2");
    c.defaultKeywords = {12, 7, 3};
    saved.fileName = QStringLiteral("IMG_0001.JPG");
    c.numbering = CImageImportInput::kRunningNumber;
    c.nextNumber = QStringLiteral("000042");
    c.prefix = QStringLiteral("X");
    saved.showImage = false;
    c.fileOperation = CImageImportInput::kCopy;
    saved.hideImported = true;
    c.quality = 2;
    c.online = false;
    c.treeNodes = {4, 9};
    // The file list belongs to one run and is not a setting. It is filled here so that the exact
    // key list below and the empty list after loading prove that Save leaves it out.
    c.files.push_back({QStringLiteral("not kept.jpg"), true, 1});
    saved.Save(store);

    // Sorted because the comparison is exact and should not depend on the order the store returns.
    // A key that is added, renamed or dropped fails here.
    QStringList keys = store.Keys(kSection);
    keys.sort();
    EXPECT_EQ(keys,
              QStringList({"Beschreibung", "BildNrNext", "BildNrType", "Datum", "DatumNote", "FileOperation",
                           "Filename", "KeywordTree", "Medium", "NotImportedOnly", "OnlineDB", "Ort", "Path",
                           "Quality", "ShowImage", "Stichwort", "Time", "Titel", "Vorspann"}));
    // The two lists use different separators, # for keywords and | for tree nodes, and both keep
    // the order given: 12, 7, 3 is not sorted.
    EXPECT_EQ(store.GetString(kSection, QStringLiteral("Stichwort")), QStringLiteral("12#7#3"));
    EXPECT_EQ(store.GetString(kSection, QStringLiteral("KeywordTree")), QStringLiteral("4|9"));

    // Read back with keyword 7 gone: its number is skipped, the order of the others kept.
    CImageImportSettings loaded;
    loaded.Load(store, [](qint32 nr) { return nr != 7; });
    EXPECT_EQ(loaded.choices.defaultKeywords, (std::vector<qint32>{12, 3}));
    // Keyword 7 was filtered out on purpose and checked above, so the saved list is put back to
    // let the tuples below compare equal.
    loaded.choices.defaultKeywords = c.defaultKeywords;
    EXPECT_TRUE(loaded.choices.files.empty());
    // The tuple names its fields by hand. A new setting has to be added here, or a loss in the
    // round trip goes unnoticed.
    const auto fields = [](const CImageImportSettings& s) {
        const CImageImportInput& i = s.choices;
        return std::make_tuple(i.folder, i.medium, i.dateText, i.timeText, i.dateNote, i.place, i.title,
                               i.description, i.defaultKeywords, s.fileName, i.numbering, i.nextNumber,
                               i.prefix, s.showImage, i.fileOperation, s.hideImported, i.quality, i.online,
                               i.treeNodes);
    };
    EXPECT_TRUE(fields(loaded) == fields(saved));
}

TEST(ImageImportSettings, NumberListsWrittenByHandAreReadLeniently) {
    CSettingsStore store(QStringLiteral("ImportKeywords"));
    // Of the numbers stored below only 99 is a positive one outside this set, so it stands for the
    // deleted keyword.
    const std::set<qint32> existing{1, 5, 8};
    const struct {
        const char* stored;
        std::vector<qint32> read;
    } cases[] = {
        {"", {}},          {"5", {5}}, {"8#1#5", {8, 1, 5}}, {"8##1#", {8, 1}},  // empty parts
        {"x#5#0#-1", {5}},                                                       // no number, no keyword
        {"99#1", {1}},                                                           // a keyword deleted since
    };
    for (const auto& c : cases) {
        store.PutString(kSection, QStringLiteral("Stichwort"), QString::fromLatin1(c.stored));
        CImageImportSettings settings;
        // The result keeps the stored order, not that of the set: "8##1#" splits into 8, nothing,
        // 1, nothing and gives 8, 1.
        settings.Load(store, [&](qint32 nr) { return existing.count(nr) != 0; });
        EXPECT_EQ(settings.choices.defaultKeywords, c.read) << c.stored;
    }
    const struct {
        const char* stored;
        std::vector<qint32> read;
    } trees[] = {{"", {}}, {"4|9", {4, 9}}, {"|4||-2|17", {4, 17}}};
    for (const auto& c : trees) {
        store.PutString(kSection, QStringLiteral("KeywordTree"), QString::fromLatin1(c.stored));
        CImageImportSettings settings;
        // The predicate accepts every number, so the missing -2 in "|4||-2|17" comes from reading
        // the list itself.
        settings.Load(store, [](qint32) { return true; });
        EXPECT_EQ(settings.choices.treeNodes, c.read) << c.stored;
    }
}

}  // namespace
}  // namespace zv
