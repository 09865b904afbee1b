/*
 * Drives the catalog's object, user and alias dialogs as a user would and checks the boxes, the
 * controls and the stored rows. A callback given to RunModal, or prepared with WhenModalNamed,
 * works the controls while the dialog is open and must end it, because the opening call returns
 * only then. Answers for message boxes and file dialogs are queued before the click that needs
 * them. TakeBoxes hands over the boxes shown since its last call, so every check covers just the
 * steps before it.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

#include "CDiaExportAlias.h"
#include "CDiaImportAlias.h"
#include "CDiaImportUser.h"
#include "CDiaObjectDet.h"
#include "CDiaUserDet.h"
#include "CDiaUserOver.h"
#include "CFormObject.h"
#include "CSettingsStore.h"
#include "CatalogFixture.h"
#include "DialogChecks.h"
#include "DialogDriver.h"
#include "DlgCDiaExportAlias.h"
#include "DlgCDiaImportAlias.h"
#include "DlgCDiaImportUser.h"
#include "DlgCDiaObjectDet.h"
#include "DlgCDiaUserDet.h"
#include "DlgCDiaUserOver.h"
#include "DlgCFormObject.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "UserMessages.h"
#include "WinTypes.h"

namespace zv {
namespace {

using CatalogDialogsTest = test::CatalogTest;

TEST_F(CatalogDialogsTest, TheObjectDialogChecksAndNamesThePlaceLevels) {
    struct Case {
        bool showCountryState;
        int type;
        QString name;
        QString label;
        QString message;
    };
    // Lens 1 provides the name that the second case tries to use again.
    AddObject(1, 5, "Nikkor 50");
    const Case cases[] = {
        {true, 5, "", "Objektiv", "Eine Bezeichnung muss erfasst werden !"},
        {true, 5, "Nikkor 50", "Objektiv", "Ein Objekt mit der Bezeichnung 'Nikkor 50' existiert bereits !"},
        {true, 19, "Bern", "Bundesland, Kanton", "Ein Land muss zugeordnet werden."},
        {false, 19, "Thun", "Gemeinde", "Ein Amtsbezirk muss zugeordnet werden."},
    };
    // Type 19 runs twice because the setting changes its meaning: with countries and states shown
    // it is labelled "Bundesland, Kanton" and needs a country, otherwise it is "Gemeinde" and
    // needs an Amtsbezirk.
    for (const Case& c : cases) {
        SetShowCountryState(c.showCountryState);
        CDiaObjectDet dialog(m_path);
        dialog.SetObjectType(c.type);
        const int result = test::RunModal(dialog, [&](CDialogBase& d) {
            EXPECT_EQ(d.GetDlgItemText(DlgCDiaObjectDet::TypeLabel), c.label);
            EXPECT_EQ(d.GetDlgItem(DlgCDiaObjectDet::Country)->isEnabled(), c.type == 19);
            d.SetDlgItemText(DlgCDiaObjectDet::Name, c.name);
            test::Click(d, DlgCDiaObjectDet::Ok);
            // A refused OK leaves the dialog open with the focus on the name, even when the
            // missing entry is the country. Cancel is therefore still needed to end it.
            EXPECT_EQ(FocusId(d), DlgCDiaObjectDet::Name);
            test::Click(d, DlgCDiaObjectDet::Cancel);
        });
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(TakeBoxes(), QStringList{c.message}) << c.type;
    }
    // Just the prepared lens is stored; none of the four refused entries reached the table.
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM Tbl_Objekt")), 1);
}

TEST_F(CatalogDialogsTest, TheObjectWindowCreatesChangesAndDeletesCountriesWithTheirStates) {
    SetShowCountryState(true);
    AddObject(1, 18, "Schweiz");
    AddObject(2, 19, "Bern", 1);
    // The picture refers to both the country and its state, so the deletion below has two
    // references to reset.
    Exec(QStringLiteral(
        "INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer, BI_Country, BI_State) VALUES (1, 'A', 1, 2)"));
    CFormObject form(m_path);
    // Controls carry their numeric id as object name, so they are looked up by its decimal text.
    auto* list = form.findChild<QListWidget*>(QString::number(DlgCFormObject::Objects));
    auto* types = form.findChild<QComboBox*>(QString::number(DlgCFormObject::Types));
    EXPECT_EQ(types->currentText(), QStringLiteral("Kamera"));
    EXPECT_EQ(types->count(), 19);
    ASSERT_TRUE(form.SelectType(19));
    EXPECT_EQ(list->currentItem()->text(), QStringLiteral("Bern"));

    // A new state under the country.
    test::WhenModalNamed(QStringLiteral("CDiaObjectDet"), [](CDialogBase& d) {
        EXPECT_EQ(d.Item<QComboBox>(DlgCDiaObjectDet::Country)->currentText(), QStringLiteral("Schweiz"));
        d.SetDlgItemText(DlgCDiaObjectDet::Name, QStringLiteral("Aargau"));
        test::Click(d, DlgCDiaObjectDet::Ok);
    });
    form.OnNewObject();
    EXPECT_EQ(list->currentItem()->text(), QStringLiteral("Aargau"));
    EXPECT_EQ(hub.ArgumentsOf(UM_RELOAD_PICTURE_PAGES), std::vector<int>{0});

    ASSERT_TRUE(form.SelectType(18));
    services.messageBoxes.Answer(IDYES);
    form.OnDeleteObject();
    EXPECT_EQ(TakeBoxes(),
              QStringList{QStringLiteral(
                  "Wollen Sie das Land 'Schweiz' und seine Bundesländer/Kantone wirklich löschen ?")});
    EXPECT_EQ(list->count(), 0);
    // Deleting the country removed three rows: Schweiz itself, the prepared Bern and the Aargau
    // created above.
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM Tbl_Objekt")), 0);
    EXPECT_EQ(Rows(QStringLiteral("SELECT BI_Country, BI_State FROM Tbl_Bild")), QStringLiteral("-1|-1"));
    // With the list empty there is no current entry, so editing ends with a request to mark one.
    form.OnEditObject();
    EXPECT_EQ(TakeBoxes(), QStringList{QStringLiteral("Markieren Sie bitte einen Eintrag !")});
}

TEST_F(CatalogDialogsTest, TheUserDialogShowsItsChecksInTurnAndStoresTheFolder) {
    AddKeyword(1, "Familie");
    Exec(QStringLiteral("INSERT INTO Tbl_Folder (FO_Nr, FO_Name) VALUES (4, 'Reisen')"));
    CDiaUserDet dialog(m_path);
    test::RunModal(dialog, [&](CDialogBase& d) {
        test::ExpectControlsInside(d);
        EXPECT_EQ(d.Item<QLineEdit>(DlgCDiaUserDet::Password)->echoMode(), QLineEdit::Password);
        EXPECT_EQ(d.Item<QComboBox>(DlgCDiaUserDet::ContentFolder)->currentText(),
                  QStringLiteral("Kein Verzeichnis verwenden"));
        // One click on the empty dialog reports both problems, first the account and then the
        // keywords, instead of stopping at the first.
        test::Click(d, DlgCDiaUserDet::Ok);
        EXPECT_EQ(TakeBoxes(),
                  (QStringList{QStringLiteral("Ein Accountname muss erfasst werden."),
                               QStringLiteral("Dem Benutzer muss mindestens ein Stichwort zugeordnet "
                                              "werden.")}));
        // The blanks around the name are dropped on saving: " anna " is stored as "anna".
        d.SetDlgItemText(DlgCDiaUserDet::Account, QStringLiteral(" anna "));
        d.SetDlgItemText(DlgCDiaUserDet::Password, QStringLiteral("geheim"));
        test::Click(d, DlgCDiaUserDet::AddKeyword);
        EXPECT_EQ(TakeBoxes().size(), 1) << "no keyword selected";
        d.Item<QListWidget>(DlgCDiaUserDet::AllKeywords)->setCurrentRow(0);
        test::Click(d, DlgCDiaUserDet::AddKeyword);
        // Adding the same keyword a second time changes nothing and shows no box: the list still
        // holds one entry, and no box is left over after the dialog.
        test::Click(d, DlgCDiaUserDet::AddKeyword);
        EXPECT_EQ(d.Item<QListWidget>(DlgCDiaUserDet::UserKeywords)->count(), 1);
        test::Click(d, DlgCDiaUserDet::Ok);
    });
    EXPECT_TRUE(TakeBoxes().isEmpty());
    EXPECT_EQ(dialog.GetAccount(), QStringLiteral("anna"));
    // The folder was left at its first entry, "Kein Verzeichnis verwenden", which is stored as -1.
    EXPECT_EQ(Rows(QStringLiteral("SELECT US_Account, US_NrContent FROM Tbl_User")),
              QStringLiteral("anna|-1"));

    CDiaUserDet again(m_path);
    again.SetUserNr(dialog.GetUserNr());
    test::RunModal(again, [&](CDialogBase& d) {
        EXPECT_EQ(d.GetDlgItemText(DlgCDiaUserDet::Number), QString::number(dialog.GetUserNr()));
        // Index 0 is the entry for no folder, so index 1 is "Reisen", and its number 4 is what
        // gets stored.
        d.Item<QComboBox>(DlgCDiaUserDet::ContentFolder)->setCurrentIndex(1);
        test::Click(d, DlgCDiaUserDet::Ok);
    });
    EXPECT_EQ(Value(QStringLiteral("SELECT US_NrContent FROM Tbl_User")), 4);
}

TEST_F(CatalogDialogsTest, TheUserListDeletesAUserWithItsLinks) {
    Exec(
        QStringLiteral("INSERT INTO Tbl_User (US_Nr, US_Account, US_Password) VALUES (1, 'anna', 'geheim1'), "
                       "(2, 'bert', 'sesam12')"));
    Exec(QStringLiteral(
        "INSERT INTO Tbl_LnkUserStichwort (LUK_NrUser, LUK_NrStichwort) VALUES (1, 1), (2, 1)"));
    CDiaUserOver dialog(m_path);
    test::RunModal(dialog, [&](CDialogBase& d) {
        auto* list = d.Item<QListWidget>(DlgCDiaUserOver::Users);
        // Nothing is marked yet, so the click reports that and asks no delete question.
        test::Click(d, DlgCDiaUserOver::Delete);
        EXPECT_EQ(TakeBoxes(), QStringList{QStringLiteral("Ein Eintrag in der Liste muss markiert sein.")});
        // The search ignores the leading blank and the case, so " AN" makes "anna" the current
        // entry.
        d.SetDlgItemText(DlgCDiaUserOver::Find, QStringLiteral(" AN"));
        ASSERT_NE(list->currentItem(), nullptr);
        EXPECT_EQ(list->currentItem()->text(), QStringLiteral("anna"));
        services.messageBoxes.Answer(IDYES);
        test::Click(d, DlgCDiaUserOver::Delete);
        EXPECT_EQ(list->count(), 1);
        d.EndDialog(IDCANCEL);
    });
    // Both users were linked to keyword 1; only the row of user 2 may remain.
    EXPECT_EQ(Rows(QStringLiteral("SELECT LUK_NrUser FROM Tbl_LnkUserStichwort")), QStringLiteral("2"));
}

TEST_F(CatalogDialogsTest, TheUserFileDialogKeepsTheNameAndShowsTheReport) {
    AddPicture(1, "A1");
    const QString file = test::TestHome() + QStringLiteral("/users.txt");
    // The header line holds the format name and the version; the line after it holds account,
    // password and picture numbers, separated by tabs. A1 exists in the archive and A9 does not.
    test::WriteFile(file, "ZvUser\t1\r\nanna\tgeheim1\tA1\tA9\r\n");
    CDiaImportUser dialog(appData);
    test::RunModal(dialog, [&](CDialogBase& d) {
        test::Click(d, DlgCDiaImportUser::Start);
        EXPECT_EQ(TakeBoxes(), QStringList{QStringLiteral("Ein Dateiname muss erfasst werden.")});
        services.fileDialogs.Answer(file);
        test::Click(d, DlgCDiaImportUser::Browse);
        test::Click(d, DlgCDiaImportUser::Start);
        // An unknown picture number does not fail the import: it is listed in the message field
        // and the closing box still reports success.
        EXPECT_EQ(TakeBoxes(), QStringList{QStringLiteral("Der Import wurde erfolgreich abgeschlossen.")});
        EXPECT_EQ(d.Item<QPlainTextEdit>(DlgCDiaImportUser::Messages)->toPlainText(),
                  QStringLiteral("Das Bild 'A9' existiert in der Datenbank nicht.\n"));
        d.EndDialog(IDCANCEL);
    });
    // The name picked through Browse is kept in the settings after the dialog has ended.
    EXPECT_EQ(
        appData.GetSettingsStore().GetString(QStringLiteral("Misc"), QStringLiteral("FilenameUserImport")),
        file);
    EXPECT_EQ(services.fileDialogs.AskedDialogs().front().filter,
              QStringLiteral("Textdateien (*.txt);;Alle Dateien (*)"));
}

TEST_F(CatalogDialogsTest, TheAliasDialogsShareTheFileNameAndReportFailures) {
    AddKeyword(1, "Berg");
    AddAlias(1, "Gipfel");
    AddAliasLink(1, 1);
    const QString file = test::TestHome() + QStringLiteral("/aliases.txt");
    CDiaExportAlias exporter(appData);
    test::RunModal(exporter, [&](CDialogBase& d) {
        d.SetDlgItemText(DlgCDiaExportAlias::FileName, file);
        test::Click(d, DlgCDiaExportAlias::Start);
        d.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(TakeBoxes(), QStringList{QStringLiteral("Der Export wurde erfolgreich abgeschlossen.")});
    EXPECT_EQ(test::ReadFile(file), QByteArray("ZvAlias\t1\r\nGipfel\tBerg\r\n"));

    // Emptying the table makes the alias found at the end proof of the import and not of the
    // setup.
    Exec(QStringLiteral("DELETE FROM Tbl_Alias"));
    CDiaImportAlias importer(appData);
    test::RunModal(importer, [&](CDialogBase& d) {
        // The name typed in the export dialog is offered here, as both dialogs share one stored
        // file name.
        EXPECT_EQ(d.GetDlgItemText(DlgCDiaImportAlias::FileName), file);
        test::Click(d, DlgCDiaImportAlias::Start);
        EXPECT_EQ(TakeBoxes(), QStringList{QStringLiteral("Der Import wurde erfolgreich abgeschlossen.")});
        // Only the version differs from the exported file, 2 instead of 1, and that is enough for
        // the file to be refused.
        test::WriteFile(file, "ZvAlias\t2\r\n");
        test::Click(d, DlgCDiaImportAlias::Start);
        EXPECT_EQ(
            TakeBoxes(),
            QStringList{QStringLiteral("Die Datei hat ein falsches Format oder eine falsche Version.")});
        // A database that cannot be written is a failure, never a success.
        test::WriteFile(file, "ZvAlias\t1\r\nForst\tBerg\r\n");
        // Renaming the table makes the alias import fail while the file itself is valid. It is
        // renamed back after the dialog so that the result can be read.
        Exec(QStringLiteral("ALTER TABLE Tbl_Alias RENAME TO Tbl_Gone"));
        test::Click(d, DlgCDiaImportAlias::Start);
        const QStringList boxes = TakeBoxes();
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_TRUE(
            boxes.first().startsWith(QStringLiteral("Die Datenbank konnte nicht gelesen oder geschrieben")));
        d.EndDialog(IDCANCEL);
    });
    Exec(QStringLiteral("ALTER TABLE Tbl_Gone RENAME TO Tbl_Alias"));
    // Gipfel comes from the first import; Forst from the failed one must not appear.
    EXPECT_EQ(Rows(QStringLiteral("SELECT AL_Name FROM Tbl_Alias")), QStringLiteral("Gipfel"));
}

}  // namespace
}  // namespace zv
