/*
 * Drives the quick search window and the options dialog for missing files through their controls,
 * against a fresh archive. For the search, a recording hub stands in for the main frame, and its
 * log shows which messages the form sends or posts and in what order. The options dialog is opened
 * several times in a row, so what it remembers must come from the settings store. In both tests
 * the settings and database rows have to be in place before the window that reads them is created.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <memory>

#include "ArchiveFixture.h"
#include "CAppData.h"
#include "CConnectionRegistry.h"
#include "CDiaImageNoFile.h"
#include "CFormSearchBase.h"
#include "CMainFrameHub.h"
#include "COpSearchBase.h"
#include "CSqliteDatabase.h"
#include "CStringTable.h"
#include "DialogDriver.h"
#include "DlgCDiaImageNoFile.h"
#include "DlgCFormSearchBase.h"
#include "ScriptedServices.h"
#include "StringIds.h"
#include "UserMessages.h"
#include "WinTypes.h"

namespace zv {
namespace {

// Records sent and posted messages in one sequence, so that their order shows.
class COrderedHub : public CMainFrameHub {
  public:
    // The scope makes this hub the one that the form reaches. As the last member it is built after
    // the message list and destroyed before it, so a message arriving in between finds a valid
    // list.
    COrderedHub() : m_scope(this) {}
    // The flag keeps sent and posted messages apart in the common list. Nothing is acted on, and 0
    // is the answer to each sent message.
    qintptr SendUserMessage(const CUserMessage& message) override {
        messages.push_back({true, message});
        return 0;
    }
    void PostUserMessage(const CUserMessage& message) override { messages.push_back({false, message}); }
    QWidget* MainWindow() const override { return nullptr; }

    struct Entry {
        bool sent;
        CUserMessage message;
    };
    std::vector<Entry> messages;

  private:
    CMainFrameHubScope m_scope;
};

const QString kSection = QStringLiteral("Window Search Base");

// Follows one form through its life: loading the old text, refusing blanks, searching, navigating,
// closing by button and being destroyed. The message list is cleared between steps, so each check
// sees just the messages of its own step.
TEST(QuickSearchWindow, SearchesStoresTheTextAndCloses) {
    test::CScriptedServices services;
    CAppData appData;
    appData.SetDatabasePath(test::NewArchive(QStringLiteral("quick.db")));
    // The keyword is stored in capitals and searched in small letters. Ä and ä need real case
    // folding here, as SQLite's built-in functions fold ASCII letters alone.
    CConnectionRegistry::ForPath(appData.GetDatabasePath())
        ->Exec(QStringLiteral("INSERT INTO Tbl_Stichwort (ST_Nummer, ST_Name) VALUES (4, 'ÄRGER')"));
    // Must be stored before the form is created, because the form fills its edit field while it is
    // being built.
    appData.GetSettingsStore().PutString(kSection, QStringLiteral("SearchText"), QStringLiteral("alt"));
    COrderedHub hub;
    // Held by pointer so that the test can destroy the form midway and watch what the hub
    // receives.
    auto form = std::make_unique<CFormSearchBase>(appData);
    auto* edit = qobject_cast<QLineEdit*>(form->GetDlgItem(DlgCFormSearchBase::SearchText));
    EXPECT_EQ(edit->text(), QStringLiteral("alt"));
    EXPECT_EQ(edit->maxLength(), 50);
    const auto click = [&](int id) { qobject_cast<QAbstractButton*>(form->GetDlgItem(id))->click(); };

    // Blanks only: refused, nothing sent, the old text kept.
    edit->setText(QStringLiteral("   "));
    click(DlgCFormSearchBase::Search);
    EXPECT_EQ(services.messageBoxes.Texts(), QStringList{LoadString(Str::MsgSearchTextMissing)});
    EXPECT_TRUE(hub.messages.empty());
    EXPECT_EQ(appData.GetSettingsStore().GetString(kSection, QStringLiteral("SearchText")),
              QStringLiteral("alt"));

    // Blanks around the text: stored and searched without them; the picture window opens, then gets the text.
    edit->setText(QStringLiteral("  ärger "));
    click(DlgCFormSearchBase::Search);
    // Lets the store finish its background work before the value is read back.
    appData.GetSettingsStore().WaitForBackground();
    EXPECT_EQ(appData.GetSettingsStore().GetString(kSection, QStringLiteral("SearchText")),
              QStringLiteral("ärger"));
    QString expected;
    // The expected query is built by the same operation that the form uses. The check on keyword
    // number 4 makes sure that this query is itself right, and not merely equal to the form's.
    COpSearchBase(appData.GetDatabasePath()).BuildSql(QStringLiteral("ärger"), expected);
    EXPECT_TRUE(expected.contains(QStringLiteral("LBS_StichwortNr IN (4)")));
    // The opening is sent and so done when the call returns; the result is posted and handled
    // later. Reversed, the query could arrive before there is a window to show it.
    ASSERT_EQ(hub.messages.size(), 2u);
    EXPECT_TRUE(hub.messages[0].sent);
    EXPECT_EQ(hub.messages[0].message.message, UM_OPEN_PICTURE_WINDOW);
    EXPECT_FALSE(hub.messages[1].sent);
    EXPECT_EQ(hub.messages[1].message.message, UM_SHOW_SEARCH_RESULT);
    EXPECT_EQ(hub.messages[1].message.wParam.toString(), expected);
    EXPECT_EQ(form->GetSql(), expected);

    // Navigation goes on to the picture window.
    hub.messages.clear();
    EXPECT_TRUE(form->OnCommand(32781));
    ASSERT_EQ(hub.messages.size(), 1u);
    EXPECT_EQ(hub.messages[0].message.message, UM_NAV_BY_NUMBER);
    EXPECT_EQ(hub.messages[0].message.wParam.toInt(), kNavTargetPictureWindow);

    // "Schliessen": all pictures again, then the window closes.
    hub.messages.clear();
    // The empty query has to come before the closing message, so the picture window is reset while
    // the search is still known to be open.
    click(DlgCFormSearchBase::Close);
    ASSERT_EQ(hub.messages.size(), 2u);
    EXPECT_EQ(hub.messages[0].message.message, UM_SHOW_SEARCH_RESULT);
    EXPECT_EQ(hub.messages[0].message.wParam.toString(), QString());
    EXPECT_EQ(hub.messages[1].message.message, UM_QUICKSEARCH_WINDOW_CLOSED);
    EXPECT_EQ(hub.messages[1].message.wParam.toInt(), 1);

    // The close box destroys the window: the picture window's query stays (the main frame tells of the
    // window's going away, not the form).
    hub.messages.clear();
    // Destroying the form must stay silent: an empty query sent from here would throw away the
    // result that the user is still looking at.
    form.reset();
    EXPECT_TRUE(hub.messages.empty());
    EXPECT_EQ(
        qobject_cast<QLineEdit*>(CFormSearchBase(appData).GetDlgItem(DlgCFormSearchBase::SearchText))->text(),
        QStringLiteral("ärger"));
}

// Opens the dialog three times: without media, then with two, then again to see the choice
// remembered. The results are compared as (dialog result, search type, medium number).
TEST(MissingFileOptions, RemembersScopeAndMedium) {
    test::CScriptedServices services;
    CAppData appData;
    const QString path = test::NewArchive(QStringLiteral("media.db"));
    // Builds a new dialog for each call, so nothing carries over except through the settings
    // store. The getters are read after the dialog has closed.
    const auto run = [&](const std::function<void(CDialogBase&)>& act) {
        CDiaImageNoFile dialog(path, appData.GetSettingsStore());
        const int result = test::RunModal(dialog, act);
        return std::tuple{result, dialog.GetSearchType(), dialog.GetMedium()};
    };
    // Without media, "Einzelnes Bildmedium" is accepted and the medium stays -1.
    EXPECT_EQ(run([](CDialogBase& d) {
                  d.CheckDlgButton(DlgCDiaImageNoFile::AllMedia, false);
                  d.Item<QAbstractButton>(DlgCDiaImageNoFile::OneMedium)->click();
                  d.Item<QAbstractButton>(IDOK)->click();
              }),
              std::tuple(IDOK, 1, -1));

    CConnectionRegistry::ForPath(path)->Exec(QStringLiteral(
        "INSERT INTO Tbl_Medium (ME_Nr, ME_Name, ME_Path) VALUES (3, 'Platte', '/a'), (5, 'Stick', '/b')"));
    // The first run stored its choice. Removing the section brings back the state of a first
    // opening, which the next step checks.
    appData.GetSettingsStore().RemoveSection(QStringLiteral("Options"));
    // First opening: all media, the combo disabled on the first medium. Then one medium is chosen.
    EXPECT_EQ(run([](CDialogBase& d) {
                  EXPECT_TRUE(d.IsDlgButtonChecked(DlgCDiaImageNoFile::AllMedia));
                  auto* combo = d.Item<QComboBox>(DlgCDiaImageNoFile::Medium);
                  EXPECT_FALSE(combo->isEnabled());
                  EXPECT_EQ(combo->currentText(), QStringLiteral("Platte (/a)"));
                  d.Item<QAbstractButton>(DlgCDiaImageNoFile::OneMedium)->click();
                  EXPECT_TRUE(combo->isEnabled());
                  // Index 1 is the second entry, "Stick", whose ME_Nr is 5. The result holds that
                  // number and not the list position.
                  combo->setCurrentIndex(1);
                  d.Item<QAbstractButton>(IDOK)->click();
              }),
              std::tuple(IDOK, 1, 5));
    // Offered again; Cancel keeps what was stored.
    EXPECT_EQ(run([](CDialogBase& d) {
                  EXPECT_TRUE(d.IsDlgButtonChecked(DlgCDiaImageNoFile::OneMedium));
                  EXPECT_EQ(d.Item<QComboBox>(DlgCDiaImageNoFile::Medium)->currentText(),
                            QStringLiteral("Stick (/b)"));
                  // Even after Cancel the getters return 1 and 5, the values the dialog was opened
                  // with.
                  d.Item<QAbstractButton>(IDCANCEL)->click();
              }),
              std::tuple(IDCANCEL, 1, 5));
    EXPECT_EQ(
        appData.GetSettingsStore().GetInt(QStringLiteral("Options"), QStringLiteral("NoFileMedium"), -1), 5);
}

}  // namespace
}  // namespace zv
