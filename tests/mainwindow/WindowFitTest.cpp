#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QMdiArea>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTreeWidget>

#include "CAnchorLayout.h"
#include "CAppData.h"
#include "CDiaPictDetAllg.h"
#include "CDiaPictDetAllg2.h"
#include "CDiaPictDetDigital.h"
#include "CDiaPictDetTech.h"
#include "CFormBild.h"
#include "CFormFolder.h"
#include "CMainFrame.h"
#include "CPictureListModel.h"
#include "CPictureListView.h"
#include "CSettingsStore.h"
#include "CSqliteDatabase.h"
#include "DlgCDiaPictDetAllg.h"
#include "DlgCDiaPictDetAllg2.h"
#include "DlgCDiaPictDetDigital.h"
#include "DlgCDiaPictDetTech.h"
#include "DlgCFormBild.h"
#include "FakePasswordVault.h"
#include "LookScope.h"
#include "MainWindowCommands.h"
#include "PictureWindowArchive.h"
#include "ScriptedServices.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

namespace zv {
namespace {

// The template controls of a window (numeric object names) that show, and those that lie outside the part
// of the window the user sees: outside the scroll area's viewport, or the frame outside the MDI area.
QStringList ControlsOutOfSight(CFrameBase* frame) {
    QStringList outside;
    auto* scroll = qobject_cast<QScrollArea*>(frame->widget());
    if (!scroll) return {QStringLiteral("no scroll area")};
    const QRect area = frame->mdiArea()->viewport()->rect();
    if (!area.contains(frame->geometry())) outside << QStringLiteral("frame");
    const QWidget* viewport = scroll->viewport();
    for (QWidget* control : frame->View()->findChildren<QWidget*>()) {
        bool numeric = false;
        control->objectName().toInt(&numeric);
        if (!numeric || !control->isVisibleTo(frame->View())) continue;
        const QRect placed(control->mapTo(viewport, QPoint(0, 0)), control->size());
        if (!viewport->rect().contains(placed))
            outside << control->objectName() + QStringLiteral(" ") + control->metaObject()->className();
    }
    return outside;
}

// The program's main window with its real picture and folder windows over an archive of pictures with long
// numbers and places and a folder holding them.
class WindowFitTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_appData = std::make_unique<CAppData>(std::make_unique<test::FakePasswordVault>());
        m_scope = std::make_unique<CAppDataScope>(*m_appData);
        m_db = test::CreatePictureWindowArchive(*m_appData, QStringLiteral("fit"));
        m_db->Exec(QStringLiteral("INSERT INTO Tbl_Folder (FO_Nr, FO_Name) VALUES (1, 'Reise an den See')"));
        for (int n = 1; n <= 40; ++n) {
            m_db->Exec(
                QStringLiteral("INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer, BI_Datum, BI_Ort2, BI_Title) "
                               "VALUES (%1, '2000-0001-%2', '2024-08-22', 'Sonnenuntergang am Bielersee', "
                               "'Abendstimmung über dem Wasser %1')")
                    .arg(n)
                    .arg(n, 4, 10, QLatin1Char('0')));
            m_db->Exec(QStringLiteral("INSERT INTO Tbl_LnkBildFolder (LBF_NrFolder, LBF_NrBild, LBF_NrSort) "
                                      "VALUES (1, %1, %1)")
                           .arg(n));
        }
        m_appData->GetSettingsStore().PutInt(QStringLiteral("Misc"), QStringLiteral("Folder"), 1);
        m_frame = std::make_unique<CMainFrame>(m_appData->GetSettingsStore(),
                                               test::MakeTempFolder(QStringLiteral("program")));
        ASSERT_TRUE(m_frame->LoadFrame());
        RegisterMainWindowCommands(*m_frame, *m_appData);
    }
    void TearDown() override {
        m_frame.reset();
        m_scope.reset();
    }

    // The main window at size, laid out by "Position und Grösse zurücksetzen", then the folder window opened
    // at its default placement.
    void DefaultLayout(const QSize& size) {
        m_frame->resize(size);
        m_frame->show();
        QApplication::processEvents();
        m_frame->ResetWindowLayout();
        ASSERT_TRUE(m_frame->OpenWindow(WindowKind::Folder));
        Picture().GetPictureListCtrl()->PictureModel()->FetchAll();
        QApplication::processEvents();
    }
    CFrameBase* Frame(WindowKind kind) const { return m_frame->Windows().Frame(kind); }
    CFormBild& Picture() const {
        return *qobject_cast<CFormBild*>(m_frame->Windows().View(WindowKind::Picture));
    }

