#include <gtest/gtest.h>

#include <set>

#include "CImageImportSettings.h"
#include "CSettingsStore.h"

namespace zv {
namespace {

const QString kSection = QStringLiteral("Import");

TEST(ImageImportSettings, MissingKeysGiveTheirDefaults) {
    CSettingsStore store(QStringLiteral("ImportDefaults"));
    CImageImportSettings settings;
    settings.folder = QStringLiteral("/alt");
    settings.keywords = {4};
    settings.Load(store, [](qint32) { return true; });
    EXPECT_TRUE(settings.folder.isEmpty());
    EXPECT_EQ(settings.medium, -1);
    EXPECT_TRUE(settings.keywords.empty());
    EXPECT_EQ(settings.numbering, 0);
    EXPECT_TRUE(settings.showImage);
    EXPECT_EQ(settings.fileOperation, 1);
    EXPECT_FALSE(settings.hideImported);
    EXPECT_EQ(settings.quality, 0);
    EXPECT_TRUE(settings.online);
    EXPECT_TRUE(settings.keywordTree.isEmpty());
}

TEST(ImageImportSettings, EveryKeyRoundTrips) {
    CSettingsStore store(QStringLiteral("ImportRoundTrip"));
    CImageImportSettings saved;
    saved.folder = QStringLiteral("/media/karte/DCIM/100CANON");
    saved.medium = 3;
    saved.dateText = QStringLiteral("24.12.2005");
    saved.timeText = QStringLiteral("18:30");
    saved.dateNote = QStringLiteral("Weihnachten");
    saved.place = QStringLiteral("Zürich");
    saved.title = QStringLiteral("Fest");
    saved.description = QStringLiteral("Zeile 1\r\nZeile 2");
    saved.keywords = {12, 7, 3};
    saved.fileName = QStringLiteral("IMG_0001.JPG");
    saved.numbering = 1;
    saved.nextNumber = QStringLiteral("000042");
    saved.prefix = QStringLiteral("X");
    saved.showImage = false;
    saved.fileOperation = 0;
    saved.hideImported = true;
    saved.quality = 2;
    saved.online = false;
    saved.keywordTree = QStringLiteral("4|9");
    saved.Save(store);

    QStringList keys = store.Keys(kSection);
    keys.sort();
    EXPECT_EQ(keys,
              QStringList({"Beschreibung", "BildNrNext", "BildNrType", "Datum", "DatumNote", "FileOperation",
                           "Filename", "KeywordTree", "Medium", "NotImportedOnly", "OnlineDB", "Ort", "Path",
                           "Quality", "ShowImage", "Stichwort", "Time", "Titel", "Vorspann"}));
    EXPECT_EQ(store.GetString(kSection, QStringLiteral("Stichwort")), QStringLiteral("12#7#3"));
    EXPECT_EQ(store.GetString(kSection, QStringLiteral("KeywordTree")), QStringLiteral("4|9"));

    // Read back with keyword 7 gone: its number is skipped, the order of the others kept.
    CImageImportSettings loaded;
    loaded.Load(store, [](qint32 nr) { return nr != 7; });
    EXPECT_EQ(loaded.keywords, (std::vector<qint32>{12, 3}));
    loaded.keywords = saved.keywords;
    const auto fields = [](const CImageImportSettings& s) {
        return std::make_tuple(s.folder, s.medium, s.dateText, s.timeText, s.dateNote, s.place, s.title,
                               s.description, s.keywords, s.fileName, s.numbering, s.nextNumber, s.prefix,
                               s.showImage, s.fileOperation, s.hideImported, s.quality, s.online,
                               s.keywordTree);
    };
    EXPECT_TRUE(fields(loaded) == fields(saved));
}

TEST(ImageImportSettings, KeywordListsWrittenByHandAreReadLeniently) {
    CSettingsStore store(QStringLiteral("ImportKeywords"));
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
        settings.Load(store, [&](qint32 nr) { return existing.count(nr) != 0; });
        EXPECT_EQ(settings.keywords, c.read) << c.stored;
    }
}

}  // namespace
}  // namespace zv
