// The print commands of the windows and the main frame: a PDF through the scripted print service.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QRegularExpression>
#include <QTreeWidget>
#include <cstring>
#include <optional>

#include "CAppData.h"
#include "CDiaReport.h"
#include "CFormBild.h"
#include "CFormFolder.h"
#include "CMainFrame.h"
#include "COpReportTemplate.h"
#include "CPictureListModel.h"
#include "CPictureListView.h"
#include "CRecReport.h"
#include "CSqliteDatabase.h"
#include "CStringTable.h"
#include "CommandIds.h"
#include "DialogDriver.h"
#include "DlgCDiaPrintSetup.h"
#include "FakePasswordVault.h"
#include "FolderHelpers.h"
#include "FullDisk.h"
#include "LookScope.h"
#include "PictureWindowArchive.h"
#include "RecordingHub.h"
#include "ScriptedServices.h"
#include "SearchCommands.h"
#include "StringIds.h"
#include "SystemReason.h"
#include "TestFiles.h"
#include "UserMessages.h"
#include "WinTypes.h"

namespace zv {
namespace {

// Five pictures in folder "Urlaub" (1: pictures 5, 1, 3) and a picture overview with one picture per row,
// so that every picture takes a page of its own.
class PrintCommandsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_appData = std::make_unique<CAppData>(std::make_unique<test::FakePasswordVault>());
        m_appScope = std::make_unique<CAppDataScope>(*m_appData);
        m_db = test::CreatePictureWindowArchive(*m_appData, QStringLiteral("print"));
        // arg() fills both places of %1, so nr 3 gives the row (3, 'P-3').
        for (int nr = 1; nr <= 5; ++nr)
            m_db->Exec(QStringLiteral("INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer) VALUES (%1, 'P-%1')").arg(nr));
        m_db->Exec(
            QStringLiteral("INSERT INTO Tbl_Folder (FO_Nr, FO_Name) VALUES (0, 'Main'), (1, 'Urlaub');"
                           "INSERT INTO Tbl_LnkBildFolder (LBF_NrFolder, LBF_NrBild, LBF_NrSort) VALUES (1, "
                           "5, 0), (1, 1, 1), "
                           "(1, 3, 2);"));
        CRecReport reports(m_appData->GetDatabasePath());
        reports.Open();
        const qint16 report = reports.AddReport(QStringLiteral("Einzelbilder"), 1);
        m_db->Exec(QStringLiteral("UPDATE Tbl_Report SET RPT_ImageCntPerLine = 1 WHERE RPT_Nummer = %1")
                       .arg(report));
        // The PDF gets a new folder to itself, so a test can list that folder and expect no other
        // name in it.
        m_pdf = test::MakeTempFolder(QStringLiteral("out")) + QStringLiteral("/job.pdf");
    }
    // The scope was built on *m_appData and so ends first, while the application data still
    // exists.
    void TearDown() override { m_appScope.reset(); }

    // The next print question prints to the PDF file.
    void AnswerPrintToPdf() {
        // Only stored here: the function runs when the command asks its print question, so this
        // must be called before the command. It changes the very printer the command then prints
        // with.
        m_services.printDialogs.Answer([this](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(m_pdf);
        });
    }
    // The print setup confirms the template it offers.
    static void ConfirmPrintSetup() {
        // Set up before the command is run, because the dialog is modal and the command does not
        // come back until it is closed. The check shows that the template made in SetUp is already
        // selected without any choice by the user.
        test::WhenModal([](CDialogBase& d) {
            EXPECT_EQ(qobject_cast<QComboBox*>(d.GetDlgItem(DlgCDiaPrintSetup::Template))->currentText(),
                      QStringLiteral("Einzelbilder"));
            test::Click(d, IDOK);
        });
    }
    // Counts the page objects in the raw text of the file. This works only as long as their
    // dictionaries stand uncompressed in it; Latin-1 gives each byte one character, so binary
    // streams do no harm.
    int PdfPages() const {
        const QString pdf = QString::fromLatin1(test::ReadFile(m_pdf));
        int pages = 0;
        // The [^s] leaves out the page tree node: a file with one "/Type /Pages" and five "/Type
        // /Page" counts 5. \s* also accepts the two names written without a space.
        for (auto it = QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]")).globalMatch(pdf);
             it.hasNext(); it.next())
            ++pages;
        return pages;
    }

    test::CScriptedServices m_services;
    test::CRecordingHub m_hub;
    std::unique_ptr<CAppData> m_appData;
    std::unique_ptr<CAppDataScope> m_appScope;
    std::shared_ptr<CSqliteDatabase> m_db;
    QString m_pdf;
};