    test::CScriptedServices m_services;
    std::unique_ptr<CAppData> m_appData;
    std::unique_ptr<CAppDataScope> m_scope;
    std::shared_ptr<CSqliteDatabase> m_db;
    test::LookScope m_look;  // the frame gives the whole application its look
    std::unique_ptr<CMainFrame> m_frame;
};

TEST_F(WindowFitTest, EveryControlOfTheDefaultLayoutShowsAt1280x800) {
    DefaultLayout(QSize(1280, 800));
    for (WindowKind kind : {WindowKind::Picture, WindowKind::Folder}) {
        ASSERT_NE(Frame(kind), nullptr);
        EXPECT_EQ(ControlsOutOfSight(Frame(kind)), QStringList())
            << m_frame->Windows().Entry(kind)->title.toStdString();
    }
    // The picture window's default placement is its form's size: nothing to scroll.
    auto* scroll = qobject_cast<QScrollArea*>(Frame(WindowKind::Picture)->widget());
    EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0);
}

TEST_F(WindowFitTest, DefaultLayoutAt1600x1000PutsTheWindowsSideBySide) {
    DefaultLayout(QSize(1600, 1000));
    const QRect picture = Frame(WindowKind::Picture)->geometry();
    const QRect folder = Frame(WindowKind::Folder)->geometry();
    EXPECT_EQ(picture.topLeft(), QPoint(0, 0));
    EXPECT_FALSE(picture.intersects(folder));
    for (WindowKind kind : {WindowKind::Picture, WindowKind::Folder})
        EXPECT_EQ(ControlsOutOfSight(Frame(kind)), QStringList())
            << m_frame->Windows().Entry(kind)->title.toStdString();
    // Columns never saved fit their content: the folder's numbers and the picture list's places show whole.
    auto* folderList = Frame(WindowKind::Folder)->View()->findChild<QTreeWidget*>(QStringLiteral("1430"));
    ASSERT_NE(folderList, nullptr);
    EXPECT_GE(folderList->columnWidth(0), folderList->fontMetrics().horizontalAdvance("2000-0001-0040"));
    CPictureListView* list = Picture().GetPictureListCtrl();
    const int last = list->model()->columnCount() - 1;
    for (int column = 0; column < last; ++column) {
        EXPECT_GE(list->columnWidth(column),
                  list->fontMetrics().horizontalAdvance(list->model()->index(0, column).data().toString()))
            << column;
        EXPECT_GE(list->columnWidth(column), list->horizontalHeader()->sectionSizeHint(column)) << column;
    }
    // The last column fills the rest of the list.
    EXPECT_GE(list->horizontalHeader()->sectionPosition(last) + list->columnWidth(last),
              list->viewport()->width() - 1);
    test::SaveScreenshot(m_frame.get(), QStringLiteral("Zelvoria400-layout"));
}

