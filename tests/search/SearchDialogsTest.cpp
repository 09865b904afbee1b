/*
 * Drives the criterion dialog and the profile dialog the way a user would and checks what they
 * show, accept and return. Each test prepares a dialog through its setters, runs it modally with a
 * callback that works the controls and closes it, and then reads the result through the getters.
 * Message boxes are collected and compared through TakeBoxes. The criterion dialogs share one
 * settings store, so what one of them remembers is visible to the next within a test.
 */
#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <map>

#include "CCtrlItem.h"
#include "CDiaFilterSave.h"
#include "CDiaSearchProfDetail.h"
#include "CSearchProfiles.h"
#include "DialogDriver.h"
#include "DlgCDiaCalendar.h"
#include "DlgCDiaFilterSave.h"
#include "DlgCDiaSearchProfDetail.h"
#include "SearchFieldTypes.h"
#include "SearchFixture.h"
#include "TestEnvironment.h"
#include "WinTypes.h"

namespace zv {
namespace {

namespace D = DlgCDiaSearchProfDetail;

// Adds two cameras and two keywords to the archive of the base fixture. Their names begin with
// different letters within each list, so a one-letter value filter has a single match.
class SearchDialogsTest : public test::SearchTest {
  protected:
    void SetUp() override {
        SearchTest::SetUp();
        Exec(QStringLiteral(
            "INSERT INTO Tbl_Objekt (OB_Nummer, OB_Name, OB_Typ) VALUES (10, 'Nikon', 4), (11, 'Canon', 4)"));
        Exec(QStringLiteral(
            "INSERT INTO Tbl_Stichwort (ST_Nummer, ST_Name) VALUES (1, 'Berg'), (40000, 'See')"));
    }
    // Each call gives a new dialog on the same archive and settings store, so anything carried
    // from one to the next must have come through the store.
    CDiaSearchProfDetail MakeDialog() { return CDiaSearchProfDetail(m_path, appData.GetSettingsStore(), 1); }
    static QListWidget* List(CDialogBase& d, int id) { return d.Item<QListWidget>(id); }
    // Reads the selection and not the current row, because a list can have a current row while
    // nothing is selected. An empty string means no selection.
    static QString Selected(CDialogBase& d, int id) {
        const QList<QListWidgetItem*> selected = List(d, id)->selectedItems();
        return selected.isEmpty() ? QString() : selected.first()->text();
    }
};

// Which controls each kind offers: operation list, value list or typed value, relation, value filter,
// calendar; and how many operations the type gets.
TEST_F(SearchDialogsTest, ControlsFollowTheKindOfTheType) {
    struct Expected {
        int type;
        bool operations, valuesShown, valuesEnabled, valueEdit, relations, valueFilter, calendar;
        int operationCount;
    };
    // The kinds fall into two groups: those with a value list show Values and its filter, the
    // others show the Value edit field. The calendar appears only for the date types 35 and 40.
    // Type 14 has its operation list disabled with a single entry.
    const Expected cases[] = {
        {4, false, true, true, false, true, true, false, 1},     // object
        {3, false, true, true, false, true, true, false, 1},     // Format
        {7, false, true, true, false, true, true, false, 1},     // keyword
        {18, false, true, true, false, true, true, false, 1},    // yes/no
        {26, false, true, true, false, true, true, false, 1},    // medium
        {52, false, true, true, false, true, true, false, 1},    // price class
        {8, true, false, false, true, true, false, false, 6},    // quoted text
        {10, true, false, false, true, true, false, false, 6},   // integer
        {11, true, false, false, true, true, false, false, 6},   // decimal
        {56, true, false, false, true, true, false, false, 6},   // area
        {35, true, false, false, true, true, false, true, 6},    // date
        {40, true, false, false, true, true, false, true, 6},    // date
        {41, true, false, false, true, true, false, false, 6},   // time
        {14, false, false, false, true, true, false, false, 1},  // text
        {38, false, false, false, true, true, false, false, 6},  // text with six operations listed
    };
    for (const Expected& e : cases) {
        SCOPED_TRACE(e.type);
        CDiaSearchProfDetail dialog = MakeDialog();
        dialog.SetType(e.type);
        // The checks run inside the callback because isVisible() is true only while the dialog
        // itself is shown.
        test::RunModal(dialog, [&](CDialogBase& d) {
            EXPECT_EQ(CCtrlItem::GetListBoxSelectedData(List(d, D::Types)), e.type);
            EXPECT_EQ(d.GetDlgItem(D::Operations)->isEnabled(), e.operations);
            EXPECT_EQ(d.GetDlgItem(D::Values)->isVisible(), e.valuesShown);
            EXPECT_EQ(d.GetDlgItem(D::Values)->isEnabled(), e.valuesEnabled);
            EXPECT_EQ(d.GetDlgItem(D::Value)->isVisible(), e.valueEdit);
            EXPECT_EQ(d.GetDlgItem(D::Value)->isEnabled(), e.valueEdit);
            EXPECT_EQ(d.GetDlgItem(D::Relations)->isEnabled(), e.relations);
            EXPECT_EQ(d.GetDlgItem(D::ValueFilter)->isVisible(), e.valueFilter);
            EXPECT_EQ(d.GetDlgItem(D::Calendar)->isVisible(), e.calendar);
            EXPECT_EQ(List(d, D::Operations)->count(), e.operationCount);
            // Closes the dialog so that the modal run returns and the next case can begin.
            test::Click(d, IDCANCEL);
        });
    }

    // A type filter that begins no name leaves no type: everything but the value list's place is off.
    CDiaSearchProfDetail dialog = MakeDialog();
    dialog.SetType(14);
    test::RunModal(dialog, [&](CDialogBase& d) {
        auto* filter = d.Item<QLineEdit>(D::TypeFilter);
        // The filter compares the beginning of the names without regard to case, so "bl" selects
        // "Blende".
        filter->setText(QStringLiteral("bl"));
        // QLineEdit sends textEdited only for input by the user, not for setText(), so the signal
        // is emitted by hand to make the dialog react.
        emit filter->textEdited(filter->text());
        EXPECT_EQ(Selected(d, D::Types), QStringLiteral("Blende"));
        EXPECT_TRUE(d.GetDlgItem(D::Operations)->isEnabled());
        filter->setText(QStringLiteral("zzz"));
        emit filter->textEdited(filter->text());
        EXPECT_TRUE(List(d, D::Types)->selectedItems().isEmpty());
        EXPECT_FALSE(d.GetDlgItem(D::Operations)->isEnabled());
        // With no type chosen the value list keeps its place but is disabled, and the edit field
        // stays hidden.
        EXPECT_TRUE(d.GetDlgItem(D::Values)->isVisible());
        EXPECT_FALSE(d.GetDlgItem(D::Values)->isEnabled());
        EXPECT_FALSE(d.GetDlgItem(D::Value)->isVisible());
        EXPECT_FALSE(d.GetDlgItem(D::Relations)->isEnabled());
        test::Click(d, IDCANCEL);
    });
}

TEST_F(SearchDialogsTest, TypedValuesAreCheckedByKind) {
    // Blanks around a number are dropped, so " 35 " is stored as "35", while "5,6" keeps the comma
    // as typed. Blanks alone count as a wrong number (341), whereas an empty field counts as
    // missing input (340). The text type 14 accepts an empty value, but the quoted text type 8
    // does not. The stored column is compared only for accepted input.
    const struct {
        int type;
        const char* text;
        int message;         // 0: accepted
        const char* stored;  // the text after OK
    } cases[] = {
        {10, " 35 ", 0, "35"},       {10, "   ", 341, ""},       {10, "3.5", 341, ""},
        {10, "", 340, ""},           {53, "-100", 0, "-100"},    {11, "5.6", 0, "5.6"},
        {11, "5,6", 0, "5,6"},       {11, "5,6.1", 342, ""},     {11, "-", 342, ""},
        {11, "1-2", 342, ""},        {11, "-.", 342, ""},        {56, "12", 0, "12"},
        {35, "1.2.03", 0, "1.2.03"}, {36, "31.2.2003", 493, ""}, {41, "23:59:59", 0, "23:59:59"},
        {41, "24:00", 842, ""},      {8, "", 340, ""},           {14, "", 0, ""},
    };
    // Maps the message numbers in the table above to the exact wording. A number without an entry
    // here would make at() throw in the check below.
    const std::map<int, QString> texts = {
        {340, QStringLiteral("Eine Eingabe ist erfoderlich !")},
        {341, QStringLiteral("Erwartete Eingabe: Ganzzahl")},
        {342, QStringLiteral("Erwartete Eingabe: Kommazahl")},
        {493, QStringLiteral("Erwartete Eingabe: Datum in der Form tt.mm.jjjj !")},
        {842, QStringLiteral("Erwartete Eingabe: Zeit HH:MM oder HH:MM:SS")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " '" + c.text + "'");
        CDiaSearchProfDetail dialog = MakeDialog();
        dialog.SetType(c.type);
        const int result = test::RunModal(dialog, [&](CDialogBase& d) {
            d.SetDlgItemText(D::Value, QString::fromUtf8(c.text));
            test::Click(d, IDOK);
            // Refused input leaves the dialog open with the focus back in the edit field. The
            // callback must then cancel it, or the modal run would not end.
            if (d.isVisible()) {
                EXPECT_EQ(d.focusWidget(), d.GetDlgItem(D::Value));
                test::Click(d, IDCANCEL);
            }
        });
        if (c.message == 0) {
            EXPECT_EQ(result, IDOK);
            EXPECT_EQ(dialog.GetText(), QString::fromUtf8(c.stored));
            EXPECT_TRUE(TakeBoxes().isEmpty());
        } else {
            EXPECT_EQ(result, IDCANCEL);
            // Comparing with a list of one text also proves that a refusal shows a single box and
            // not several.
            EXPECT_EQ(TakeBoxes(), QStringList{texts.at(c.message)});
        }
    }
}

TEST_F(SearchDialogsTest, ListValuesTypeAndRelationAreRememberedAndCalendarWritesShortDate) {
    // A new criterion: "Stichwort" the first time, relation "ODER".
    CDiaSearchProfDetail first = MakeDialog();
    // No type is set beforehand, so this shows the defaults that apply while nothing has been
    // remembered yet.
    test::RunModal(first, [&](CDialogBase& d) {
        EXPECT_EQ(Selected(d, D::Types), QStringLiteral("Stichwort"));
        EXPECT_EQ(Selected(d, D::Relations), QStringLiteral("ODER"));
        // The value filter picks a keyword; one that begins no name leaves none.
        auto* filter = d.Item<QLineEdit>(D::ValueFilter);
        // "s" selects "See", which is keyword 40000, the number expected after OK.
        filter->setText(QStringLiteral("s"));
        emit filter->textEdited(filter->text());
        EXPECT_EQ(Selected(d, D::Values), QStringLiteral("See"));
        // The entry is chosen by its data value, where 2 is "UND". OK should store it as the
        // remembered relation.
        CCtrlItem::SelectListBoxByData(List(d, D::Relations), 2);
        test::Click(d, IDOK);
    });
    EXPECT_EQ(first.GetNumber(), 40000);
    EXPECT_EQ(first.GetRelation(), 2);

    // The next one opens with that type; the relation "UND" is taken only when none is given.
    CDiaSearchProfDetail second = MakeDialog();
    test::RunModal(second, [&](CDialogBase& d) {
        EXPECT_EQ(Selected(d, D::Types), QStringLiteral("Stichwort"));
        // The first dialog was closed with "UND", yet a new one still starts with "ODER"; the
        // remembered relation comes into play below with SetRelation(-1).
        EXPECT_EQ(Selected(d, D::Relations), QStringLiteral("ODER"));
        auto* filter = d.Item<QLineEdit>(D::ValueFilter);
        filter->setText(QStringLiteral("zzz"));
        emit filter->textEdited(filter->text());
        // Choosing a type refills the value list and selects its first entry, even though the
        // keyword filter had just left nothing selected.
        CCtrlItem::SelectListBoxByData(List(d, D::Types), 4);
        EXPECT_EQ(Selected(d, D::Values), QStringLiteral(" Ohne Zuordnung"));
        CCtrlItem::SelectListBoxByData(List(d, D::Types), 40);
        test::Click(d, IDCANCEL);
    });
    CDiaSearchProfDetail third = MakeDialog();
    // -1 means that no relation is given, so the dialog falls back to the remembered 2, which is
    // "UND".
    third.SetRelation(-1);
    third.SetType(35);
    test::RunModal(third, [&](CDialogBase& d) {
        EXPECT_EQ(Selected(d, D::Relations), QStringLiteral("UND"));
        d.SetDlgItemText(D::Value, QStringLiteral("05.03.2004"));
        // The handler must be registered before the click, because the click opens the calendar
        // modally and returns only after it has closed.
        test::WhenModalNamed(QStringLiteral("CDiaCalendar"), [](CDialogBase& calendar) {
            auto* widget = calendar.Item<QCalendarWidget>(DlgCDiaCalendar::Calendar);
            // The calendar starts from the typed text, read with the day first: 05.03.2004 is 5
            // March.
            EXPECT_EQ(widget->selectedDate(), QDate(2004, 3, 5));
            widget->setSelectedDate(QDate(2003, 2, 1));
            test::Click(calendar, IDOK);
        });
        test::Click(d, D::Calendar);
        // The date comes back with two-digit day and month and a four-digit year.
        EXPECT_EQ(d.GetDlgItemText(D::Value), QStringLiteral("01.02.2003"));
        test::Click(d, IDOK);
    });
    // The default of -1 differs from the expected value, so a setting that was never written fails
    // the check.
    EXPECT_EQ(appData.GetSettingsStore().GetInt(QStringLiteral("Misc"), QStringLiteral("PSearchType"), -1),
              35);
    EXPECT_EQ(appData.GetSettingsStore().GetInt(QStringLiteral("Misc"), QStringLiteral("PSearchReal"), -1),
              2);

    // A value list left without a selection gives number -1.
    CDiaSearchProfDetail fourth = MakeDialog();
    // Number 11 is "Canon" and starts out selected. The filter "x" then matches no camera and
    // clears the selection, and OK still closes the dialog.
    fourth.SetType(4);
    fourth.SetNumber(11);
    test::RunModal(fourth, [&](CDialogBase& d) {
        EXPECT_EQ(Selected(d, D::Values), QStringLiteral("Canon"));
        auto* filter = d.Item<QLineEdit>(D::ValueFilter);
        filter->setText(QStringLiteral("x"));
        emit filter->textEdited(filter->text());
        test::Click(d, IDOK);
    });
    EXPECT_EQ(fourth.GetNumber(), -1);
}

// A mouse press moves the current row before the selection: each click must show the clicked type's
// operations and values, and OK must save the clicked type and value.
TEST_F(SearchDialogsTest, MouseClicksOnTypeAndValueAreTakenAtOnce) {
    // Object type 6 gets a single entry, so the list for "Stativ" must show this one and neither
    // camera of type 4.
    Exec(QStringLiteral("INSERT INTO Tbl_Objekt (OB_Nummer, OB_Name, OB_Typ) VALUES (20, 'Gitzo', 6)"));
    const auto click = [](QListWidget* list, const QString& text) {
        QListWidgetItem* item = list->findItems(text, Qt::MatchExactly).value(0);
        // The lambda returns void, as ASSERT requires, and a failure leaves only the lambda and
        // not the test. value(0) gives a null pointer when the name is not in the list.
        ASSERT_NE(item, nullptr) << text.toStdString();
        // The row must be scrolled into view first, or its rectangle could lie outside the visible
        // area and the click would miss it.
        list->scrollToItem(item);
        // Item views take mouse events on their viewport, and visualItemRect() is given in
        // viewport coordinates, so the two fit together.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    };
    const auto values = [](CDialogBase& d) {
        QStringList texts;
        for (int row = 0; row < List(d, D::Values)->count(); ++row)
            texts << List(d, D::Values)->item(row)->text();
        return texts;
    };
    CDiaSearchProfDetail dialog = MakeDialog();
    dialog.SetType(14);
    const int result = test::RunModal(dialog, [&](CDialogBase& d) {
        click(List(d, D::Types), QStringLiteral("Ort"));
        EXPECT_TRUE(d.GetDlgItem(D::Value)->isVisible());
        EXPECT_FALSE(d.GetDlgItem(D::Values)->isVisible());
        // Moves from a type with an edit field to one with a value list, so the controls must be
        // switched as well as refilled.
        click(List(d, D::Types), QStringLiteral("Qualität"));
        EXPECT_TRUE(d.GetDlgItem(D::Values)->isEnabled());
        EXPECT_EQ(values(d).size(), 5);
        EXPECT_EQ(values(d).value(0), QStringLiteral("ausgezeichnet"));
        click(List(d, D::Types), QStringLiteral("Stativ"));
        // Checks the whole list, so entries left over from the previous type would fail here. The
        // entry for no assignment comes first, with its leading blank.
        EXPECT_EQ(values(d), (QStringList{QStringLiteral(" Ohne Zuordnung"), QStringLiteral("Gitzo")}));
        click(List(d, D::Values), QStringLiteral("Gitzo"));
        test::SaveScreenshot(&d, QStringLiteral("CDiaSearchProfDetail-click"));
        test::Click(d, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    // Compares by name, so the test does not depend on the type's number.
    EXPECT_EQ(SearchFieldTypeName(dialog.GetType(), 1), QStringLiteral("Stativ"));
    EXPECT_EQ(dialog.GetNumber(), 20);
}

TEST_F(SearchDialogsTest, ProfileDialogNamesLoadsAndDeletes) {
    // The profiles are saved before either dialog is built, so both dialogs have them to list.
    CSearchProfiles profiles(m_path);
    profiles.Save(QStringLiteral("Berge"), {{7, 0, 1, {}, 1}});
    profiles.Save(QStringLiteral("Seen"), {{7, 0, 40000, {}, 1}});
    namespace F = DlgCDiaFilterSave;

    CDiaFilterSave load(m_path);
    // In load mode only the name of an existing profile is accepted, while the save dialog further
    // down takes a new one.
    load.SetLoadMode();
    const int loaded = test::RunModal(load, [&](CDialogBase& d) {
        EXPECT_EQ(d.Item<QListWidget>(F::Profiles)->count(), 2);
        // The name is still empty here, so OK shows the first message and the dialog stays open.
        // "Wälder" then fails because there is no such profile.
        test::Click(d, IDOK);
        d.SetDlgItemText(F::Name, QStringLiteral("Wälder"));
        test::Click(d, IDOK);
        EXPECT_EQ(d.focusWidget(), d.GetDlgItem(F::Name));
        // Row 1 is the second profile; selecting it writes its name into the edit field, which the
        // last OK then accepts.
        d.Item<QListWidget>(F::Profiles)->setCurrentRow(1);
        EXPECT_EQ(d.GetDlgItemText(F::Name), QStringLiteral("Seen"));
        test::Click(d, IDOK);
    });
    EXPECT_EQ(loaded, IDOK);
    EXPECT_EQ(load.GetName(), QStringLiteral("Seen"));
    // The two texts appear in the order of the failed attempts, and the successful third OK adds
    // none.
    EXPECT_EQ(TakeBoxes(),
              (QStringList{QStringLiteral("Geben Sie bitte den Namen einer Abfrage ein oder\nwählen Sie "
                                          "aus der Liste den Name einer bestehenden Abfrage aus !"),
                           QStringLiteral("Die definierte Abfrage existiert nicht !")}));

    // Saving takes a new name; "Löschen" asks, deletes the named profile and stays open.
    CDiaFilterSave save(m_path);
    save.SetName(QStringLiteral("Berge"));
    // The answers are queued before the dialog runs, because the boxes open during the clicks.
    // They are used in order: the first "Löschen" gets No and keeps both profiles, the second gets
    // Yes and leaves one.
    services.messageBoxes.Answer(IDNO);
    services.messageBoxes.Answer(IDYES);
    test::RunModal(save, [&](CDialogBase& d) {
        EXPECT_EQ(d.GetDlgItemText(F::Name), QStringLiteral("Berge"));
        test::Click(d, F::Delete);
        EXPECT_EQ(d.Item<QListWidget>(F::Profiles)->count(), 2);
        test::Click(d, F::Delete);
        EXPECT_EQ(d.Item<QListWidget>(F::Profiles)->count(), 1);
        // Deleting also clears the name field, so the next click on "Löschen" has no name to work
        // with and shows a hint instead of a question.
        EXPECT_EQ(d.GetDlgItemText(F::Name), QString());
        test::Click(d, F::Delete);
        d.SetDlgItemText(F::Name, QStringLiteral("Neu"));
        test::Click(d, IDOK);
    });
    EXPECT_EQ(save.GetName(), QStringLiteral("Neu"));
    // "Berge" is gone and "Neu" is not in the list: the dialog only hands the name back, and
    // saving under it is left to the caller.
    EXPECT_EQ(profiles.Names(), QStringList{QStringLiteral("Seen")});
    const QString ask = QStringLiteral("Wollen Sie die Definition des Filters 'Berge' wirklich löschen ?");
    // The question appears twice, once for each answered click, followed by the hint for the empty
    // name.
    EXPECT_EQ(TakeBoxes(),
              (QStringList{ask, ask,
                           QStringLiteral("Erfassen Sie bitte den Namen einer Abfrage oder markieren Sie "
                                          "einen Eintrag in der Liste.")}));
}

}  // namespace
}  // namespace zv
