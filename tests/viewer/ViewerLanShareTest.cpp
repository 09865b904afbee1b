/*
 * Runs the viewer's main frame on a share written by a separate export program and checks which
 * picture file it shows. Before each test the fixture lets that program fill a fresh temporary
 * folder; the test then builds a frame on the "share" folder in it and drives it by commands.
 * Detail pictures must come from "mount" and previews from "thumbs", and the path and size read
 * from the image view tell them apart. The settings store is shared between the test and the
 * frame, so it serves both to prepare a choice and to see what the frame stored.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>

#include "CDiaOptionImage.h"
#include "CGdViewerCtrl.h"
#include "CMainFrame.h"
#include "CSettingsStore.h"
#include "CViewImage.h"
#include "DialogDriver.h"
#include "LookScope.h"
#include "PictureFilePath.h"
#include "ScriptedServices.h"
#include "ViewerCommandIds.h"
#include "ViewerDlgCDiaOptionImage.h"

namespace zv::viewer {
namespace {

// The two picture kinds as the profile stores them under "ImageType".
constexpr int kDetailPicture = 32790;
constexpr int kPreviewPicture = 32791;

// The viewer's frame on a share that the archive manager's LAN export wrote (in a process of its own:
// one program cannot hold both resource sets). The archive's folder is gone; the pair maps it to "mount".
class ViewerLanShare : public ::testing::Test {
  protected:
    void SetUp() override {
        // The child gets the temporary folder as its home. The XDG variables would take precedence
        // over HOME, so they are removed; otherwise its settings could land in the real user's
        // folders.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), m_dir.path());
        for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            environment.remove(QString::fromLatin1(variable));
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(ZV_LAN_SHARE_PROGRAM), {m_dir.path()});
        // The wait is bounded to 60 seconds. A failed assertion here ends the set-up, and the test
        // body is then not run on a half-written share.
        ASSERT_TRUE(process.waitForFinished(60000));
        ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        // If the archive's own folder still existed, a detail picture could load by its original
        // path and the tests would pass without the mapping.
        ASSERT_FALSE(QFileInfo::exists(Path("archiv")));
    }
    QString Path(const QString& relative) const { return QDir(m_dir.path()).filePath(relative); }
    // The frame is handed to the test as a local, so it is destroyed before the fixture's store,
    // services and folder.
    std::unique_ptr<CMainFrame> MakeFrame() {
        auto frame = std::make_unique<CMainFrame>(m_store, Path("share"));
        frame->resize(1000, 700);
        return frame;
    }
    // The picture the image view shows, its file and size.
    static std::pair<QString, QSize> Shown(const CMainFrame& frame) {
        // The wait comes first so that the size belongs to the picture just asked for and not to a
        // load still under way.
        frame.ImageView()->Control()->WaitForPicture();
        return {frame.ImageView()->LastPath(), frame.ImageView()->Control()->PictureSize()};
    }

    test::LookScope m_look;
    test::CScriptedServices m_services;
    QTemporaryDir m_dir;
    CSettingsStore m_store{QStringLiteral("ZvView")};
};

TEST_F(ViewerLanShare, DetailPicturesComeThroughThePairsAndPreviewsFromTheThumbnails) {
    auto frame = MakeFrame();
    EXPECT_TRUE(m_services.messageBoxes.ShownBoxes().empty());
    const QString thumbs = Path("thumbs");
    // Per picture: the detail file (the second stored by its full path) and the thumbnail.
    const struct {
        int nr;
        QString detail;
        QSize size;
    } pictures[] = {
        {7, Path("mount/Platte/2019/hafen.jpg"), QSize(40, 30)},
        {8, Path("mount/Platte/2019/berg.jpg"), QSize(30, 20)},
        {9, Path("mount/lose/see.jpg"), QSize(20, 10)},
    };
    for (const auto& picture : pictures) {
        SCOPED_TRACE(picture.nr);
        // Each round relies on the one before: it ends by going back to the detail picture and one
        // row forward, so the next begins at the next number with the detail action checked.
        ASSERT_EQ(frame->ImageView()->GetCurrentPictureNr(), picture.nr);
        EXPECT_TRUE(frame->Action(Cmd::ShowDetailPicture)->isChecked());
        EXPECT_EQ(Shown(*frame), std::make_pair(picture.detail, picture.size));
        frame->RunCommand(Cmd::ShowPreviewPicture);
        EXPECT_EQ(Shown(*frame), std::make_pair(ThumbnailFilePath(thumbs, picture.nr), QSize(8, 6)));
        // The command stores the kind at once, while the frame is still open. The default of 0
        // matches neither kind, so a value that was not written fails here.
        EXPECT_EQ(m_store.GetInt(QStringLiteral("Misc"), QStringLiteral("ImageType"), 0), kPreviewPicture);

        // The file itself is copied from the mount, whatever the view shows.
        const QString target = Path(QStringLiteral("kopie-%1.jpg").arg(picture.nr));
        // The answer must be in place before the command runs, since the command asks for its
        // target on the way. At this point the view shows the thumbnail, so a copy of what is on
        // screen would measure 8 x 6.
        m_services.fileDialogs.Answer(target);
        frame->RunCommand(Cmd::CopyPictureFile);
        EXPECT_EQ(QImage(target).size(), picture.size);

        frame->RunCommand(Cmd::ShowDetailPicture);
        EXPECT_EQ(Shown(*frame), std::make_pair(picture.detail, picture.size));
        EXPECT_EQ(m_store.GetInt(QStringLiteral("Misc"), QStringLiteral("ImageType"), 0), kDetailPicture);
        frame->RunCommand(Cmd::OneForward);
    }
    EXPECT_TRUE(m_services.messageBoxes.ShownBoxes().empty());
}

TEST_F(ViewerLanShare, TheStoredImageTypeChoosesWhatAFrameShowsFirst) {
    for (const int type : {kPreviewPicture, kDetailPicture}) {
        SCOPED_TRACE(type);
        // The value must be stored before the frame is built, because the frame picks its first
        // picture from it. It is set again in each round, after the frame of the round before is
        // gone.
        m_store.PutInt(QStringLiteral("Misc"), QStringLiteral("ImageType"), type);
        auto frame = MakeFrame();
        const bool preview = type == kPreviewPicture;
        EXPECT_EQ(frame->Action(Cmd::ShowPreviewPicture)->isChecked(), preview);
        EXPECT_EQ(frame->Action(Cmd::ShowDetailPicture)->isChecked(), !preview);
        EXPECT_EQ(Shown(*frame).first,
                  preview ? ThumbnailFilePath(Path("thumbs"), 7) : Path("mount/Platte/2019/hafen.jpg"));
    }
}

TEST_F(ViewerLanShare, DisplayOptionsSwitchBetweenTheMountAndTheThumbnails) {
    auto frame = MakeFrame();
    // The preview comes first because the frame starts on the detail picture; in the other order
    // the first step would change nothing.
    const struct {
        int choose;
        QString shown;
    } steps[] = {
        {DlgCDiaOptionImage::Preview, ThumbnailFilePath(Path("thumbs"), 7)},
        {DlgCDiaOptionImage::Original, Path("mount/Platte/2019/hafen.jpg")},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.choose);
        // The handler is set up before the command, since the command does not return until the
        // dialog closes. Taking the step by reference is fine because the handler runs within this
        // round.
        test::WhenModal([&step](CDialogBase& d) {
            d.Item<QRadioButton>(step.choose)->click();
            test::Click(d, IDOK);
        });
        frame->RunCommand(Cmd::DisplayOptions);
        EXPECT_EQ(Shown(*frame).first, step.shown);
    }
    EXPECT_TRUE(m_services.messageBoxes.ShownBoxes().empty());
}

}  // namespace
}  // namespace zv::viewer
