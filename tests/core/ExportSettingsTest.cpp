/*
 * Checks that export and web options survive being written to a CSettingsStore and read back, and
 * that FTP settings survive a small binary file. The round trips go through one option object into
 * a store or buffer and come back through a second one, so nothing can pass by staying in memory.
 * Raw keys, stored numbers and file bytes are compared too, because a renamed key would still pass
 * a plain round trip. The image parameters shared by the CD-ROM, web image and gallery options run
 * through one table of save and load functions. Passwords take a separate path through a fake
 * vault that can act as if no keyring were present.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QtEndian>
#include <climits>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include "COptionCdrom.h"
#include "COptionHTML.h"
#include "COptionWeb.h"
#include "COptionWebImage.h"
#include "FakePasswordVault.h"
#include "SettingsTestSupport.h"
#include "SettingsValues.h"

namespace zv {
namespace {

using test::ExpectSectionKeys;
using test::FakePasswordVault;

// Differs from the Arial defaults of the gallery (height -11) and the web images (height -24), so
// a load that fell back to a default font cannot pass for one that read the stored font.
LogFontData SomeFont() {
    LogFontData font;
    font.height = -17;
    font.weight = 700;
    font.italic = 1;
    font.faceName = "DejaVu Sans";
    return font;
}

// Each section that keeps image parameters, with its key names. A null size key: the section keeps no size.
struct ImageSection {
    const char* section;
    // The two functions hide which option class is behind a row, so one loop can drive classes
    // whose Save and Load take different arguments.
    std::function<void(CSettingsStore&, const CImageParams&)> save;
    std::function<CImageParams(const CSettingsStore&)> load;
    // A non-empty prefix also tells the test to use the gallery's key names, so a section with
    // plain names has to leave it empty.
    const char* prefix;  // of the watermark, sharpening and compression keys
    // Set this and maxSize to null together: the test looks at resizeOn alone to decide whether to
    // read either key.
    const char* resizeOn;
    const char* maxSize;
    CImageParams fresh;  // what a load from an empty profile gives
};

// The CD-ROM and web groups keep one section per flag; the gallery has one section.
template <class Option>
void SaveOption(const Option& option, CSettingsStore& store, int flag) {
    option.Save(store, flag);
}
// Overload resolution prefers this plain function to the template when both match equally well, so
// the gallery gets here without naming a type. The flag is dropped because its Save takes none.
void SaveOption(const COptionHTML& option, CSettingsStore& store, int) {
    option.Save(store);
}
template <class Option>
void LoadOption(Option& option, const CSettingsStore& store, int flag) {
    option.Load(store, flag);
}
void LoadOption(COptionHTML& option, const CSettingsStore& store, int) {
    option.Load(store);
}

// Builds a table row for one option class. Both lambdas create a new Option on every call, so
// nothing carries over from a save to the following load. They capture flag by value because they
// are called long after this function has returned.
template <class Option>
ImageSection Section(const char* section, int flag, const char* prefix, const char* resizeOn,
                     const char* maxSize, const CImageParams& fresh) {
    return {section,
            [flag](CSettingsStore& store, const CImageParams& params) {
                Option option;
                option.ImageParams() = params;
                SaveOption(option, store, flag);
            },
            [flag](const CSettingsStore& store) {
                Option option;
                LoadOption(option, store, flag);
                return option.GetImageParams();
            },
            prefix,
            resizeOn,
            maxSize,
            fresh};
}

// Fields left out of the designated initialisers keep the defaults of CImageParams itself, so a
// changed default there shifts these expectations as well.
std::vector<ImageSection> ImageSections() {
    // Both CD-ROM sections take the web images' watermark font while none is stored; their watermark
    // starts off, as its text starts empty.
    const CImageParams cdromFresh{
        .resizeOn = 1, .maxSize = 300, .signOn = 0, .font = COptionWebImage::DefaultFont()};
    const CImageParams webFresh{
        .maxSize = 400, .signOn = 1, .sign = "Copyright", .font = COptionWebImage::DefaultFont()};
    // The flag decides where the option writes, while the name decides where the test looks. The
    // two must agree in every row: flag 1 of COptionCdrom goes with "ImageCopy", for example.
    return {
        Section<COptionCdrom>("CDROM", 0, "", "CheckResize", "MaxSize", cdromFresh),
        Section<COptionCdrom>("ImageCopy", 1, "", "CheckResize", "MaxSize", cdromFresh),
        Section<COptionWebImage>("OptionWebThumb", 0, "", "SizeOn", "Size", webFresh),
        Section<COptionWebImage>("OptionWebImage", 1, "", "SizeOn", "Size", webFresh),
        Section<COptionHTML>("HTML", 0, "Pic", nullptr, nullptr,
                             {.sharpenMode = 6, .font = COptionHTML::DefaultPicSignFont()}),
    };
}

// Runs the same steps on every section: load with the section removed, save a full set, read the
// stored keys one by one, then load the set back. Reading the keys directly is what pins their
// names and number formats.
TEST(ExportSettingsTest, ImageParametersKeepTheirKeysAndValuesPerSection) {
    const CImageParams set{.resizeOn = 1,
                           .maxSize = 640,
                           .sharpenOn = 1,
                           .sharpenMode = 2,
                           .unsharpRadius = 3,
                           .unsharpAmount = 1.2,
                           .unsharpThreshold = 12,
                           .compressOn = 1,
                           .compressQuality = 85,
                           .signOn = 1,
                           .sign = "(c) Wendrol",
                           .signPos = 7,
                           .font = SomeFont(),
                           .color = MakeColorRef(1, 2, 3),
                           .signAlpha = 60};
    for (const ImageSection& s : ImageSections()) {
        // Adds the section name to any failure message in this pass, as the checks below are the
        // same for all rows.
        SCOPED_TRACE(s.section);
        const QString prefix = QString::fromLatin1(s.prefix);
        const bool html = !prefix.isEmpty();
        // The names differ between the gallery ("PicSharpOn") and the others ("Sharpen").
        const auto key = [&](const char* plain, const char* gallery) {
            // With the prefix "Pic", the pair "Sharpen" and "SharpOn" gives "PicSharpOn"; without
            // a prefix it gives "Sharpen".
            return html ? prefix + gallery : QString(plain);
        };
        // The values are those of the set above as stored numbers. The amount is the one that
        // changes on the way: 1.2 is kept in tenths as 12.
        const std::vector<std::pair<QString, int>> ints = {
            {key("Sharpen", "SharpOn"), 1},
            {key("SharpenMode", "SharpMode"), 2},
            {key("UnsharpRadius", "UnsharpRadius"), 3},
            {key("UnsharpAmount", "UnsharpAmount"), 12},
            {key("UnsharpThreshold", "UnsharpThreshold"), 12},
            {key("Compress", "CompressOn"), 1},
            {key("CompressQuality", "CompressQuality"), 85},
            {key("CheckSign", "SignOn"), 1},
            {key("PosSign", "SignPos"), 7},
            {key("SignAlpha", "SignAlpha"), 60},
        };
        CSettingsStore store;
        // With the section gone, the load below has to supply its defaults, which differ between
        // the sections.
        store.RemoveSection(s.section);
        EXPECT_EQ(s.load(store), s.fresh);

        s.save(store, set);
        // The fallback -99 matches none of the expected values, so a missing key fails instead of
        // looking like a stored one.
        for (const auto& [name, value] : ints)
            EXPECT_EQ(store.GetInt(s.section, name, -99), value) << name.toStdString();
        EXPECT_EQ(store.GetString(s.section, key("Sign", "Sign")), "(c) Wendrol");
        // Font and colour are stored as binary blobs, so they are compared as bytes and not as
        // parsed values.
        EXPECT_EQ(store.GetBinary(s.section, key("Font", "SignFont")), SomeFont().ToBytes());
        EXPECT_EQ(store.GetBinary(s.section, key("Color", "SignColor")),
                  ColorRefToBytes(MakeColorRef(1, 2, 3)));
        if (s.resizeOn) {
            EXPECT_EQ(store.GetInt(s.section, s.resizeOn, -99), 1);
            EXPECT_EQ(store.GetInt(s.section, s.maxSize, -99), 640);
            EXPECT_EQ(s.load(store), set);
        } else {
            // The gallery does not store the size fields, so the 1 and 640 that went into the save
            // come back as 0 and 0, while the other fields must still match.
            CImageParams withoutSize = set;
            withoutSize.resizeOn = 0;
            withoutSize.maxSize = 0;
            EXPECT_EQ(s.load(store), withoutSize);
        }
    }
}

TEST(ExportSettingsTest, CdromDefaultsAndBothSections) {
    const CSettingsStore fresh;
    COptionCdrom fromFresh;
    fromFresh.Load(fresh, 0);
    EXPECT_EQ(fromFresh.GetFolder(), "");
    EXPECT_EQ(fromFresh.GetCheckData(), 1);
    EXPECT_EQ(fromFresh.GetFlipRotate(), 1);
    EXPECT_EQ(fromFresh.GetUseKeywordTree(), 0);
    // A newly constructed option has the keyword tree on, yet loading from an empty profile turns
    // it off. The two defaults differ, and code that skips Load sees the first one.
    EXPECT_EQ(COptionCdrom().GetUseKeywordTree(), 1);

    CSettingsStore store;
    COptionCdrom cdrom;
    cdrom.SetFolder("/media/cd");
    cdrom.ImageParams().maxSize = 1024;
    cdrom.ImageParams().sign = "(c) Wendrol";
    cdrom.SetUseKeywordTree(1);
    cdrom.Save(store, 0);
    COptionCdrom copy;
    copy.SetFolder("/media/copy");
    // Flag 7 must land in the same section that flag 1 reads below: it is zero or non-zero that
    // selects the section, not the exact number.
    copy.Save(store, 7);

    COptionCdrom back;
    back.Load(store, 0);
    EXPECT_EQ(back.GetFolder(), "/media/cd");
    EXPECT_EQ(back.GetImageParams().maxSize, 1024);
    EXPECT_EQ(back.GetImageParams().sign, "(c) Wendrol");
    EXPECT_EQ(back.GetUseKeywordTree(), 1);
    // Loads into the object that already holds the first section, so the folder must be replaced
    // and not merely filled in.
    back.Load(store, 1);
    EXPECT_EQ(back.GetFolder(), "/media/copy");
    // The copy had just its folder set, so this list also shows that Save writes values left at
    // their defaults.
    ExpectSectionKeys(store, "ImageCopy",
                      {"Folder",
                       "CheckData",
                       "FlipRotate",
                       "CheckResize",
                       "MaxSize",
                       "CheckSign",
                       "Sign",
                       "PosSign",
                       "Font",
                       "SignAlpha",
                       "Color",
                       "FilenameBildNr",
                       "Sharpen",
                       "SharpenMode",
                       "UnsharpRadius",
                       "UnsharpAmount",
                       "UnsharpThreshold",
                       "Compress",
                       "CompressQuality",
                       "UseKeywordTree"});
}

// Only a stored 1 switches the tree on. A missing key, text that is no number, and numbers such as
// 2 or -1 all load as 0, so the value is not treated as "anything but zero".
TEST(ExportSettingsTest, UseKeywordTreeOnlyForAStoredOne) {
    const struct {
        const char* stored;
        int expected;
    } cases[] = {{nullptr, 0}, {"0", 0}, {"1", 1}, {"2", 0}, {"-1", 0}, {"ja", 0}};
    for (const auto& c : cases) {
        CSettingsStore store;
        store.RemoveSection("CDROM");
        // Stored as text because a case such as "ja" could not be written as a number. A null case
        // leaves the key out.
        if (c.stored) store.PutString("CDROM", "UseKeywordTree", c.stored);
        COptionCdrom cdrom;
        cdrom.Load(store, 0);
        EXPECT_EQ(cdrom.GetUseKeywordTree(), c.expected) << (c.stored ? c.stored : "missing");
    }
}

// The conversion cuts towards zero and does not round: 0.75 gives 7.5 tenths, is stored as 7 and
// loads as 0.7, and -0.75 gives -7, not -8. Because it cuts, a loaded value such as 2.3 that came
// out slightly below 23 tenths would lose a tenth on every save, which is why each case is saved a
// second time.
TEST(ExportSettingsTest, AmountsAreKeptInTenths) {
    const struct {
        double amount;
        int stored;
        double loaded;
    } cases[] = {{0.5, 5, 0.5}, {0.75, 7, 0.7},    {2.3, 23, 2.3},
                 {0.0, 0, 0.0}, {-0.75, -7, -0.7}, {12.9, 129, 12.9}};
    for (const auto& c : cases) {
        CSettingsStore store;
        COptionWebImage image;
        image.ImageParams().unsharpAmount = c.amount;
        image.Save(store, 0);
        EXPECT_EQ(store.GetInt("OptionWebThumb", "UnsharpAmount", -99), c.stored) << c.amount;
        COptionWebImage back;
        back.Load(store, 0);
        EXPECT_DOUBLE_EQ(back.GetImageParams().unsharpAmount, c.loaded);
        // A save that changed nothing keeps the stored number.
        back.Save(store, 0);
        EXPECT_EQ(store.GetInt("OptionWebThumb", "UnsharpAmount", -99), c.stored) << c.amount;
    }
}

// Converting a double outside the range of int is undefined behaviour in C++, so the limits have
// to be applied before the cast. 214748364.7 is exactly INT_MAX in tenths and -214748364.8 exactly
// INT_MIN; larger amounts and infinity stop at those ends, and NaN, which has no nearest end,
// becomes 0.
TEST(ExportSettingsTest, AmountsBeyondTheNumberRangeAreKeptAtItsEnds) {
    const struct {
        double amount;
        int tenths;
    } cases[] = {{1e11, INT_MAX},
                 {-1e11, INT_MIN},
                 {214748364.7, INT_MAX},
                 {-214748364.8, INT_MIN},
                 {std::numeric_limits<double>::infinity(), INT_MAX},
                 {std::numeric_limits<double>::quiet_NaN(), 0}};
    for (const auto& c : cases) EXPECT_EQ(AmountToTenths(c.amount), c.tenths) << c.amount;
}

// A stored blob counts only from its full size on: 4 bytes for the colour and 60 for the font. The
// cases sit one byte below, exactly at and a few bytes above those sizes. One that is too short is
// ignored as a whole, so 3 colour bytes do not change part of the colour, and surplus bytes have
// no effect.
TEST(ExportSettingsTest, BinaryValuesShorterThanTheirMemberKeepIt) {
    const struct {
        int colorBytes;
        int fontBytes;
        bool colorTaken;
        bool fontTaken;
    } cases[] = {{0, 0, false, false}, {3, 59, false, false}, {4, 60, true, true}, {8, 64, true, true}};
    for (const auto& c : cases) {
        CSettingsStore store;
        QByteArray color = ColorRefToBytes(MakeColorRef(10, 20, 30));
        QByteArray font = SomeFont().ToBytes();
        // Cuts the blob when the wanted size is smaller and pads it with 0x7f when it is larger,
        // so padding that leaked into the result would show up as a wrong value.
        color.resize(c.colorBytes, '\x7f');
        font.resize(c.fontBytes, '\x7f');
        // Size 0 stands for a key that was not stored at all, not for an empty blob.
        if (c.colorBytes) store.PutBinary("HTML", "PicSignColor", color);
        if (c.fontBytes) store.PutBinary("HTML", "PicSignFont", font);
        COptionHTML html;
        html.Load(store);
        EXPECT_EQ(html.GetImageParams().color, c.colorTaken ? MakeColorRef(10, 20, 30) : 0xC8C8C8u)
            << c.colorBytes;
        EXPECT_EQ(html.GetImageParams().font, c.fontTaken ? SomeFont() : COptionHTML::DefaultPicSignFont())
            << c.fontBytes;
    }
}

// The constructor and Load have separate defaults. The path "c:\\work" belongs to the constructor
// and must not survive a load from an empty profile, whereas the back and link colours are the
// same from both.
TEST(ExportSettingsTest, HtmlDefaultsThenLoadDefaults) {
    COptionHTML html;
    EXPECT_EQ(html.GetPath(), "c:\\work");
    EXPECT_EQ(html.GetImageParams().sign, "Wasserzeichen");
    EXPECT_EQ(html.GetTextColor(), 0u);
    EXPECT_EQ(html.GetBackColor(), 0xFFFFFFu);
    // Links blue, red under the mouse, as colour values (low byte red).
    EXPECT_EQ(html.GetLinkColor(), 0xFF0000u);
    EXPECT_EQ(html.GetLinkOverColor(), 0x0000FFu);
    const LogFontData font = html.GetImageParams().font;
    EXPECT_EQ(font.height, -11);
    EXPECT_EQ(font.weight, 400);
    EXPECT_EQ(font.pitchAndFamily, 0x30);
    EXPECT_EQ(font.faceName, "Arial");

    const CSettingsStore fresh;
    // Uses the same object on purpose, so that values from the constructor would be seen if Load
    // left them in place.
    html.Load(fresh);
    EXPECT_EQ(html.GetPath(), "");
    EXPECT_EQ(html.GetNr(), 1);
    EXPECT_EQ(html.GetPicCreate(), 1);
    EXPECT_EQ(html.GetPicCreateOnlyMissing(), 1);
    EXPECT_EQ(html.GetBackColor(), 0xFFFFFFu);
    EXPECT_EQ(html.GetLinkColor(), MakeColorRef(0, 0, 255));
    EXPECT_EQ(html.GetLinkOverColor(), MakeColorRef(255, 0, 0));

    // Stored colours win over the defaults.
    CSettingsStore stored;
    stored.PutBinary("HTML", "LinkColor", ColorRefToBytes(MakeColorRef(0, 128, 0)));
    stored.PutBinary("HTML", "LinkOverColor", ColorRefToBytes(MakeColorRef(1, 2, 3)));
    html.Load(stored);
    EXPECT_EQ(html.GetLinkColor(), MakeColorRef(0, 128, 0));
    EXPECT_EQ(html.GetLinkOverColor(), MakeColorRef(1, 2, 3));
}

TEST(ExportSettingsTest, HtmlRoundTripLeavesTheExtensionOut) {
    CSettingsStore store;
    COptionHTML html;
    html.SetPath("/srv/www/galerie");
    html.SetNr(4);
    html.SetTitle("Sommer");
    html.SetShowCopyright(1);
    html.SetLinkColor(MakeColorRef(0, 0, 255));
    html.SetLinkOverColor(MakeColorRef(255, 0, 0));
    html.SetBackBitmap("/bg.png");
    html.ImageParams().font = SomeFont();
    // The extension is set to "png" here but is not part of the profile, so the loaded object must
    // not bring it back.
    html.SetBackBitmapExt("png");
    html.Save(store);
    COptionHTML back;
    back.Load(store);
    EXPECT_EQ(back.GetPath(), "/srv/www/galerie");
    EXPECT_EQ(back.GetNr(), 4);
    EXPECT_EQ(back.GetTitle(), "Sommer");
    EXPECT_EQ(back.GetShowCopyright(), 1);
    EXPECT_EQ(back.GetLinkColor(), MakeColorRef(0, 0, 255));
    EXPECT_EQ(back.GetLinkOverColor(), MakeColorRef(255, 0, 0));
    EXPECT_EQ(back.GetBackBitmap(), "/bg.png");
    EXPECT_EQ(back.GetImageParams().font, SomeFont());
    EXPECT_EQ(back.GetBackBitmapExt(), "");
    // Counts the keys of the whole section, so storing one more gallery setting means raising this
    // number.
    EXPECT_EQ(store.Keys("HTML").size(), 24);
}

TEST(ExportSettingsTest, WebImageDefaultsAndSections) {
    const CSettingsStore fresh;
    COptionWebImage image;
    const LogFontData& font = image.GetImageParams().font;
    EXPECT_EQ(font.height, -24);
    EXPECT_EQ(font.outPrecision, 3);
    EXPECT_EQ(font.clipPrecision, 2);
    EXPECT_EQ(font.quality, 1);
    EXPECT_EQ(font.pitchAndFamily, 0x22);
    EXPECT_EQ(font.faceName, "Arial");
    image.Load(fresh, 1);
    EXPECT_EQ(image.GetCreate(), 1);

    CSettingsStore store;
    COptionWebImage thumbs;
    thumbs.ImageParams().maxSize = 120;
    thumbs.ImageParams().sign = "";
    thumbs.Save(store, 0);
    COptionWebImage details;
    details.ImageParams().maxSize = 800;
    // Differs from the 1 that a load from an empty profile gives, so the check at the end proves
    // that the stored value was read.
    details.SetCreate(0);
    details.Save(store, 1);
    COptionWebImage back;
    back.Load(store, 0);
    EXPECT_EQ(back.GetImageParams().maxSize, 120);
    EXPECT_EQ(back.GetImageParams().sign, "");
    // Loads the second section over the first in the same object: 800 must replace 120.
    back.Load(store, 1);
    EXPECT_EQ(back.GetImageParams().maxSize, 800);
    EXPECT_EQ(back.GetCreate(), 0);
    ExpectSectionKeys(store, "OptionWebImage",
                      {"Create", "CheckSign", "Sign", "PosSign", "Font", "Color", "SignAlpha", "Sharpen",
                       "UnsharpRadius", "UnsharpAmount", "UnsharpThreshold", "SharpenMode", "Compress",
                       "CompressQuality", "SizeOn", "Size"});
}

// DbCreate and TypeFtp are set to 0 because a fresh profile loads them as 1; a lost key would
// otherwise go unnoticed. The password store flag is left untouched, so tests that depend on it
// set it themselves.
COptionWeb FilledWeb() {
    COptionWeb web;
    web.SetDbCreate(0);
    web.SetFtpServer("ftp.example.org");
    web.SetFtpAccount("galerie");
    web.SetFtpPassword("geheim");
    web.SetFtpRootFolder("/htdocs/galerie");
    web.SetFtpRootEventPic("/htdocs/events");
    web.SetPcRootFolder("/mnt/web");
    web.SetPcRootEventPic("/mnt/events");
    web.SetTypeFtp(0);
    web.SetDbContentKeywordTree(1);
    web.SetDataOnlyTransfer(1);
    web.SetDoOnlyCreateData(1);
    return web;
}

TEST(WebSettingsTest, FreshProfileAndRoundTrip) {
    FakePasswordVault vault;
    CSettingsStore store;
    COptionWeb fresh;
    EXPECT_EQ(fresh.Load(store, vault), COptionWeb::kPasswordOk);
    EXPECT_EQ(fresh.GetDbCreate(), 1);
    EXPECT_EQ(fresh.GetTypeFtp(), 1);
    EXPECT_EQ(fresh.GetFtpPasswordStore(), 0);
    EXPECT_EQ(fresh.GetFtpPassword(), "");

    COptionWeb web = FilledWeb();
    EXPECT_EQ(web.Save(store, vault), COptionWeb::kPasswordOk);
    COptionWeb back;
    // The password and its store flag are not compared in this test; the keyring tests below cover
    // them.
    back.Load(store, vault);
    EXPECT_EQ(back.GetDbCreate(), 0);
    EXPECT_EQ(back.GetFtpServer(), "ftp.example.org");
    EXPECT_EQ(back.GetFtpAccount(), "galerie");
    EXPECT_EQ(back.GetFtpRootFolder(), "/htdocs/galerie");
    EXPECT_EQ(back.GetFtpRootEventPic(), "/htdocs/events");
    EXPECT_EQ(back.GetPcRootFolder(), "/mnt/web");
    EXPECT_EQ(back.GetPcRootEventPic(), "/mnt/events");
    EXPECT_EQ(back.GetTypeFtp(), 0);
    EXPECT_EQ(back.GetDbContentKeywordTree(), 1);
    EXPECT_EQ(back.GetDataOnlyTransfer(), 1);
    EXPECT_EQ(back.GetDoOnlyCreateData(), 1);
    ExpectSectionKeys(store, "Web",
                      {"DbCreate", "FtpServer", "FtpAccount", "FtpPassword", "FtpPasswordStore",
                       "FtpRootFolder", "FtpRootEventPic", "PcRootFolder", "PcRootEventPic", "TypeFtp",
                       "DbContentKeywordTree", "DataOnlyTransfer", "DoOnlyCreateData"});
}

// Reads the file behind the store as raw bytes, so a text is found whatever section or key it was
// written under. A file that cannot be opened gives an empty array.
QByteArray ProfileText(const CSettingsStore& store) {
    QFile file(store.FilePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each case pairs the user's wish to keep the password with the presence of a keyring. A missing
// keyring is reported only when the password was wanted. Load reports it as well, although it sees
// just the store and the vault, so the wish itself must reach the profile even when the password
// could not be kept.
TEST(WebSettingsTest, PasswordIsKeptInTheKeyringOrNotAtAll) {
    const struct {
        const char* name;
        int storeFlag;
        bool keyring;
        int saveResult;
        const char* loadedPassword;
        int loadResult;
    } cases[] = {
        {"kept", 1, true, COptionWeb::kPasswordOk, "geheim", COptionWeb::kPasswordOk},
        {"not wanted", 0, true, COptionWeb::kPasswordOk, "", COptionWeb::kPasswordOk},
        {"no keyring", 1, false, COptionWeb::kPasswordUnavailable, "", COptionWeb::kPasswordUnavailable},
        {"not wanted, no keyring", 0, false, COptionWeb::kPasswordOk, "", COptionWeb::kPasswordOk},
    };
    for (const auto& c : cases) {
        FakePasswordVault vault(c.keyring);
        CSettingsStore store;
        COptionWeb web = FilledWeb();
        web.SetFtpPasswordStore(c.storeFlag);
        EXPECT_EQ(web.Save(store, vault), c.saveResult) << c.name;
        // Never in the profile.
        EXPECT_EQ(store.GetString("Web", "FtpPassword", "missing"), "") << c.name;
        EXPECT_FALSE(ProfileText(store).contains("geheim")) << c.name;
        COptionWeb back;
        // Load has to replace a password already held in the object, also when it cannot get one
        // from the keyring; otherwise "stale" would remain.
        back.SetFtpPassword("stale");
        EXPECT_EQ(back.Load(store, vault), c.loadResult) << c.name;
        EXPECT_EQ(back.GetFtpPassword(), c.loadedPassword) << c.name;
    }
}

TEST(WebSettingsTest, SwitchingStoreOffForgetsTheKeptPassword) {
    FakePasswordVault vault;
    CSettingsStore store;
    COptionWeb web = FilledWeb();
    web.SetFtpPasswordStore(1);
    web.Save(store, vault);
    // Stops the test if the password did not reach the vault, since the final check would then
    // pass without anything having been removed.
    ASSERT_EQ(vault.entries.value(COptionWeb::kVaultKey), "geheim");
    web.SetFtpPasswordStore(0);
    web.Save(store, vault);
    EXPECT_FALSE(vault.entries.contains(COptionWeb::kVaultKey));
}

// A profile may still hold the password as plain text. Load accepts it from there, and the next
// Save moves it to the vault and clears it from the profile.
TEST(WebSettingsTest, LegacyPlainPasswordIsReadOnceThenRemoved) {
    FakePasswordVault vault;
    CSettingsStore store;
    store.PutString("Web", "FtpPassword", "alt-passwort");
    store.PutInt("Web", "FtpPasswordStore", 1);
    COptionWeb web;
    EXPECT_EQ(web.Load(store, vault), COptionWeb::kPasswordOk);
    EXPECT_EQ(web.GetFtpPassword(), "alt-passwort");
    web.Save(store, vault);
    EXPECT_EQ(store.GetString("Web", "FtpPassword"), "");
    EXPECT_EQ(vault.entries.value(COptionWeb::kVaultKey), "alt-passwort");
    // A second object now gets the password through the vault, as the profile no longer has it.
    COptionWeb back;
    back.Load(store, vault);
    EXPECT_EQ(back.GetFtpPassword(), "alt-passwort");
}

// Fixes the byte order whatever the machine: 200 becomes C8 00 00 00.
QByteArray Int32(std::int32_t value) {
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// Builds the expected file layout by hand, independent of the writer: two format words, then each
// text as a 4-byte length followed by its bytes, with no terminator. "neu" becomes 03 00 00 00 6E
// 65 75. It checks neither the format words nor the number of texts, which lets tests build broken
// files.
QByteArray FtpFile(std::int32_t format1, std::int32_t format2, const QList<QByteArray>& texts) {
    QByteArray bytes = Int32(format1) + Int32(format2);
    for (const QByteArray& text : texts) bytes += Int32(static_cast<std::int32_t>(text.size())) + text;
    return bytes;
}

std::int16_t ReadFtp(COptionWeb& web, const QByteArray& content) {
    QBuffer buffer;
    // Must come before open, as QBuffer ignores setData on an open buffer.
    buffer.setData(content);
    buffer.open(QIODevice::ReadOnly);
    return web.ReadFtpSettings(buffer);
}

// Two format words and five lengths of 4 bytes each make 8 + 20 = 28 bytes.
TEST(FtpSettingsFileTest, EmptyFileIs28Bytes) {
    COptionWeb web;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_EQ(web.WriteFtpSettings(buffer), COptionWeb::kFtpFileOk);
    EXPECT_EQ(buffer.data(), FtpFile(1, 1, {"", "", "", "", ""}));
    EXPECT_EQ(buffer.data().size(), 28);
}

// Texts are written as UTF-8 and their length counts bytes: "ftp.müller.de" has 13 characters but
// a length of 14. The third text is the password's place in the file.
TEST(FtpSettingsFileTest, WrittenWithoutThePasswordAndReadBack) {
    COptionWeb web = FilledWeb();
    web.SetFtpServer("ftp.müller.de");
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ASSERT_EQ(web.WriteFtpSettings(buffer), COptionWeb::kFtpFileOk);
    EXPECT_EQ(buffer.data(),
              FtpFile(1, 1, {"ftp.müller.de", "galerie", "", "/htdocs/galerie", "/htdocs/events"}));
    EXPECT_FALSE(buffer.data().contains("geheim"));

    COptionWeb back;
    // The file brings no password, so reading it must leave alone the one already typed in. The
    // next test shows that a password found in a file is taken over.
    back.SetFtpPassword("typed");
    EXPECT_EQ(ReadFtp(back, buffer.data()), COptionWeb::kFtpFileOk);
    EXPECT_EQ(back.GetFtpServer(), "ftp.müller.de");
    EXPECT_EQ(back.GetFtpAccount(), "galerie");
    EXPECT_EQ(back.GetFtpPassword(), "typed");
    EXPECT_EQ(back.GetFtpRootFolder(), "/htdocs/galerie");
    EXPECT_EQ(back.GetFtpRootEventPic(), "/htdocs/events");
}

TEST(FtpSettingsFileTest, FilesOfTheEarlierSystemStillLoad) {
    COptionWeb web;
    // A lone FC byte is not valid UTF-8, so the reader has to fall back to Windows-1252, where it
    // is "ü".
    const QByteArray cp1252Server("ftp.m\xfcller.de");
    // The length 9 is given explicitly because a QByteArray made from a plain literal would stop
    // at the null byte. The reader cuts the text there, so "root" remains and "tail" is dropped.
    ASSERT_EQ(ReadFtp(web, FtpFile(1, 1, {cp1252Server, "konto", "pass", QByteArray("root\0tail", 9), ""})),
              COptionWeb::kFtpFileOk);
    EXPECT_EQ(web.GetFtpServer(), "ftp.müller.de");
    EXPECT_EQ(web.GetFtpAccount(), "konto");
    EXPECT_EQ(web.GetFtpPassword(), "pass");
    EXPECT_EQ(web.GetFtpRootFolder(), "root");
    EXPECT_EQ(web.GetFtpRootEventPic(), "");
}

// The reader must take in the whole file before it changes a single setting. In the case that ends
// in the last text, the first four texts are sound, and still none of them may be adopted.
TEST(FtpSettingsFileTest, UnsoundFilesChangeNothing) {
    const QList<QByteArray> texts = {"neu.example.org", "neu", "neu", "/neu", "/neu"};
    const QByteArray good = FtpFile(1, 1, texts);
    QByteArray longLength = good;
    // Offset 8 is the length of the first text, right after the two format words. The non-const
    // data() call detaches the copy, so good itself stays intact for the other cases.
    qToLittleEndian<std::int32_t>(200, longLength.data() + 8);
    QByteArray negativeLength = good;
    qToLittleEndian<std::int32_t>(-1, negativeLength.data() + 8);
    // Wrong or absent format words give kFtpFileWrongFormat, which includes the empty file. Faults
    // after them give kFtpFileDamaged: a length out of range, a last text that announces 4 bytes
    // but has 2 left, or a file that stops where the fifth length should start.
    const struct {
        const char* name;
        QByteArray content;
        std::int16_t result;
    } cases[] = {
        {"first format word 2", FtpFile(2, 1, texts), COptionWeb::kFtpFileWrongFormat},
        {"second format word 0", FtpFile(1, 0, texts), COptionWeb::kFtpFileWrongFormat},
        {"empty file", QByteArray(), COptionWeb::kFtpFileWrongFormat},
        {"length 200", longLength, COptionWeb::kFtpFileDamaged},
        {"negative length", negativeLength, COptionWeb::kFtpFileDamaged},
        {"ends in the last text", good.left(good.size() - 2), COptionWeb::kFtpFileDamaged},
        {"ends before the last length", FtpFile(1, 1, {"a", "b", "c", "d"}), COptionWeb::kFtpFileDamaged},
    };
    for (const auto& c : cases) {
        // Starts each case from known values, so any field the reader touched shows up below.
        COptionWeb web = FilledWeb();
        EXPECT_EQ(ReadFtp(web, c.content), c.result) << c.name;
        EXPECT_EQ(web.GetFtpServer(), "ftp.example.org") << c.name;
        EXPECT_EQ(web.GetFtpAccount(), "galerie") << c.name;
        EXPECT_EQ(web.GetFtpPassword(), "geheim") << c.name;
        EXPECT_EQ(web.GetFtpRootFolder(), "/htdocs/galerie") << c.name;
        EXPECT_EQ(web.GetFtpRootEventPic(), "/htdocs/events") << c.name;
    }
}

// A text of exactly kMaxFtpTextBytes must pass both ways. If the reader's limit were lower than
// the writer's, the program could write files that it then refuses to load.
TEST(FtpSettingsFileTest, WriterAndReaderAgreeOnTheLengthLimit) {
    COptionWeb web;
    web.SetFtpRootFolder(QString(COptionWeb::kMaxFtpTextBytes, u'x'));
    QBuffer fits;
    fits.open(QIODevice::WriteOnly);
    ASSERT_EQ(web.WriteFtpSettings(fits), COptionWeb::kFtpFileOk);
    COptionWeb back;
    EXPECT_EQ(ReadFtp(back, fits.data()), COptionWeb::kFtpFileOk);
    EXPECT_EQ(back.GetFtpRootFolder(), web.GetFtpRootFolder());

    // 199 characters but 200 bytes: the limit counts bytes.
    web.SetFtpRootFolder(QString(198, u'x') + "ä");
    QBuffer tooLong;
    tooLong.open(QIODevice::WriteOnly);
    EXPECT_EQ(web.WriteFtpSettings(tooLong), COptionWeb::kFtpTextTooLong);
    // The lengths have to be checked before the first byte goes out, so that a refused write
    // leaves no half-finished file behind.
    EXPECT_TRUE(tooLong.data().isEmpty());
}

}  // namespace
}  // namespace zv
