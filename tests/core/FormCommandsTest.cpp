/*
 * Checks how forms answer commands, help keys and button clicks. A CFormCommands table says
 * through HandlesCommand whether it knows a command and whether it is enabled, and OnCommand runs
 * the action. Help and picture navigation leave the form as messages, which a recording hub
 * collects as sent or posted. The last tests cover buttons wired to member functions and a
 * CFormView that answers from its own table.
 */
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <stdexcept>

#include "CFormCommands.h"
#include "CFormView.h"
#include "CommandIds.h"
#include "DlgCFormSearchBase.h"
#include "RecordingHub.h"
#include "ScriptedServices.h"
#include "UserMessages.h"

namespace zv {
namespace {

// Given to the constructors and expected back as the sole argument of UM_SHOW_HELP.
constexpr int kTopic = 42;

TEST(FormCommands, RunsActionsEnablesPassedCommandsAndLeavesOthers) {
    test::CRecordingHub hub;
    CFormCommands commands(kTopic);
    int deletes = 0;
    int asked = 0;
    commands.Add({Cmd::RecordDelete, Cmd::DeleteCurrentRecord}, [&] { ++deletes; });
    // One callback serves both commands and tells them apart by the id it receives. These entries
    // have no action, so OnCommand returns false even for EditPaste, which is enabled.
    commands.AddEnabledOnly({Cmd::EditCopy, Cmd::EditPaste}, [&](int id) {
        asked = id;
        return id == Cmd::EditPaste;
    });

    // Cmd::Help is handled although the test never adds it. RecordNew is in no entry, so it must
    // be reported as not handled, which leaves it to others.
    struct Case {
        int id;
        bool handled;
        bool enabled;
        bool runs;
    } cases[] = {{Cmd::RecordDelete, true, true, true}, {Cmd::DeleteCurrentRecord, true, true, true},
                 {Cmd::EditCopy, true, false, false},   {Cmd::EditPaste, true, true, false},
                 {Cmd::Help, true, true, true},         {Cmd::RecordNew, false, false, false}};
    for (const Case& c : cases) {
        bool enabled = !c.enabled;  // the table must overwrite it when it handles the command
        EXPECT_EQ(commands.HandlesCommand(c.id, &enabled), c.handled) << c.id;
        if (c.handled) {
            EXPECT_EQ(enabled, c.enabled) << c.id;
        }
        // The output pointer is optional; passing null must not change the answer.
        EXPECT_TRUE(commands.HandlesCommand(c.id, nullptr) == c.handled) << c.id;
        EXPECT_EQ(commands.OnCommand(c.id), c.runs) << c.id;
    }
    // EditPaste follows EditCopy in the cases, so it is the last id the callback saw. The two
    // delete commands share one action and ran once each, which makes 2.
    EXPECT_EQ(asked, Cmd::EditPaste);
    EXPECT_EQ(deletes, 2);
    EXPECT_EQ(hub.ArgumentsOf(UM_SHOW_HELP), std::vector<int>{kTopic});
    // Help is sent, whereas the navigation commands in the next test are posted.
    EXPECT_TRUE(hub.posted.empty());
}

TEST(FormCommands, NavigationGoesOnToThePictureWindow) {
    test::CRecordingHub hub;
    CFormCommands commands(kTopic);
    commands.AddPictureNavigation();
    const std::pair<int, int> cases[] = {
        {Cmd::NavNext, UM_NAV_NEXT},         {Cmd::NavForwardTen, UM_NAV_NEXT10},
        {Cmd::NavPrevious, UM_NAV_PREVIOUS}, {Cmd::NavBackTen, UM_NAV_PREVIOUS10},
        {Cmd::NavFirst, UM_NAV_FIRST},       {Cmd::NavLast, UM_NAV_LAST},
        {Cmd::NavToNumber, UM_NAV_BY_NUMBER}};
    for (const auto& [command, message] : cases) {
        // Emptied for each command, so that a size of 1 means this command posted exactly one
        // message.
        hub.posted.clear();
        bool enabled = false;
        EXPECT_TRUE(commands.HandlesCommand(command, &enabled)) << command;
        EXPECT_TRUE(enabled) << command;
        EXPECT_TRUE(commands.OnCommand(command)) << command;
        ASSERT_EQ(hub.posted.size(), 1u) << command;
        EXPECT_EQ(hub.posted[0].message, message) << command;
        EXPECT_EQ(hub.posted[0].wParam.toInt(), kNavTargetPictureWindow) << command;
    }
    EXPECT_TRUE(hub.sent.empty());
}

TEST(FormCommands, OnlyF1AsksForTheHelpPage) {
    test::CRecordingHub hub;
    const CFormCommands commands(kTopic);
    // F2 comes first, while the hub is still empty, so any help message it caused would be seen.
    const QKeyEvent other(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    EXPECT_FALSE(commands.OnHelpKey(&other));
    EXPECT_TRUE(hub.sent.empty());
    const QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    EXPECT_TRUE(commands.OnHelpKey(&f1));
    EXPECT_EQ(hub.ArgumentsOf(UM_SHOW_HELP), std::vector<int>{kTopic});
}

// A form with two buttons: one counts, one throws.
class ButtonForm : public QWidget {
  public:
    ButtonForm() {
        m_count.setParent(this);
        m_fail.setParent(this);
        // Each pair ties a button id to the member function that its click runs.
        const std::pair<int, void (ButtonForm::*)()> buttons[] = {{1, &ButtonForm::Count},
                                                                  {2, &ButtonForm::Fail}};
        ConnectButtons(this, buttons);
    }
    // Resolves the ids used in the constructor's pairs; any other id gives null.
    QWidget* GetDlgItem(int id) { return id == 1 ? &m_count : id == 2 ? &m_fail : nullptr; }
    void Count() { ++count; }
    void Fail() { throw std::runtime_error("button failed"); }

    int count = 0;

  private:
    // The buttons are members and also children of the form. Members are destroyed before the
    // QWidget base, and a dying child leaves its parent's list, so the parent does not delete them
    // again.
    QPushButton m_count;
    QPushButton m_fail;
};

TEST(FormCommands, ButtonsRunTheirHandlerInsideTheErrorBoundary) {
    test::CScriptedServices services;
    ButtonForm form;
    qobject_cast<QPushButton*>(form.GetDlgItem(1))->click();
    EXPECT_EQ(form.count, 1);
    EXPECT_TRUE(services.messageBoxes.ShownBoxes().empty());
    // The exception must end as a single message box with its text and not escape from click(),
    // because Qt does not support exceptions passing through its signal handling.
    qobject_cast<QPushButton*>(form.GetDlgItem(2))->click();
    ASSERT_EQ(services.messageBoxes.ShownBoxes().size(), 1u);
    EXPECT_TRUE(services.messageBoxes.ShownBoxes()[0].text.contains(QStringLiteral("button failed")));
    EXPECT_EQ(form.count, 1);
}

// A form built from a template, with one command of its own.
class TemplateForm : public CFormView {
  public:
    TemplateForm() : CFormView(QStringLiteral("Probe"), DlgCFormSearchBase::kTemplate, kTopic, nullptr) {
        // Filling the inherited table is enough: HandlesCommand and OnCommand find the entry
        // without being overridden.
        m_commands.Add({Cmd::RecordNew}, [this] { ++added; });
    }
    int added = 0;
};

TEST(FormView, BuildsItsTemplateAndAnswersFromItsTable) {
    test::CRecordingHub hub;
    TemplateForm form;
    EXPECT_EQ(form.objectName(), QStringLiteral("Probe"));
    EXPECT_NE(qobject_cast<QLineEdit*>(form.GetDlgItem(DlgCFormSearchBase::SearchText)), nullptr);
    EXPECT_EQ(form.GetDlgItem(-5), nullptr);
    EXPECT_FALSE(form.size().isEmpty());
    // The built size is also the minimum, so the form cannot be made smaller than its template.
    EXPECT_EQ(form.minimumSize(), form.size());

    bool enabled = false;
    EXPECT_TRUE(form.HandlesCommand(Cmd::RecordNew, &enabled));
    EXPECT_TRUE(enabled);
    EXPECT_TRUE(form.OnCommand(Cmd::RecordNew));
    EXPECT_EQ(form.added, 1);
    EXPECT_FALSE(form.HandlesCommand(Cmd::RecordDelete, &enabled));
    EXPECT_FALSE(form.OnCommand(Cmd::RecordDelete));

    // Sends a real key event to the form, so this covers the way from the widget to the help
    // message, with the topic from the constructor.
    QTest::keyClick(&form, Qt::Key_F1);
    EXPECT_EQ(hub.ArgumentsOf(UM_SHOW_HELP), std::vector<int>{kTopic});
}

}  // namespace
}  // namespace zv
