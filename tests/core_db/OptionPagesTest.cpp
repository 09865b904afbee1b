/*
 * Runs option pages as modal dialogs and checks the way of a setting from the option object into
 * the controls, back into the object on OK, and on into the profile file. A script passed to
 * RunModal edits the controls and has to close the page itself, by OK or by button 2, because the
 * checks behind RunModal run only once it has returned. Those checks then compare three places:
 * the option object in appData, the settings store, and the file as StoredKeys reads it. Each test
 * starts on a fresh profile, so an empty StoredKeys means that nothing was saved on the way.
 */
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <functional>
#include <memory>

#include "CDiaOptionBildNr.h"
#include "CDiaOptionDatabase.h"
#include "CDiaOptionDigital.h"
#include "CDiaOptionExif.h"
#include "CDiaOptionFeld.h"
#include "CDiaOptionMisc.h"
#include "CDiaOptionPath.h"
#include "CDiaOptionThumb.h"
#include "CommandIds.h"
#include "DialogChecks.h"
#include "DlgCDiaOptionBildNr.h"
#include "DlgCDiaOptionDatabase.h"
#include "DlgCDiaOptionDigital.h"
#include "DlgCDiaOptionExif.h"
#include "DlgCDiaOptionFeld.h"
#include "DlgCDiaOptionMisc.h"
#include "DlgCDiaOptionPath.h"
#include "DlgCDiaOptionThumb.h"
#include "OptionPageCommands.h"
#include "OptionPageFixture.h"
#include "TestEnvironment.h"
#include "UserMessages.h"
#include "WinTypes.h"

