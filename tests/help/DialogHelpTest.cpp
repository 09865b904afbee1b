#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFileInfo>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CDiaAbout.h"
#include "CDiaNavigator.h"
#include "CSettingsNavigator.h"
#include "CSettingsStore.h"
#include "DialogDriver.h"
#include "DlgCDiaAbout.h"
#include "HelpTopics.h"
#include "RecordingHub.h"
#include "ScriptedServices.h"
#include "UserMessages.h"
#include "WinTypes.h"

namespace zv {
namespace {

// The program folder of this build, where the help pages were installed beside the program.
const QString kProgramFolder = QStringLiteral(ZV_PROGRAM_FOLDER);

// Drives the dialog with the script, then hands every help topic it asked for to the program's help: each
// must open an installed page through the launcher, and no "no help page" box may appear.
std::vector<std::string> OpenedPages(CDialogBase& dialog, const std::function<void(CDialogBase&)>& script) {
    test::CRecordingHub hub;
    test::CScriptedServices services;
    test::RunModal(dialog, script);
    for (int topic : hub.ArgumentsOf(UM_SHOW_HELP))
        EXPECT_TRUE(ShowHelpTopic(kProgramFolder, topic)) << topic;
    EXPECT_TRUE(services.messageBoxes.ShownBoxes().empty());
    std::vector<std::string> pages;
    for (const auto& call : services.launcher.Calls()) {
        const QString path = call.arguments.value(0);
        EXPECT_TRUE(QFileInfo(path).isFile()) << path.toStdString();
        pages.push_back(QFileInfo(path).fileName().toStdString());
    }
    return pages;
}

void PressF1AndClose(CDialogBase& d) {
    QTest::keyClick(&d, Qt::Key_F1);
    d.Item<QAbstractButton>(IDCANCEL)->click();
}

TEST(DialogHelp, F1OpensTheDialogsInstalledPage) {
    CSettingsStore store;
    CSettingsNavigator settings;
    CDiaNavigator navigator(settings, store);
    EXPECT_EQ(OpenedPages(navigator, PressF1AndClose), std::vector<std::string>{"win_navigator.html"});

    CDiaAbout about(store);
    EXPECT_EQ(OpenedPages(about,
                          [](CDialogBase& d) {
                              QTest::keyClick(&d, Qt::Key_F1);
                              d.Item<QAbstractButton>(DlgCDiaAbout::Support)->click();
                              d.Item<QAbstractButton>(IDOK)->click();
                          }),
              (std::vector<std::string>{"help_about.html", "support.html"}));
}

TEST(DialogHelp, EveryTopicOfTheMapHasItsInstalledPage) {
    test::CScriptedServices services;
    for (int topic = 0; topic < 200; ++topic) {
        const QString page = HelpPageForTopic(topic);
        if (page.isEmpty()) continue;
        EXPECT_TRUE(QFileInfo(kProgramFolder + QStringLiteral("/help/") + page).isFile()) << topic;
    }
    // The manual's own entry, topic 0, opens the contents page.
    EXPECT_TRUE(ShowHelpTopic(kProgramFolder, 0));
    ASSERT_EQ(services.launcher.Calls().size(), 1u);
    EXPECT_EQ(QFileInfo(services.launcher.Calls()[0].arguments.value(0)).fileName(),
              QStringLiteral("index.html"));
}

}  // namespace
}  // namespace zv
