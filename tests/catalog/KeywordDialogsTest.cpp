/*
 * Plays the user in the keyword, alias, keyword list and picture number dialogs and checks the
 * messages, results and stored rows. RunModal shows a dialog and runs a callback that fills its
 * controls and presses its buttons. Message boxes are recorded by the scripted services, which
 * also supply answers queued beforehand, and a nested dialog is scripted with WhenModal before the
 * click that opens it. Keywords and aliases share one name space that ignores case, so most
 * refusals come from a clash in one of the two tables.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include "CDiaAlias.h"
#include "CDiaKeywordList.h"
#include "CDiaStichwortBildNr.h"
#include "CDiaStichwortDet.h"
#include "CSettingsStore.h"
#include "DialogDriver.h"
#include "DlgCDiaAlias.h"
#include "DlgCDiaKeywordList.h"
#include "DlgCDiaStichwortBildNr.h"
#include "DlgCDiaStichwortDet.h"
#include "KeywordArchive.h"
#include "RecordingHub.h"
#include "ScriptedServices.h"
#include "UserMessages.h"
#include "WinTypes.h"

namespace zv {
namespace {

using test::CKeywordArchive;
using test::Click;
using test::RunModal;

const QString kEmptyKeyword = QStringLiteral("Ein Stichwort muss erfasst werden !");
const QString kAliasOfThatName = QStringLiteral(
    "In der Datenbank existiert bereits ein Alias mit demselben Namen.\nÄndern Sie bitte den Namen des "
    "Stichworts.");

// Looks for the number in the user role, not for the text. If no entry has it, the current row
// stays as it was.
void SelectData(QListWidget* list, int data) {
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->data(Qt::UserRole).toInt() == data) list->setCurrentRow(i);
}

// Keeps the order of the list, so a comparison checks the sorting as well as the content.
QStringList Entries(QListWidget* list) {
    QStringList entries;
    for (int i = 0; i < list->count(); ++i)
        entries << QStringLiteral("%1:%2")
                       .arg(list->item(i)->data(Qt::UserRole).toInt())
                       .arg(list->item(i)->text());
    return entries;
}

// Keywords 1 Baum, 2 Haus; aliases 7 Tanne, 8 Villa, 9 Hütte.
class KeywordDialogTest : public ::testing::Test {
  protected:
    // The aliases start without any link to a keyword; tests that need links insert them. Keyword
    // and alias numbers do not overlap, so a mix-up of the two shows in the results.
    void SetUp() override {
        archive.AddKeyword(1, "Baum");
        archive.AddKeyword(2, "Haus");
        archive.AddAlias(7, "Tanne");
        archive.AddAlias(8, "Villa");
        archive.AddAlias(9, "Hütte");
    }
    // Types the name into the keyword dialog of nr, presses OK; returns the texts shown and the result.
    std::pair<QStringList, int> SaveKeyword(qint32 nr, const QString& name) {
        // Drops the messages of earlier calls, so the returned texts belong to this save alone.
        services.messageBoxes.Clear();
        CDiaStichwortDet dialog(archive.Path());
        // Number 0 stands for a new keyword, any other number for the one to edit.
        dialog.SetStichwortNr(nr);
        const int result = RunModal(dialog, [&](CDialogBase& d) {
            d.SetDlgItemText(DlgCDiaStichwortDet::Name, name);
            Click(d, IDOK);
            // A refused save leaves the dialog open and it has to be cancelled to end the modal
            // run. After an accepted save it is already hidden and the result stays IDOK, so
            // IDCANCEL means the name was refused.
            if (d.isVisible()) Click(d, IDCANCEL);
        });
        return {services.messageBoxes.Texts(), result};
    }
    test::CScriptedServices services;
    CKeywordArchive archive;
};

TEST_F(KeywordDialogTest, NamesAreCheckedInTheOneNameSpace) {
    // Each name differs from the stored one at most in case. Keyword 1 typed as "BAUM" clashes
    // with its own row "Baum". "HÜTTE" needs folding beyond ASCII, which SQLite's built-in NOCASE
    // does not do.
    struct Case {
        const char* name;
        qint32 nr;
        QString typed;
        QString message;
    } cases[] = {
        {"empty", 0, "", kEmptyKeyword},
        {"existing keyword, other case", 0, "bAUM", "Das Stichwort 'bAUM' existiert bereits !"},
        {"case-only rename", 1, "BAUM", "Das Stichwort 'BAUM' existiert bereits !"},
        {"alias name, other case", 0, "TANNE", kAliasOfThatName},
        {"umlaut folded", 0, "HÜTTE", kAliasOfThatName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [texts, result] = SaveKeyword(c.nr, c.typed);
        EXPECT_EQ(texts, QStringList{c.message});
        EXPECT_EQ(result, IDCANCEL);
    }
    // An alias that appeared under the keyword's unchanged name refuses the save too.
    archive.AddAlias(10, "Haus");
    // The unchanged name raises no complaint about an existing keyword, but the aliases are still
    // searched.
    EXPECT_EQ(SaveKeyword(2, "Haus").first, QStringList{kAliasOfThatName});
    // Still the two keywords from SetUp: none of the refused saves left a row behind.
    EXPECT_EQ(archive.Count("Tbl_Stichwort"), 2);
}

TEST_F(KeywordDialogTest, ANewKeywordGetsTheNextNumberAndExactlyTheListedAliases) {
    // With the table empty the new keyword gets number 1, the very number the leftover link below
    // points to.
    archive.Exec("DELETE FROM Tbl_Stichwort");
    // Alias 9 is also assigned in the dialog, so the save has to cope with a row that already
    // exists for the same pair.
    archive.Exec(
        "INSERT INTO Tbl_LnkStichwortAlias (LSA_NrAlias, LSA_NrStichwort) VALUES (9, 1)");  // left over
    CDiaStichwortDet dialog(archive.Path());
    const int result = RunModal(dialog, [&](CDialogBase& d) {
        d.SetDlgItemText(DlgCDiaStichwortDet::Name, "Wald");
        auto* all = d.Item<QListWidget>(DlgCDiaStichwortDet::AllAliases);
        SelectData(all, 7);
        Click(d, DlgCDiaStichwortDet::Assign);
        Click(d, DlgCDiaStichwortDet::Assign);  // twice: once in the list
        SelectData(all, 8);
        Click(d, DlgCDiaStichwortDet::Assign);
        SelectData(all, 9);
        Click(d, DlgCDiaStichwortDet::Assign);
        d.Item<QCheckBox>(DlgCDiaStichwortDet::MetaTag)->setChecked(false);
        // Assigned in the order 7, 8, 9 but listed by name: Hütte, Tanne, Villa. The second click
        // on alias 7 added nothing.
        EXPECT_EQ(Entries(d.Item<QListWidget>(DlgCDiaStichwortDet::Assigned)),
                  (QStringList{"9:Hütte", "7:Tanne", "8:Villa"}));
        // Villa is in row 2, the last one. Removing it leaves rows 0 and 1, so the selection moves
        // up to row 1.
        SelectData(d.Item<QListWidget>(DlgCDiaStichwortDet::Assigned), 8);
        Click(d, DlgCDiaStichwortDet::Unassign);
        EXPECT_EQ(d.Item<QListWidget>(DlgCDiaStichwortDet::Assigned)->currentRow(), 1);  // the new last entry
        Click(d, IDOK);
    });
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(dialog.GetStichwortNr(), 1);
    EXPECT_EQ(archive.Text("SELECT ST_Name || ':' || ST_New FROM Tbl_Stichwort"), "Wald:1");
    // The inner query sorts the numbers because GROUP_CONCAT alone promises no order. Alias 8 is
    // missing since it was unassigned before OK, and 9 appears once despite the leftover row.
    EXPECT_EQ(archive.Text("SELECT GROUP_CONCAT(a) FROM (SELECT LSA_NrAlias a FROM Tbl_LnkStichwortAlias "
                           "WHERE LSA_NrStichwort = 1 ORDER BY a)"),
              "7,9");
}

TEST_F(KeywordDialogTest, AliasesAreMadeRenamedAndDeletedAtOnce) {
    // Alias 8 belongs to both keywords. Only keyword 2 is opened, so deleting the alias there must
    // also remove its link to keyword 1.
    archive.Exec("INSERT INTO Tbl_LnkStichwortAlias (LSA_NrAlias, LSA_NrStichwort) VALUES (8, 1), (8, 2)");
    CDiaStichwortDet dialog(archive.Path());
    dialog.SetStichwortNr(2);
    RunModal(dialog, [&](CDialogBase& d) {
        Click(d, DlgCDiaStichwortDet::EditAlias);  // nothing selected
        EXPECT_EQ(services.messageBoxes.Texts().value(0),
                  "Markieren Sie bitte einen Eintrag in der Liste aller Alias !");
        // Must be set up before the click: the alias dialog is modal, and the click does not
        // return until it is closed.
        test::WhenModal([](CDialogBase& alias) {
            alias.SetDlgItemText(DlgCDiaAlias::Name, "  Palast ");
            Click(alias, IDOK);
        });
        SelectData(d.Item<QListWidget>(DlgCDiaStichwortDet::AllAliases), 8);
        Click(d, DlgCDiaStichwortDet::EditAlias);
        // The rename reaches the list of assigned aliases at once, with the surrounding spaces
        // trimmed.
        EXPECT_EQ(Entries(d.Item<QListWidget>(DlgCDiaStichwortDet::Assigned)), QStringList{"8:Palast"});
        // The answer is queued before the question appears. Alias 8 is still the current entry
        // after the rename, so it is the one deleted.
        services.messageBoxes.Answer(IDYES);
        Click(d, DlgCDiaStichwortDet::DeleteAlias);
        EXPECT_EQ(Entries(d.Item<QListWidget>(DlgCDiaStichwortDet::Assigned)), QStringList{});
        // Cancelling does not bring the alias back; the counts below show that its row and both
        // links are gone.
        Click(d, IDCANCEL);
    });
    EXPECT_EQ(archive.Count("Tbl_Alias WHERE AL_Nr = 8"), 0);
    EXPECT_EQ(archive.Count("Tbl_LnkStichwortAlias"), 0);
}

TEST_F(KeywordDialogTest, KeywordListNeedsAChoiceAndAddsNewKeywords) {
    // The hub is created before the dialog so that it is in place when the new keyword is
    // announced.
    test::CRecordingHub hub;
    CDiaKeywordList dialog(archive.Path());
    const int result = RunModal(dialog, [&](CDialogBase& d) {
        Click(d, IDOK);
        EXPECT_EQ(services.messageBoxes.Texts(),
                  QStringList{"Markieren Sie bitte das Stichwort, welches eingefügt werden soll."});
        // The search ignores case: "ha" makes "Haus" the current entry.
        d.SetDlgItemText(DlgCDiaKeywordList::Search, "ha");
        EXPECT_EQ(d.Item<QListWidget>(DlgCDiaKeywordList::Keywords)->currentItem()->text(), "Haus");
        test::WhenModal([](CDialogBase& keyword) {
            keyword.SetDlgItemText(DlgCDiaStichwortDet::Name, "Garten");
            Click(keyword, IDOK);
        });
        Click(d, DlgCDiaKeywordList::NewKeyword);
        // Nothing is selected by hand after the new keyword was made. That OK returns "Garten" and
        // not "Haus" shows that the new entry became the current one.
        Click(d, IDOK);
    });
    ASSERT_EQ(result, IDOK);
    // Keywords 1 and 2 exist, so the next number is 3.
    EXPECT_EQ(dialog.GetKeywordNr(), 3);
    EXPECT_EQ(dialog.GetKeywordName(), "Garten");
    EXPECT_EQ(hub.ArgumentsOf(UM_KEYWORD_ADDED_ALL).size(), 1u);
}

TEST_F(KeywordDialogTest, AliasDialogChecksTrimsAndWrites) {
    // Here -1 stands for a new alias, unlike the 0 of the keyword dialog. Three spaces count as
    // empty because the name is trimmed before it is checked.
    struct Case {
        const char* name;
        qint32 nr;
        QString typed;
        QString message;
    } cases[] = {
        {"empty", -1, "   ", "Ein Alias muss erfasst werden !"},
        {"other case of an alias", -1, "vILLA", "Dieser Alias existiert bereits in der Datenbank !"},
        {"case-only rename", 7, "TANNE", "Dieser Alias existiert bereits in der Datenbank !"},
        {"keyword name", -1, "haus",
         "In der Datenbank existiert bereits ein Stichwort mit demselben Namen.\nÄndern Sie bitte den Namen "
         "des "
         "Alias."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services.messageBoxes.Clear();
        CDiaAlias dialog(archive.Path());
        dialog.SetNr(c.nr);
        EXPECT_EQ(RunModal(dialog,
                           [&](CDialogBase& d) {
                               d.SetDlgItemText(DlgCDiaAlias::Name, c.typed);
                               Click(d, IDOK);
                               // Needs no check for visibility: every case in the table is
                               // refused, so the dialog is still open.
                               Click(d, IDCANCEL);
                           }),
                  IDCANCEL);
        EXPECT_EQ(services.messageBoxes.Texts(), QStringList{c.message});
    }
    // Unchanged name: no 648, but 703 once a keyword of that name exists.
    archive.AddKeyword(3, "Tanne");
    services.messageBoxes.Clear();
    CDiaAlias unchanged(archive.Path());
    unchanged.SetNr(7);
    RunModal(unchanged, [&](CDialogBase& d) {
        EXPECT_EQ(d.GetDlgItemText(DlgCDiaAlias::Name), "Tanne");
        Click(d, IDOK);
        Click(d, IDCANCEL);
    });
    // Exactly one message: the alias's own row is not reported as a duplicate, only the keyword
    // is.
    EXPECT_EQ(services.messageBoxes.Texts().size(), 1);
    EXPECT_TRUE(services.messageBoxes.Texts().value(0).startsWith(
        "In der Datenbank existiert bereits ein Stichwort"));

    archive.Exec("DELETE FROM Tbl_Alias");
    // Without SetNr the dialog makes a new alias. The table is empty here, and the number is
    // compared with what the dialog reports, not with a fixed value.
    CDiaAlias fresh(archive.Path());
    ASSERT_EQ(RunModal(fresh,
                       [&](CDialogBase& d) {
                           d.SetDlgItemText(DlgCDiaAlias::Name, " Eiche  ");
                           Click(d, IDOK);
                       }),
              IDOK);
    EXPECT_EQ(fresh.GetName(), "Eiche");
    EXPECT_EQ(archive.Text("SELECT AL_Nr || ':' || AL_Name FROM Tbl_Alias"),
              QStringLiteral("%1:Eiche").arg(fresh.GetNr()));
}

TEST_F(KeywordDialogTest, PictureNumberDialogRemembersItsValues) {
    archive.AddPicture(5, "A-5");
    // One settings object serves all the dialogs below. Each dialog is a new object, so a
    // remembered value can only have come through the settings.
    CSettingsStore settings;
    auto run = [&](const QString& number, bool replace) {
        services.messageBoxes.Clear();
        CDiaStichwortBildNr dialog(archive.Path(), settings);
        const int result = RunModal(dialog, [&](CDialogBase& d) {
            // A null string leaves the field as the dialog filled it. The literal "" gives an
            // empty string that is not null, so it overwrites the field.
            if (!number.isNull()) d.SetDlgItemText(DlgCDiaStichwortBildNr::Number, number);
            if (replace) d.Item<QRadioButton>(DlgCDiaStichwortBildNr::Replace)->setChecked(true);
            Click(d, IDOK);
            if (d.isVisible()) Click(d, IDCANCEL);
        });
        return std::tuple{result, dialog.GetPictureNr(), dialog.GetOperation(),
                          services.messageBoxes.Texts()};
    };
    // First use: empty number, "Hinzufügen".
    {
        CDiaStichwortBildNr first(archive.Path(), settings);
        RunModal(first, [](CDialogBase& d) {
            EXPECT_EQ(d.GetDlgItemText(DlgCDiaStichwortBildNr::Number), "");
            EXPECT_TRUE(d.IsDlgButtonChecked(DlgCDiaStichwortBildNr::Add));
            Click(d, IDCANCEL);
        });
    }
    EXPECT_EQ(std::get<3>(run("", false)), QStringList{"Eine Bildnummer muss erfasst werden !"});
    EXPECT_EQ(std::get<3>(run("X-9", false)),
              QStringList{"Die erfasste Bildnummer kann in der Datenbank nicht gefunden werden."});
    // The typed number "A-5" is resolved to the picture's key 5, and operation 0 stands for
    // replacing.
    const auto [result, picture, operation, texts] = run("A-5", true);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(picture, 5);
    EXPECT_EQ(operation, 0);
    CDiaStichwortBildNr again(archive.Path(), settings);
    RunModal(again, [](CDialogBase& d) {
        EXPECT_EQ(d.GetDlgItemText(DlgCDiaStichwortBildNr::Number), "A-5");
        EXPECT_TRUE(d.IsDlgButtonChecked(DlgCDiaStichwortBildNr::Replace));
        Click(d, IDCANCEL);
    });
}

}  // namespace
}  // namespace zv
