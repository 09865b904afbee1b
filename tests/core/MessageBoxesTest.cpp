/*
 * Runs the program's message boxes and checks which result, answer and tick state each way of
 * closing them leaves behind. Most tests drive a real dialog: RunModal gets a callback that clicks
 * or types inside the open box, and the getters are read after it has closed. Others replace the
 * display with scripted services, which hand out prepared answers and record what would have been
 * shown. Text and text id are set before Create or the modal run, because the controls are filled
 * from them.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "CDiaMsgBox.h"
#include "CDiaMsgBox2.h"
#include "CDiaMsgBox3.h"
#include "CDiaMsgBoxYesNo.h"
#include "CStatusBox.h"
#include "CStringTable.h"
#include "DialogChecks.h"
#include "DialogDriver.h"
#include "DlgCDiaMsgBox.h"
#include "DlgCDiaMsgBoxYesNo.h"
#include "ProgramBoxes.h"
#include "RecordingHub.h"
#include "ScriptedServices.h"
#include "TestEnvironment.h"
#include "UserMessages.h"
#include "WinTypes.h"

namespace zv {
namespace {

using test::Click;

// Sends the key to the dialog itself instead of clicking a button, so the tests can tell Esc from
// a button that ends with the same result.
void PressEscape(CDialogBase& dialog) {
    QTest::keyClick(&dialog, Qt::Key_Escape);
}

// The modal result is IDCANCEL for every way out, so a caller learns the choice only from
// GetAnswer. An answer of 0 means that no button was chosen.
TEST(MessageBoxes, SeriesQuestionAnswersPerButtonAndZeroOnEscape) {
    struct Case {
        int button;  // 0: Esc
        short answer;
    };
    // The button ids do not follow the order of the answers: 1875 gives 2 and 1874 gives 3.
    const Case cases[] = {{1873, 1}, {1875, 2}, {1874, 3}, {1876, 4}, {0, 0}};
    for (const Case& c : cases) {
        CDiaMsgBox box;
        box.SetText(QStringLiteral("Soll die Bilddatei a.jpg von der Festplatte gelöscht werden?"));
        const int result = test::RunModal(box, [&](CDialogBase& d) {
            // The text control has the same id in this box as in the yes/no box, so that box's
            // constant finds it here.
            EXPECT_EQ(d.GetDlgItemText(DlgCDiaMsgBoxYesNo::Text),
                      QStringLiteral("Soll die Bilddatei a.jpg von der Festplatte gelöscht werden?"));
            if (c.button) {
                Click(d, c.button);
            } else {
                PressEscape(d);
            }
        });
        EXPECT_EQ(result, IDCANCEL) << c.button;
        EXPECT_EQ(box.GetAnswer(), c.answer) << c.button;
    }
}

TEST(MessageBoxes, TemplatesCarryTheirTextsAndCaptions) {
    CDiaMsgBox series;
    // Create builds the controls without starting a modal loop, which is enough to read caption
    // and texts.
    series.Create();
    EXPECT_EQ(series.windowTitle(), QStringLiteral("Frage"));
    EXPECT_EQ(series.GetDlgItemText(DlgCDiaMsgBox::ButtonYesAll), QStringLiteral("Ja alle"));
    EXPECT_EQ(series.GetDlgItemText(DlgCDiaMsgBox::ButtonNoAll), QStringLiteral("Nein alle"));
    CDiaMsgBox2 info;
    info.Create();
    EXPECT_EQ(info.windowTitle(), QStringLiteral("Information"));
    EXPECT_EQ(info.GetDlgItemText(DlgCDiaMsgBoxYesNo::CheckDontAsk),
              QStringLiteral("Diese Meldung nicht mehr anzeigen."));
    EXPECT_EQ(info.GetDlgItemText(1), QStringLiteral("Weiter"));
    CDiaMsgBoxYesNo yesNo;
    yesNo.Create();
    EXPECT_EQ(yesNo.windowTitle(), QStringLiteral("Frage"));
    EXPECT_EQ(yesNo.GetDlgItemText(DlgCDiaMsgBoxYesNo::CheckDontAsk), QStringLiteral("Nicht mehr fragen."));
}

TEST(MessageBoxes, DontShowAgainIsTakenOnlyByWeiter) {
    struct Case {
        bool tick;
        bool escape;
        int expectedResult;
        int expectedState;
    };
    // The last case sets the tick and then leaves with Esc: the state must stay 0, so a cancelled
    // box never suppresses later messages.
    const Case cases[] = {
        {true, false, IDOK, 1},
        {false, false, IDOK, 0},
        {true, true, IDCANCEL, 0},
    };
    for (const Case& c : cases) {
        CDiaMsgBox2 box;
        box.SetText(QStringLiteral("Hinweis"));
        const int result = test::RunModal(box, [&](CDialogBase& d) {
            d.CheckDlgButton(DlgCDiaMsgBoxYesNo::CheckDontAsk, c.tick);
            if (c.escape) {
                PressEscape(d);
            } else {
                Click(d, 1);
            }
        });
        EXPECT_EQ(result, c.expectedResult);
        EXPECT_EQ(box.GetDontShowAgain(), c.expectedState) << c.tick << c.escape;
    }
}

// A text id replaces the given text even when both are set. The second box shows that the given
// text is used when no id is set.
TEST(MessageBoxes, TextIdWinsOverGivenText) {
    CDiaMsgBox2 box;
    box.SetText(QStringLiteral("eigener Text"));
    box.SetTextId(787);
    box.Create();
    EXPECT_EQ(box.GetDlgItemText(DlgCDiaMsgBoxYesNo::Text),
              QStringLiteral("Die Operation wurde erfolgreich abgeschlossen."));
    CDiaMsgBox2 plain;
    plain.SetText(QStringLiteral("eigener Text"));
    plain.Create();
    EXPECT_EQ(plain.GetDlgItemText(DlgCDiaMsgBoxYesNo::Text), QStringLiteral("eigener Text"));
}

TEST(MessageBoxes, YesNoTakesTheTickOnBothAnswersButNotOnEscape) {
    struct Case {
        int button;  // 0: Esc
        int expectedResult;
        int expectedState;
    };
    // "No" (2) and Esc both return IDCANCEL and differ only in the stored tick: 1 after "No", 0
    // after Esc. A caller can therefore not tell from the result alone whether the question was
    // answered.
    const Case cases[] = {{1, IDOK, 1}, {2, IDCANCEL, 1}, {0, IDCANCEL, 0}};
    for (const Case& c : cases) {
        CDiaMsgBoxYesNo box;
        box.SetText(QStringLiteral("Neue Grösse speichern?"));
        const int result = test::RunModal(box, [&](CDialogBase& d) {
            d.CheckDlgButton(DlgCDiaMsgBoxYesNo::CheckDontAsk, true);
            if (c.button) {
                Click(d, c.button);
            } else {
                PressEscape(d);
            }
        });
        EXPECT_EQ(result, c.expectedResult) << c.button;
        EXPECT_EQ(box.GetDontAskAgain(), c.expectedState) << c.button;
    }
}

TEST(MessageBoxes, ScriptedServiceAnswersProgramBoxes) {
    test::CScriptedServices services;
    // Answers are used up in the order they are queued, so these three lines must match the order
    // of the DoModal calls below. kBoxTicked is combined with the result to play a set check box.
    services.messageBoxes.Answer(CDiaMsgBox::kNoAll);
    services.messageBoxes.Answer(IDOK | kBoxTicked);
    services.messageBoxes.Answer(IDCANCEL | kBoxTicked);

    CDiaMsgBox series;
    series.SetText(QStringLiteral("Frage 1"));
    EXPECT_EQ(series.DoModal(), IDCANCEL);
    // The scripted kNoAll arrives as 4, the same answer that a click on button 1876 gives in the
    // real dialog.
    EXPECT_EQ(series.GetAnswer(), 4);

    CDiaMsgBox2 info;
    info.SetTextId(992);
    // The tick flag is split off before the result is returned: the caller sees plain IDOK, and
    // the tick only through GetDontShowAgain.
    EXPECT_EQ(info.DoModal(), IDOK);
    EXPECT_EQ(info.GetDontShowAgain(), 1);

    CDiaMsgBoxYesNo yesNo;
    yesNo.SetText(QStringLiteral("Frage 3"));
    EXPECT_EQ(yesNo.DoModal(), IDCANCEL);
    EXPECT_EQ(yesNo.GetDontAskAgain(), 1);

    const auto& shown = services.messageBoxes.ShownBoxes();
    // Stops the test here if a box is missing, because the lines below index the list without a
    // check.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].kind, QStringLiteral("CDiaMsgBox"));
    EXPECT_EQ(shown[0].caption, QStringLiteral("Frage"));
    EXPECT_EQ(shown[1].kind, QStringLiteral("CDiaMsgBox2"));
    // Only the id 992 was set, so the recorded text proves that the id is turned into its string
    // on the scripted path too.
    EXPECT_EQ(shown[1].text, QStringLiteral("Suche wird vorbereitet..."));
    EXPECT_EQ(shown[1].caption, QStringLiteral("Information"));
    EXPECT_EQ(shown[2].kind, QStringLiteral("CDiaMsgBoxYesNo"));
}

// ShowCentered returns while the notice is still open, and Esc must not close it; the code that
// opened it decides when it goes.
TEST(MessageBoxes, NoticeShowsItsStringAndStaysOnEscape) {
    CDiaMsgBox3 notice(992);
    notice.ShowCentered();
    EXPECT_TRUE(notice.isVisible());
    EXPECT_EQ(notice.GetDlgItemText(DlgCDiaMsgBoxYesNo::Text), QStringLiteral("Suche wird vorbereitet..."));
    PressEscape(notice);
    EXPECT_TRUE(notice.isVisible());
}

TEST(MessageBoxes, StatusBoxReportsSuccessWithParentAndFailureAlways) {
    test::CScriptedServices services;
    QWidget parent;
    CStatusBox status;
    // Success without a parent is silent. With a parent it is reported, while a failure is
    // reported either way.
    status.Show(nullptr, 0);
    EXPECT_TRUE(services.messageBoxes.ShownBoxes().empty());

    status.Show(&parent, 0);
    status.Show(&parent, 3);
    status.Show(nullptr, 5);
    const auto& shown = services.messageBoxes.ShownBoxes();
    // Four calls leave three boxes, as the first one showed nothing: entry 0 is the success,
    // entries 1 and 2 are the failures 3 and 5.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].text, QStringLiteral("Die Operation wurde erfolgreich abgeschlossen."));
    EXPECT_EQ(shown[0].caption, QStringLiteral("Information"));
    EXPECT_EQ(shown[0].type, unsigned(MB_OK | MB_ICONINFORMATION));
    for (int i : {1, 2}) {
        EXPECT_EQ(shown[i].caption, QStringLiteral("Fehler"));
        EXPECT_EQ(shown[i].type, unsigned(MB_OK | MB_ICONWARNING));
        EXPECT_NE(shown[i].text, shown[0].text);
    }
    // The failure text has to contain the status number, here the 5 of the last call.
    EXPECT_TRUE(shown[2].text.contains(QLatin1String("5")));
}

TEST(MessageBoxes, F1OpensTheHelpStartPage) {
    test::CRecordingHub hub;
    CDiaMsgBox box;
    test::RunModal(box, [](CDialogBase& d) {
        QTest::keyClick(&d, Qt::Key_F1);
        // F1 leaves the box open, so a click is still needed to end the modal run.
        Click(d, DlgCDiaMsgBox::ButtonYes);
    });
    // Comparing the whole list also proves that the help message was sent exactly once.
    EXPECT_EQ(hub.ArgumentsOf(UM_SHOW_HELP), std::vector<int>{0});
}

TEST(MessageBoxes, Screenshot) {
    CDiaMsgBox box;
    box.SetText(QStringLiteral("Soll die Bilddatei /bilder/2024/a.jpg von der Festplatte gelöscht werden?"));
    box.Create();
    box.show();
    test::ExpectControlsInside(box);
    test::SaveScreenshot(&box, QStringLiteral("CDiaMsgBox"));
    CDiaMsgBoxYesNo yesNo;
    // A longer text with a line break, to check that the controls still fit inside the box.
    yesNo.SetText(
        QStringLiteral("Grösse und/oder Position mindestens eines Fensters wurde geändert.\nNeue Grösse(n) "
                       "und Position(en) speichern?"));
    yesNo.Create();
    yesNo.show();
    test::ExpectControlsInside(yesNo);
    test::SaveScreenshot(&yesNo, QStringLiteral("CDiaMsgBoxYesNo"));
}

}  // namespace
}  // namespace zv
