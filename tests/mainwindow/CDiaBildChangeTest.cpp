/*
 * Runs the bulk-change dialog modally over a small archive and then reads the picture table to see
 * what was written. A callback plays the user while the dialog is open: it finds the pages by
 * object name, checks rows, fills their controls and presses OK or Cancel. Message boxes take
 * their answers from a queue, so an answer has to be queued before the step that raises its box.
 * Control numbers repeat from page to page, so a value control is addressed through its page and
 * not through the dialog.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "BulkChangeFixture.h"
#include "CAppData.h"
#include "CDiaBildChange.h"
#include "CStringTable.h"
#include "DialogDriver.h"
#include "DlgCDiaBildChange.h"
#include "DlgCDiaBildChangeAllg.h"
#include "DlgCDiaBildChangeAllg2.h"
#include "DlgCDiaBildChangeDigital.h"
#include "DlgCDiaBildChangeTech.h"
#include "DlgCDiaKeywordTreeSelect.h"
#include "DlgCDiaStichwortBildNr.h"
#include "DlgCDiaStichwortDet.h"
#include "FakePasswordVault.h"
#include "PictureFields.h"
#include "RecordingHub.h"
#include "ScriptedServices.h"
#include "StringIds.h"
#include "T_OList.h"
#include "TestEnvironment.h"
#include "UserMessages.h"
#include "WinTypes.h"

namespace zv {
namespace {

// Handed to the dialog as the current day, so that the expected BI_DatumMod does not depend on the
// clock. It differs from the 40000 used for stored dates, so the two cannot be mistaken for each
// other.
constexpr int kDialogToday = 45100;

// Looks a page up by its object name among the children of the dialog. An unknown name records a
// failure but still returns null, and the callers use the result at once, so a renamed page has to
// be renamed here too.
CDialogBase* Page(CDialogBase& dialog, const char* name) {
    auto* page = dialog.findChild<CDialogBase*>(QString::fromLatin1(name));
    EXPECT_NE(page, nullptr) << name;
    return page;
}

// Sets the state instead of clicking, so a box that is already checked stays checked. The toggled
// signal of the box, which Qt sends on a real change, is what a page can react to here.
void Check(CDialogBase* page, int id) {
    page->Item<QCheckBox>(id)->setChecked(true);
}

class CDiaBildChangeTest : public ::testing::Test {
  protected:
    // Pictures 1 to 3 are numbered "B1" to "B3", and picture 1 alone has a date, which later shows
    // whether a date was cleared or left alone. Bern (6) hangs below Schweiz (5) and Wien (7)
    // below Österreich (8), which the country and state checks rely on. The highest keyword number
    // is 22, so the next new keyword gets 23.
    void SetUp() override {
        m_db = test::CreateBulkChangeArchive();
        for (int nr = 1; nr <= 3; ++nr) test::AddPicture(*m_db, nr, QStringLiteral("B%1").arg(nr));
        test::SetColumn(*m_db, 1, "BI_Date", 40000);
        test::AddObject(*m_db, 5, 18, QStringLiteral("Schweiz"));
        test::AddObject(*m_db, 6, 19, QStringLiteral("Bern"), 5);
        test::AddObject(*m_db, 7, 19, QStringLiteral("Wien"), 8);
        test::AddObject(*m_db, 8, 18, QStringLiteral("Österreich"));
        test::AddKeyword(*m_db, 20, QStringLiteral("Berg"));
        test::AddKeyword(*m_db, 21, QStringLiteral("Bergsee"));
        test::AddKeyword(*m_db, 22, QStringLiteral("Tal"));
    }

    // Reads from the archive and not from the dialog, so it shows what was really stored. The
    // column name is put into the SQL text because a parameter cannot stand for a name; pass
    // column names from the code, not entered text.
    QVariant Value(int nr, const char* column) const {
        return m_db->QueryValue(QStringLiteral("SELECT %1 FROM Tbl_Bild WHERE BI_Nr=%2")
                                    .arg(QString::fromLatin1(column))
                                    .arg(nr));
    }

    std::shared_ptr<CSqliteDatabase> m_db;
    test::CScriptedServices m_services;
};

TEST_F(CDiaBildChangeTest, ARefusingPageIsBroughtToTheFrontAndTheDialogStaysOpen) {
    struct Case {
        const char* page;
        int pageIndex;
        int check;
        int edit;
        const char* text;
        const char* message;
    };
    // Each entry is wrong in its own way: April has no 31st, the hour 24 is past the last one,
    // "7,5.1" mixes both decimal signs, and an empty number is refused on the last two pages. The
    // page name is needed beside the number, since 1700 with 1572 expects a decimal number on one
    // page and a positive integer on another.
    const Case cases[] = {
        {"CDiaBildChangeAllg", 0, 1697, 1450, "31.4.2024",
         "Erwartete Eingabe: Datum TT.MM.JJJJ oder TT.MM.JJ"},
        {"CDiaBildChangeAllg", 0, 1698, 1020, "24:00", "Erwartete Eingabe: Zeit HH:MM oder HH:MM:SS"},
        {"CDiaBildChangeAllg", 0, 1930, 1907, "7,5.1", "Erwartete Eingabe: Koordinate als Kommazahl"},
        {"CDiaBildChangeAllg", 0, 1929, 1908, "1.2.3", "Erwartete Eingabe: Koordinate als Kommazahl"},
        {"CDiaBildChangeAllg", 0, 1700, 1572, "12m", "Erwartete Eingabe: Kommazahl"},
        {"CDiaBildChangeTech", 2, 1739, 1475, "", "Erwartete Eingabe: Positive Ganzzahl !"},
        {"CDiaBildChangeTech", 2, 1741, 1477, "-2.8", "Erwartete Eingabe: Positive Kommazahl !"},
        {"CDiaBildChangeTech", 2, 1704, 1744, "5,6,0", "Erwartete Eingabe: Positive Kommazahl !"},
        {"CDiaBildChangeTech", 2, 1586, 1522, "30.2.2024",
         "Erwartete Eingabe: Datum TT.MM.JJJJ oder TT.MM.JJ"},
        {"CDiaBildChangeDigital", 3, 1699, 1571, "-5", "Erwartete Eingabe: Positive Ganzzahl !"},
        {"CDiaBildChangeDigital", 3, 1700, 1572, "", "Erwartete Eingabe: Positive Ganzzahl !"},
    };
    for (const Case& c : cases) {
        CDiaBildChange dialog(*m_db);
        dialog.SetPictureList({1, 2});
        // The fixture's box log lasts for the whole loop. Emptying it here lets the count of one
        // below apply to this case alone.
        m_services.messageBoxes.Clear();
        const int result = test::RunModal(dialog, [&](CDialogBase& d) {
            // Page 1 is not the refusing page in any case, so reaching c.pageIndex proves that the
            // dialog itself switched pages. Starting on page 0 would let the first five cases pass
            // without a switch.
            d.findChild<QTabBar*>()->setCurrentIndex(1);
            CDialogBase* page = Page(d, c.page);
            Check(page, c.check);
            page->SetDlgItemText(c.edit, QString::fromUtf8(c.text));
            d.Item<QPushButton>(1)->click();
            EXPECT_TRUE(d.isVisible()) << c.text;
            EXPECT_EQ(dialog.CurrentPage(), c.pageIndex) << c.text;
            EXPECT_TRUE(page->isVisible()) << c.text;
            // Asks the dialog for its own focus child, which Qt keeps even while the window is not
            // the active one, so the check does not need the window system to activate the dialog.
            EXPECT_EQ(d.focusWidget(), page->GetDlgItem(c.edit)) << c.text;
            // The refused OK left the dialog open, so Cancel has to end the modal run.
            d.Item<QPushButton>(2)->click();
        });
        EXPECT_EQ(result, IDCANCEL);
        ASSERT_EQ(m_services.messageBoxes.ShownBoxes().size(), 1u) << c.text;
        EXPECT_EQ(m_services.messageBoxes.ShownBoxes()[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(m_services.messageBoxes.ShownBoxes()[0].caption, QStringLiteral("Information"));
    }
    // The stamp is written even when a run has no field to change, so a zero here shows that no
    // run was started by any of the refused attempts.
    EXPECT_EQ(Value(1, "BI_DatumMod").toInt(), 0);
}

TEST_F(CDiaBildChangeTest, AnsweringNoClosesWithOkAndChangesNothing) {
    CDiaBildChange dialog(*m_db);
    dialog.SetPictureList({1});
    // "No" declines the change but still closes the dialog with IDOK. The result alone therefore
    // does not tell a caller whether anything was written.
    m_services.messageBoxes.Answer(IDNO);
    const int result = test::RunModal(dialog, [](CDialogBase& d) {
        CDialogBase* page = Page(d, "CDiaBildChangeAllg");
        Check(page, 1697);
        Check(page, 1718);
        d.Item<QPushButton>(1)->click();
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(m_services.messageBoxes.Texts(),
              QStringList{QStringLiteral("Wollen Sie die Daten wirklich ändern ?")});
    EXPECT_EQ(m_services.messageBoxes.ShownBoxes()[0].caption, QStringLiteral("Frage"));
    // The selection can still be asked for after the dialog has closed, and it reflects the check
    // boxes even though the change was declined.
    EXPECT_TRUE(dialog.IsDateSelected());
    EXPECT_TRUE(dialog.IsPlaceSelected());
    EXPECT_FALSE(dialog.IsDescriptionSelected());
    // The date row was checked with an empty text, which a confirmed run would store as -1. The
    // old 40000 shows that the run did not take place.
    EXPECT_EQ(Value(1, "BI_Date").toInt(), 40000);
    EXPECT_EQ(Value(1, "BI_DatumMod").toInt(), 0);
}

TEST_F(CDiaBildChangeTest, CancelKeepsTheDialogOpenAndYesChangesTheListedPictures) {
    CDiaBildChange dialog(*m_db);
    dialog.SetPictureList({1, 2});
    dialog.SetToday(kDialogToday);
    // The answers are used in the order they are queued: the first OK meets IDCANCEL and the
    // dialog stays open, the second meets IDYES and the change runs with the entries still in
    // place.
    m_services.messageBoxes.Answer(IDCANCEL);
    m_services.messageBoxes.Answer(IDYES);
    const int result = test::RunModal(dialog, [](CDialogBase& d) {
        CDialogBase* general = Page(d, "CDiaBildChangeAllg");
        Check(general, 1697);  // an empty date clears the date
        Check(general, 1718);
        general->SetDlgItemText(DlgCDiaBildChangeAllg::Place, QStringLiteral("Gipfel"));
        Check(general, 1717);
        general->SetDlgItemText(DlgCDiaBildChangeAllg::Description, QStringLiteral("Aussicht\r\n\r\n"));
        Check(general, 1930);
        // The blanks around the number are ignored, so the stored coordinate is -7.5.
        general->SetDlgItemText(DlgCDiaBildChangeAllg::CoordX, QStringLiteral(" -7.5 "));
        Check(general, 1736);
        // The search ignores letter case: "berg" marks "Berg" (20) and not the longer "Bergsee"
        // (21), and the button then adds the marked keyword.
        general->SetDlgItemText(DlgCDiaBildChangeAllg::KeywordFind, QStringLiteral("berg"));
        general->Item<QPushButton>(DlgCDiaBildChangeAllg::KeywordAdd)->click();
        general->Item<QLineEdit>(DlgCDiaBildChangeAllg::KeywordFind)->setText(QStringLiteral("tal"));
        // Return in the search field adds the marked keyword and empties the field. It must not
        // press OK as well: that would use up the queued IDCANCEL, and the first OK below would
        // then close the dialog.
        QTest::keyClick(general->Item<QLineEdit>(DlgCDiaBildChangeAllg::KeywordFind), Qt::Key_Return);
        EXPECT_EQ(general->GetDlgItemText(DlgCDiaBildChangeAllg::KeywordFind), QString());
        CDialogBase* digital = Page(d, "CDiaBildChangeDigital");
        Check(digital, 1765);  // no price class chosen
        d.Item<QPushButton>(1)->click();
        EXPECT_TRUE(d.isVisible());
        d.Item<QPushButton>(1)->click();
    });
    EXPECT_EQ(result, IDOK);
    for (int nr : {1, 2}) {
        // An empty date is stored as -1 and not as 0 or NULL, and the same value stands for a
        // price class that was not chosen.
        EXPECT_EQ(Value(nr, "BI_Date").toInt(), -1) << nr;
        EXPECT_EQ(Value(nr, "BI_Ort2").toString(), QStringLiteral("Gipfel")) << nr;
        EXPECT_EQ(Value(nr, "BI_Beschreibung").toString(), QStringLiteral("Aussicht")) << nr;
        EXPECT_DOUBLE_EQ(Value(nr, "BI_PlaceCoordX").toDouble(), -7.5) << nr;
        EXPECT_EQ(Value(nr, "BI_Preisklasse").toInt(), -1) << nr;
        EXPECT_EQ(Value(nr, "BI_DatumMod").toInt(), kDialogToday) << nr;
        // Each link reads as keyword number, colon, link type. Type 0 marks a link of the
        // picture's own, as opposed to one derived from the keyword tree.
        EXPECT_EQ(test::Links(*m_db, nr), QStringLiteral("20:0 22:0")) << nr;
    }
    EXPECT_EQ(Value(3, "BI_DatumMod").toInt(), 0);
}

TEST_F(CDiaBildChangeTest, ADatabaseErrorEndsTheCommandWithNothingChanged) {
    // The trigger refuses the change of picture 2 alone, so the values of picture 1 can tell
    // whether the whole run is taken back.
    m_db->Exec(
        QStringLiteral("CREATE TRIGGER refuse_2 BEFORE UPDATE ON Tbl_Bild WHEN OLD.BI_Nr=2 "
                       "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"));
    // Uses the overload that takes a list of integer nodes, where the key of each node is the
    // picture number.
    T_OList pictures;
    for (int nr : {1, 2}) {
        auto* node = new T_OIntNode;
        node->SetKey(nr);
        pictures.AddTail(node);
    }
    CDiaBildChange dialog(*m_db);
    dialog.SetPictureList(pictures);
    m_services.messageBoxes.Answer(IDYES);
    const int result = test::RunModal(dialog, [](CDialogBase& d) {
        CDialogBase* general = Page(d, "CDiaBildChangeAllg");
        Check(general, 1718);
        general->SetDlgItemText(DlgCDiaBildChangeAllg::Place, QStringLiteral("Gipfel"));
        d.Item<QPushButton>(1)->click();
    });
    EXPECT_EQ(result, IDCANCEL);
    // The first box is the question that was answered with yes. The second carries the text raised
    // by the trigger, so the message of the database engine reaches the user unchanged.
    ASSERT_EQ(m_services.messageBoxes.ShownBoxes().size(), 2u);
    EXPECT_EQ(m_services.messageBoxes.ShownBoxes()[1].text, QStringLiteral("gesperrt"));
    EXPECT_EQ(m_services.messageBoxes.ShownBoxes()[1].caption, QStringLiteral("Zelvoria4"));
    // Picture 1 was not refused by the trigger. Its empty place and zero stamp show that an error
    // on one picture undoes the others as well.
    EXPECT_EQ(Value(1, "BI_Ort2").toString(), QString());
    EXPECT_EQ(Value(1, "BI_DatumMod").toInt(), 0);
}

// A new path prefix that leads out of the medium's folder: the pictures it would move out are skipped,
// the others change, and after the run a box names the skipped files.
TEST_F(CDiaBildChangeTest, PicturesWhosePathWouldLeaveTheMediumAreNamedAfterTheRun) {
    test::AddMedium(*m_db, 1, test::TestHome() + QStringLiteral("/medium"));
    for (int nr : {1, 2}) test::SetColumn(*m_db, nr, "BI_DigiMedium", 1);
    // With "Reise\" replaced by "x/../" this path becomes "x/../..\Berg.JPG": one folder down and
    // two up, which ends above the medium. Picture 2 becomes "x/../See.JPG", one down and one up,
    // and so stays inside.
    test::SetColumn(*m_db, 1, "BI_DigiFilePict", QStringLiteral("Reise\\..\\Berg.JPG"));
    test::SetColumn(*m_db, 2, "BI_DigiFilePict", QStringLiteral("Reise\\See.JPG"));
    CDiaBildChange dialog(*m_db);
    dialog.SetPictureList({1, 2});
    dialog.SetToday(kDialogToday);
    m_services.messageBoxes.Answer(IDYES);
    const int result = test::RunModal(dialog, [](CDialogBase& d) {
        CDialogBase* digital = Page(d, "CDiaBildChangeDigital");
        Check(digital, DlgCDiaBildChangeDigital::CheckBilddatei);
        digital->SetDlgItemText(DlgCDiaBildChangeDigital::PathFind, QStringLiteral("Reise\\"));
        digital->SetDlgItemText(DlgCDiaBildChangeDigital::PathReplace, QStringLiteral("x/../"));
        d.Item<QPushButton>(IDOK)->click();
    });
    EXPECT_EQ(result, IDOK);
    ASSERT_EQ(m_services.messageBoxes.ShownBoxes().size(), 2u);
    const auto& box = m_services.messageBoxes.ShownBoxes()[1];
    // The box names the path as it would have become, not the one that is still stored.
    EXPECT_EQ(box.text, LoadString(Str::MsgSkippedLeavingMedium) + QStringLiteral("\n\nx/../..\\Berg.JPG"));
    EXPECT_TRUE(box.type & MB_ICONWARNING);
    // The skipped picture keeps its old path, while picture 2 takes the new one exactly as
    // composed, with the "x/.." left in.
    EXPECT_EQ(Value(1, "BI_DigiFilePict").toString(), QStringLiteral("Reise\\..\\Berg.JPG"));
    EXPECT_EQ(Value(2, "BI_DigiFilePict").toString(), QStringLiteral("x/../See.JPG"));
}

TEST_F(CDiaBildChangeTest, TheOtherPagesWriteTheirCheckedFields) {
    test::AddObject(*m_db, 30, 10, QStringLiteral("Studio"));
    test::AddObject(*m_db, 31, 4, QStringLiteral("Kamera A"));
    // These columns start with values other than the expected ones, so a row that clears its
    // column can be told from a row that wrote nothing.
    test::SetColumn(*m_db, 1, "BI_Model", 1);
    test::SetColumn(*m_db, 1, "BI_Kamera", 31);
    test::SetColumn(*m_db, 1, "BI_DatumCr", 40000);
    CDiaBildChange dialog(*m_db);
    dialog.SetPictureList({1});
    dialog.SetToday(kDialogToday);
    m_services.messageBoxes.Answer(IDYES);
    test::RunModal(dialog, [](CDialogBase& d) {
        CDialogBase* second = Page(d, "CDiaBildChangeAllg2");
        Check(second, 1719);
        second->SetDlgItemText(DlgCDiaBildChangeAllg2::Remarks, QStringLiteral("Notiz\r\n"));
        Check(second, 1724);
        // Entry 0 of the list is the empty one, so index 1 picks "Studio", whose object number 30
        // is what gets stored.
        second->Item<QComboBox>(DlgCDiaBildChangeAllg2::ShotType)->setCurrentIndex(1);
        Check(second, 1729);  // "Ja" left cleared
        Check(second, 1586);
        // On this page the number behind PathReplace belongs to another edit control, the one that
        // fills BI_Creator. The number alone does not say which field is meant.
        second->SetDlgItemText(DlgCDiaBildChangeDigital::PathReplace, QStringLiteral("Anna"));
        CDialogBase* tech = Page(d, "CDiaBildChangeTech");
        Check(tech, 1737);  // the empty entry
        Check(tech, 1739);
        tech->SetDlgItemText(DlgCDiaBildChangeTech::FocalLength, QStringLiteral(" 50 "));
        Check(tech, 1741);
        tech->SetDlgItemText(DlgCDiaBildChangeTech::Aperture, QStringLiteral("5.6"));
        Check(tech, 1709);
        // The leading digits count and the rest is dropped, so "100a" is stored as 100. The page
        // does not refuse such a text, unlike a focal length that is left empty.
        tech->SetDlgItemText(DlgCDiaBildChangeTech::Iso, QStringLiteral("100a"));
        Check(tech, 1586);  // empty creation date
        // A yes/no row has two boxes, one that selects the row and one for its value. With both
        // checked the column becomes 1; BI_Model above has its second box cleared and becomes 0.
        Check(tech, 1587);
        Check(tech, 1668);
        CDialogBase* digital = Page(d, "CDiaBildChangeDigital");
        Check(digital, 1699);
        // Zero passes as a width, although the refusal message for "-5" and for an empty text asks
        // for a positive integer.
        digital->SetDlgItemText(DlgCDiaBildChangeDigital::Width, QStringLiteral("0"));
        Check(digital, 1765);
        // The stored number is not the position in the list: index 2 gives price class 3.
        digital->Item<QComboBox>(DlgCDiaBildChangeDigital::PriceClass)->setCurrentIndex(2);
        Check(digital, 1761);
        Check(digital, 1701);
        Check(digital, 1703);
        digital->SetDlgItemText(DlgCDiaBildChangeDigital::WorkText, QStringLiteral("retuschiert\n"));
        d.Item<QPushButton>(1)->click();
    });
    const std::pair<const char*, QVariant> expected[] = {
        {"BI_Bemerkungen", QStringLiteral("Notiz")},
        {"BI_AufnahmeArt", 30},
        {"BI_Model", 0},
        {"BI_Creator", QStringLiteral("Anna")},
        {"BI_Kamera", 0},
        {"BI_Brennweite", 50},
        {"BI_Blende", 5.6},
        {"BI_ISO", 100},
        {"BI_DatumCr", -1},
        {"BI_ImportNew", 1},
        {"BI_DigiPixBreite", 0},
        {"BI_Preisklasse", 3},
        {"BI_DigiOnlineDB", 1},
        {"BI_WorkNote", QStringLiteral("retuschiert")},
        {"BI_DatumMod", kDialogToday},
    };
    for (const auto& [column, value] : expected) EXPECT_EQ(Value(1, column), value) << column;
}

TEST_F(CDiaBildChangeTest, F1ShowsTheHelpPageFromTheDialogAndFromEveryPage) {
    // The hub has to exist before the keys are pressed, because it records the messages that the
    // assertion reads back.
    test::CRecordingHub hub;
    CDiaBildChange dialog(*m_db);
    test::RunModal(dialog, [](CDialogBase& d) {
        QTest::keyClick(&d, Qt::Key_F1);
        for (const char* name :
             {"CDiaBildChangeAllg", "CDiaBildChangeAllg2", "CDiaBildChangeTech", "CDiaBildChangeDigital"}) {
            QTest::keyClick(Page(d, name), Qt::Key_F1);
        }
        d.Item<QPushButton>(2)->click();
    });
    // One key press goes to the dialog and four to its pages. Exactly five entries also show that
    // a key pressed on a page is not reported a second time by the dialog around it.
    EXPECT_EQ(hub.ArgumentsOf(UM_SHOW_HELP), (std::vector<int>{56, 56, 56, 56, 56}));
}

TEST_F(CDiaBildChangeTest, WithoutAPictureListNothingChanges) {
    // No list is handed over here. OK still closes the dialog with IDOK, and none of the pictures
    // is taken in its place.
    CDiaBildChange dialog(*m_db);
    const int result = test::RunModal(dialog, [](CDialogBase& d) { d.Item<QPushButton>(1)->click(); });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(Value(1, "BI_DatumMod").toInt(), 0);
}

TEST_F(CDiaBildChangeTest, KeywordListRefusesMissingSelectionsAndDuplicates) {
    CDiaBildChange dialog(*m_db);
    test::RunModal(dialog, [this](CDialogBase& d) {
        CDialogBase* general = Page(d, "CDiaBildChangeAllg");
        EXPECT_FALSE(general->GetDlgItem(DlgCDiaBildChangeAllg::Keywords)->isEnabled());
        Check(general, 1736);
        EXPECT_TRUE(general->GetDlgItem(DlgCDiaBildChangeAllg::Keywords)->isEnabled());
        general->Item<QPushButton>(DlgCDiaBildChangeAllg::KeywordAdd)->click();
        general->Item<QPushButton>(DlgCDiaBildChangeAllg::KeywordRemove)->click();
        // Neither list has a marked entry yet, so each button answers with a box that names its
        // own list. The texts are compared before any later step can add another box.
        EXPECT_EQ(m_services.messageBoxes.Texts(),
                  (QStringList{
                      QStringLiteral("Markieren Sie bitte ein Stichwort in der Liste 'Stichworte' !"),
                      QStringLiteral("Markieren Sie bitte ein Stichwort in der Liste 'Stichworte Bild' !")}));
        auto* chosen = general->Item<QListWidget>(DlgCDiaBildChangeAllg::PictureKeywords);
        general->SetDlgItemText(DlgCDiaBildChangeAllg::KeywordFind, QStringLiteral("Berg"));
        general->Item<QPushButton>(DlgCDiaBildChangeAllg::KeywordAdd)->click();
        // The second press adds nothing, since "Berg" is in the list already. "Bergs" then marks
        // "Bergsee" by its beginning, which makes two entries in all.
        general->Item<QPushButton>(DlgCDiaBildChangeAllg::KeywordAdd)->click();
        general->SetDlgItemText(DlgCDiaBildChangeAllg::KeywordFind, QStringLiteral("Bergs"));
        general->Item<QPushButton>(DlgCDiaBildChangeAllg::KeywordAdd)->click();
        EXPECT_EQ(chosen->count(), 2);
        // Emptying the whole list asks first. "No" keeps both entries and "Yes" removes them, so
        // each answer is queued right before its click.
        m_services.messageBoxes.Answer(IDNO);
        general->Item<QPushButton>(DlgCDiaBildChangeAllg::KeywordRemoveAll)->click();
        EXPECT_EQ(chosen->count(), 2);
        m_services.messageBoxes.Answer(IDYES);
        general->Item<QPushButton>(DlgCDiaBildChangeAllg::KeywordRemoveAll)->click();
        EXPECT_EQ(chosen->count(), 0);
        d.Item<QPushButton>(2)->click();
    });
}

TEST_F(CDiaBildChangeTest, CheckBoxesEnableTheirValueControls) {
    CDiaBildChange dialog(*m_db);
    test::RunModal(dialog, [](CDialogBase& d) {
        CDialogBase* digital = Page(d, "CDiaBildChangeDigital");
        const int mediumControls[] = {1574, 1767, 1768, 1769};
        for (int id : mediumControls) EXPECT_FALSE(digital->GetDlgItem(id)->isEnabled()) << id;
        Check(digital, 1586);
        for (int id : mediumControls) EXPECT_TRUE(digital->GetDlgItem(id)->isEnabled()) << id;
        // A newly opened row proposes no file operation and no medium, so checking it does not by
        // itself copy or move files.
        EXPECT_TRUE(digital->IsDlgButtonChecked(DlgCDiaBildChangeDigital::RadioKeineOperation));
        EXPECT_EQ(digital->Item<QComboBox>(DlgCDiaBildChangeDigital::Medium)->currentText(),
                  QStringLiteral(" Kein Bildmedium"));
        // The keyword-tree pane is off at opening; its check box switches it on.
        EXPECT_TRUE(d.GetDlgItem(DlgCDiaBildChange::CheckStichworthierarchie)->isEnabled());
        EXPECT_FALSE(d.GetDlgItem(DlgCDiaBildChange::KeywordTree)->isEnabled());
        // click() goes the way of a user and also sends the clicked signal, which setChecked would
        // not do.
        d.Item<QAbstractButton>(DlgCDiaBildChange::CheckStichworthierarchie)->click();
        EXPECT_TRUE(d.GetDlgItem(DlgCDiaBildChange::KeywordTree)->isEnabled());
        EXPECT_TRUE(d.GetDlgItem(DlgCDiaBildChange::RadioEntfernen)->isEnabled());
        d.Item<QPushButton>(2)->click();
    });
}

// The pages take the text lengths and object types of their fields from the picture field table.
TEST_F(CDiaBildChangeTest, PagesTakeLengthsAndObjectTypesFromTheFieldTable) {
    test::AddObject(*m_db, 30, 10, QStringLiteral("Studio"));
    CDiaBildChange dialog(*m_db);
    test::RunModal(dialog, [](CDialogBase& d) {
        struct Case {
            const char* page;
            int id;
            EPictureField field;
        };
        const Case cases[] = {
            {"CDiaBildChangeAllg", 1456, EPictureField::Place},
            {"CDiaBildChangeAllg", 1457, EPictureField::Title},
            {"CDiaBildChangeAllg2", 1913, EPictureField::DocumentName},
            {"CDiaBildChangeAllg2", 1711, EPictureField::Storage},
            {"CDiaBildChangeAllg2", 1450, EPictureField::Creator},
            {"CDiaBildChangeAllg2", 1452, EPictureField::CopyrightUrl},
        };
        for (const Case& c : cases) {
            // The limit is compared with the field table and not with a fixed number, so a changed
            // limit there needs no change here.
            EXPECT_EQ(Page(d, c.page)->Item<QLineEdit>(c.id)->maxLength(),
                      PictureFields::Get(c.field).textLimit)
                << c.page << " " << c.id;
        }
        // The additional date text lets more through than its column holds, as it always did.
        EXPECT_EQ(
            Page(d, "CDiaBildChangeAllg")->Item<QLineEdit>(DlgCDiaBildChangeAllg::DateNote)->maxLength(), 30);
        auto* shotType = Page(d, "CDiaBildChangeAllg2")->Item<QComboBox>(DlgCDiaBildChangeAllg2::ShotType);
        // The empty entry and "Studio" make two. The other objects of the archive have different
        // types and must not show up in this list.
        ASSERT_EQ(shotType->count(), 2);
        EXPECT_EQ(shotType->itemText(1), QStringLiteral("Studio"));
        auto* format = Page(d, "CDiaBildChangeAllg")->Item<QComboBox>(DlgCDiaBildChangeAllg::Format);
        ASSERT_EQ(format->count(), 4);
        EXPECT_EQ(format->itemText(1), QStringLiteral("Quer"));
        // The stored value of a format comes from the data of its entry: "Quer" stands at index 1
        // but carries 2.
        EXPECT_EQ(format->itemData(1).toInt(), 2);
        d.Item<QPushButton>(2)->click();
    });
}

TEST_F(CDiaBildChangeTest, CountryAndStateFollowTheOption) {
    {
        CDiaBildChange dialog(*m_db);
        dialog.SetPictureList({2});
        dialog.SetToday(kDialogToday);
        test::RunModal(dialog, [](CDialogBase& d) {
            CDialogBase* general = Page(d, "CDiaBildChangeAllg");
            auto* country = general->Item<QComboBox>(DlgCDiaBildChangeAllg::Country);
            auto* state = general->Item<QComboBox>(DlgCDiaBildChangeAllg::State);
            // Without a chosen country there are no states to offer. Choosing "Schweiz" fills the
            // list with an empty entry and "Bern", the one state below it, while "Wien" stays out.
            EXPECT_EQ(state->count(), 0);
            Check(general, 1586);
            EXPECT_TRUE(country->isEnabled());
            country->setCurrentIndex(country->findText(QStringLiteral("Schweiz")));
            EXPECT_EQ(state->count(), 2);
            state->setCurrentIndex(1);
            d.Item<QPushButton>(1)->click();
        });
        EXPECT_EQ(Value(2, "BI_Country").toInt(), 5);
        EXPECT_EQ(Value(2, "BI_State").toInt(), 6);
    }
    CAppData appData(std::make_unique<test::FakePasswordVault>());
    // The option is switched off before the second dialog is built. The first dialog sits in a
    // block of its own, so it is gone before these application data take effect.
    appData.GetOptionMisc().SetShowCountryState(0);
    CAppDataScope scope(appData);
    CDiaBildChange dialog(*m_db);
    dialog.SetPictureList({3});
    dialog.SetToday(kDialogToday);
    test::RunModal(dialog, [](CDialogBase& d) {
        CDialogBase* general = Page(d, "CDiaBildChangeAllg");
        EXPECT_EQ(general->GetDlgItemText(DlgCDiaBildChange::CheckStichworthierarchie),
                  QStringLiteral("Gemeinde,\nAmtsbezirk"));
        Check(general, 1586);
        EXPECT_FALSE(general->GetDlgItem(DlgCDiaBildChangeAllg::Country)->isEnabled());
        auto* municipality = general->Item<QComboBox>(DlgCDiaBildChangeAllg::State);
        municipality->setCurrentIndex(municipality->findText(QStringLiteral("Wien")));
        // With the option off the dependency is turned round: the country box is locked and
        // follows the parent of the chosen entry, so "Wien" (7) brings "Österreich" (8).
        EXPECT_EQ(general->Item<QComboBox>(DlgCDiaBildChangeAllg::Country)->currentText(),
                  QStringLiteral("Österreich"));
        test::SaveScreenshot(&d, QStringLiteral("CDiaBildChange"));
        d.Item<QPushButton>(1)->click();
    });
    // The country is stored although its box was disabled, so a locked control still contributes
    // its value.
    EXPECT_EQ(Value(3, "BI_Country").toInt(), 8);
    EXPECT_EQ(Value(3, "BI_State").toInt(), 7);
}

}  // namespace
}  // namespace zv

namespace zv {
namespace {

// Waits until a tree dialog filled its tree after it appeared.
QTreeWidget* FilledTree(CDialogBase& dialog) {
    auto* tree = dialog.Item<QTreeWidget>(DlgCDiaKeywordTreeSelect::Tree);
    // The tree is filled while events are processed, so the loop has to keep them running. After
    // five seconds it gives up and hands back the empty tree, in which a search for an entry finds
    // nothing.
    const QDeadlineTimer deadline(5000);
    while (tree->topLevelItemCount() == 0 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return tree;
}

// Walks the tree through all its levels and compares the number kept in the user data of the first
// column, not the text. The first match wins; null means there is none.
QTreeWidgetItem* Entry(QTreeWidget* tree, int data) {
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toInt() == data) return *it;
    return nullptr;
}

// Reads through the model, so it serves the plain list view of all keywords as well as the list
// widget of the chosen ones.
QStringList Texts(const QListView* list) {
    QStringList texts;
    for (int i = 0; i < list->model()->rowCount(); ++i) texts << list->model()->index(i, 0).data().toString();
    return texts;
}

TEST_F(CDiaBildChangeTest, KeywordButtonsBringBackTheirChoice) {
    CAppData appData(test::NoVault());
    CAppDataScope scope(appData);
    // "Tal" is a tree node below "Berg", and picture 3 has "Bergsee" as its own keyword. Each
    // button therefore has a result of its own to bring back.
    m_db->Exec(QStringLiteral(
        "INSERT INTO Tbl_KeywordTree (KT_Nr, KT_NrParent, KT_Level, KT_SortID, KT_Name, KT_NrStichwort) "
        "VALUES (1, 0, 1, 2, 'Berg', 20), (2, 1, 2, 3, 'Tal', 22);"
        "INSERT INTO Tbl_LnkBildStichwort (LBS_BildNr, LBS_StichwortNr, LBS_Typ) VALUES (3, 21, 0);"));
    CDiaBildChange dialog(*m_db);
    dialog.SetPictureList({1});
    test::RunModal(dialog, [&](CDialogBase& d) {
        CDialogBase* page = Page(d, "CDiaBildChangeAllg");
        Check(page, DlgCDiaBildChangeAllg::CheckStichworte);
        auto* picked = page->Item<QListWidget>(DlgCDiaBildChangeAllg::PictureKeywords);
        for (int button : {DlgCDiaBildChangeAllg::KeywordNew, DlgCDiaBildChangeAllg::ButtonH,
                           DlgCDiaBildChangeAllg::ButtonB})
            EXPECT_TRUE(page->Item<QPushButton>(button)->isEnabled()) << button;
        test::WhenModal([](CDialogBase& chooser) {
            QTreeWidget* tree = FilledTree(chooser);
            // The 2 is the number of the tree node, not of its keyword, which is 22.
            tree->setCurrentItem(Entry(tree, 2));
            test::Click(chooser, DlgCDiaKeywordTreeSelect::Ok);
        });
        page->Item<QPushButton>(DlgCDiaBildChangeAllg::ButtonH)->click();
        // Choosing "Tal" also brings the keyword of the node above it, so both arrive.
        EXPECT_EQ(Texts(picked), (QStringList{"Berg", "Tal"}));
        test::WhenModal([](CDialogBase& other) {
            other.SetDlgItemText(DlgCDiaStichwortBildNr::Number, QStringLiteral("B3"));
            // "Replace" drops the two keywords picked before and leaves just those of picture
            // "B3".
            other.Item<QRadioButton>(DlgCDiaStichwortBildNr::Replace)->setChecked(true);
            test::Click(other, IDOK);
        });
        page->Item<QPushButton>(DlgCDiaBildChangeAllg::ButtonB)->click();
        EXPECT_EQ(Texts(picked), QStringList{"Bergsee"});
        test::WhenModal([](CDialogBase& keyword) {
            keyword.SetDlgItemText(DlgCDiaStichwortDet::Name, QStringLiteral("Gletscher"));
            test::Click(keyword, IDOK);
        });
        page->Item<QPushButton>(DlgCDiaBildChangeAllg::KeywordNew)->click();
        EXPECT_EQ(Texts(picked), (QStringList{"Bergsee", "Gletscher"}));
        // The new keyword has to reach both lists: the chosen ones of this page and the list of
        // all keywords.
        EXPECT_TRUE(Texts(page->Item<QListView>(DlgCDiaBildChangeAllg::Keywords)).contains("Gletscher"));
        d.Item<QPushButton>(IDCANCEL)->click();
    });
    // The bulk change was cancelled, yet the keyword remains, because its own dialog had already
    // stored it. It got the number after the highest existing one, 22.
    EXPECT_EQ(
        m_db->QueryValue(QStringLiteral("SELECT ST_Nummer FROM Tbl_Stichwort WHERE ST_Name = 'Gletscher'"))
            .toInt(),
        23);
}

}  // namespace
}  // namespace zv