// Maximised, the form fills the window: the list grows, the buttons stay at the bottom, the keyword panel at
// the right edge.
TEST_F(WindowFitTest, MaximizedPictureWindowGrowsWithItsWindow) {
    DefaultLayout(QSize(1600, 1000));
    CFormBild& form = Picture();
    const QRect listBefore = form.GetDlgItem(DlgCFormBild::List)->geometry();
    const QRect closeBefore = form.GetDlgItem(DlgCFormBild::CloseButton)->geometry();
    const QRect treeBefore = form.GetDlgItem(DlgCFormBild::KeywordTree)->geometry();
    const QSize formBefore = form.size();
    const QPoint pageOffset = form.PageGeneral().pos() - form.GetDlgItem(DlgCFormBild::Tabs)->pos();
    // The pages' own fields: by their share of the extra width, which the pages take whole.
    struct PageField {
        int tab;
        CPictDetPage* page;
        int id;
        int moves;  // percent of the extra width
        int grows;
        QRect before;
    };
    std::vector<PageField> fields = {
        {0, &form.PageGeneral(), DlgCDiaPictDetAllg::Title, 0, 100, {}},
        {0, &form.PageGeneral(), DlgCDiaPictDetAllg::Description, 0, 40, {}},
        {0, &form.PageGeneral(), DlgCDiaPictDetAllg::Keywords, 70, 30, {}},
        {1, &form.PageGeneral2(), DlgCDiaPictDetAllg2::Remarks, 0, 100, {}},
        {1, &form.PageGeneral2(), DlgCDiaPictDetAllg2::ButtonOeffnen, 100, 0, {}},
        {2, &form.PageTech(), DlgCDiaPictDetTech::Camera, 0, 50, {}},
        {2, &form.PageTech(), DlgCDiaPictDetTech::AccessoryObjects, 100, 0, {}},
        {3, &form.PageDigital(), DlgCDiaPictDetDigital::File, 0, 100, {}},
        {3, &form.PageDigital(), DlgCDiaPictDetDigital::PriceClass, 50, 0, {}},
    };
    for (PageField& field : fields) field.before = field.page->Item<QWidget>(field.id)->geometry();
    Frame(WindowKind::Picture)->showMaximized();
    QApplication::processEvents();
    const QSize grown = form.size() - formBefore;
    ASSERT_GT(grown.width(), 0);
    ASSERT_GT(grown.height(), 0);
    EXPECT_EQ(form.GetDlgItem(DlgCFormBild::List)->geometry(),
              listBefore.adjusted(0, 0, grown.width(), grown.height()));
    EXPECT_EQ(form.GetDlgItem(DlgCFormBild::CloseButton)->geometry(),
              closeBefore.translated(0, grown.height()));
    EXPECT_EQ(form.GetDlgItem(DlgCFormBild::KeywordTree)->geometry(),
              treeBefore.translated(grown.width(), 0).adjusted(0, 0, 0, grown.height()));
    // The detail page lies over the tab control wherever that goes.
    EXPECT_EQ(form.PageGeneral().pos() - form.GetDlgItem(DlgCFormBild::Tabs)->pos(), pageOffset);
    EXPECT_TRUE(form.GetDlgItem(DlgCFormBild::Tabs)->geometry().contains(form.PageGeneral().geometry()));
    for (const PageField& field : fields) {
        form.SelectTab(field.tab);  // a hidden page is laid out when shown
        QApplication::processEvents();
        const QRect expected = CAnchorLayout::Place(field.before, {field.moves, 0, field.grows, 0},
                                                    QSize(100, 100), QSize(100 + grown.width(), 100));
        EXPECT_EQ(field.page->Item<QWidget>(field.id)->geometry(), expected) << field.id;
    }
    EXPECT_EQ(ControlsOutOfSight(Frame(WindowKind::Picture)), QStringList());
}

// 1600 x 1000 at 150 %: the main window has 1067 x 667 pixels of its own. The maximised picture window is
// smaller than its form: it scrolls, and every control can be scrolled into view.
TEST_F(WindowFitTest, PictureWindowScrollsOnAScreenTooSmallForIt) {
    constexpr double kScale = 1.5;
    DefaultLayout(QSize(1600, 1000) / kScale);
    CFrameBase* frame = Frame(WindowKind::Picture);
    frame->showMaximized();
    QApplication::processEvents();
    const QRect area = frame->mdiArea()->viewport()->rect();
    EXPECT_TRUE(area.contains(frame->geometry()));
    auto* scroll = qobject_cast<QScrollArea*>(frame->widget());
    ASSERT_GT(scroll->verticalScrollBar()->maximum(), 0);
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    scroll->horizontalScrollBar()->setValue(0);
    QApplication::processEvents();
    QStringList outside = ControlsOutOfSight(frame);
    for (int button : {DlgCFormBild::NewButton, DlgCFormBild::SaveButton, DlgCFormBild::DeleteButton,
                       DlgCFormBild::CloseButton})
        EXPECT_FALSE(outside.contains(QString::number(button) + QStringLiteral(" QPushButton"))) << button;
    // Every control lies inside the form, so scrolling reaches it.
    for (QWidget* control : Picture().findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!control->isVisibleTo(&Picture())) continue;
        EXPECT_TRUE(Picture().rect().contains(control->geometry())) << control->objectName().toStdString();
    }
    // Not smaller than the area allows, never larger than the area.
    frame->showNormal();
    frame->resize(50, 50);
    EXPECT_GE(frame->width(), qMin(area.width(), Picture().minimumSizeHint().width()));
    EXPECT_LE(frame->minimumWidth(), area.width());
    EXPECT_LE(frame->minimumHeight(), area.height());
    frame->showMaximized();
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    QApplication::processEvents();
    if (!qEnvironmentVariableIsEmpty("ZV_SCREENSHOT_DIR")) {
        // Drawn at 150 %, as the user sees it on that screen.
        QPixmap shot(m_frame->size() * kScale);
        shot.setDevicePixelRatio(kScale);
        shot.fill(Qt::transparent);
        m_frame->render(&shot);
        shot.setDevicePixelRatio(1.0);
        EXPECT_TRUE(
            shot.save(qEnvironmentVariable("ZV_SCREENSHOT_DIR") + QStringLiteral("/CFormBild-150.png")));
    }
}

}  // namespace
}  // namespace zv
