#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QListWidget>

#include "CDialogBase.h"
#include "CMainFrame.h"
#include "CatalogCommands.h"
#include "CatalogFixture.h"
#include "CommandIds.h"
#include "DialogDriver.h"
#include "DlgCFormObject.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "UserMessages.h"
#include "WinTypes.h"

namespace zv {
namespace {

// The main frame with the catalog's registration, over the fixture archive.
class CatalogCommandsFrameTest : public test::CatalogTest {
  protected:
    void SetUp() override {
        CatalogTest::SetUp();
        m_frame = std::make_unique<CMainFrame>(appData.GetSettingsStore(),
                                               test::MakeTempFolder(QStringLiteral("program")));
        ASSERT_TRUE(m_frame->LoadFrame());
        RegisterCatalogCommands(*m_frame, appData);
        m_frame->resize(1024, 768);
        m_frame->show();
    }
    void TearDown() override { m_frame.reset(); }

    std::unique_ptr<CMainFrame> m_frame;
};

TEST_F(CatalogCommandsFrameTest, EachCommandOpensItsDialog) {
    const std::pair<int, const char*> commands[] = {
        {Cmd::Media, "CDiaMediumOver"},
        {Cmd::MediaToImagePath, "CDiaMediumTool"},
        {Cmd::WebUsers, "CDiaUserOver"},
        {Cmd::WebImportUsers, "CDiaImportUser"},
        {Cmd::ExportAliasesText, "CDiaExportAlias"},
        {Cmd::ImportAliasesText, "CDiaImportAlias"},
    };
    for (const auto& [id, name] : commands) {
        EXPECT_TRUE(m_frame->IsCommandEnabled(id)) << name;
        bool opened = false;
        test::WhenModalNamed(QString::fromLatin1(name), [&opened](CDialogBase& dialog) {
            opened = true;
            dialog.EndDialog(IDCANCEL);
        });
        m_frame->RunCommand(id);
        EXPECT_TRUE(opened) << name;
    }
}

TEST_F(CatalogCommandsFrameTest, TheObjectWindowOpensOnItsCommandAndTakesItsMessage) {
    AddObject(1, 4, "Nikon F3");
    AddObject(2, 5, "Nikkor 50");
    AddObject(3, 5, "Nikkor 28");
    m_frame->RunCommand(Cmd::FileObject);
    QWidget* view = m_frame->WindowView(WindowKind::Object);
    ASSERT_NE(view, nullptr);
    auto* types = view->findChild<QWidget*>(QString::number(DlgCFormObject::Types));
    auto* list = view->findChild<QListWidget*>(QString::number(DlgCFormObject::Objects));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->currentItem()->text(), QStringLiteral("Nikon F3"));
    test::SaveScreenshot(m_frame.get(), QStringLiteral("CFormObject"));

    m_frame->SendUserMessage({UM_OPEN_OBJECT_WINDOW, 5, 2});
    EXPECT_EQ(list->count(), 2);
    EXPECT_EQ(list->currentItem()->text(), QStringLiteral("Nikkor 50"));
    // A type the combo box does not hold changes nothing.
    m_frame->SendUserMessage({UM_OPEN_OBJECT_WINDOW, 16, 1});
    EXPECT_EQ(list->count(), 2);
    EXPECT_EQ(list->currentItem()->text(), QStringLiteral("Nikkor 50"));
    ASSERT_NE(types, nullptr);

    auto* close = view->findChild<QAbstractButton*>(QString::number(DlgCFormObject::Close));
    close->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_frame->WindowView(WindowKind::Object), nullptr);
}

}  // namespace
}  // namespace zv
