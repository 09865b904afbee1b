/*
 * Checks the tools around the picture window: command menus, tool tips, the column chooser and the
 * context menu of the list. The first tests call the helper functions directly with a small
 * command target. The others share a fixture that opens the real window in a main frame on three
 * pictures. Dialogs and menus run their own event loops, so the code that answers them is set up
 * before the click or signal that opens them. Message boxes are recorded by the scripted services
 * and read afterwards.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QListWidget>
#include <QMenu>
#include <QTimer>
#include <map>
#include <ostream>

#include "CAppData.h"
#include "CArchiveSchema.h"
#include "CConnectionRegistry.h"
#include "CDialogBase.h"
#include "CFormBild.h"
#include "CMainFrame.h"
#include "CPictureListModel.h"
#include "CPictureListView.h"
#include "CSettingsStore.h"
#include "CSqliteDatabase.h"
#include "CStringTable.h"
#include "CUserMessageReceiver.h"
#include "CommandIds.h"
#include "CommandMenu.h"
#include "DialogDriver.h"
#include "DlgCFormBild.h"
#include "FakePasswordVault.h"
#include "LookScope.h"
#include "MainWindowCommands.h"
#include "PictureWindowTools.h"
#include "ScriptedServices.h"
#include "SharedDlgCDiaPictlistRowSelect.h"
#include "StringIds.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "WinTypes.h"

namespace zv {
namespace {

// Texts and enabled states of a menu's entries; a separator is an empty, disabled line.
struct MenuLine {
    QString text;
    bool enabled = false;
    // Lets whole menus be compared as vectors in one EXPECT_EQ.
    bool operator==(const MenuLine&) const = default;
    // GoogleTest finds this function by its name and argument type, and prints a line as its text
    // followed by on or off instead of as raw bytes.
    friend void PrintTo(const MenuLine& line, std::ostream* out) {
        *out << '"' << line.text.toStdString() << '"' << (line.enabled ? " on" : " off");
    }
};

// A separator is an action too and can carry a text and an enabled state of its own. Both are
// overridden here, so that expected lists can write each separator the same way.
std::vector<MenuLine> Lines(const QMenu& menu) {
    std::vector<MenuLine> lines;
    for (const QAction* action : menu.actions())
        lines.push_back({action->isSeparator() ? QString() : action->text(),
                         !action->isSeparator() && action->isEnabled()});
    return lines;
}

// A window that handles the commands of its table, enabled or not, and records what it ran.
class CommandTable : public CCommandTarget {
  public:
    explicit CommandTable(std::map<int, bool> handled) : m_handled(std::move(handled)) {}
    bool OnCommand(int id) override {
        ran.push_back(id);
        return true;
    }
    // For an id outside the table, false is returned and *enabled is left as it was; the caller
    // must not read it then.
    bool HandlesCommand(int id, bool* enabled) const override {
        const auto it = m_handled.find(id);
        if (it == m_handled.end()) return false;
        *enabled = it->second;
        return true;
    }
    std::vector<int> ran;

  private:
    std::map<int, bool> m_handled;
};

TEST(CommandMenu, EntriesAreEnabledAsTheirCommandsAndRunThem) {
    // Each entry pairs a text id with a command id, and {0, 0} makes a separator. Command 1 is
    // enabled, 2 is handled but disabled, and 3 is missing from the target's table, which must
    // disable its entry too.
    const CCommandMenuEntry entries[] = {{566, 1}, {0, 0}, {568, 2}, {964, 3}};
    CommandTable target({{1, true}, {2, false}});
    QMenu menu;
    FillCommandMenu(menu, entries, target);
    EXPECT_EQ(Lines(menu),
              (std::vector<MenuLine>{{LoadString(Str::MenuInsertMarkedIntoFolder), true},
                                     {QString(), false},
                                     {LoadString(Str::MenuBulkChange), false},
                                     {LoadString(Str::MenuLoadImageFile), false}}));  // 3 not handled
    // Works without showing the menu. The action has to reach the target with the command id 1,
    // not with the text id 566.
    menu.actions()[0]->trigger();
    EXPECT_EQ(target.ran, std::vector<int>{1});
}

TEST(PictureToolTips, TipsAreCutToTheBuffer) {
    // At most 79 characters are kept: 100 and 80 are both cut to 79, and a shorter text stays
    // whole.
    EXPECT_EQ(CutToolTip(QString(100, QLatin1Char('x'))), QString(79, QLatin1Char('x')));
    EXPECT_EQ(CutToolTip(QString(80, QLatin1Char('x'))).size(), 79);
    EXPECT_EQ(CutToolTip(QStringLiteral("Kurz")), QStringLiteral("Kurz"));
    // A control without a tip yields the text id 0.
    EXPECT_EQ(PictureToolTipTextId(1000), 0);
}

// A small archive and the main frame with the picture window open on it.
class PictureWindowToolsTest : public ::testing::Test {
  protected:
    // The rows must be in the archive before the window opens, because with SetLoadPicList(1) the
    // list is loaded at that moment.
    void SetUp() override {
        m_appData.SetDatabasePath(test::MakeTempFolder(QStringLiteral("tools")) +
                                  QStringLiteral("/archive.db"));
        CArchiveSchema::CreateDatabase(m_appData.GetDatabasePath());
        m_appData.GetOptionMisc().SetLoadPicList(1);
        CConnectionRegistry::ForPath(m_appData.GetDatabasePath())
            ->Exec(QStringLiteral("INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer, BI_Title) VALUES "
                                  "(1, 'A-1', 'Eiger'), (2, 'A-2', 'Mönch'), (3, 'A-3', 'Jungfrau')"));
        ASSERT_TRUE(m_frame.LoadFrame());
        RegisterMainWindowCommands(m_frame, m_appData);
        ASSERT_TRUE(m_frame.OpenWindow(WindowKind::Picture));
    }

    // Looked up anew on each call, since closing and reopening the window replaces the form. Null
    // while the window is closed.
    CFormBild* Form() { return qobject_cast<CFormBild*>(m_frame.Windows().View(WindowKind::Picture)); }
    // The model has a column only for what is shown, so a column switched off in the chooser is
    // missing here.
    QStringList Headers() {
        QStringList headers;
        const CPictureListModel* model = Form()->GetPictureListCtrl()->PictureModel();
        for (int column = 0; column < model->columnCount(); ++column)
            headers << model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        return headers;
    }
    QString StoredRows() {
        return m_appData.GetSettingsStore().GetString(QStringLiteral("Misc"), QStringLiteral("Rows"));
    }

    // Members are built from top to bottom and destroyed in reverse. The frame takes its settings
    // store from m_appData, so it has to stay below it; it is then also the first to go.
    test::CScriptedServices m_services;
    CAppData m_appData{std::make_unique<test::FakePasswordVault>()};
    CAppDataScope m_scope{m_appData};
    test::LookScope m_look;  // the frame gives the whole application its look
    CMainFrame m_frame{m_appData.GetSettingsStore(), test::MakeTempFolder(QStringLiteral("program"))};
};

TEST_F(PictureWindowToolsTest, ColumnChooserOkClosesTheWindowWhichReopensWithTheNewColumns) {
    const QStringList before = {QStringLiteral("Nummer"), QStringLiteral("Datum"),
                                QStringLiteral("Aufnahmeort"), QStringLiteral("Titel, Objekt")};
    ASSERT_EQ(Headers(), before);
    // The width has to turn up again in the stored text as 0123 and in the reopened window.
    Form()->GetPictureListCtrl()->setColumnWidth(0, 123);  // the user widened the number column
    // The last column fills the rest of the list: its width is what the list shows.
    const QString titleWidth =
        QStringLiteral("%1").arg(Form()->GetPictureListCtrl()->columnWidth(3), 4, 10, QLatin1Char('0'));

    // Must be set before the click below, which returns only after the chooser and the message box
    // are done.
    test::WhenModal([](CDialogBase& d) {
        auto* list = d.Item<QListWidget>(shared::DlgCDiaPictlistRowSelect::List);
        list->item(1)->setCheckState(Qt::Unchecked);  // "Datum"
        list->item(3)->setCheckState(Qt::Checked);    // "Beschreibung"
        d.Item<QAbstractButton>(IDOK)->click();
    });
    qobject_cast<QAbstractButton*>(Form()->GetDlgItem(DlgCFormBild::ColumnChooser))->click();

    // Stops the test if no box was shown, as the next line reads the first one.
    ASSERT_EQ(m_services.messageBoxes.ShownBoxes().size(), 1u);
    const auto& box = m_services.messageBoxes.ShownBoxes()[0];
    EXPECT_EQ(box.text,
              QStringLiteral("Die Änderungen werden wirksam, sobald das Fenster 'Bild' das nächste Mal "
                             "geöffnet wird.\nDas Fenster 'Bild' wird nach der Betätigung des "
                             "Schalters 'OK' geschlossen."));
    EXPECT_EQ(box.caption, QStringLiteral("Information"));
    EXPECT_EQ(box.type, static_cast<unsigned>(MB_OK | MB_ICONINFORMATION));
    // After the leading 01 each column takes three values: its number, 1 or 0 for shown, and its
    // width in four digits. 00#1#0123 is the number column at 123, 01#0#0100 the date just
    // switched off, and 05#1#0100 the description just switched on. The groups stand in the order
    // of the chooser's rows, not of the column numbers.
    EXPECT_EQ(
        StoredRows(),
        QStringLiteral("01#00#1#0123#01#0#0100#03#1#0100#05#1#0100#02#0#0100#04#1#%1#06#0#0100#07#0#0100")
            .arg(titleWidth));
    // The close is posted: the window goes once the frame's queue has been processed.
    EXPECT_TRUE(m_frame.Windows().IsOpen(WindowKind::Picture));
    QCoreApplication::processEvents();
    EXPECT_FALSE(m_frame.Windows().IsOpen(WindowKind::Picture));

    ASSERT_TRUE(m_frame.OpenWindow(WindowKind::Picture));
    // The description comes before the title because its row stands higher in the chooser.
    EXPECT_EQ(Headers(), (QStringList{QStringLiteral("Nummer"), QStringLiteral("Aufnahmeort"),
                                      QStringLiteral("Beschreibung"), QStringLiteral("Titel, Objekt")}));
    // The new window has read the width from the stored text; nothing else carries it over from
    // the closed one.
    EXPECT_EQ(Form()->GetPictureListCtrl()->columnWidth(0), 123);
    EXPECT_EQ(Form()->GetPictureListCtrl()->PictureModel()->rowCount(), 3);
}

TEST_F(PictureWindowToolsTest, HeaderRightClickOpensTheChooserAndCancelKeepsEverything) {
    // Without this flag the test would also pass if the chooser never appeared, since nothing
    // would change then either.
    bool opened = false;
    test::WhenModal([&opened](CDialogBase& d) {
        opened = true;
        // Real changes are made, a row moved up and the first one switched off, so that Cancel has
        // something to discard.
        auto* list = d.Item<QListWidget>(shared::DlgCDiaPictlistRowSelect::List);
        list->setCurrentRow(3);
        d.Item<QAbstractButton>(shared::DlgCDiaPictlistRowSelect::Up)->click();
        list->item(0)->setCheckState(Qt::Unchecked);
        d.Item<QAbstractButton>(IDCANCEL)->click();
    });
    // The list tells the main frame, which passes the message on to the picture window.
    emit Form()->GetPictureListCtrl()->horizontalHeader()->customContextMenuRequested(QPoint(5, 5));
    EXPECT_TRUE(opened);
    EXPECT_TRUE(m_services.messageBoxes.ShownBoxes().empty());
    // Not even the default layout may be written: the entry must not exist at all.
    EXPECT_FALSE(m_appData.GetSettingsStore().Contains(QStringLiteral("Misc"), QStringLiteral("Rows")));
    // A close would be posted, as after OK, so the queue is emptied before the window is checked
    // for still being open.
    QCoreApplication::processEvents();
    ASSERT_TRUE(m_frame.Windows().IsOpen(WindowKind::Picture));
    EXPECT_EQ(Headers(), (QStringList{QStringLiteral("Nummer"), QStringLiteral("Datum"),
                                      QStringLiteral("Aufnahmeort"), QStringLiteral("Titel, Objekt")}));
}

TEST_F(PictureWindowToolsTest, EveryControlOfTheTableHasItsTipAndNoOtherHasOne) {
    const std::pair<int, const char*> tips[] = {
        {1232, "Dieses Fenster schliessen"},
        {1234, "Markierte Bilder aus Bildliste und Datenbank löschen."},
        {1235, "Bilddaten eines neuen Bildes einfügen"},
        {Cmd::FileSave, "Daten des aktuellen Bildes in Datenbank speichern"},
        {1643, "Bei allen markierten Bildern die Neu-Markierung zurücksetzen"},
        {1644, "Bei allen Bildern die Neu-Markierung zurück setzen"},
        {1982, "Spalten der Bildliste konfigurieren"},
        {1988, "Nächsten zum Suchbegriff passenden Eintrag im Baum suchen."},
        {1989, "Alle Markierungen aufheben"},
        {1990, "Ersten markierten Eintrag suchen"},
        {1991, "Nächsten markierten Eintrag suchen"},
        {1992, "Eintrag in Baum einfügen"},
        {1993, "Markierten Eintrag aus Baum löschen"},
        {1994, "Zugeordnete Bilder in Bildiste laden"},
        {1995, "Markierten Eintrag aus Liste löschen"},
    };
    for (const auto& [control, tip] : tips) {
        // Ends the test if the control is missing, because the next line uses the pointer.
        ASSERT_NE(Form()->GetDlgItem(control), nullptr) << control;
        EXPECT_EQ(Form()->GetDlgItem(control)->toolTip(), QString::fromUtf8(tip)) << control;
    }
    // Controls of the same window that are not in the table above. Their tip must be empty, not
    // some default text.
    for (int control : {1000, 1430, 1450, 1586, 1920, 2063})
        EXPECT_TRUE(Form()->GetDlgItem(control)->toolTip().isEmpty()) << control;
}

TEST_F(PictureWindowToolsTest, RightClickInTheListShowsTheCommandsAndRunsThem) {
    // The menu opens in its own event loop: it is read and closed from there.
    const auto rightClick = [this](const std::function<void(QMenu&)>& inMenu) {
        bool shown = false;
        // The timer fires only once an event loop runs, which is the menu's own. The captured
        // references stay valid meanwhile, because the signal below does not return before the
        // menu is closed.
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) return;
            shown = true;
            inMenu(*menu);
            // Ends the menu's event loop; without it the emit below would not return.
            menu->close();
        });
        CPictureListView* list = Form()->GetPictureListCtrl();
        emit list->customContextMenuRequested(QPoint(5, 5));
        return shown;
    };
    // The empty texts are the separators, written as Lines returns them.
    const QString texts[] = {"Markierte Bilder in Bildordner einfügen",
                             "Inhalt der Bildliste in Bildordner einfügen",
                             QString(),
                             "Bilddaten ändern...",
                             "Bilddatei laden...",
                             "Dokument laden...",
                             QString(),
                             "Vorschaubilder erzeugen...",
                             "Bilddateien kopieren...",
                             "Bilder und Daten auf Webserver übertragen...",
                             QString(),
                             "Markierte Bilder löschen"};
    // Entries whose commands need the current picture. The thumbnails, the image copy and the web transfer
    // work on the list and are always offered.
    const std::map<QString, bool> withPicture = {
        {"Bilddatei laden...", true},
        {"Dokument laden...", true},
        {"Markierte Bilder löschen", true},
    };
    // The pass without a current picture comes first, as the window starts with one and a new
    // search is needed to lose it.
    for (bool current : {false, true}) {
        // The window opens on its first picture; a new search leaves none current.
        if (!current) Form()->SetSearchSql(Form()->GetBaseSql(), 0, 1);
        if (current) Form()->SelectPicture(2);
        std::vector<MenuLine> lines;
        // The lines are copied as text while the menu is open, so the checks below do not depend
        // on the menu still being there.
        ASSERT_TRUE(rightClick([&lines](QMenu& menu) { lines = Lines(menu); }));
        // Must hold before the loop, which uses one index for both lists.
        ASSERT_EQ(lines.size(), std::size(texts));
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].text, texts[i]) << i;
            // Entries in the map must be enabled exactly when a picture is current. Those found
            // neither here nor in the check below, such as "Bilddaten ändern...", are compared by
            // text only.
            if (const auto it = withPicture.find(texts[i]); it != withPicture.end()) {
                EXPECT_EQ(lines[i].enabled, current && it->second) << texts[i].toStdString();
            }
            if (texts[i] == QStringLiteral("Vorschaubilder erzeugen...") ||
                texts[i] == QStringLiteral("Bilddateien kopieren...") ||
                texts[i] == QStringLiteral("Bilder und Daten auf Webserver übertragen...")) {
                EXPECT_TRUE(lines[i].enabled);
            }
        }
    }

    // "Dokument laden..." runs the form's command: the picture has no document.
    ASSERT_TRUE(rightClick([](QMenu& menu) { menu.actions()[5]->trigger(); }));
    // Picture 2 is still current from the last pass, so the entry is enabled; triggering a
    // disabled action would do nothing. The list holds this one message only, so opening the menus
    // before ran no command that shows a box.
    EXPECT_EQ(m_services.messageBoxes.Texts(), QStringList{LoadString(Str::MsgNoDocument)});
}

}  // namespace
}  // namespace zv