TEST_F(PrintCommandsTest, PictureWindowPrintsItsWholeList) {
    QPrinter printer;
    m_appData->SetPrinter(&printer);
    CFormBild form(*m_appData);
    form.UpdateList(0);
    form.GetPictureListCtrl()->PictureModel()->FetchAll();
    // Starts as false, so the check below holds only if HandlesCommand itself sets it.
    bool enabled = false;
    ASSERT_TRUE(form.HandlesCommand(Cmd::FilePrint, &enabled));
    EXPECT_TRUE(enabled);
    // The command asks twice, first for the template and then for the printer; both answers must
    // be ready before it runs.
    ConfirmPrintSetup();
    AnswerPrintToPdf();
    EXPECT_TRUE(form.OnCommand(Cmd::FilePrint));
    ASSERT_EQ(m_services.printDialogs.AskedDialogs().size(), 1u);
    // The question offers 65535 as the highest page, not the 5 pages this list really gives.
    EXPECT_EQ(m_services.printDialogs.AskedDialogs()[0].maxPage, 0xFFFF);
    EXPECT_EQ(PdfPages(), 5);

    // Cancelled print question: nothing is written.
    QFile::remove(m_pdf);
    ConfirmPrintSetup();
    m_services.printDialogs.Cancel();
    form.OnCommand(Cmd::FilePrint);
    // Says something only because the file of the first print was removed above.
    EXPECT_FALSE(QFile::exists(m_pdf));
}

// A PDF that cannot be written whole (the disk fills while it is printed) leaves the previous file as it
// was, nothing beside it, and says which file and why.
TEST_F(PrintCommandsTest, APdfOnAFullDiskLeavesThePreviousFileAndSaysSo) {
    QPrinter printer;
    m_appData->SetPrinter(&printer);
    CFormBild form(*m_appData);
    form.UpdateList(0);
    form.GetPictureListCtrl()->PictureModel()->FetchAll();
    test::WriteFile(m_pdf, "previous pdf");
    ConfirmPrintSetup();
    // Empty until the print question is answered, so that everything before it, the setup dialog
    // included, runs with room on the disk.
    std::optional<test::CFullDisk> full;
    m_services.printDialogs.Answer([this, &full](QPrinter& chosen) {
        chosen.setOutputFormat(QPrinter::PdfFormat);
        chosen.setOutputFileName(m_pdf);
        full.emplace(1024);
    });
    form.OnCommand(Cmd::FilePrint);
    // Room is given back before the checks, and the second print below needs it too.
    full.reset();
    EXPECT_EQ(test::ReadFile(m_pdf), QByteArray("previous pdf"));
    // Hidden files are listed as well, so a temporary file left under a dot name would also be
    // found.
    EXPECT_EQ(QDir(QFileInfo(m_pdf).absolutePath()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("job.pdf")});
    ASSERT_EQ(m_services.messageBoxes.ShownBoxes().size(), 1u);
    // The reason expected is the system's text for EFBIG, a file grown too large, not the one for
    // a full device.
    EXPECT_EQ(m_services.messageBoxes.ShownBoxes()[0].text, FileNotWrittenText(m_pdf, SystemReason(EFBIG)));

    // With room again the file is replaced by the whole print.
    ConfirmPrintSetup();
    AnswerPrintToPdf();
    EXPECT_TRUE(form.OnCommand(Cmd::FilePrint));
    EXPECT_EQ(PdfPages(), 5);
    // "%%EOF" is the end mark of a PDF. The page count alone could be right for a file that lacks
    // its tail; trimmed() allows for a line break after the mark.
    EXPECT_TRUE(test::ReadFile(m_pdf).trimmed().endsWith("%%EOF"));
}

