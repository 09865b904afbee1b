/*
 * Checks the windows that show the progress of long operations, and the log of such a run. An
 * operation shows its window, then alternates between work, pumping messages and polling
 * IsCancelled. Cancelling only sets a flag: the window stays open until its owner destroys it, so
 * the operation can finish its current item in order. Bars, labels and buttons are reached through
 * their control ids, which differ between the variants.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "CDiaStatus.h"
#include "CDiaStatus1.h"
#include "CDiaStatus1Break.h"
#include "CDiaStatusBreak.h"
#include "CLog.h"
#include "COpCheckMessageQueue.h"
#include "DialogChecks.h"
#include "DlgCDiaStatus1Break.h"
#include "RecordingHub.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

namespace zv {
namespace {

QProgressBar* Bar(CDialogBase& dialog, int id) {
    auto* bar = dialog.Item<QProgressBar>(id);
    EXPECT_NE(bar, nullptr) << id;
    return bar;
}

TEST(ProgressWindows, OneBarStartsAtZeroOfHundredAndClampsSteps) {
    CDiaStatus1 status;
    status.ShowCentered();
    QProgressBar* bar = Bar(status, 1158);
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 100);
    EXPECT_EQ(bar->value(), 0);

    status.SetRange(3);
    EXPECT_EQ(bar->maximum(), 3);
    // Five steps on a range of three end at 3: the bar stops at its maximum.
    for (int i = 0; i < 5; ++i) status.Step();
    EXPECT_EQ(bar->value(), 3);
    status.SetPos(1);
    status.SetRange(10);  // the position stays
    EXPECT_EQ(bar->value(), 1);
    status.SetPos(2);
    EXPECT_EQ(bar->value(), 2);
    status.StepAndPaint();  // a step of a running operation: the same bar, then the window paints
    EXPECT_EQ(bar->value(), 3);
}

TEST(ProgressWindows, TwoBarRangesResetPositionAndLabelsShowTheirTexts) {
    // Both windows offer the same calls but number their controls differently, so each variant
    // brings its own ids.
    struct Variant {
        const char* name;
        std::function<CDiaStatus*()> make;
        int partBar, totalBar, partLabel, totalLabel;
    };
    const Variant variants[] = {
        {"CDiaStatus", [] { return new CDiaStatus; }, 1158, 1170, 1173, 1175},
        {"CDiaStatusBreak", [] { return new CDiaStatusBreak; }, 1772, 1773, 1774, 1775},
    };
    for (const Variant& v : variants) {
        std::unique_ptr<CDiaStatus> status(v.make());
        status->ShowCentered();
        // The template's "Teil" and "Gesamt" give way to the (still empty) texts at once.
        EXPECT_EQ(status->GetDlgItemText(v.partLabel), QString()) << v.name;
        EXPECT_EQ(status->GetDlgItemText(v.totalLabel), QString()) << v.name;

        status->SetTotalText(QStringLiteral("Gesamt"));
        status->SetPartText(QStringLiteral("Datendatei erzeugen..."));
        status->SetTotalRange(4);
        status->SetTotalPos(1);
        // The range has to come before the position, because setting a part range puts the part
        // bar back to 0.
        status->SetPartRange(3);
        status->SetPartPos(2);
        EXPECT_EQ(Bar(*status, v.totalBar)->maximum(), 4) << v.name;
        EXPECT_EQ(Bar(*status, v.totalBar)->value(), 1) << v.name;
        EXPECT_EQ(Bar(*status, v.partBar)->maximum(), 3) << v.name;
        EXPECT_EQ(Bar(*status, v.partBar)->value(), 2) << v.name;
        EXPECT_EQ(status->GetDlgItemText(v.partLabel), QStringLiteral("Datendatei erzeugen...")) << v.name;
        EXPECT_EQ(status->GetDlgItemText(v.totalLabel), QStringLiteral("Gesamt")) << v.name;

        // A new range means a new part: the bar goes from 2 to 0. In the one-bar window the
        // position survives a SetRange.
        status->SetPartRange(7);
        EXPECT_EQ(Bar(*status, v.partBar)->value(), 0) << v.name;
        test::ExpectControlsInside(*status);
    }
}

// Runs a loop of items as an operation does: work, pump, poll.
int RunPumpedLoop(CProgressWindow& window, int items) {
    int done = 0;
    for (; done < items; ++done) {
        COpCheckMessageQueue::PumpMessages();
        // The poll follows the pump because a click or key is delivered only there. A break skips
        // the increment, so the result counts finished items and stays below the total after a
        // cancel.
        if (window.IsCancelled()) break;
    }
    return done;
}

TEST(ProgressWindows, CancelDuringPumpedLoopSetsFlagAndKeepsWindow) {
    struct Variant {
        const char* name;
        std::function<CProgressWindow*()> make;
        int cancelButton;  // 0: Esc
    };
    const Variant variants[] = {
        {"two bars, button", [] { return new CDiaStatusBreak; }, 1771},
        {"two bars, Esc", [] { return new CDiaStatusBreak; }, 0},
        {"one bar, button", [] { return new CDiaStatus1Break; }, 1838},
        {"one bar, Esc", [] { return new CDiaStatus1Break; }, 0},
    };
    for (const Variant& v : variants) {
        std::unique_ptr<CProgressWindow> window(v.make());
        window->ShowCentered();
        EXPECT_EQ(window->IsCancelled(), 0) << v.name;
        CProgressWindow* w = window.get();
        const int button = v.cancelButton;
        // A timer of 0 ms fires only once events are processed, so the cancel arrives inside the
        // loop's pump, as it would from a user.
        QTimer::singleShot(0, w, [w, button] {
            if (button) {
                w->Item<QPushButton>(button)->click();
            } else {
                QTest::keyClick(w, Qt::Key_Escape);
            }
        });
        // The large count is only an upper bound: if cancelling fails, the loop still ends and the
        // next check reports it.
        const int done = RunPumpedLoop(*window, 1000000);
        EXPECT_LT(done, 1000000) << v.name;
        EXPECT_EQ(window->IsCancelled(), 1) << v.name;
        EXPECT_TRUE(window->isVisible()) << v.name;
        window->close();  // the close box asks for cancel, too, and does not close
        EXPECT_TRUE(window->isVisible()) << v.name;
    }
}

TEST(ProgressWindows, WindowsWithoutCancelIgnoreEscape) {
    CDiaStatus status;
    status.ShowCentered();
    // Neither Escape nor the close box may hide this window or set the flag, as it offers no way
    // to cancel.
    QTest::keyClick(&status, Qt::Key_Escape);
    status.close();
    EXPECT_TRUE(status.isVisible());
    EXPECT_EQ(status.IsCancelled(), 0);
}

TEST(ProgressWindows, OwnerTakesNoCommandsWhileARunIsGoing) {
    QWidget owner;
    owner.resize(200, 100);
    auto* command = new QPushButton(QStringLiteral("Start"), &owner);
    command->setGeometry(10, 10, 100, 30);
    int started = 0;
    QObject::connect(command, &QPushButton::clicked, [&started] { ++started; });
    owner.show();
    // The clicks go to the native window, which has to be on the screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    const QPoint at = command->geometry().center();
    {
        CDiaStatus1Break status;
        status.ShowCentered();
        EXPECT_EQ(QApplication::activeModalWidget(), &status);
        // A click that reaches the owner through the pump does not start a second run.
        QTest::mouseClick(owner.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
        COpCheckMessageQueue::PumpMessages();
        EXPECT_EQ(started, 0);
    }
    // The same click at the same place works once the status window is gone. This proves that the
    // first one was blocked and did not simply miss the button.
    QTest::mouseClick(owner.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    COpCheckMessageQueue::PumpMessages();
    EXPECT_EQ(started, 1);
}

TEST(ProgressWindows, CentredOverParentElseOverMainWindow) {
    test::CRecordingHub hub;
    QWidget main;
    main.setGeometry(100, 100, 800, 600);
    main.show();
    // A progress window without a parent is centred over the hub's main window, so this is set
    // before one is shown.
    hub.mainWindow = &main;
    QWidget dialog;
    // The centre lies near (650, 500) and that of the main window near (500, 400), far enough
    // apart for a tolerance of 4 to tell them from each other.
    dialog.setGeometry(500, 400, 300, 200);
    dialog.show();
    CDiaStatus1 overMain;
    overMain.ShowCentered();
    // Centres agree up to the rounding of odd sizes.
    EXPECT_LE((overMain.frameGeometry().center() - main.frameGeometry().center()).manhattanLength(), 4);
    CDiaStatusBreak overDialog(&dialog);
    overDialog.ShowCentered();
    EXPECT_LE((overDialog.frameGeometry().center() - dialog.frameGeometry().center()).manhattanLength(), 4);
}

TEST(ProgressWindows, LogSavesLinesWithCrLfAndReportsFailure) {
    const QString folder = test::MakeTempFolder(QStringLiteral("log"));
    QListWidget list;
    const QString empty = folder + QStringLiteral("/empty.txt");
    // Saving an empty list counts as success and gives a file without bytes.
    EXPECT_EQ(CLog::SaveToFile(&list, empty), 0);
    EXPECT_EQ(test::ReadFile(empty), QByteArray());

    CLog::AddLine(&list, QStringLiteral("Bild 1 importiert"));
    CLog::AddLine(&list, QStringLiteral("Datei fehlt: ä.jpg"));
    const QString path = folder + QStringLiteral("/log.txt");
    // The old text has 43 bytes and the new one 40, so without truncation three old bytes would
    // remain at the end.
    test::WriteFile(path, "old content that is longer than the new one");
    EXPECT_EQ(CLog::SaveToFile(&list, path), 0);
    // The file is UTF-8, where ä takes the two bytes C3 A4, and the last line ends with CR LF as
    // well.
    EXPECT_EQ(test::ReadFile(path), QByteArray("Bild 1 importiert\r\nDatei fehlt: \xC3\xA4.jpg\r\n"));

    // The folder does not exist: saving reports a non-zero result and does not create it.
    EXPECT_NE(CLog::SaveToFile(&list, folder + QStringLiteral("/missing/log.txt")), 0);
    CLog::Clear(&list);
    EXPECT_EQ(list.count(), 0);
}

// Besides saving pictures of both windows with a cancel button, this covers the text of the
// one-bar window, which starts empty like the labels of the two-bar windows.
TEST(ProgressWindows, Screenshot) {
    CDiaStatusBreak status;
    status.ShowCentered();
    status.SetTotalText(QStringLiteral("Gesamt"));
    status.SetTotalRange(4);
    status.SetTotalPos(1);
    status.SetPartText(QStringLiteral("Datendatei erzeugen..."));
    status.SetPartRange(3);
    status.SetPartPos(2);
    test::SaveScreenshot(&status, QStringLiteral("CDiaStatusBreak"));
    CDiaStatus1Break one;
    one.ShowCentered();
    one.SetPos(40);
    EXPECT_TRUE(one.Item<QLabel>(DlgCDiaStatus1Break::Text)->text().isEmpty());
    one.SetText(QStringLiteral("1.234 von 2.000"));
    EXPECT_EQ(one.Item<QLabel>(DlgCDiaStatus1Break::Text)->text(), QStringLiteral("1.234 von 2.000"));
    test::ExpectControlsInside(one);
    test::SaveScreenshot(&one, QStringLiteral("CDiaStatus1Break"));
}

}  // namespace
}  // namespace zv
