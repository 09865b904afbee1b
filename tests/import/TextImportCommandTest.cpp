/*
 * Runs the text import command as a user would, through the wizard's five pages, and then checks
 * the database, the message boxes and the record of closed windows. The fixture prepares one
 * medium and complete settings, so that the pages can be left without input. RunCommand registers
 * a handler for the modal wizard and then starts the command; the handler steps through the pages
 * and calls the test's callbacks. The second test repeats this for runs that warn, end early or do
 * not begin.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <functional>
#include <vector>

#include "ArchiveTest.h"
#include "CCtrlItem.h"
#include "CDiaImport.h"
#include "CDiaImportStep45.h"
#include "CDiaImportStep5.h"
#include "CKvImportOption.h"
#include "CStringTable.h"
#include "CommandIds.h"
#include "CommandList.h"
#include "DialogDriver.h"
#include "DlgCDiaImportStep45.h"
#include "DlgCDiaImportStep5.h"
#include "ImportCommands.h"
#include "StringIds.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "WinTypes.h"

namespace zv::test {
namespace {

// The same button leads from page to page, starts the import on page 5 and closes the wizard once
// the run is over.
constexpr int kNextPage = CWizardFrame::kNextButton;

// The command "Bilddaten aus Textdatei..." on an archive with one medium, its settings ready for a file of
// number, place and keyword columns.
class TextImportCommand : public ArchiveTest {
  protected:
    TextImportCommand() : ArchiveTest(QStringLiteral("text-import-wizard.db")) {}
    void SetUp() override {
        ArchiveTest::SetUp();
        Exec(QStringLiteral(
            "INSERT INTO Tbl_Medium (ME_Nr, ME_Name, ME_Path) VALUES (5, 'Platte', '/bilder')"));
        m_file = TestHome() + QStringLiteral("/bilder.txt");
        CKvImportOption& settings = appData.GetImportOption();
        settings.SetFilename(m_file);
        settings.SetDelimField(CKvImportOption::kDelimSemicolon);
        settings.SetDelimKey(CKvImportOption::kDelimComma);
        settings.SetTextDetect(CKvImportOption::kQualifierDouble);
        settings.SetFirstLineName(1);
        settings.GetAccessTable()->Clear();
        settings.GetAccessTable()->SetAt(0, 0, 1);   // Nummer
        settings.GetAccessTable()->SetAt(1, 1, 3);   // Ort
        settings.GetAccessTable()->SetAt(2, 2, 16);  // Stichwort
        RegisterImportCommands(m_registry, appData);
    }

    // Runs the command; the wizard goes through its pages with what the settings hold. atPage runs on each
    // page before it is left (1 to 5), atEnd once the run has ended when the wizard is still open.
    void RunCommand(const std::function<void(CDiaImport&, int)>& atPage,
                    const std::function<void(CDiaImport&)>& atEnd = {}) {
        // The handler must be in place before the command starts, as the modal wizard holds up the
        // command until it closes. Capturing by reference is enough because the handler runs
        // within this call.
        WhenModalNamed(QStringLiteral("CDiaImport"), [&](CDialogBase& d) {
            auto& wizard = static_cast<CDiaImport&>(d);
            for (int page = 1; page <= 5; ++page) {
                atPage(wizard, page);
                // atPage may have closed the wizard, as the Cancel case does on page 2; there is
                // then no page left to click on, and atEnd is not called.
                if (!wizard.isVisible()) return;
                Click(wizard, kNextPage);
            }
            // The click on page 5 has run the import. Should the wizard have closed with it, atEnd
            // is left out.
            if (!wizard.isVisible()) return;
            if (atEnd) atEnd(wizard);
            if (wizard.isVisible()) Click(wizard, kNextPage);
        });
        m_registry.RunCommand(Cmd::ImportPictureDataText);
    }

    CCommandList m_registry;
    QString m_file;
};

TEST_F(TextImportCommand, ImportsTheFileAndClosesTheWindowsAfterward) {
    EXPECT_TRUE(m_registry.IsCommandEnabled(Cmd::ImportPictureDataText));
    WriteFile(m_file, "Nummer;Ort;Stichwort\nA-1;Bern;Baum\nA-2;\"Thun, See\";Berg\n");
    QStringList counters;
    RunCommand(
        [](CDiaImport& wizard, int page) {
            if (page != 5) return;
            CDiaImportStep45& medium = *wizard.Step45();
            Click(medium, DlgCDiaImportStep45::AssignMedium);
            CCtrlItem::SelectComboByData(medium.Item<QComboBox>(DlgCDiaImportStep45::Medium), 5);
        },
        [&](CDiaImport& wizard) {
            EXPECT_TRUE(wizard.IsFinished());
            // The counters are read while the wizard is open and compared after it. If atEnd did
            // not run, the list would stay empty and the comparison would fail.
            for (int id : {DlgCDiaImportStep5::CountProcessed, DlgCDiaImportStep5::CountInserted,
                           DlgCDiaImportStep5::CountUpdated})
                counters << wizard.Step5()->GetDlgItemText(id);
        });
    EXPECT_EQ(counters, (QStringList{"2", "2", "0"}));
    EXPECT_EQ(
        Rows(QStringLiteral("SELECT BI_Nummer, BI_Ort2, BI_DigiMedium FROM Tbl_Bild ORDER BY BI_Nummer")),
        QStringLiteral("A-1|Bern|5;A-2|Thun, See|5"));
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM Tbl_LnkBildStichwort")), 2);
    EXPECT_TRUE(TakeBoxes().isEmpty());
    EXPECT_EQ(m_registry.closedAfter, std::vector<DatabaseChange>{DatabaseChange::Archive});
}

TEST_F(TextImportCommand, RunEndingsSayWhatHappenedAndCloseWindowsOnlyAfterARun) {
    const QString longPlace(300, QLatin1Char('x'));
    const QString ask =
        LoadString(Str::AskTextImportOverwrite).replace(QLatin1String("%s"), QStringLiteral("A-1"));
    const struct {
        const char* what;
        QString text;
        int existingMode;
        int answer;
        bool removeFileOnPage4;
        bool cancelOnPage2;
        QStringList boxes;
        // A run that began closes windows once, even when the question cancelled it; one that did
        // not begin closes none.
        int closes;
    } cases[] = {
        {"cut values are said",
         "Nummer;Ort;Stichwort\nA-9;" + longPlace + ";\n",
         0,
         0,
         false,
         false,
         {LoadString(Str::MsgDataCut)},
         1},
        {"Cancel in the question ends the run",
         "Nummer;Ort;Stichwort\nA-1;Bern;\nA-3;Thun;\n",
         1,
         IDCANCEL,
         false,
         false,
         {ask, LoadString(Str::MsgRunCancelledByUser)},
         1},
        {"a file gone before the run is said and closes nothing",
         "Nummer;Ort;Stichwort\nA-5;Bern;\n",
         0,
         0,
         true,
         false,
         {LoadString(Str::MsgFileCannotBeOpened)},
         0},
        {"Cancel before the run closes nothing",
         "Nummer;Ort;Stichwort\nA-5;Bern;\n",
         0,
         0,
         false,
         true,
         {},
         0},
    };
    for (const auto& c : cases) {
        Exec(QStringLiteral("DELETE FROM Tbl_Bild"));
        // A-1 is the only picture at the start of each case. No case may change its place: the
        // second one meets it in the file but is answered with Cancel.
        Exec(QStringLiteral("INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer, BI_Ort2) VALUES (1, 'A-1', 'Alt')"));
        WriteFile(m_file, c.text.toUtf8());
        appData.GetImportOption().SetNumberIntoDB(c.existingMode);
        // The answer is queued before the run because the question comes up in the middle of it; 0
        // stands for a case that asks nothing.
        if (c.answer != 0) services.messageBoxes.Answer(c.answer);
        m_registry.closedAfter.clear();
        RunCommand([&](CDiaImport& wizard, int page) {
            // The earlier pages have been passed with the file in place; removing it here makes
            // the run itself fail to open it.
            if (page == 4 && c.removeFileOnPage4) QFile::remove(m_file);
            if (page == 2 && c.cancelOnPage2) Click(wizard, IDCANCEL);
        });
        EXPECT_EQ(TakeBoxes(), c.boxes) << c.what;
        EXPECT_EQ(static_cast<int>(m_registry.closedAfter.size()), c.closes) << c.what;
        EXPECT_EQ(Text(QStringLiteral("SELECT BI_Ort2 FROM Tbl_Bild WHERE BI_Nummer = 'A-1'")),
                  QStringLiteral("Alt"))
            << c.what;
    }
}

}  // namespace
}  // namespace zv::test