// A table whose columns reach past the page is not cut off without a word: the user is asked before the
// print question, and "Nein" prints nothing.
TEST_F(PrintCommandsTest, ColumnsPastThePageAreSaidBeforePrinting) {
    CRecReport reports(m_appData->GetDatabasePath());
    reports.Open();
    const qint16 report = reports.AddReport(QStringLiteral("Breite Liste"), 0);
    // The second column starts at 120 and is 280 wide, so the table ends at 400, the figure used
    // for the overhang below.
    m_db->Exec(
        QStringLiteral("INSERT INTO Tbl_ReportLine (RPTL_NrReport, RPTL_NrLine, RPTL_PosLine) VALUES "
                       "(%1, 1, 1);"
                       "INSERT INTO Tbl_ReportField (RPTF_NrReport, RPTF_NrLine, RPTF_NrField, RPTF_Start, "
                       "RPTF_Width, RPTF_NrFieldTyp) VALUES (%1, 1, 1, 15, 100, 1), (%1, 1, 2, 120, 280, 3)")
            .arg(report));
    QPrinter printer;
    m_appData->SetPrinter(&printer);
    // With a printer width of 200 mm, for example, 185 remain after the 15 are taken off and the
    // overhang is 400 - 185 = 215. It is computed from the printer because the default paper
    // differs between systems.
    const int overhang = 400 - (printer.widthMM() - 15);
    ASSERT_GT(overhang, 0);
    CFormBild form(*m_appData);
    form.UpdateList(0);
    form.GetPictureListCtrl()->PictureModel()->FetchAll();
    // The template is picked by its name, since the setup dialog may offer the one from SetUp
    // first.
    const auto chooseWideList = [] {
        test::WhenModal([](CDialogBase& d) {
            auto* templates = qobject_cast<QComboBox*>(d.GetDlgItem(DlgCDiaPrintSetup::Template));
            templates->setCurrentIndex(templates->findText(QStringLiteral("Breite Liste")));
            test::Click(d, IDOK);
        });
    };
    // "Nein" has to come first: the list of asked print dialogs is not cleared between the rounds,
    // so it holds 0 after IDNO and 1 after IDYES. The message boxes are cleared, which is why each
    // round expects exactly one.
    for (const int answer : {IDNO, IDYES}) {
        QFile::remove(m_pdf);
        m_services.messageBoxes.Clear();
        m_services.messageBoxes.Answer(answer);
        chooseWideList();
        // After "Nein" no print question may come, so none is answered.
        if (answer == IDYES) AnswerPrintToPdf();
        form.OnCommand(Cmd::FilePrint);
        ASSERT_EQ(m_services.messageBoxes.ShownBoxes().size(), 1U) << answer;
        const auto& box = m_services.messageBoxes.ShownBoxes()[0];
        EXPECT_EQ(box.text,
                  LoadString(Str::AskPrintColumnsPastPage).arg(QStringLiteral("Breite Liste")).arg(overhang));
        // Tests the bit only, as the type may carry other flags, such as an icon.
        EXPECT_TRUE(box.type & MB_YESNO);
        EXPECT_EQ(m_services.printDialogs.AskedDialogs().size(), answer == IDYES ? 1U : 0U) << answer;
        EXPECT_EQ(QFile::exists(m_pdf), answer == IDYES) << answer;
    }
}

