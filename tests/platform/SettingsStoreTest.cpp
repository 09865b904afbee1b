/*
 * Checks how settings reach the ini file and come back, and how fonts and colours are turned into
 * the bytes stored there. Blocks in braces end a store or a batch at a definite point, because
 * some writes are held back until then; the tests afterwards read the file itself or open a new
 * store on it. The conversion tests need no store and work on the byte arrays and structures
 * alone.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QLockFile>
#include <QSettings>
#include <cstdint>

#include "CSettingsStore.h"
#include "FontColor.h"
#include "TestEnvironment.h"
#include "ZvBinary.h"

namespace zv {
namespace {

TEST(SettingsStore, RoundTripsNumbersTextsAndBinaryValuesThroughTheFile) {
    {
        CSettingsStore store;
        store.PutInt(QStringLiteral("BildNr"), QStringLiteral("Length"), 8);
        store.PutString(QStringLiteral("Misc"), QStringLiteral("Path"), QStringLiteral("/home/ä/Bilder"));
        // The length is passed explicitly because the data begins with a zero byte, at which a
        // plain C string would end.
        store.PutBinary(QStringLiteral("Print"), QStringLiteral("Font"), QByteArray("\x00\x01\xff", 3));
        // The file must exist while the store is still alive, so an ordinary put does not wait for
        // the store to end.
        EXPECT_TRUE(QFileInfo::exists(store.FilePath()));
        EXPECT_TRUE(store.FilePath().startsWith(test::TestHome() + QStringLiteral("/.config/Wendrol/")));
    }
    CSettingsStore reread;
    EXPECT_EQ(reread.GetInt(QStringLiteral("BildNr"), QStringLiteral("Length"), 0), 8);
    EXPECT_EQ(reread.GetString(QStringLiteral("Misc"), QStringLiteral("Path")),
              QStringLiteral("/home/ä/Bilder"));
    EXPECT_EQ(reread.GetBinary(QStringLiteral("Print"), QStringLiteral("Font")),
              QByteArray("\x00\x01\xff", 3));
}

// A file that cannot be opened reads as empty.
QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(SettingsStore, ABatchWritesTheFileWhenItsLastLevelEnds) {
    CSettingsStore store;
    store.PutInt(QStringLiteral("A"), QStringLiteral("Before"), 1);
    {
        const CSettingsStore::CBatch outer(store);
        {
            const CSettingsStore::CBatch inner(store);
            store.PutInt(QStringLiteral("A"), QStringLiteral("Held"), 2);
        }
        store.PutString(QStringLiteral("A"), QStringLiteral("AlsoHeld"), QStringLiteral("x"));
        // The store already returns a held value although the file lacks it. The end of the inner
        // batch wrote nothing, since the outer one is still open. Searching for "Held" covers both
        // keys, as "AlsoHeld" contains it.
        EXPECT_EQ(store.GetInt(QStringLiteral("A"), QStringLiteral("Held"), 0), 2);
        EXPECT_FALSE(FileBytes(store.FilePath()).contains("Held"));
    }
    const QByteArray written = FileBytes(store.FilePath());
    EXPECT_TRUE(written.contains("Held=2"));
    EXPECT_TRUE(written.contains("AlsoHeld=x"));
    EXPECT_TRUE(written.contains("Before=1"));
}

// A put in the background returns while the file cannot be written yet (its lock held here, as by a
// write that waits for the disk); the puts reach the file in their order once it can, at the latest when
// the store ends, and the store reads them back.
TEST(SettingsStore, APutInTheBackgroundNeverWaitsForTheFile) {
    QString path;
    {
        CSettingsStore store;
        // This ordinary put comes before the lock: it creates the file, and QLockFile needs the
        // folder to exist.
        store.PutString(QStringLiteral("A"), QStringLiteral("Kept"), QStringLiteral("k"));
        path = store.FilePath();
        QLockFile writing(path + QStringLiteral(".lock"));
        ASSERT_TRUE(writing.lock());
        // Three puts to one key show that the order is kept: "dritte" must be the value that
        // remains.
        for (const char* text : {"erste", "zweite", "dritte"})
            store.PutStringInBackground(QStringLiteral("Window Search Base"), QStringLiteral("SearchText"),
                                        QString::fromUtf8(text));
        store.PutStringInBackground(QStringLiteral("B"), QStringLiteral("Other"), QStringLiteral("ö"));
        EXPECT_FALSE(FileBytes(path).contains("SearchText"));
        // The lock must be free before the store ends, because outstanding puts are written then
        // at the latest.
        writing.unlock();
    }
    // Plain QSettings reads the file here, so the result does not depend on the store's own
    // reading.
    QSettings file(path, QSettings::IniFormat);
    EXPECT_EQ(file.value(QStringLiteral("Window Search Base/SearchText")).toString(),
              QStringLiteral("dritte"));
    EXPECT_EQ(file.value(QStringLiteral("B/Other")).toString(), QStringLiteral("ö"));
    EXPECT_EQ(file.value(QStringLiteral("A/Kept")).toString(), QStringLiteral("k"));
    CSettingsStore reread;
    EXPECT_EQ(reread.GetString(QStringLiteral("Window Search Base"), QStringLiteral("SearchText")),
              QStringLiteral("dritte"));
}

TEST(SettingsStore, MissingOrMalformedValuesGiveTheDefault) {
    CSettingsStore store;
    EXPECT_EQ(store.GetInt(QStringLiteral("X"), QStringLiteral("Y"), 42), 42);
    EXPECT_EQ(store.GetString(QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("d")),
              QStringLiteral("d"));
    EXPECT_TRUE(store.GetBinary(QStringLiteral("X"), QStringLiteral("Y")).isEmpty());
    store.PutString(QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("12abc"));
    // The whole text must be a number: "12abc" gives the default 7 and not 12.
    EXPECT_EQ(store.GetInt(QStringLiteral("X"), QStringLiteral("Y"), 7), 7);
    store.Remove(QStringLiteral("X"), QStringLiteral("Y"));
    EXPECT_FALSE(store.Contains(QStringLiteral("X"), QStringLiteral("Y")));
}

TEST(SettingsStore, ProfilesAreSeparateAndSwitchable) {
    CSettingsStore store(QStringLiteral("Zelvoria 2.8"));
    store.PutString(QStringLiteral("Database"), QStringLiteral("DBName010"), QStringLiteral("/alt.db"));
    EXPECT_TRUE(CSettingsStore::ProfileExists(QStringLiteral("Zelvoria 2.8")));
    EXPECT_FALSE(CSettingsStore::ProfileExists(QStringLiteral("Zelvoria4")));
    // The same object now works on another profile, where the key put above is not found. After
    // switching back, the first profile still has "/alt.db", untouched by the "/neu.db" put under
    // the same key.
    store.SetProfileName(QStringLiteral("Zelvoria4"));
    EXPECT_FALSE(store.Contains(QStringLiteral("Database"), QStringLiteral("DBName010")));
    store.PutString(QStringLiteral("Database"), QStringLiteral("DBName010"), QStringLiteral("/neu.db"));
    store.SetProfileName(QStringLiteral("Zelvoria 2.8"));
    EXPECT_EQ(store.GetString(QStringLiteral("Database"), QStringLiteral("DBName010")),
              QStringLiteral("/alt.db"));
}

TEST(SettingsStore, StoredFontHeightsOfAnySignBecomeAPixelSize) {
    const struct {
        std::int32_t height;
        // The pixel size is the height without its sign. The smallest 32-bit value has no positive
        // counterpart, as 2147483648 does not fit, so it becomes the largest one, 2147483647.
        int pixels;
    } cases[] = {{-12, 12}, {12, 12}, {INT32_MIN, INT32_MAX}, {INT32_MAX, INT32_MAX}};
    for (const auto& c : cases) {
        LogFontData font;
        font.height = c.height;
        EXPECT_EQ(FontFromLogFont(font).pixelSize(), c.pixels) << c.height;
    }
}

TEST(SettingsStore, FontsAndColoursKeepTheirByteLayout) {
    LogFontData font;
    font.height = -13;
    font.weight = 700;
    font.italic = 1;
    font.faceName = QStringLiteral("Arial Überbreit");
    const QByteArray bytes = font.ToBytes();
    // The checks below fix the layout: height at byte 0, weight at 16, italic at 20 and the face
    // name from 28, one byte per character. "Ü" is character 6 of the name, counted from 0, and so
    // lies at byte 34.
    ASSERT_EQ(bytes.size(), 60);
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xF3);   // -13 little-endian
    EXPECT_EQ(static_cast<unsigned char>(bytes[16]), 0xBC);  // 700 = 0x2BC
    EXPECT_EQ(bytes[20], 1);
    EXPECT_EQ(static_cast<unsigned char>(bytes[28 + 6]), 0xDC);  // "Ü" in code page 1252

    LogFontData back;
    // Bytes beyond the 60 are ignored, but 59 are too few: the call then fails and leaves the
    // target as it was.
    ASSERT_TRUE(LogFontData::FromBytes(bytes + QByteArray("extra"), &back));
    EXPECT_EQ(back, font);
    LogFontData untouched;
    EXPECT_FALSE(LogFontData::FromBytes(bytes.left(59), &untouched));
    EXPECT_EQ(untouched, LogFontData());

    ColorRef colour = 0;
    ASSERT_TRUE(ColorRefFromBytes(ColorRefToBytes(MakeColorRef(0x12, 0x34, 0x56)), &colour));
    // Red is in the lowest byte and blue in the third, so 0x12, 0x34, 0x56 reads as 0x563412.
    EXPECT_EQ(colour, 0x563412u);
    EXPECT_EQ(ColorFromColorRef(colour), QColor(0x12, 0x34, 0x56));
    ColorRef kept = 5;
    EXPECT_FALSE(ColorRefFromBytes(QByteArray(3, 'x'), &kept));
    EXPECT_EQ(kept, 5u);

    // Through Qt's font and back, the stored form keeps size, weight, slant and face.
    const LogFontData viaQt = LogFontFromFont(FontFromLogFont(font));
    // The way back gives the height as a negative number: -13 becomes 13 pixels and then -13
    // again.
    EXPECT_EQ(viaQt.height, -13);
    EXPECT_EQ(viaQt.weight, 700);
    EXPECT_EQ(viaQt.italic, 1);
    EXPECT_EQ(viaQt.faceName, font.faceName);
}

}  // namespace
}  // namespace zv
