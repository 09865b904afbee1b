/*
 * Checks the picture window over a temporary archive: which file it shows for a picture, how it
 * turns and scales it, and what it passes on for full screen, copying and navigation. The fixture
 * sets up three pictures that differ in how their file is found, and the tests call the window
 * directly. Messages to other windows end in a recording hub and message boxes in scripted
 * services, where the tests read them back.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLinearGradient>
#include <QPainter>

#include "CFormImage.h"
#include "CGdViewerCtrl.h"
#include "COptionThumb.h"
#include "CommandIds.h"
#include "RecordingHub.h"
#include "ScriptedServices.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "ThumbArchive.h"
#include "UserMessages.h"

namespace zv {
namespace {

// With thumbnails off the file is chosen even if it does not exist. With them on, the file needs
// both originalFirst and to exist, so {true, true, false} falls back to the thumbnail.
TEST(ImageWindow, ImageFileOrThumbnail) {
    struct Case {
        bool on;
        bool originalFirst;
        bool exists;
        const char* shown;
    };
    const Case cases[] = {
        {false, false, true, "file"}, {false, true, false, "file"}, {true, false, true, "thumb"},
        {true, true, true, "file"},   {true, true, false, "thumb"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CFormImage::ChooseFile(QStringLiteral("file"), QStringLiteral("thumb"), c.on,
                                         c.originalFirst, c.exists),
                  QLatin1String(c.shown))
            << c.on << c.originalFirst << c.exists;
}

class ImageWindowTest : public ::testing::Test {
  protected:
    ImageWindowTest() {
        archive.AddMedium(1, archive.medium);
        // On a medium by a relative path, and by a full path without medium; both 300 x 200.
        test::ThumbArchive::WriteJpeg(archive.medium + QStringLiteral("/sub/a.jpg"), 300, 200);
        // The stored path has a backslash and is relative to medium 1; the window has to make of
        // it the same full path that picture 2 stores directly.
        archive.AddPicture(1, QStringLiteral("1"), 1, QStringLiteral("sub\\a.jpg"), 1, 0);
        archive.AddPicture(2, QStringLiteral("2"), 0, archive.medium + QStringLiteral("/sub/a.jpg"));
        archive.AddPicture(3, QStringLiteral("3"), 0, archive.medium + QStringLiteral("/gone.jpg"));
        // Picture 3 gets a thumbnail but no file. Its thumbnail has a size of its own, so the size
        // shown tells which of the two was loaded.
        test::ThumbArchive::WriteJpeg(archive.thumbs + QStringLiteral("/3.jpg"), 60, 40);
        options.SetFolder(archive.thumbs);
        options.SetOn(1);
        options.SetOriginalFirst(1);
        form.SetThumbOptions(&options);
        form.resize(400, 300);
    }
    // The size is read after the wait, since loading need not be finished when ShowPicture
    // returns.
    QSize Shown() const {
        form.Viewer()->WaitForPicture();
        return form.Viewer()->PictureSize();
    }

    test::ThumbArchive archive;
    test::CRecordingHub hub;
    test::CScriptedServices services;
    COptionThumb options;
    // The last member: built after the archive whose database it is given, and destroyed before
    // the options it was handed by pointer.
    CFormImage form{archive.database};
};

TEST_F(ImageWindowTest, PicturesByThePathRuleAndTheirOrientation) {
    // Negative values: the stored quarter turn.
    form.ShowPicture(1, -1, -1, 1);
    EXPECT_EQ(Shown(), QSize(200, 300));
    EXPECT_EQ(form.Viewer()->GetFileName(), archive.medium + QStringLiteral("/sub/a.jpg"));
    EXPECT_EQ(form.NavigationTarget(), 1);
    form.ShowPicture(2, 0, 0, 0);
    EXPECT_EQ(Shown(), QSize(300, 200));
    EXPECT_EQ(form.NavigationTarget(), 0);
    // The file is gone: the thumbnail stands in.
    form.ShowPicture(3, 0, 0, 0);
    EXPECT_EQ(Shown(), QSize(60, 40));
    // An unknown picture changes nothing.
    form.ShowPicture(99, 0, 0, 1);
    EXPECT_EQ(Shown(), QSize(60, 40));
    // The navigation target is taken over even so: it was 0 after picture 3 and is 1 now, while
    // the thumbnail stays on show.
    EXPECT_EQ(form.NavigationTarget(), 1);
    test::SaveScreenshot(&form, QStringLiteral("CFormImage"));
}

// A photo of a 27 MP camera: the window shows it whole from a decode at about the size shown.
TEST_F(ImageWindowTest, ALargePhotoIsShownWholeFromADecodeAtTheSizeShown) {
    const QString big = archive.medium + QStringLiteral("/big.jpg");
    QImage photo(6000, 4500, QImage::Format_RGB32);
    {
        // Sky over water and a low sun, so the picture reads as a photo.
        QPainter painter(&photo);
        QLinearGradient sky(0, 0, 0, 4500);
        sky.setColorAt(0.0, QColor(40, 80, 160));
        sky.setColorAt(0.55, QColor(250, 190, 120));
        sky.setColorAt(0.56, QColor(30, 60, 110));
        sky.setColorAt(1.0, QColor(10, 20, 50));
        painter.fillRect(photo.rect(), sky);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 230, 150));
        painter.drawEllipse(QPoint(3900, 2300), 420, 420);
    }
    ASSERT_TRUE(photo.save(big, "JPEG", 90));
    archive.AddPicture(4, QStringLiteral("4"), 0, big);
    form.resize(800, 600);
    form.show();
    form.ShowPicture(4, 0, 0, 0);
    // PictureSize reports the full size of the file, while Picture() holds the smaller decode.
    // That decode must still be as wide as the area it fills, with one pixel allowed for rounding.
    EXPECT_EQ(Shown(), QSize(6000, 4500));
    EXPECT_LT(form.Viewer()->Picture().width(), 6000);
    EXPECT_GE(form.Viewer()->Picture().width(), form.Viewer()->PictureRect().width() - 1);
    test::SaveScreenshot(&form, QStringLiteral("CFormImage-27MP"));
}

TEST_F(ImageWindowTest, RightClickInFullScreenStepsTheFolderBack) {
    form.OnUserMessage({UM_IMAGE_FULLSCREEN, 1, 0});
    // The event goes straight to the viewer inside the form, and one sent message with argument 1
    // must come of it.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint(5, 5));
    QApplication::sendEvent(form.Viewer(), &event);
    ASSERT_EQ(hub.sent.size(), 1U);
    EXPECT_EQ(hub.sent[0].message, UM_FOLDER_STEP);
    EXPECT_EQ(hub.sent[0].wParam.toInt(), 1);
    form.OnUserMessage({UM_IMAGE_FULLSCREEN_END, 0, 0});
    EXPECT_EQ(form.FullScreen(), 0);
}

TEST_F(ImageWindowTest, TheEndOfFullScreenReturnsToModeZero) {
    // 1: manual full screen, 2: a running slide show whose end sends the end message.
    for (int mode : {1, 2}) {
        // The same end message leaves both modes, and the second pass starts from mode 0 because
        // the first has ended.
        form.OnUserMessage({UM_IMAGE_FULLSCREEN, mode, 0});
        EXPECT_EQ(form.FullScreen(), mode);
        form.OnUserMessage({UM_IMAGE_FULLSCREEN_END, 0, 0});
        EXPECT_EQ(form.FullScreen(), 0) << mode;
    }
}

TEST_F(ImageWindowTest, CopyPutsThePictureOnTheClipboardAndSaysSo) {
    form.ShowPicture(2, 0, 0, 1);
    ASSERT_TRUE(form.OnCommand(Cmd::EditCopy));
    EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(300, 200));
    ASSERT_EQ(services.messageBoxes.ShownBoxes().size(), 1U);
    EXPECT_TRUE(services.messageBoxes.ShownBoxes()[0].text.startsWith(QStringLiteral("Das Bitmap wurde")));

    // A window without a picture shows a box as well, but with another text. The boxes add up over
    // the test, so this one is the second.
    CFormImage empty(archive.database);
    empty.OnCommand(Cmd::EditCopy);
    ASSERT_EQ(services.messageBoxes.ShownBoxes().size(), 2U);
    EXPECT_FALSE(services.messageBoxes.ShownBoxes()[1].text.startsWith(QStringLiteral("Das Bitmap wurde")));
}

TEST_F(ImageWindowTest, NavigationGoesToTheListItFollows) {
    // The last argument, 1, names the list the window follows; the navigation command posts it as
    // wParam.
    form.ShowPicture(2, 0, 0, 1);
    form.OnCommand(Cmd::NavBackTen);
    ASSERT_EQ(hub.posted.size(), 1U);
    EXPECT_EQ(hub.posted[0].message, UM_NAV_PREVIOUS10);
    EXPECT_EQ(hub.posted[0].wParam.toInt(), 1);
}

}  // namespace
}  // namespace zv
