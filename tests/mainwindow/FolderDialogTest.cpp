/*
 * Drives the folder dialog through its real controls against an archive database and checks the
 * result code, the stored rows and the message boxes. The fixture fills the folder table before
 * each test, and a callback given to RunModal types and clicks while the dialog is open. Calling
 * SetFolderNr before the run turns creating a folder into changing an existing one. Stored texts
 * are read back by SQL, so an OK that closes the dialog without saving is noticed.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "CDiaFolder.h"
#include "DialogChecks.h"
#include "DialogDriver.h"
#include "DlgCDiaFolder.h"
#include "FolderArchiveTest.h"
#include "RecordingHub.h"
#include "ScriptedServices.h"
#include "TestEnvironment.h"
#include "UserMessages.h"
#include "WinTypes.h"

namespace zv {
namespace {

// An archive with the folders "Main" (0), "Urlaub" (1, "Sommer 2010"), "Arbeit" (2) and "Übersee" (3).
class FolderDialogTest : public test::FolderArchiveTest {
  protected:
    // The base class goes first because Exec needs the archive it prepares. The numbers are
    // written out so that the next free one, 4, is known to CreatesANewFolder.
    void SetUp() override {
        FolderArchiveTest::SetUp();
        Exec(
            QStringLiteral("INSERT INTO Tbl_Folder (FO_Nr, FO_Name, FO_Beschreibung) VALUES (0, 'Main', ''), "
                           "(1, 'Urlaub', 'Sommer 2010'), (2, 'Arbeit', ''), (3, 'Übersee', '')"));
    }

    // Runs the dialog for the folder with name and description typed; returns its result.
    int Run(CDiaFolder& dialog, const QString& name, const QString& description, bool cancelAfterOk = false) {
        return test::RunModal(dialog, [&](CDialogBase& d) {
            d.SetDlgItemText(DlgCDiaFolder::Name, name);
            d.Item<QPlainTextEdit>(DlgCDiaFolder::Description)->setPlainText(description);
            d.Item<QAbstractButton>(IDOK)->click();
            // A refused OK leaves the dialog open. Without the click on Cancel the modal run would
            // not return.
            if (cancelAfterOk) {
                EXPECT_TRUE(d.isVisible());
                d.Item<QAbstractButton>(IDCANCEL)->click();
            }
        });
    }
    QString Text(const QString& sql) { return m_db->QueryValue(sql).toString(); }
};

TEST_F(FolderDialogTest, CreatesANewFolder) {
    // Stands before the dialog so that message boxes raised during the run are recorded; the test
    // ends by checking that there were none.
    test::CScriptedServices services;
    CDiaFolder dialog(m_path);
    const int result = test::RunModal(dialog, [](CDialogBase& d) {
        test::ExpectControlsInside(d);
        test::SaveScreenshot(&d, QStringLiteral("CDiaFolder"));
        EXPECT_TRUE(d.GetDlgItemText(DlgCDiaFolder::Name).isEmpty());
        EXPECT_EQ(d.Item<QLineEdit>(DlgCDiaFolder::Name)->maxLength(), 100);
        d.SetDlgItemText(DlgCDiaFolder::Name, QStringLiteral("Familie"));
        d.Item<QPlainTextEdit>(DlgCDiaFolder::Description)
            ->setPlainText(QStringLiteral("Feste\nGeburtstage"));
        d.Item<QAbstractButton>(IDOK)->click();
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.GetName(), QStringLiteral("Familie"));
    // No number was set, so the dialog creates a folder and takes the number after the highest
    // one: 3 + 1 = 4.
    EXPECT_EQ(dialog.GetFolderNr(), 4);
    EXPECT_EQ(Text(QStringLiteral("SELECT FO_Beschreibung FROM Tbl_Folder WHERE FO_Nr = 4")),
              QStringLiteral("Feste\nGeburtstage"));
    EXPECT_TRUE(services.messageBoxes.ShownBoxes().empty());
}

TEST_F(FolderDialogTest, ChangesAFolderAndShowsItFirst) {
    CDiaFolder dialog(m_path);
    dialog.SetFolderNr(1);
    test::RunModal(dialog, [](CDialogBase& d) {
        EXPECT_EQ(d.GetDlgItemText(DlgCDiaFolder::Name), QStringLiteral("Urlaub"));
        EXPECT_EQ(d.Item<QPlainTextEdit>(DlgCDiaFolder::Description)->toPlainText(),
                  QStringLiteral("Sommer 2010"));
        d.SetDlgItemText(DlgCDiaFolder::Name, QStringLiteral("Ferien"));
        d.Item<QAbstractButton>(IDOK)->click();
    });
    EXPECT_EQ(dialog.GetFolderNr(), 1);
    EXPECT_EQ(Text(QStringLiteral("SELECT FO_Name FROM Tbl_Folder WHERE FO_Nr = 1")),
              QStringLiteral("Ferien"));
    // Still the four folders of the fixture: the change updated row 1 and inserted nothing.
    EXPECT_EQ(Text(QStringLiteral("SELECT COUNT(*) FROM Tbl_Folder")), QStringLiteral("4"));
}

TEST_F(FolderDialogTest, NameChecks) {
    struct Case {
        const char* what;
        // -1 stands for a new folder; other values are the number of the folder being changed.
        int folder;
        const char* name;
        const char* refusal;  // nullptr: accepted
    };
    // The cases share one archive and run in order, so the last one finds folder 1 as the case
    // before it left it. The umlaut case matters because SQLite's built-in NOCASE folds ASCII
    // letters only and would let "übersee" pass beside "Übersee".
    const Case cases[] = {
        {"empty name", -1, "", "Erfassen Sie bitte einen Namen !"},
        {"name of another folder", -1, "Arbeit", "Ein Bildordner mit diesem Namen existiert bereits !"},
        {"in other letter case", -1, "URLAUB", "Ein Bildordner mit diesem Namen existiert bereits !"},
        {"with umlauts in other case", -1, "übersee", "Ein Bildordner mit diesem Namen existiert bereits !"},
        {"renamed to another folder's name", 2, "urlaub",
         "Ein Bildordner mit diesem Namen existiert bereits !"},
        {"own name, description changed", 1, "Urlaub", nullptr},
        {"own name in other letter case", 1, "URLAUB", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Created anew for each case, so that the count of boxes starts at zero.
        test::CScriptedServices services;
        CDiaFolder dialog(m_path);
        dialog.SetFolderNr(c.folder);
        const int result =
            Run(dialog, QString::fromUtf8(c.name), QStringLiteral("neu"), c.refusal != nullptr);
        if (c.refusal) {
            // IDCANCEL comes from the second click in Run, after the refused OK.
            EXPECT_EQ(result, IDCANCEL);
            ASSERT_EQ(services.messageBoxes.ShownBoxes().size(), 1u);
            EXPECT_EQ(services.messageBoxes.ShownBoxes()[0].text, QString::fromUtf8(c.refusal));
            EXPECT_EQ(services.messageBoxes.ShownBoxes()[0].caption, QStringLiteral("Information"));
        } else {
            EXPECT_EQ(result, IDOK);
            EXPECT_TRUE(services.messageBoxes.ShownBoxes().empty());
            EXPECT_EQ(Text(QStringLiteral("SELECT FO_Name FROM Tbl_Folder WHERE FO_Nr = %1").arg(c.folder)),
                      QString::fromUtf8(c.name));
        }
    }
    // Neither the refused names nor the accepted changes added a folder.
    EXPECT_EQ(Text(QStringLiteral("SELECT COUNT(*) FROM Tbl_Folder")), QStringLiteral("4"));
}

TEST_F(FolderDialogTest, HelpKeyAsksForTopic50) {
    test::CRecordingHub hub;
    CDiaFolder dialog(m_path);
    test::RunModal(dialog, [](CDialogBase& d) {
        QTest::keyClick(&d, Qt::Key_F1);
        d.Item<QAbstractButton>(IDCANCEL)->click();
    });
    EXPECT_EQ(hub.ArgumentsOf(UM_SHOW_HELP), std::vector<int>{50});
}

}  // namespace
}  // namespace zv
