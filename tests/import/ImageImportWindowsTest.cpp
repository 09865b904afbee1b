/*
 * Drives the image import through its two windows, the progress window during the run and the
 * report after it. A recording hub counts the keyword messages the import sends and presses cancel
 * from inside one of them, so the run stops at a known file without any timing. The second test
 * leaves the import out and fills the report dialog directly.
 */
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>

#include "CDiaImageImportReport.h"
#include "CDiaStatus1Break.h"
#include "DialogChecks.h"
#include "DialogDriver.h"
#include "DlgCDiaImageImportReport.h"
#include "DlgCDiaStatus1Break.h"
#include "ImageImportFixture.h"
#include "ImageImportProgress.h"
#include "UserMessages.h"
#include "WinTypes.h"

namespace zv::test {
namespace {

using ImageImportWindows = ImageImportFixture;

CDiaStatus1Break* OpenProgressWindow() {
    // The test gets no pointer to the window, so it is looked up among the top-level widgets; a
    // hidden one counts as gone.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* progress = qobject_cast<CDiaStatus1Break*>(widget); progress && progress->isVisible())
            return progress;
    }
    return nullptr;
}

// Presses "Abbrechen" of the import's progress window when the nth new keyword is announced, that is
// while the nth file is being done.
class CCancellingHub : public CRecordingHub {
  public:
    explicit CCancellingHub(int at) : m_at(at) {}
    qintptr SendUserMessage(const CUserMessage& message) override {
        CRecordingHub::SendUserMessage(message);
        // Other messages don't advance m_seen, because && stops before the increment. Equality
        // lets the click happen once: with m_at 3 the third keyword cancels and a fourth would not
        // click again.
        if (message.message == UM_KEYWORD_ADDED_ALL && ++m_seen == m_at) {
            CDiaStatus1Break* progress = OpenProgressWindow();
            EXPECT_NE(progress, nullptr);
            if (progress) Click(*progress, DlgCDiaStatus1Break::ButtonAbbrechen);
        }
        return 0;
    }

  private:
    int m_at;
    int m_seen = 0;
};

TEST_F(ImageImportWindows, CancelInTheProgressWindowEndsTheRunAndTheReportSaysSo) {
    QStringList names;
    for (int i = 0; i < 5; ++i) {
        CameraMeta meta;
        // A different word per file makes each file announce a new keyword, so the keyword count
        // is the file count.
        meta.iptc = {{25, "Wort" + QByteArray::number(i)}};
        names << QStringLiteral("f%1.jpg").arg(i);
        WriteCamera(names.last(), meta);
    }
    CCancellingHub hub(3);
    COpImageImport run(m_db, Options());
    QString count;
    QString text;
    // Set up before the run, because the report opens inside it; the texts are copied out while
    // the dialog still exists.
    WhenModalNamed(QStringLiteral("CDiaImageImportReport"), [&](CDialogBase& report) {
        EXPECT_EQ(report.windowTitle(), QStringLiteral("Digitale Bilder importieren"));
        count = report.GetDlgItemText(DlgCDiaImageImportReport::Count);
        text = report.GetDlgItemText(DlgCDiaImageImportReport::Report);
        Click(report, IDOK);
    });

    const COpImageImport::CResult result = RunImageImportWithProgress(run, Input(names), nullptr);

    EXPECT_TRUE(result.cancelled);
    // The cancel arrives while f2.jpg is in work; that file is still finished, so f0 to f2 count
    // and f3 and f4 stay out.
    EXPECT_EQ(result.imported, 3);
    EXPECT_EQ(count, QStringLiteral("3"));
    EXPECT_EQ(text, QStringLiteral("Der Import wurde vom Benutzer abgebrochen. Bereits importierte Bilder "
                                   "verbleiben in der Datenbank.\n"));
    EXPECT_EQ(CountOf(QStringLiteral("SELECT COUNT(*) FROM Tbl_Bild")), 3);
    // The progress window is gone with the run.
    EXPECT_EQ(OpenProgressWindow(), nullptr);
}

TEST_F(ImageImportWindows, TheReportListsEveryLine) {
    CDiaImageImportReport report;
    // The count is shown as given and not derived from the lines, here 12 against two.
    report.SetReport(12, QStringLiteral("a.jpg: Datei konnte nicht kopiert werden.\r\n"
                                        "b.jpg: Ungültige Bildnummer.\r\n"));
    RunModal(report, [](CDialogBase& dialog) {
        ExpectControlsInside(dialog);
        EXPECT_EQ(dialog.GetDlgItemText(DlgCDiaImageImportReport::Count), QStringLiteral("12"));
        auto* lines = dialog.Item<QPlainTextEdit>(DlgCDiaImageImportReport::Report);
        ASSERT_NE(lines, nullptr);
        EXPECT_TRUE(lines->isReadOnly());
        EXPECT_EQ(lines->document()->blockCount(), 3);  // two lines and the empty one after the last
        EXPECT_EQ(lines->document()->findBlockByNumber(1).text(),
                  QStringLiteral("b.jpg: Ungültige Bildnummer."));
        Click(dialog, IDOK);
    });
}

}  // namespace
}  // namespace zv::test