namespace zv {
namespace {

using test::OptionPageTest;
using Boxes = std::vector<std::pair<QString, QString>>;

// Boxes are compared as whole (text, caption) pairs, so the caption has to match to the letter as
// well.
const QString kInformation = QStringLiteral("Information");

// Adds nothing to the fixture; the separate type gives these tests a suite name of their own.
class PictureNumberPage : public OptionPageTest {};

// A profile without keys must yield leading zeros on and length 6. The length field and its label
// follow the check box at once, while the page is open, not only after OK.
TEST_F(PictureNumberPage, ShowsTheDefaultsAndGreysOutTheLengthWithoutLeadingZeros) {
    CDiaOptionBildNr page;
    page.SetOption(&appData.GetOptionBildNr());
    test::RunModal(page, [&](CDialogBase& d) {
        test::ExpectControlsInside(d);
        test::SaveScreenshot(&d, QStringLiteral("CDiaOptionBildNr"));
        EXPECT_TRUE(d.IsDlgButtonChecked(DlgCDiaOptionBildNr::CheckLeadingZeros));
        EXPECT_EQ(d.GetDlgItemText(DlgCDiaOptionBildNr::EditLength), QStringLiteral("6"));
        EXPECT_FALSE(d.IsDlgButtonChecked(DlgCDiaOptionBildNr::CheckIncrement));
        EXPECT_TRUE(d.GetDlgItem(DlgCDiaOptionBildNr::EditLength)->isEnabled());
        // The box starts checked, so this click switches leading zeros off and the second click
        // below switches them on again. Both directions are needed to show that the greying is
        // undone.
        Click(d, DlgCDiaOptionBildNr::CheckLeadingZeros);
        EXPECT_FALSE(d.GetDlgItem(DlgCDiaOptionBildNr::EditLength)->isEnabled());
        EXPECT_FALSE(d.GetDlgItem(DlgCDiaOptionBildNr::LabelLength)->isEnabled());
        Click(d, DlgCDiaOptionBildNr::CheckLeadingZeros);
        EXPECT_TRUE(d.GetDlgItem(DlgCDiaOptionBildNr::LabelLength)->isEnabled());
        // This limit counts characters, not the value: up to six can be typed, and the range of
        // the number is checked only on OK.
        EXPECT_EQ(d.Item<QLineEdit>(DlgCDiaOptionBildNr::EditLength)->maxLength(), 6);
        Click(d, 2);
    });
    // Neither loading the defaults, showing the page nor cancelling it may write a key.
    EXPECT_TRUE(StoredKeys().empty());
}

// All bad inputs go through one open page. A refused OK must leave the page open, otherwise the
// next text would have no dialog to go into.
TEST_F(PictureNumberPage, RefusesLengthsOutsideFiveToTwentyWithFocusOnTheLength) {
    CDiaOptionBildNr page;
    page.SetOption(&appData.GetOptionBildNr());
    test::RunModal(page, [&](CDialogBase& d) {
        // 4 and 21 lie just outside the range, the empty text holds no number, -5 is negative, and
        // 7a shows that digits followed by a letter are refused as a whole.
        for (const char* text : {"4", "21", "", "-5", "7a"}) {
            SetText(d, DlgCDiaOptionBildNr::EditLength, QString::fromUtf8(text));
            Click(d, IDOK);
            EXPECT_TRUE(d.isVisible()) << text;
            // TakeBoxes also clears the record, so each round has to produce exactly one box of
            // its own. A second box, or one left from the round before, would break the
            // comparison.
            EXPECT_EQ(
                TakeBoxes(),
                (Boxes{{QStringLiteral("Erwarte Eingabe: Länge der Bildnummer 5..20 !"), kInformation}}))
                << text;
            // The focus returns to the wrong entry, so the user can correct it without searching
            // for the field.
            EXPECT_EQ(FocusId(d), DlgCDiaOptionBildNr::EditLength) << text;
        }
        Click(d, 2);
    });
    // After five refusals and a cancel both the file and the object are as before: no keys, and
    // still the default length 6.
    EXPECT_TRUE(StoredKeys().empty());
    EXPECT_EQ(appData.GetOptionBildNr().GetLen(), 6);
}

// OK writes the object and the profile in one go. The check box decides whether the length text is
// looked at, so each case pairs a box state with a text.
TEST_F(PictureNumberPage, OkStoresAndSavesOnlyThePictureNumberSettings) {
    struct Case {
        bool leadingZeros;
        const char* text;
        int storedLen;
    };
    // " 7 " is stored as 7 because blanks around the number do not count, and 20 is the upper
    // bound, still accepted. With leading zeros off, "abc" raises no objection and the length
    // stays at 6.
    const Case cases[] = {{true, " 7 ", 7}, {true, "20", 20}, {false, "abc", 6}};
    for (const Case& c : cases) {
        // Back to 6 before each case. Without it the third case would start from the 20 that the
        // second one stored, and "unchanged" would no longer mean 6.
        appData.GetOptionBildNr().SetLen(6);
        CDiaOptionBildNr page;
        page.SetOption(&appData.GetOptionBildNr());
        EXPECT_EQ(test::RunModal(page,
                                 [&](CDialogBase& d) {
                                     d.CheckDlgButton(DlgCDiaOptionBildNr::CheckLeadingZeros, c.leadingZeros);
                                     SetText(d, DlgCDiaOptionBildNr::EditLength, QString::fromUtf8(c.text));
                                     d.CheckDlgButton(DlgCDiaOptionBildNr::CheckIncrement, true);
                                     Click(d, IDOK);
                                 }),
                  IDOK);
        EXPECT_EQ(appData.GetOptionBildNr().GetLen(), c.storedLen) << c.text;
        CSettingsStore& store = appData.GetSettingsStore();
        // The fallback -1 is none of the expected values, so a key that was not written fails the
        // check instead of passing as a default.
        EXPECT_EQ(store.GetInt(QStringLiteral("BildNr"), QStringLiteral("Len"), -1), c.storedLen) << c.text;
        EXPECT_EQ(store.GetInt(QStringLiteral("BildNr"), QStringLiteral("Null"), -1), c.leadingZeros ? 1 : 0);
        EXPECT_EQ(store.GetInt(QStringLiteral("BildNr"), QStringLiteral("BildNrIncOn"), -1), 1);
        // StoredKeys counts sections, not keys. BildNr was just found in the store, so a count of
        // one means no other section was written with it.
        EXPECT_EQ(StoredKeys().size(), 1u);
    }
}

// The pages run without a SetOption call, so the help key has to work before a page is bound to
// any option object.
TEST_F(OptionPageTest, EveryPageAsksForItsHelpTopicOnF1) {
    struct Case {
        std::function<std::unique_ptr<COptionPage>()> make;
        int topic;
    };
    // The table holds factories instead of pages, so each page is created, shown and destroyed
    // within its own round. The topic numbers all differ, which the check on the last message
    // relies on.
    const Case cases[] = {
        {[] { return std::make_unique<CDiaOptionBildNr>(); }, 46},
        {[] { return std::make_unique<CDiaOptionDigital>(); }, 47},
        {[] { return std::make_unique<CDiaOptionExif>(); }, 54},
        {[] { return std::make_unique<CDiaOptionFeld>(); }, 21},
        {[] { return std::make_unique<CDiaOptionMisc>(); }, 100},
        {[] { return std::make_unique<CDiaOptionDatabase>(); }, 67},
        {[] { return std::make_unique<CDiaOptionPath>(); }, 39},
        {[] { return std::make_unique<CDiaOptionThumb>(); }, 83},
    };
    for (const Case& c : cases) {
        std::unique_ptr<COptionPage> page = c.make();
        test::RunModal(*page, [&](CDialogBase& d) {
            QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
            // sendEvent delivers the key press directly and returns when it has been handled, so
            // the help request is recorded before the next click closes the page.
            QApplication::sendEvent(&d, &f1);
            Click(d, 2);
        });
        // Stops the test before back() is called on an empty container. The record grows over the
        // rounds; if a page sent nothing, back() would still hold the topic of the page before it,
        // and the comparison would fail.
        ASSERT_FALSE(hub.sent.empty());
        EXPECT_EQ(hub.sent.back().message, UM_SHOW_HELP);
        EXPECT_EQ(hub.sent.back().wParam.toInt(), c.topic);
    }
}

// Changes one flag and the radio choice, leaves the rest, and then opens a second page on the same
// object to see whether the stored state comes back.
TEST_F(OptionPageTest, DigitalPageRoundTripsFlagsAndTheDeleteChoice) {
    COptionDigital& option = appData.GetOptionDigital();
    CDiaOptionDigital page;
    page.SetOption(&option);
    test::RunModal(page, [&](CDialogBase& d) {
        test::ExpectControlsInside(d);
        test::SaveScreenshot(&d, QStringLiteral("CDiaOptionDigital"));
        for (const int id :
             {DlgCDiaOptionDigital::CheckAutoDim, DlgCDiaOptionDigital::CheckAutoFormat,
              DlgCDiaOptionDigital::CheckAutoDimWork, DlgCDiaOptionDigital::CheckAutoFormatWork,
              DlgCDiaOptionDigital::RadioNieLoeschen})
            EXPECT_TRUE(d.IsDlgButtonChecked(id)) << id;
        // AutoFormat goes off while AutoDim stays on, so the checks after the run can tell a
        // changed flag from an untouched one.
        d.CheckDlgButton(DlgCDiaOptionDigital::CheckAutoFormat, false);
        Click(d, DlgCDiaOptionDigital::RadioImmerLoeschen);
        Click(d, IDOK);
    });
    EXPECT_EQ(option.GetAutoFormat(), 0);
    EXPECT_EQ(option.GetAutoDim(), 1);
    // The choice is kept as a number: RadioImmerLoeschen stands for 2, both in the object and
    // under ImageFileDelete.
    EXPECT_EQ(option.GetImageFileDelete(), 2);
    CSettingsStore& store = appData.GetSettingsStore();
    EXPECT_EQ(store.GetInt(QStringLiteral("Options"), QStringLiteral("ImageFileDelete"), -1), 2);
    // The metadata page saves into the section Options too. Comparing the full list of keys, not
    // just the section, shows that this page writes its own five and none of the others.
    EXPECT_EQ(StoredKeys(),
              (std::map<QString, QStringList>{
                  {QStringLiteral("Options"),
                   {QStringLiteral("AutoDim"), QStringLiteral("AutoDimWork"), QStringLiteral("AutoFormat"),
                    QStringLiteral("AutoFormatWork"), QStringLiteral("ImageFileDelete")}}}));

    // A new page reads its controls from the object, not from the earlier page. Exactly one of the
    // two radio buttons may be on, and the change made before the cancel must not reach the
    // object.
    CDiaOptionDigital again;
    again.SetOption(&option);
    test::RunModal(again, [&](CDialogBase& d) {
        EXPECT_TRUE(d.IsDlgButtonChecked(DlgCDiaOptionDigital::RadioImmerLoeschen));
        EXPECT_FALSE(d.IsDlgButtonChecked(DlgCDiaOptionDigital::RadioNieLoeschen));
        d.CheckDlgButton(DlgCDiaOptionDigital::CheckAutoDim, false);
        Click(d, 2);
    });
    EXPECT_EQ(option.GetAutoDim(), 1);
}

// Shared by the tests of the page with the two check lists, 1936 for Exif and 1937 for XMP
// entries.
class MetadataPage : public OptionPageTest {
  protected:
    // Returns the data value of each checked row in list order, not the row index. The two can
    // differ: the Exif list has no value 6 among its checked entries, so the seventh of them
    // carries 7.
    static std::vector<int> Checked(CDialogBase& d, int listId) {
        std::vector<int> data;
        auto* list = d.Item<QListWidget>(listId);
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->checkState() == Qt::Checked)
                data.push_back(list->item(i)->data(Qt::UserRole).toInt());
        }
        return data;
    }
};

