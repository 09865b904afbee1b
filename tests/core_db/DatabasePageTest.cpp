/*
 * Runs the database option page as a modal dialog and checks which files it takes over. Each test
 * starts with a version 11 database in use and plays the user in a script that Run hands to the
 * open page. Afterwards the tests look at the path in the application data and at the stored
 * settings. Both must stay untouched after a refusal or a cancel, and both must change after OK
 * with a good file.
 */
#include "CDiaOptionDatabase.h"
#include "DatabaseFixtures.h"
#include "DialogChecks.h"
#include "DlgCDiaOptionDatabase.h"
#include "OptionPageFixture.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "WinTypes.h"

namespace zv {
namespace {

using Boxes = std::vector<std::pair<QString, QString>>;

class DatabasePage : public test::OptionPageTest {
  protected:
    DatabasePage() {
        inUse = test::MakeVersionDatabase(QStringLiteral("inuse"), QStringLiteral("11"));
        appData.SetDatabasePath(inUse);
    }

    // Each call builds a new page, so no text of an earlier run remains. The result is the code
    // the dialog ended with, IDOK or IDCANCEL.
    int Run(const std::function<void(CDialogBase&)>& script) {
        CDiaOptionDatabase page;
        page.SetAppData(&appData);
        return test::RunModal(page, script);
    }

    QString inUse;
};

TEST_F(DatabasePage, RefusedFilesLeaveTheDatabaseInUse) {
    const QString folder = test::MakeTempFolder(QStringLiteral("files"));
    const QString textFile = folder + QStringLiteral("/text.db");
    // The name ends in .db but the content is plain text, so the page has to look into the file to
    // refuse it.
    test::WriteFile(textFile, QByteArrayLiteral("keine Datenbank\r\n"));
    const QString information = QStringLiteral("Information");
    const QString wrongVersion = QStringLiteral("Die erfasste Datenbankdatei hat eine falsche Version.");
    struct Case {
        const char* name;
        QString path;
        QString message;
    };
    // An empty version table and version 10 lead to the same message, since neither gives the
    // expected 11.
    const Case cases[] = {
        {"empty", QString(),
         QStringLiteral(
             "Der Name einer ZELVORIA-Datenbankdatei muss erfasst oder mit ... ausgewählt werden!")},
        {"missing", folder + QStringLiteral("/fehlt.db"),
         QStringLiteral("Die erfasste Datenbankdatei existiert nicht.")},
        {"text file", textFile,
         QStringLiteral(
             "Die erfasste Datenbankdatei hat ein falsches Format.\nODER\nDie Datenbankdatei ist "
             "schreibgeschützt.\nODER\nDAO (Data Access Objects) wurden auf diesem PC nicht installiert.")},
        {"empty version table", test::MakeVersionDatabase(QStringLiteral("leer"), std::nullopt),
         wrongVersion},
        {"version 10", test::MakeVersionDatabase(QStringLiteral("v10"), QStringLiteral("10")), wrongVersion},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run([&](CDialogBase& d) {
                      SetText(d, DlgCDiaOptionDatabase::EditPath, c.path);
                      // Button 1 is OK and button 2 is Cancel. A refused OK leaves the page open,
                      // so the script has to cancel at the end or the modal run would not return.
                      Click(d, 1);
                      EXPECT_TRUE(d.isVisible()) << c.name;
                      // TakeBoxes also empties the record, so each case sees just its own message.
                      EXPECT_EQ(TakeBoxes(), (Boxes{{c.message, information}})) << c.name;
                      EXPECT_EQ(FocusId(d), 1424) << c.name;
                      Click(d, 2);
                  }),
                  IDCANCEL);
        EXPECT_EQ(appData.GetDatabasePath(), inUse) << c.name;
    }
    EXPECT_TRUE(StoredKeys().empty());
}

TEST_F(DatabasePage, GoodFileChosenWithTheFileDialogIsTakenAndEverySettingSaved) {
    const QString good = test::MakeVersionDatabase(QStringLiteral("good"), QStringLiteral("11"));
    // The answer is set before the page runs, because the file dialog is opened by the Browse
    // click within the script and needs its reply at that moment.
    services.fileDialogs.Answer(good);
    EXPECT_EQ(Run([&](CDialogBase& d) {
                  test::ExpectControlsInside(d);
                  test::SaveScreenshot(&d, QStringLiteral("CDiaOptionDatabase"));
                  EXPECT_EQ(d.GetDlgItemText(DlgCDiaOptionDatabase::EditPath), inUse);
                  Click(d, DlgCDiaOptionDatabase::ButtonBrowse);
                  EXPECT_EQ(d.GetDlgItemText(DlgCDiaOptionDatabase::EditPath), good);
                  Click(d, 1);
              }),
              IDOK);
    ASSERT_EQ(services.fileDialogs.AskedDialogs().size(), 1u);
    // The dialog is given the full path of the file in use, not just its directory.
    EXPECT_EQ(services.fileDialogs.AskedDialogs()[0].folder, inUse);
    EXPECT_TRUE(
        services.fileDialogs.AskedDialogs()[0].filter.startsWith(QStringLiteral("Datenbankdatei (*.db)")));
    EXPECT_TRUE(TakeBoxes().empty());
    EXPECT_EQ(appData.GetDatabasePath(), good);
    CSettingsStore& store = appData.GetSettingsStore();
    EXPECT_EQ(store.GetString(QStringLiteral("Database"), QStringLiteral("DBName010")), good);
    const auto keys = StoredKeys();
    // OK stores the sections of the other settings too, not just the database path. Sections
    // beyond these nine would not fail the test.
    for (const char* section :
         {"Database", "Field", "Options", "BildNr", "RenameFile", "Thumb", "Navigator", "Misc", "Backup"}) {
        EXPECT_TRUE(keys.count(QString::fromUtf8(section))) << section;
    }
}

TEST_F(DatabasePage, CancelAfterAGoodChoiceKeepsTheDatabaseInUse) {
    const QString good = test::MakeVersionDatabase(QStringLiteral("good"), QStringLiteral("11"));
    Run([&](CDialogBase& d) {
        // The file would pass the check, so it is the Cancel click alone that keeps it from being
        // taken over.
        SetText(d, DlgCDiaOptionDatabase::EditPath, good);
        Click(d, 2);
    });
    EXPECT_EQ(appData.GetDatabasePath(), inUse);
    EXPECT_TRUE(StoredKeys().empty());
}

}  // namespace
}  // namespace zv
