/*
 * Drives shared dialogs, help and error reporting inside a program linked with the viewer's
 * resources, and checks the wording the user would see. Each dialog test passes a script to
 * RunModal that inspects the open dialog, clicks its buttons and closes it; the test then looks at
 * the column model, the settings store and the recorded message boxes. CViewerColumns supplies a
 * second column model, so that the chooser is also tested on columns other than those of
 * CPictListRow. The scripted services are created before the code that shows a box, so the box can
 * be recorded.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QListWidget>
#include <QTemporaryDir>
#include <array>
#include <stdexcept>

#include "CDbException.h"
#include "CDiaPictlistRowSelect.h"
#include "CErrorBoundary.h"
#include "CPictListRow.h"
#include "CSettingsStore.h"
#include "CStringTable.h"
#include "DialogDriver.h"
#include "HelpTopics.h"
#include "IColumnModel.h"
#include "ScriptedServices.h"
#include "SharedDlgCDiaPictlistRowSelect.h"
#include "ViewerStringIds.h"
#include "WinTypes.h"

// This program links what the viewer links: the shared code must find its texts and templates in the
// viewer's resource set, where the archive manager's ids mean other things (143 is a customer magazine).
namespace zv {
namespace {

namespace Dlg = shared::DlgCDiaPictlistRowSelect;

QListWidget* List(CDialogBase& d) {
    return d.Item<QListWidget>(Dlg::List);
}

// Takes the rows in their displayed order, hidden columns included, because the chooser lists
// those as unchecked rows.
QStringList Titles(CDialogBase& d) {
    QStringList titles;
    for (int i = 0; i < List(d)->count(); ++i) titles << List(d)->item(i)->text();
    return titles;
}

// A column model with fields of its own, as the viewer's list has: three columns, titles from the
// viewer's texts.
class CViewerColumns : public IColumnModel {
  public:
    // A column is a position and a field is what it shows; the two arrays below are indexed by
    // position. The at calls throw on an index outside 0 to 2.
    int ColumnCount() const override { return 3; }
    int GetColumnField(int column) const override { return m_field.at(column); }
    int IsColumnVisible(int column) const override { return m_visible.at(column); }
    void SetColumnField(int column, int field) override { m_field.at(column) = field; }
    void SetColumnVisible(int column, int visible) override { m_visible.at(column) = visible; }
    // Indexed by field, not by position, so a title stays with its field when columns are moved.
    QString FieldTitle(int field) const override { return LoadString(kTitles.at(field)); }
    void Save(CSettingsStore& store) const override {
        // Writes the fields in column order as three digits, for example "012" before any move.
        // Visibility is not part of the string.
        store.PutString(QStringLiteral("Viewer"), QStringLiteral("Columns"),
                        QStringLiteral("%1%2%3").arg(m_field[0]).arg(m_field[1]).arg(m_field[2]));
    }

  private:
    static constexpr std::array<int, 3> kTitles = {viewer::Str::UseCustomerMagazines,
                                                   viewer::Str::UseCalendars, viewer::Str::UseCdrom};
    // The third column starts hidden, which gives the test an unchecked row to work with.
    std::array<int, 3> m_field = {0, 1, 2};
    std::array<int, 3> m_visible = {1, 1, 0};
};

// Runs the chooser on the picture list's own columns and leaves it with Cancel, after provoking
// its one message.
TEST(ViewerLinked, TheColumnChooserShowsTheSharedTexts) {
    test::CScriptedServices services;
    CSettingsStore store;
    CPictListRow model;
    CDiaPictlistRowSelect dialog(model, store);
    test::RunModal(dialog, [](CDialogBase& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Spalten für Bildliste"));
        EXPECT_EQ(Titles(d), QStringList({"Nummer", "Datum", "Aufnahmeort", "Beschreibung", "Zeit",
                                          "Titel, Objekt", "Datum Zusatz", "Erz.Datum"}));
        // Nothing selected: the chooser asks for an entry, in its own words.
        List(d)->setCurrentRow(-1);
        test::Click(d, Dlg::Up);
        // The script has to end the dialog itself; the refused move leaves it open.
        test::Click(d, IDCANCEL);
    });
    ASSERT_EQ(services.messageBoxes.ShownBoxes().size(), 1U);
    EXPECT_EQ(services.messageBoxes.ShownBoxes()[0].text,
              QStringLiteral("Markieren Sie bitte einen Eintrag in der Liste."));
    EXPECT_EQ(services.messageBoxes.ShownBoxes()[0].caption, QStringLiteral("Information"));
    // The viewer's own text of that id is still its own.
    EXPECT_EQ(LoadString(143), QStringLiteral("Kunden- und Mitgliederzeitschriften"));
}

// Follows one edit from the list to the model and on to the store. Checking row 2, unchecking row
// 0 and moving row 2 up turns the fields 0, 1, 2 into 0, 2, 1.
TEST(ViewerLinked, TheColumnChooserWorksOnTheViewersColumns) {
    test::CScriptedServices services;
    CSettingsStore store;
    CViewerColumns columns;
    CDiaPictlistRowSelect dialog(columns, store);
    const int result = test::RunModal(dialog, [](CDialogBase& d) {
        EXPECT_EQ(Titles(d), QStringList({"Kunden- und Mitgliederzeitschriften", "Kalender", "CD-ROM"}));
        EXPECT_EQ(List(d)->item(2)->checkState(), Qt::Unchecked);
        List(d)->item(2)->setCheckState(Qt::Checked);
        List(d)->item(0)->setCheckState(Qt::Unchecked);
        // Up acts on the current row, so the row has to be selected first; changing its check mark
        // does not do that.
        List(d)->setCurrentRow(2);
        test::Click(d, Dlg::Up);
        test::Click(d, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(columns.GetColumnField(1), 2);
    EXPECT_EQ(columns.GetColumnField(2), 1);
    EXPECT_EQ(columns.IsColumnVisible(0), 0);
    EXPECT_EQ(columns.IsColumnVisible(1), 1);
    // OK also saves the model: "021" is the new field order in the format of Save.
    EXPECT_EQ(store.GetString(QStringLiteral("Viewer"), QStringLiteral("Columns")), QStringLiteral("021"));
    // With a row selected, the move brings up no request to choose an entry.
    EXPECT_TRUE(services.messageBoxes.ShownBoxes().empty());
}

// The temporary folder is empty, so the page for topic 107 cannot be found. The message names the
// full path that was tried, and nothing is passed to the launcher.
TEST(ViewerLinked, AMissingHelpPageIsSaidInTheSharedWords) {
    test::CScriptedServices services;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    EXPECT_FALSE(ShowHelpTopic(folder.path(), 107));
    ASSERT_EQ(services.messageBoxes.ShownBoxes().size(), 1U);
    const auto& box = services.messageBoxes.ShownBoxes()[0];
    EXPECT_EQ(box.text, QStringLiteral("Für dieses Thema ist keine Hilfeseite installiert:\n") +
                            folder.path() + QStringLiteral("/help/win_bild_row.html"));
    EXPECT_EQ(box.caption, QStringLiteral("Information"));
    EXPECT_TRUE(services.launcher.Calls().empty());
}

// The error boundary is shared code too: an engine failure is said in a sentence of its kind, a failure
// without words gets the shared text, and the box carries the caption the program gives.
TEST(ViewerLinked, TheErrorBoundarySpeaksInTheSharedWords) {
    // Several codes share a sentence, such as busy and locked. SQLITE_IOERR_READ and
    // SQLITE_CONSTRAINT_UNIQUE are extended codes with the general code in the low byte, 266
    // giving 10 and 2067 giving 19, so they test that the kind is recognised from a detailed code.
    // Some entries hold just the beginning of their sentence.
    const struct {
        int code;
        const char* start;
    } cases[] = {
        {SQLITE_BUSY, "Die Datenbank ist gerade von einem anderen Vorgang oder Programm gesperrt."},
        {SQLITE_LOCKED, "Die Datenbank ist gerade von einem anderen Vorgang oder Programm gesperrt."},
        {SQLITE_CORRUPT, "Die Datenbankdatei ist beschädigt."},
        {SQLITE_NOTADB, "Die Datenbankdatei ist beschädigt."},
        {SQLITE_FULL, "Auf dem Datenträger der Datenbank ist kein Platz mehr frei."},
        {SQLITE_READONLY, "Die Datenbank kann nicht geschrieben werden"},
        {SQLITE_PERM, "Die Datenbank kann nicht geschrieben werden"},
        {SQLITE_IOERR_READ, "Beim Lesen oder Schreiben der Datenbankdatei hat der Datenträger einen Fehler"},
        {SQLITE_CONSTRAINT_UNIQUE, "Die Datenbank hat die Änderung abgelehnt; sie wurde nicht gespeichert."},
        {SQLITE_CANTOPEN, "Die Datenbankdatei kann nicht geöffnet werden."},
        {SQLITE_ERROR, "Die Datenbank hat einen Fehler gemeldet; der Vorgang wurde abgebrochen."},
    };
    for (const auto& c : cases) {
        const QString text = CErrorBoundary::Text(CDbException(c.code, QStringLiteral("engine text")));
        EXPECT_TRUE(text.startsWith(QString::fromUtf8(c.start))) << c.code << ": " << text.toStdString();
        // The explanation ends with a full stop, and the engine's own text follows after a blank
        // line, so the technical detail is kept.
        EXPECT_TRUE(text.endsWith(QStringLiteral(".\n\nengine text")))
            << c.code << ": " << text.toStdString();
    }
    // An exception with an empty message would leave the box blank, hence the general sentence;
    // any other text is passed on unchanged.
    EXPECT_EQ(CErrorBoundary::Text(std::runtime_error("")), QStringLiteral("Befehl fehlgeschlagen."));
    EXPECT_EQ(CErrorBoundary::Text(std::runtime_error("kaputt")), QStringLiteral("kaputt"));

    test::CScriptedServices services;
    // Reported before a log scope exists: the caption falls back to the application name and
    // nothing is logged.
    CErrorBoundary::Report(nullptr, QStringLiteral("ohne Rahmen"));
    QStringList logged;
    {
        // The scope supplies the log function and the caption until the closing brace. The
        // function holds a reference to logged, so the list is declared outside the block and
        // outlives it.
        const CErrorLogScope scope([&logged](const QString& text) { logged << text; },
                                   QStringLiteral("ZELVORIA Viewer"));
        // Run catches the exception, reports it and returns false, so the throw does not reach the
        // test.
        EXPECT_FALSE(
            CErrorBoundary::Run(nullptr, [] { throw CDbException(SQLITE_FULL, QStringLiteral("full")); }));
    }
    const auto& boxes = services.messageBoxes.ShownBoxes();
    ASSERT_EQ(boxes.size(), 2U);
    EXPECT_EQ(boxes[0].text, QStringLiteral("ohne Rahmen"));
    EXPECT_EQ(boxes[0].caption, QCoreApplication::applicationName());
    EXPECT_TRUE(boxes[1].text.startsWith(QStringLiteral("Auf dem Datenträger der Datenbank")));
    EXPECT_EQ(boxes[1].caption, QStringLiteral("ZELVORIA Viewer"));
    // The type can carry button flags as well, so the icon is tested as a bit and not by equality.
    EXPECT_TRUE(boxes[1].type & MB_ICONERROR);
    ASSERT_EQ(logged.size(), 1);
    // One entry, although two boxes were shown: only the failure inside the scope was logged, with
    // the same words as its box.
    EXPECT_EQ(logged[0], QStringLiteral("Error: ") + boxes[1].text);
}

}  // namespace
}  // namespace zv
