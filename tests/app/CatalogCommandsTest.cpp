/*
 * Runs the keyword tree commands through the real main frame on a small archive and checks the
 * tables afterwards with SQL. SetUp builds application data, archive and frame in that order, and
 * RunWithDialog plants a script before starting a command that opens a modal dialog. The single
 * test is a chain: each step starts from the rows the step before has left, so its blocks cannot
 * be reordered.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTreeWidget>

#include "CAppData.h"
#include "CArchiveSchema.h"
#include "CConnectionRegistry.h"
#include "CDialogBase.h"
#include "CFrameWiring.h"
#include "CMainFrame.h"
#include "CSqliteDatabase.h"
#include "CommandIds.h"
#include "DialogDriver.h"
#include "DlgCDiaDbBuildKeywordTree.h"
#include "DlgCDiaKeywordTree.h"
#include "DlgCDiaKeywordTreeDel.h"
#include "FakePasswordVault.h"
#include "LookScope.h"
#include "ScriptedServices.h"
#include "TestFiles.h"
#include "WinTypes.h"

namespace zv {
namespace {

// The main frame wired as at start-up over an archive with keywords A > B in the tree; picture 1 carries
// both keywords directly.
class CatalogCommandsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_appData = std::make_unique<CAppData>(test::NoVault());
        m_scope = std::make_unique<CAppDataScope>(*m_appData);
        m_path = test::MakeTempFolder(QStringLiteral("catalog")) + QStringLiteral("/archive.db");
        CArchiveSchema::CreateDatabase(m_path);
        m_appData->SetDatabasePath(m_path);
        m_db = CConnectionRegistry::ForPath(m_path);
        // B hangs below A through KT_NrParent 1. Both links of the picture start with LBS_Typ 0,
        // which the sums and counts in the test rely on.
        m_db->Exec(QStringLiteral(
            "INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer) VALUES (1, 'A-1');"
            "INSERT INTO Tbl_Stichwort (ST_Nummer, ST_Name) VALUES (1, 'A'), (2, 'B');"
            "INSERT INTO Tbl_KeywordTree (KT_Nr, KT_NrParent, KT_Level, KT_SortID, KT_Name, KT_NrStichwort) "
            "VALUES (1, 0, 1, 2, 'A', 1), (2, 1, 2, 3, 'B', 2);"
            "INSERT INTO Tbl_LnkBildStichwort (LBS_BildNr, LBS_StichwortNr, LBS_Typ) VALUES (1, 1, 0), (1, "
            "2, 0)"));
        m_frame = std::make_unique<CMainFrame>(m_appData->GetSettingsStore(),
                                               test::MakeTempFolder(QStringLiteral("program")));
        // A failure here ends SetUp, and the test body does not run.
        ASSERT_TRUE(m_frame->LoadFrame());
        RegisterProgramCommands(*m_frame, *m_appData);
        m_frame->show();
    }
    // The frame goes first, while the application data and its scope still exist; m_appData itself
    // is released with the members.
    void TearDown() override {
        m_frame.reset();
        m_db.reset();
        m_scope.reset();
    }
    // Results are compared as text, so a count of two is "2".
    QString Value(const QString& sql) { return m_db->QueryValue(sql).toString(); }
    // Runs the command whose dialog the script drives.
    void RunWithDialog(int command, const std::function<void(CDialogBase&)>& script) {
        ASSERT_TRUE(m_frame->IsCommandEnabled(command));
        // The script must be planted first, because RunCommand does not return until the modal
        // dialog has closed.
        test::WhenModal(script);
        m_frame->RunCommand(command);
    }

    test::CScriptedServices m_services;
    std::unique_ptr<CAppData> m_appData;
    std::unique_ptr<CAppDataScope> m_scope;
    QString m_path;
    std::shared_ptr<CSqliteDatabase> m_db;
    // Declared before the frame, and so destroyed after it.
    test::LookScope m_look;  // the frame gives the whole application its look
    std::unique_ptr<CMainFrame> m_frame;
};

TEST_F(CatalogCommandsTest, TheKeywordTreeCommandsRunTheirDialogsOnTheArchive) {
    RunWithDialog(Cmd::MatchKeywordsToTree, [&](CDialogBase& d) {
        // The answer is queued before the click that leads to the question.
        m_services.messageBoxes.Answer(IDYES);
        test::Click(d, DlgCDiaDbBuildKeywordTree::Run);
    });
    // One tree link is expected although the picture carries both keywords: the one to B, the
    // deepest entry, stands for the path A > B.
    EXPECT_EQ(Value("SELECT GROUP_CONCAT(LBST_NrContent) FROM Tbl_LnkBildStichwortTree"), "2");
    // Both links have moved from type 0 to 1, which adds up to 2.
    EXPECT_EQ(Value("SELECT SUM(LBS_Typ) FROM Tbl_LnkBildStichwort"), "2");

    // The tree link stays, and the rebuild has to bring back both keyword links from it, now with
    // type 1.
    m_db->Exec(QStringLiteral("DELETE FROM Tbl_LnkBildStichwort"));
    m_services.messageBoxes.Answer(IDYES);
    m_frame->RunCommand(Cmd::RebuildDatabase);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM Tbl_LnkBildStichwort WHERE LBS_Typ = 1"), "2");

    RunWithDialog(Cmd::ClearKeywordTreeLinks,
                  [](CDialogBase& d) { test::Click(d, DlgCDiaDbBuildKeywordTree::Run); });
    // Clearing removes the tree link but keeps the two keyword links, which return to type 0.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM Tbl_LnkBildStichwortTree"), "0");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM Tbl_LnkBildStichwort WHERE LBS_Typ = 0"), "2");

    RunWithDialog(Cmd::KeywordTree, [](CDialogBase& d) {
        auto* tree = d.Item<QTreeWidget>(DlgCDiaKeywordTree::Tree);
        const QDeadlineTimer deadline(5000);
        // The tree fills while events are processed, so the script pumps them in slices of up to
        // 20 ms, for 5 seconds at most. A is looked for one level down, below a top item.
        while (tree->topLevelItemCount() == 0 && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_EQ(tree->topLevelItem(0)->child(0)->text(0), "A");
        d.close();
    });

    // The tree links were cleared earlier; without the keyword links too, neither A nor B is in
    // use and both must go.
    m_db->Exec(QStringLiteral("DELETE FROM Tbl_LnkBildStichwort"));
    RunWithDialog(Cmd::DeleteUnusedTreeEntries, [&](CDialogBase& d) {
        m_services.messageBoxes.Answer(IDYES);
        test::Click(d, DlgCDiaKeywordTreeDel::Start);
        // The dialog stays open after Start, so the script closes it to let RunCommand return.
        test::Click(d, IDCANCEL);
    });
    EXPECT_EQ(Value("SELECT COUNT(*) FROM Tbl_KeywordTree"), "0");
}

}  // namespace
}  // namespace zv
