#include <gtest/gtest.h>

#include "CServices.h"
#include "ScriptedServices.h"
#include "WinTypes.h"

namespace zv {
namespace {

TEST(Services, ScriptedMessageBoxesAnswerAndRecord) {
    test::CScriptedServices services;
    services.messageBoxes.Answer(IDNO);
    EXPECT_EQ(ZvMessageBox(nullptr, QStringLiteral("Löschen?"), QStringLiteral("Frage"),
                           MB_YESNO | MB_ICONQUESTION),
              IDNO);
    // Empty queue: the first button answers.
    EXPECT_EQ(ZvMessageBox(nullptr, QStringLiteral("Weiter?"), QStringLiteral("Frage"), MB_YESNO), IDYES);
    EXPECT_EQ(ZvMessageBox(nullptr, QStringLiteral("Fertig."), QStringLiteral("Information"), MB_OK), IDOK);
    ASSERT_EQ(services.messageBoxes.ShownBoxes().size(), 3u);
    EXPECT_EQ(services.messageBoxes.ShownBoxes()[0].caption, QStringLiteral("Frage"));
    EXPECT_EQ(
        services.messageBoxes.Texts(),
        (QStringList{QStringLiteral("Löschen?"), QStringLiteral("Weiter?"), QStringLiteral("Fertig.")}));
    // A program box is only intercepted while answers are queued.
    EXPECT_FALSE(
        CServices::MessageBoxes().Intercept(QStringLiteral("CDiaMsgBox"), QStringLiteral("x"), QString()));
    services.messageBoxes.Answer(4);
    EXPECT_EQ(
        CServices::MessageBoxes().Intercept(QStringLiteral("CDiaMsgBox"), QStringLiteral("y"), QString()), 4);
}

TEST(Services, OverrideIsUndoneWhenItEnds) {
    CMessageBoxService* before = &CServices::MessageBoxes();
    {
        test::CScriptedServices services;
        EXPECT_EQ(&CServices::MessageBoxes(), &services.messageBoxes);
        EXPECT_EQ(&CServices::Launcher(), &services.launcher);
    }
    EXPECT_EQ(&CServices::MessageBoxes(), before);
}

TEST(Services, FileDialogsAndLauncherAreScripted) {
    test::CScriptedServices services;
    services.fileDialogs.Answer(QStringLiteral("/tmp/a.bak"));
    EXPECT_EQ(
        CServices::FileDialogs().GetOpenFileName(nullptr, QStringLiteral("Öffnen"), QStringLiteral("/tmp"),
                                                 QStringLiteral("Sicherungen (*.bak)")),
        QStringLiteral("/tmp/a.bak"));
    EXPECT_TRUE(CServices::FileDialogs()
                    .GetExistingDirectory(nullptr, QStringLiteral("Ordner"), QString())
                    .isEmpty());
    ASSERT_EQ(services.fileDialogs.AskedDialogs().size(), 2u);
    EXPECT_EQ(services.fileDialogs.AskedDialogs()[1].kind, QStringLiteral("folder"));

    services.launcher.SetResult(false);
    EXPECT_FALSE(
        CServices::Launcher().StartProgram(QStringLiteral("gimp"), {QStringLiteral("/x/bild 1.jpg")}));
    ASSERT_EQ(services.launcher.Calls().size(), 1u);
    EXPECT_EQ(services.launcher.Calls()[0].arguments, QStringList{QStringLiteral("/x/bild 1.jpg")});
}

}  // namespace
}  // namespace zv
