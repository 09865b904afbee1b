/*
 * Drives a link button and the about box as a user would, with clicks, keys and hover events, and
 * reads the outcome from recorders. A scripted services object collects the launcher calls and a
 * recording hub the help requests, so each is set up before the click it has to see. The about box
 * keeps its choice in the settings store under Misc/Option1, and the start-up question reads the
 * same value. The logo comes from the program folder, or from the application's own folder if none
 * is set, and is checked by comparing pixels of a grabbed picture.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include "CDiaAbout.h"
#include "CSettingsStore.h"
#include "CURLLinkButton.h"
#include "DialogChecks.h"
#include "DialogDriver.h"
#include "DlgCDiaAbout.h"
#include "RecordingHub.h"
#include "ScriptedServices.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "UserMessages.h"
#include "WinTypes.h"

namespace zv {
namespace {

// Each launcher call becomes one string, so comparing with a one-element list checks the number of
// calls along with the target.
QStringList Opened(const test::CScriptedServices& services) {
    QStringList opened;
    for (const auto& call : services.launcher.Calls()) opened << call.arguments.join(' ');
    return opened;
}

TEST(LinkButton, OpensItsTargetThroughTheLauncher) {
    struct Case {
        QString text, address, prefix, target;
    };
    const Case cases[] = {
        {"https://www.example.org", "", "", "https://www.example.org"},
        {"Webseite", "www.example.org/support", "https://", "https://www.example.org/support"},
        {"www.example.org", "", "http://", "http://www.example.org"},
    };
    for (const Case& c : cases) {
        test::CScriptedServices services;
        CURLLinkButton link(c.text);
        link.SetURL(c.address);
        link.SetPrefix(c.prefix);
        EXPECT_EQ(link.GetURL(), c.target);
        link.click();
        EXPECT_EQ(Opened(services), QStringList{c.target});
    }
}

TEST(LinkButton, SpaceDoesNothingAndReturnOpensOnRelease) {
    test::CScriptedServices services;
    CURLLinkButton link(QStringLiteral("https://www.example.org"));
    QTest::keyClick(&link, Qt::Key_Space);
    EXPECT_TRUE(Opened(services).isEmpty());
    // Press and release are sent apart, with a check between them, because a link that opened on
    // the press would otherwise go unnoticed.
    QTest::keyPress(&link, Qt::Key_Return);
    EXPECT_TRUE(Opened(services).isEmpty());
    QTest::keyRelease(&link, Qt::Key_Return);
    EXPECT_EQ(Opened(services), QStringList{"https://www.example.org"});
}

TEST(LinkButton, VisitedColourAfterClickUntilHoveredAndFailureSignalled) {
    test::CScriptedServices services;
    // With the launcher reporting failure, one click shows both things: the signal is sent, and
    // the link counts as visited all the same.
    services.launcher.SetResult(false);
    QWidget parent;
    auto* link = new CURLLinkButton(QStringLiteral("https://www.example.org"), &parent);
    // The object name carries the control's number, which the failure signal hands on as its first
    // argument.
    link->setObjectName(QStringLiteral("1898"));
    link->SetColours(Qt::blue, Qt::red, QColor(0x80, 0x00, 0x80));
    QSignalSpy failed(link, &CURLLinkButton::LinkOpenFailed);
    EXPECT_EQ(link->TextColor(), QColor(Qt::blue));
    link->click();
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(failed.first().first().toInt(), 1898);
    EXPECT_TRUE(link->IsVisited());
    EXPECT_EQ(link->TextColor(), QColor(0x80, 0x00, 0x80));
    // The hover colour takes precedence over the visited one, which returns when the pointer
    // leaves. Sending the events directly needs no real pointer.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(link, &enter);
    EXPECT_EQ(link->TextColor(), QColor(Qt::red));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(link, &leave);
    EXPECT_EQ(link->TextColor(), QColor(0x80, 0x00, 0x80));
    link->setEnabled(false);
    EXPECT_NE(link->TextColor(), QColor(0x80, 0x00, 0x80));
    link->click();
    EXPECT_EQ(services.launcher.Calls().size(), 1u);  // a disabled link opens nothing
}

TEST(About, ShownAtStartUnlessSwitchedOff) {
    CSettingsStore settings;
    EXPECT_TRUE(CDiaAbout::IsShownAtStart(settings));  // nothing stored yet
    // The second pass has to overwrite the "1" stored by the first with "0", so OK must write the
    // choice in both states. The value is inverted against the question: "1" means not shown at
    // start.
    for (bool tick : {true, false}) {
        CDiaAbout about(settings);
        test::RunModal(about, [tick](CDialogBase& d) {
            d.CheckDlgButton(DlgCDiaAbout::CheckDontShow, tick);
            d.Item<QAbstractButton>(IDOK)->click();
        });
        EXPECT_EQ(settings.GetString("Misc", "Option1"), tick ? QStringLiteral("1") : QStringLiteral("0"));
        EXPECT_EQ(CDiaAbout::IsShownAtStart(settings), !tick);
    }
    settings.PutString("Misc", "Option1", "1");
    CDiaAbout fromMenu(settings);
    test::RunModal(fromMenu, [](CDialogBase& d) {
        EXPECT_TRUE(
            d.IsDlgButtonChecked(DlgCDiaAbout::CheckDontShow));  // the stored choice is shown, not reset
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    EXPECT_EQ(settings.GetString("Misc", "Option1"), QStringLiteral("1"));
}

TEST(About, TitleLinkHelpAndLogo) {
    test::CScriptedServices services;
    test::CRecordingHub hub;
    CSettingsStore settings;
    const QString folder = test::MakeTempFolder(QStringLiteral("program"));
    CDiaAbout without(settings);
    without.SetProgramFolder(folder);
    test::RunModal(without, [](CDialogBase& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Info über..."));
        EXPECT_EQ(d.GetDlgItemText(DlgCDiaAbout::Title), QStringLiteral("ZELVORIA V4.20.00"));
        EXPECT_TRUE(d.GetDlgItemText(DlgCDiaAbout::Version).isEmpty());
        EXPECT_TRUE(d.GetDlgItem(DlgCDiaAbout::Title)->font().bold());
        // The hub lists requests in the order made, so topic 44 belongs to F1 and 43 to the
        // Support button.
        QTest::keyClick(&d, Qt::Key_F1);
        d.Item<QAbstractButton>(DlgCDiaAbout::Support)->click();
        d.Item<QAbstractButton>(DlgCDiaAbout::Link)->click();
        d.Item<QAbstractButton>(IDOK)->click();
    });
    EXPECT_FALSE(without.HasLogo());
    EXPECT_EQ(hub.ArgumentsOf(UM_SHOW_HELP), (std::vector<int>{44, 43}));
    EXPECT_EQ(Opened(services), QStringList{"https://www.example.org"});

    // A single colour keeps its value when scaled, so the centre pixel can be compared exactly.
    QImage logo(40, 30, QImage::Format_RGB32);
    logo.fill(Qt::darkGreen);
    ASSERT_TRUE(logo.save(folder + QStringLiteral("/logo.bmp"), "BMP"));
    CDiaAbout with(settings);
    with.SetProgramFolder(folder);
    with.Create();
    with.show();
    EXPECT_TRUE(with.HasLogo());
    const QImage shot = with.grab().toImage();
    // Widget geometry is in logical units and the grabbed image in device pixels; at a ratio of 2,
    // point (50, 40) is pixel (100, 80).
    const QPoint inside = with.GetDlgItem(DlgCDiaAbout::PictureArea)->geometry().center();
    EXPECT_EQ(shot.pixelColor(inside * shot.devicePixelRatio()), QColor(Qt::darkGreen));
    test::ExpectControlsInside(with);
    test::SaveScreenshot(&with, QStringLiteral("CDiaAbout"));
}

// The build places the project's logo beside the programs; the box draws it into its picture area.
TEST(About, ShowsTheInstalledLogo) {
    test::CScriptedServices services;
    CSettingsStore settings;
    const QImage installed(QCoreApplication::applicationDirPath() + QStringLiteral("/logo.bmp"));
    ASSERT_FALSE(installed.isNull());
    CDiaAbout about(settings);
    about.Create();
    about.show();
    EXPECT_TRUE(about.HasLogo());
    const QImage shot = about.grab().toImage();
    const QRect area = about.GetDlgItem(DlgCDiaAbout::PictureArea)->geometry();
    const QImage drawn =
        shot.copy(QRect(area.topLeft() * shot.devicePixelRatio(), area.size() * shot.devicePixelRatio()));
    // scaled() ignores the aspect ratio by default, so the logo is expected to fill the whole
    // picture area, stretched if need be.
    const QImage expected = installed.scaled(drawn.size()).convertToFormat(QImage::Format_RGB32);
    // Positions are fractions of the drawn size, so they hold for any dialog scale: 0.7 of a width
    // of 200 is column 140.
    for (const QPointF at : {QPointF(0.5, 0.2), QPointF(0.5, 0.9), QPointF(0.7, 0.3)}) {
        const QPoint p(int(at.x() * drawn.width()), int(at.y() * drawn.height()));
        const QColor a = drawn.pixelColor(p);
        const QColor b = expected.pixelColor(p);
        // The three channel differences are added up and may reach 30, which leaves room for a
        // different smoothing: 10 off in each channel still passes.
        EXPECT_LE(
            std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()), 30)
            << at.x() << "," << at.y();
    }
}

}  // namespace
}  // namespace zv
