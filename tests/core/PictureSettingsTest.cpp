/*
 * Checks how the option groups go through CSettingsStore: the defaults for missing keys, the keys
 * that are written, and what malformed values turn into. A group keeps its values in memory; Save
 * puts them into the store under a section and keys, and Load in another object reads them back.
 * Values are mostly set away from the defaults first, so that a Load or Save that skips a member
 * shows up. Some groups share a section, so their key names have to stay distinct.
 */
#include <gtest/gtest.h>

#include "CDataOptions.h"
#include "COptionBildNr.h"
#include "COptionDigital.h"
#include "COptionExif.h"
#include "COptionMisc.h"
#include "COptionRenameFile.h"
#include "COptionThumb.h"
#include "CSettingsNavigator.h"
#include "SettingsTestSupport.h"

namespace zv {
namespace {

using test::ExpectSectionKeys;

// The store is empty here, so each value after a Load is either the group's default or, for the
// thumbnail folder, the value from before.
TEST(PictureSettingsTest, FreshProfileGivesTheLoadDefaults) {
    const CSettingsStore store;

    COptionBildNr bildNr;
    // These differ from the load defaults 1, 6 and 0. The checks fail if Load leaves a member
    // untouched because its key is missing.
    bildNr.SetNull(0);
    bildNr.SetLen(9);
    bildNr.SetBildNrIncOn(1);
    bildNr.Load(store);
    EXPECT_EQ(bildNr.GetNull(), 1);
    EXPECT_EQ(bildNr.GetLen(), 6);
    EXPECT_EQ(bildNr.GetBildNrIncOn(), 0);

    COptionDigital digital;
    digital.SetAutoDim(0);
    digital.SetImageFileDelete(2);
    digital.Load(store);
    EXPECT_EQ(digital.GetAutoDim(), 1);
    EXPECT_EQ(digital.GetAutoFormat(), 1);
    EXPECT_EQ(digital.GetAutoDimWork(), 1);
    EXPECT_EQ(digital.GetAutoFormatWork(), 1);
    EXPECT_EQ(digital.GetImageFileDelete(), 0);

    COptionExif exif;
    // Construction and loading give opposite states: a new object has each flag off, and a Load
    // from an empty store turns each on. Code that uses the group without loading it therefore
    // sees all flags off.
    for (int i = 0; i < COptionExif::kFlagCount; ++i) EXPECT_EQ(exif.Get(COptionExif::Flag(i)), 0) << i;
    exif.Load(store);
    for (int i = 0; i < COptionExif::kFlagCount; ++i) EXPECT_EQ(exif.Get(COptionExif::Flag(i)), 1) << i;

    COptionMisc misc;
    // LoadPicList also changes from 0 to 1 through a Load without stored values, while the message
    // switch is 1 both before and after.
    EXPECT_EQ(misc.GetLoadPicList(), 0);
    EXPECT_EQ(misc.GetShowMessageAppCloseSizePosChanged(), 1);
    misc.Load(store);
    EXPECT_EQ(misc.GetShowCountryState(), 0);
    EXPECT_EQ(misc.GetExtPrg(), "");
    EXPECT_EQ(misc.GetLoadPicList(), 1);
    EXPECT_EQ(misc.GetGuiLook(), 8);
    EXPECT_EQ(misc.GetPrevVersionChecked(), 0);
    EXPECT_EQ(misc.GetShowMessageAppCloseSizePosChanged(), 1);

    COptionRenameFile rename;
    rename.Load(store);
    EXPECT_EQ(rename.GetBildNrNext(), 1);
    EXPECT_EQ(rename.GetPath(), "");
    EXPECT_EQ(rename.GetName(), "");
    EXPECT_EQ(rename.GetSortOrder(), 1);
    EXPECT_EQ(rename.GetUseNumber(), 1);

    COptionThumb thumb;
    // The folder is the exception among the thumbnail values: a missing key keeps what was set
    // before, so a caller can put its own default folder in place and then load.
    thumb.SetFolder("/kept/thumbs");
    thumb.Load(store);
    EXPECT_EQ(thumb.GetFolder(), "/kept/thumbs");
    EXPECT_EQ(thumb.GetOn(), 1);
    EXPECT_EQ(thumb.GetSize(), 150);
    EXPECT_EQ(thumb.GetQuality(), 1);
    EXPECT_EQ(thumb.GetOriginalFirst(), 1);
    EXPECT_EQ(thumb.GetWizard(), 1);
    EXPECT_EQ(thumb.GetHideMsgMaxCount(), 0);

    CDataOptions options;
    // Unlike the thumbnail folder, a path without a stored value is emptied by Load and does not
    // keep its earlier text.
    options.SetPathPic1("x");
    EXPECT_EQ(options.Load(store), 0);
    EXPECT_EQ(options.GetPathPic1(), "");
    EXPECT_EQ(options.GetPathPic2(), "");

    CSettingsNavigator navigator;
    navigator.SetOperation(3);
    navigator.SetHide(1);
    navigator.Load(store);
    EXPECT_EQ(navigator.GetOperation(), 0);
    EXPECT_EQ(navigator.GetHide(), 0);
}

TEST(PictureSettingsTest, SaveThenLoadGivesTheValuesBackUnderTheirKeys) {
    CSettingsStore store;

    COptionBildNr bildNr;
    bildNr.SetNull(0);
    bildNr.SetLen(12);
    bildNr.SetBildNrIncOn(1);
    bildNr.Save(store);
    // Reading back into a second object matters: the first one still holds the values and would
    // pass even if nothing had reached the store.
    COptionBildNr bildNrBack;
    bildNrBack.Load(store);
    EXPECT_EQ(bildNrBack.GetNull(), 0);
    EXPECT_EQ(bildNrBack.GetLen(), 12);
    EXPECT_EQ(bildNrBack.GetBildNrIncOn(), 1);
    ExpectSectionKeys(store, "BildNr", {"Null", "Len", "BildNrIncOn"});

    COptionDigital digital;
    digital.SetAutoDim(0);
    digital.SetAutoFormat(0);
    digital.SetAutoDimWork(0);
    digital.SetAutoFormatWork(0);
    digital.SetImageFileDelete(COptionDigital::kAlwaysDelete);
    digital.Save(store);
    COptionDigital digitalBack;
    digitalBack.Load(store);
    EXPECT_EQ(digitalBack.GetAutoDim(), 0);
    EXPECT_EQ(digitalBack.GetAutoFormat(), 0);
    EXPECT_EQ(digitalBack.GetAutoDimWork(), 0);
    EXPECT_EQ(digitalBack.GetAutoFormatWork(), 0);
    // The literal pins the stored number behind kAlwaysDelete. Renumbering the constant would give
    // settings already saved another meaning.
    EXPECT_EQ(digitalBack.GetImageFileDelete(), 2);

    COptionMisc misc;
    misc.SetShowCountryState(1);
    misc.SetExtPrg("/usr/bin/gimp");
    misc.SetLoadPicList(0);
    misc.SetGuiLook(3);
    misc.SetPrevVersionChecked(1);
    misc.SetShowMessageAppCloseSizePosChanged(0);
    misc.Save(store);
    COptionMisc miscBack;
    miscBack.Load(store);
    EXPECT_EQ(miscBack.GetShowCountryState(), 1);
    EXPECT_EQ(miscBack.GetExtPrg(), "/usr/bin/gimp");
    EXPECT_EQ(miscBack.GetLoadPicList(), 0);
    EXPECT_EQ(miscBack.GetGuiLook(), 3);
    EXPECT_EQ(miscBack.GetPrevVersionChecked(), 1);
    EXPECT_EQ(miscBack.GetShowMessageAppCloseSizePosChanged(), 0);
    ExpectSectionKeys(store, "Misc",
                      {"ShowCountryState", "ExtPrg", "LoadPicList", "GuiLook", "PrevVersionChecked",
                       "ShowMessageAppCloseSizePosChanged"});

    COptionRenameFile rename;
    rename.SetBildNrNext(42);
    rename.SetPath("/home/u/Bilder");
    rename.SetName("Urlaub_");
    rename.SetSortOrder(COptionRenameFile::kSortByTaken);
    rename.SetUseNumber(0);
    rename.Save(store);
    COptionRenameFile renameBack;
    renameBack.Load(store);
    EXPECT_EQ(renameBack.GetBildNrNext(), 42);
    EXPECT_EQ(renameBack.GetPath(), "/home/u/Bilder");
    EXPECT_EQ(renameBack.GetName(), "Urlaub_");
    // Here, too, the number for kSortByTaken is part of the stored format and must stay 2.
    EXPECT_EQ(renameBack.GetSortOrder(), 2);
    EXPECT_EQ(renameBack.GetUseNumber(), 0);
    ExpectSectionKeys(store, "RenameFile", {"BildNrNext", "Path", "Name", "SortOrder", "UseNumber"});

    COptionThumb thumb;
    thumb.SetFolder("/data/Preview");
    thumb.SetOn(0);
    thumb.SetSize(300);
    thumb.SetQuality(2);
    thumb.SetOriginalFirst(0);
    thumb.SetWizard(0);
    thumb.SetHideMsgMaxCount(1);
    thumb.Save(store);
    COptionThumb thumbBack;
    thumbBack.Load(store);
    // The summary contains all seven thumbnail values, so one comparison of the texts covers the
    // whole group.
    EXPECT_EQ(thumbBack.GetSummary(), thumb.GetSummary());
    ExpectSectionKeys(store, "Thumb",
                      {"Folder", "On", "Size", "Quality", "OriginalFirst", "Wizard", "HideMsgMaxCount"});

    CDataOptions options;
    options.SetPathPic1("/a");
    options.SetPathPic2("/b");
    EXPECT_EQ(options.Save(store), 0);
    CDataOptions optionsBack;
    optionsBack.Load(store);
    EXPECT_EQ(optionsBack.GetPathPic1(), "/a");
    EXPECT_EQ(optionsBack.GetPathPic2(), "/b");

    CSettingsNavigator navigator;
    navigator.SetOperation(5);
    navigator.SetHide(1);
    navigator.Save(store);
    CSettingsNavigator navigatorBack;
    navigatorBack.Load(store);
    EXPECT_EQ(navigatorBack.GetOperation(), 5);
    EXPECT_EQ(navigatorBack.GetHide(), 1);
    ExpectSectionKeys(store, "Navigator", {"Operation", "Hide"});

    // "Options" is shared by three groups whose keys do not overlap.
    COptionExif exif;
    // The group was never loaded, so its flags are saved as 0; only the keys count here. The
    // section then holds 5 keys from COptionDigital, 2 paths from CDataOptions and 21 flags, 28 in
    // all, which is why this check has to wait until all three have been saved.
    exif.Save(store);
    ExpectSectionKeys(
        store, "Options",
        {"AutoDim",      "AutoFormat", "AutoDimWork",    "AutoFormatWork",  "ImageFileDelete", "PathPic1",
         "PathPic2",     "ExifDatum",  "Aufnahmezeit",   "ExifKamera",      "ExifBw",          "ExifVz",
         "ExifBlende",   "ExifISO",    "ExposureBias",   "ExposureProgram", "GpsLatitude",     "GpsLongitude",
         "GpsAltitude",  "XmpTitle",   "XmpDescription", "XmpKeywords",     "XmpCreator",      "XmpRights",
         "XmpRightsUrl", "XmpOrt",     "XmpCountry",     "XmpState"});
}

TEST(PictureSettingsTest, ExifFlagsKeepTheirOwnKeys) {
    CSettingsStore store;
    // Each flag alone off: only that one comes back off.
    for (int off = 0; off < COptionExif::kFlagCount; ++off) {
        COptionExif exif;
        // The first round loads from an empty store and gets each flag as on. Later rounds read
        // what the round before has saved.
        exif.Load(store);
        exif.Set(COptionExif::Flag(off), 0);
        exif.Save(store);
        COptionExif back;
        back.Load(store);
        for (int i = 0; i < COptionExif::kFlagCount; ++i) {
            // All flags are compared, not just the one switched off: two flags sharing a key would
            // go off together and fail here.
            EXPECT_EQ(back.Get(COptionExif::Flag(i)), i == off ? 0 : 1)
                << COptionExif::Key(COptionExif::Flag(off));
        }
        // The store lives through all rounds, so the flag is put back on. Otherwise the second
        // round would find two flags off.
        exif.Set(COptionExif::Flag(off), 1);
        exif.Save(store);
    }
    COptionExif exif;
    exif.SetAufnahmezeit(0);
    exif.SetExifDatum(1);
    exif.SetXmpOrt(1);
    exif.Save(store);
    // The fallback -1 tells a missing key from a stored 0. Reading the store directly also ties
    // each named setter to its key, which a round trip through the same class could not show.
    EXPECT_EQ(store.GetInt("Options", "Aufnahmezeit", -1), 0);
    EXPECT_EQ(store.GetInt("Options", "ExifDatum", -1), 1);
    EXPECT_EQ(store.GetInt("Options", "XmpOrt", -1), 1);
}

TEST(PictureSettingsTest, AnyExifAndAnyXmp) {
    // The GPS flags and the two exposure flags count towards neither group, so with only those on
    // both answers are false. The last row shows that kAufnahmezeit counts as Exif.
    const struct {
        std::vector<COptionExif::Flag> on;
        bool anyExif;
        bool anyXmp;
    } cases[] = {
        {{}, false, false},
        {{COptionExif::kGpsLatitude, COptionExif::kGpsLongitude, COptionExif::kGpsAltitude}, false, false},
        {{COptionExif::kExposureBias, COptionExif::kExposureProgram}, false, false},
        {{COptionExif::kExifISO}, true, false},
        {{COptionExif::kExifDatum}, true, false},
        {{COptionExif::kXmpTitle}, false, true},
        {{COptionExif::kXmpState}, false, true},
        {{COptionExif::kXmpRightsUrl, COptionExif::kAufnahmezeit}, true, true},
    };
    for (const auto& c : cases) {
        // A new object has all flags off, so exactly the listed ones are on. A Load at this point
        // would turn on the rest as well.
        COptionExif exif;
        for (auto flag : c.on) exif.Set(flag, 1);
        EXPECT_EQ(exif.IsAnyExifOn(), c.anyExif);
        EXPECT_EQ(exif.IsAnyXmpOn(), c.anyXmp);
    }
}

TEST(PictureSettingsTest, MalformedStoredValues) {
    CSettingsStore store;
    store.PutInt("BildNr", "Len", 70000);
    store.PutString("Thumb", "Size", "gross");
    store.PutString("Thumb", "Folder", "");
    store.PutString("Misc", "GuiLook", "");
    store.PutInt("Thumb", "Quality", 9);

    COptionBildNr bildNr;
    bildNr.Load(store);
    // The length keeps only the low 16 bits of the stored number: 70000 - 65536 = 4464. It is
    // neither clamped nor replaced by the default 6.
    EXPECT_EQ(bildNr.GetLen(), 4464);

    COptionThumb thumb;
    thumb.SetFolder("/before");
    thumb.Load(store);
    // A stored empty folder acts like a missing key and leaves the earlier value in place.
    EXPECT_EQ(thumb.GetFolder(), "/before");
    // Text that is not a number gives the default, as a missing key does.
    EXPECT_EQ(thumb.GetSize(), 150);
    EXPECT_EQ(thumb.GetQuality(), 9);  // ranges are the option pages' business

    COptionMisc misc;
    misc.Load(store);
    EXPECT_EQ(misc.GetGuiLook(), 8);
}

TEST(PictureSettingsTest, ThumbnailSummaryAndDefaults) {
    COptionThumb thumb;
    thumb.SetFolder("/home/u/.local/share/Wendrol/Zelvoria4/Preview");
    thumb.SetOn(1);
    thumb.SetSize(150);
    thumb.SetQuality(1);
    thumb.SetOriginalFirst(1);
    thumb.SetWizard(0);
    thumb.SetHideMsgMaxCount(0);
    // Switches are written as Yes or No and numbers as digits, one per line in a fixed order, with
    // a line break after the last line, too.
    EXPECT_EQ(thumb.GetSummary(),
              "On:Yes\nFolder:/home/u/.local/share/Wendrol/Zelvoria4/Preview\nSize:150\nQuality:1\n"
              "OriginalFirst:Yes\nShowWizard:No\nHideMsgMaxCount:No\n");

    thumb.SetOn(0);
    thumb.SetSize(321);
    thumb.SetQuality(2);
    // SetDefaults also empties the folder, whereas a Load from an empty store keeps it. The two
    // ways to the defaults are not interchangeable.
    thumb.SetDefaults();
    EXPECT_EQ(thumb.GetFolder(), "");
    EXPECT_EQ(thumb.GetOn(), 1);
    EXPECT_EQ(thumb.GetSize(), 150);
    EXPECT_EQ(thumb.GetQuality(), 1);
}

}  // namespace
}  // namespace zv