// With no keys stored, every metadata flag counts as on. The expected vectors also fix the order
// of the rows, since Checked does not sort.
TEST_F(MetadataPage, FreshProfileShowsEveryFieldChecked) {
    CDiaOptionExif page;
    page.SetOption(&appData.GetOptionExif());
    test::RunModal(page, [&](CDialogBase& d) {
        test::ExpectControlsInside(d);
        test::SaveScreenshot(&d, QStringLiteral("CDiaOptionExif"));
        EXPECT_EQ(Checked(d, 1936), (std::vector<int>{0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12}));
        EXPECT_EQ(Checked(d, 1937), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
        Click(d, 2);
    });
}

// One Exif flag and two XMP flags start at 0. The buttons used here belong to the Exif list, so
// the XMP flags must come through OK with the values they had.
TEST_F(MetadataPage, AllAndNoneButtonsAndUntouchedEntriesKeepTheirState) {
    COptionExif& option = appData.GetOptionExif();
    option.SetExifKamera(0);
    option.SetXmpRights(0);
    option.SetXmpRightsUrl(0);
    CDiaOptionExif page;
    page.SetOption(&option);
    test::RunModal(page, [&](CDialogBase& d) {
        // Twelve entries less the camera gives 11. The None button then leaves 0 and the All
        // button 12, so it also checks the entry that was off when the page opened.
        EXPECT_EQ(Checked(d, 1936).size(), 11u);
        Click(d, DlgCDiaOptionExif::ButtonExifNone);
        EXPECT_TRUE(Checked(d, 1936).empty());
        Click(d, DlgCDiaOptionExif::ButtonExifAll);
        EXPECT_EQ(Checked(d, 1936).size(), 12u);
        Click(d, IDOK);
    });
    // Walks the flags by number, which requires the enumerators from kExifDatum to kGpsAltitude to
    // follow each other without a gap.
    for (int f = COptionExif::kExifDatum; f <= COptionExif::kGpsAltitude; ++f) {
        EXPECT_EQ(option.Get(static_cast<COptionExif::Flag>(f)), 1) << f;
    }
    EXPECT_EQ(option.GetXmpRights(), 0);
    EXPECT_EQ(option.GetXmpRightsUrl(), 0);
    EXPECT_EQ(option.GetXmpTitle(), 1);
    // ExifKamera was set to 0 at the start, so a stored 1 can only come from the All button and
    // OK.
    EXPECT_EQ(appData.GetSettingsStore().GetInt(QStringLiteral("Options"), QStringLiteral("ExifKamera"), -1),
              1);
    // OK writes all entries, changed or not: 12 Exif and 9 XMP flags make 21 keys.
    EXPECT_EQ(StoredKeys()[QStringLiteral("Options")].size(), 21);
}

// The first run presses OK without touching anything. If the page did not carry this flag through
// its list, OK could switch it off unnoticed.
TEST_F(MetadataPage, CopyrightUrlFlagSurvivesOkAndCanBeSwitched) {
    COptionExif& option = appData.GetOptionExif();
    CDiaOptionExif page;
    page.SetOption(&option);
    test::RunModal(page, [&](CDialogBase& d) { Click(d, IDOK); });
    EXPECT_EQ(option.GetXmpRightsUrl(), 1);

    CDiaOptionExif again;
    again.SetOption(&option);
    // The second run shows that the flag is not merely kept but can be cleared, together with the
    // whole XMP group.
    test::RunModal(again, [&](CDialogBase& d) {
        Click(d, DlgCDiaOptionExif::ButtonXmpNone);
        Click(d, IDOK);
    });
    EXPECT_EQ(option.GetXmpRightsUrl(), 0);
    EXPECT_FALSE(option.IsAnyXmpOn());
}

// Checks one box per round and then looks at all flags, so a box wired to a neighbour's flag fails
// twice: its own flag stays 0 and the other turns 1.
TEST_F(OptionPageTest, InputFieldPageStoresEachFlagFromItsOwnBox) {
    struct Case {
        int checkBox;
        std::vector<CDataField::Flag> on;
    };
    const Case cases[] = {
        {DlgCDiaOptionFeld::CheckBelichtungskorrektur, {CDataField::kDelBelKorr}},
        {DlgCDiaOptionFeld::CheckBelichtungskorrekturText, {CDataField::kDelKorrektur}},
        {DlgCDiaOptionFeld::CheckLocation, {CDataField::kDelLocation}},
        {DlgCDiaOptionFeld::CheckInOnlineDB, {CDataField::kDelOnlineDB}},
        {DlgCDiaOptionFeld::CheckZubehoer3, {CDataField::kDelZubehoer3}},
    };
    // A reference into appData. This page gets no SetOption call; it reads and writes these fields
    // directly, so changes show up here after OK.
    CDataField& fields = appData.GetDataField();
    for (const Case& c : cases) {
        // Clears what the round before has stored, so exactly the flags listed in the case may be
        // 1 afterwards.
        for (int f = 0; f < CDataField::kFlagCount; ++f) fields.Set(static_cast<CDataField::Flag>(f), 0);
        CDiaOptionFeld page;
        test::RunModal(page, [&](CDialogBase& d) {
            test::ExpectControlsInside(d);
            // isVisibleTo asks whether the control would show along with the dialog, so it reports
            // a box that is hidden itself.
            EXPECT_FALSE(d.GetDlgItem(DlgCDiaOptionFeld::CheckZubehoer2)->isVisibleTo(&d));
            d.CheckDlgButton(c.checkBox, true);
            Click(d, IDOK);
        });
        for (int f = 0; f < CDataField::kFlagCount; ++f) {
            const auto flag = static_cast<CDataField::Flag>(f);
            const bool expected = std::find(c.on.begin(), c.on.end(), flag) != c.on.end();
            EXPECT_EQ(fields.Get(flag), expected ? 1 : 0) << c.checkBox << " flag " << f;
        }
        // One box was changed, yet every flag gets a key, and all of them in the single section
        // Field.
        EXPECT_EQ(StoredKeys()[QStringLiteral("Field")].size(), CDataField::kFlagCount);
        EXPECT_EQ(StoredKeys().size(), 1u);
    }
}

// The flag is set in memory only, so the page has to take it from the object. Unchecking it and
// cancelling must leave both the object and the file alone.
TEST_F(OptionPageTest, InputFieldPageShowsTheStoredFlagsAndCancelKeepsThem) {
    CDataField& fields = appData.GetDataField();
    fields.SetDelCopyUrl(1);
    CDiaOptionFeld page;
    test::RunModal(page, [&](CDialogBase& d) {
        test::SaveScreenshot(&d, QStringLiteral("CDiaOptionFeld"));
        EXPECT_TRUE(d.IsDlgButtonChecked(DlgCDiaOptionFeld::CheckCopyrightURL));
        EXPECT_FALSE(d.IsDlgButtonChecked(DlgCDiaOptionFeld::CheckCopyrightInfos));
        d.CheckDlgButton(DlgCDiaOptionFeld::CheckCopyrightURL, false);
        Click(d, 2);
    });
    EXPECT_EQ(fields.GetDelCopyUrl(), 1);
    EXPECT_TRUE(StoredKeys().empty());
}

// Follows a program path from the file dialog into the edit field and, on OK, into the object and
// the section Misc.
TEST_F(OptionPageTest, GeneralPageChoosesTheProgramWithoutAnExeFilterAndStoresFourValues) {
    COptionMisc& option = appData.GetOptionMisc();
    // The answer has to be in place before the click on the program button, because the page opens
    // the file dialog within that click.
    services.fileDialogs.Answer(QStringLiteral("/usr/bin/gimp"));
    CDiaOptionMisc page;
    page.SetOption(&option);
    test::RunModal(page, [&](CDialogBase& d) {
        test::ExpectControlsInside(d);
        test::SaveScreenshot(&d, QStringLiteral("CDiaOptionMisc"));
        EXPECT_FALSE(d.IsDlgButtonChecked(DlgCDiaOptionMisc::CheckCountryState));
        EXPECT_TRUE(d.IsDlgButtonChecked(DlgCDiaOptionMisc::CheckLoadPicList));
        EXPECT_TRUE(d.IsDlgButtonChecked(DlgCDiaOptionMisc::CheckAskSizePos));
        EXPECT_EQ(d.Item<QLineEdit>(DlgCDiaOptionMisc::EditProgram)->maxLength(), 255);
        Click(d, DlgCDiaOptionMisc::ButtonProgram);
        EXPECT_EQ(d.GetDlgItemText(DlgCDiaOptionMisc::EditProgram), QStringLiteral("/usr/bin/gimp"));
        d.CheckDlgButton(DlgCDiaOptionMisc::CheckCountryState, true);
        d.CheckDlgButton(DlgCDiaOptionMisc::CheckAskSizePos, false);
        Click(d, IDOK);
    });
    // Exactly one file dialog was opened; the assertion also protects the index below. Programs
    // such as /usr/bin/gimp have no extension, so a filter on .exe would hide them.
    ASSERT_EQ(services.fileDialogs.AskedDialogs().size(), 1u);
    EXPECT_FALSE(services.fileDialogs.AskedDialogs()[0].filter.contains(QStringLiteral(".exe")));
    EXPECT_EQ(option.GetExtPrg(), QStringLiteral("/usr/bin/gimp"));
    EXPECT_EQ(option.GetShowCountryState(), 1);
    EXPECT_EQ(option.GetShowMessageAppCloseSizePosChanged(), 0);
    EXPECT_EQ(appData.GetSettingsStore().GetString(QStringLiteral("Misc"), QStringLiteral("ExtPrg")),
              QStringLiteral("/usr/bin/gimp"));
    EXPECT_EQ(StoredKeys().size(), 1u);
}

// No answer is prepared here, so the file dialog counts as cancelled and the field keeps its path.
// The text typed afterwards is dropped by cancelling the page.
TEST_F(OptionPageTest, GeneralPageKeepsThePathWhenTheFileDialogIsCancelled) {
    COptionMisc& option = appData.GetOptionMisc();
    option.SetExtPrg(QStringLiteral("/opt/bild"));
    CDiaOptionMisc page;
    page.SetOption(&option);
    test::RunModal(page, [&](CDialogBase& d) {
        Click(d, DlgCDiaOptionMisc::ButtonProgram);
        EXPECT_EQ(d.GetDlgItemText(DlgCDiaOptionMisc::EditProgram), QStringLiteral("/opt/bild"));
        SetText(d, DlgCDiaOptionMisc::EditProgram, QStringLiteral("/anders"));
        Click(d, 2);
    });
    EXPECT_EQ(option.GetExtPrg(), QStringLiteral("/opt/bild"));
    EXPECT_TRUE(StoredKeys().empty());
}

// RunOptionPage has to pick the page for a command and bind it to appData. Setting values first
// and finding them in the controls, such as length 9 instead of the default 6, proves the binding.
TEST_F(OptionPageTest, OptionCommandsOpenTheirPageBoundToTheApplicationData) {
    struct Case {
        int command;
        const char* caption;
        int control;    // a control that shows a value of the bound object
        QString shown;  // its text
    };
    appData.GetOptionMisc().SetExtPrg(QStringLiteral("/bin/bild"));
    appData.GetOptionBildNr().SetLen(9);
    appData.GetOptionThumb().SetSize(222);
    appData.GetDataOptions().SetPathPic1(QStringLiteral("/bilder/eins"));
    // Edit fields show a value set above or the database path. For check boxes and buttons the
    // text is their label, which identifies the page.
    const Case cases[] = {
        {Cmd::OptionMisc, "Allgemeine Optionen", DlgCDiaOptionMisc::EditProgram, QStringLiteral("/bin/bild")},
        {Cmd::OptionFeld, "Optionen Eingabefelder", DlgCDiaOptionFeld::CheckNummer, QStringLiteral("Nummer")},
        {Cmd::OptionBildNr, "Optionen Bildnummer", DlgCDiaOptionBildNr::EditLength, QStringLiteral("9")},
        {Cmd::OptionDigital, "Optionen Digitale Bilder", DlgCDiaOptionDigital::CheckAutoDim,
         QStringLiteral("Breite und Höhe")},
        {Cmd::OptionExif, "Optionen Metadaten", DlgCDiaOptionExif::ButtonExifAll, QStringLiteral("++")},
        {Cmd::OptionThumb, "Optionen Vorschaubilder", DlgCDiaOptionThumb::EditSize, QStringLiteral("222")},
        {Cmd::OptionPath, "Verzeichnisse", DlgCDiaOptionPath::EditFolder1, QStringLiteral("/bilder/eins")},
        {Cmd::OptionDatabase, "Optionen Datenbank", DlgCDiaOptionDatabase::EditPath,
         appData.GetDatabasePath()},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(IsOptionPageCommand(c.command));
        // The script must be registered first: RunOptionPage blocks in the modal page until the
        // script has closed it.
        test::WhenModal([&](CDialogBase& d) {
            EXPECT_EQ(d.windowTitle(), QString::fromUtf8(c.caption));
            EXPECT_EQ(d.GetDlgItemText(c.control), c.shown) << c.caption;
            Click(d, 2);
        });
        EXPECT_EQ(RunOptionPage(c.command, appData), IDCANCEL) << c.caption;
    }
    EXPECT_FALSE(IsOptionPageCommand(Cmd::ReportTemplates));
    // A command without an option page gives -1, which differs from both IDOK and IDCANCEL. No
    // script is waiting here, so no page may open.
    EXPECT_EQ(RunOptionPage(Cmd::ReportTemplates, appData), -1);
    // The setters above changed memory only and each page was cancelled, so the profile is still
    // empty.
    EXPECT_TRUE(StoredKeys().empty());
}

}  // namespace
}  // namespace zv