TEST_F(PrintCommandsTest, FolderWindowPrintsTheFolder) {
    QPrinter printer;
    m_appData->SetPrinter(&printer);
    CFormFolder form(m_appData->GetDatabasePath(), m_appData->GetSettingsStore());
    // Three entries match the pictures 5, 1 and 3 of "Urlaub"; the archive holds five pictures and
    // "Main" has none. The page count below rests on the same three.
    ASSERT_EQ(form.GetList()->topLevelItemCount(), 3);
    bool enabled = false;
    ASSERT_TRUE(form.HandlesCommand(Cmd::FilePrint, &enabled));
    ConfirmPrintSetup();
    AnswerPrintToPdf();
    EXPECT_TRUE(form.OnCommand(Cmd::FilePrint));
    EXPECT_EQ(PdfPages(), 3);
}

TEST_F(PrintCommandsTest, KeywordListMessageAndReportTemplatesCommand) {
    m_db->Exec(
        QStringLiteral("INSERT INTO Tbl_Stichwort (ST_Nummer, ST_Name) VALUES (1, 'Berg'), (2, 'See')"));
    test::LookScope look;  // the frame gives the whole application its look
    CMainFrame frame(m_appData->GetSettingsStore(), test::MakeTempFolder(QStringLiteral("program")));
    ASSERT_TRUE(frame.LoadFrame());
    // No printer is set by this test: the one the commands find is the frame's own.
    EXPECT_EQ(m_appData->GetPrinter(), &frame.Printer());
    RegisterSearchCommands(frame, *m_appData);
    // Only the print question is answered, because the keyword list goes to the printer without
    // the template dialog. Both keywords fit on one page.
    AnswerPrintToPdf();
    frame.SendUserMessage({UM_PRINT_KEYWORD_LIST, 0, 0});
    EXPECT_EQ(PdfPages(), 1);

    // Stays false if the command opens no dialog, which the checks inside the function could not
    // notice.
    bool opened = false;
    test::WhenModal([&opened](CDialogBase& d) {
        opened = qobject_cast<CDiaReport*>(&d) != nullptr;
        // The one entry is the template added in SetUp.
        EXPECT_EQ(qobject_cast<QTreeWidget*>(d.GetDlgItem(1430))->topLevelItemCount(), 1);
        test::Click(d, IDCANCEL);
    });
    ASSERT_TRUE(frame.IsCommandEnabled(Cmd::ReportTemplates));
    frame.RunCommand(Cmd::ReportTemplates);
    EXPECT_TRUE(opened);
}

// The frame's printer is given to the print commands while the frame exists, the same one each time; a
// frame that goes takes away only its own, never a printer set by another.
TEST_F(PrintCommandsTest, TheFramesPrinterServesWhileTheFrameExists) {
    test::LookScope look;
    // Declared outside the blocks, so it outlives the second frame and its address can still be
    // compared afterwards.
    QPrinter other;
    {
        // LoadFrame is not called: constructing the frame is enough to hand over its printer.
        CMainFrame frame(m_appData->GetSettingsStore(), test::MakeTempFolder(QStringLiteral("program")));
        QPrinter* first = m_appData->GetPrinter();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(m_appData->GetPrinter(), first);
        EXPECT_EQ(&frame.Printer(), first);
    }
    EXPECT_EQ(m_appData->GetPrinter(), nullptr);
    {
        CMainFrame frame(m_appData->GetSettingsStore(), test::MakeTempFolder(QStringLiteral("program")));
        // Replaces the second frame's printer while that frame is alive, so its destructor meets a
        // pointer that is not its own.
        m_appData->SetPrinter(&other);
    }
    EXPECT_EQ(m_appData->GetPrinter(), &other);
    // other ends with this test body, before the fixture's application data, which must not keep
    // its address.
    m_appData->SetPrinter(nullptr);
}

}  // namespace
}  // namespace zv
