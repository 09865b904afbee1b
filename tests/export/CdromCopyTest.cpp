#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include "CGdPictureImaging.h"
#include "COpCdromCopy.h"
#include "CStringTable.h"
#include "CdromFixture.h"
#include "FullDisk.h"
#include "StringIds.h"
#include "SystemReason.h"
#include "TestFiles.h"

namespace zv {
namespace {

using CdromCopyTest = test::CdromFixture;

QStringList Files(const QString& folder) {
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

QSize ImageSize(const QString& path) {
    return QImageReader(path).size();
}

TEST_F(CdromCopyTest, CopiesUprightUnderTheDataFilesNamesAndSaysWhatFailed) {
    CGdPictureImaging imaging;
    COpCdromCopy copy(m_path, imaging);
    copy.SetPictureList(Rows());
    copy.SetTargetFolder(m_target);
    const QHash<qint32, QString> names = copy.Names();
    EXPECT_EQ(names, (QHash<qint32, QString>{{1, "turned.jpg"},
                                             {2, "same_2.jpg"},
                                             {3, "same_3.jpg"},
                                             {4, "gone.jpg"},
                                             {5, "scan.webp"},
                                             {6, "lost.jpg"}}));
    // An earlier export's copy is replaced.
    test::WriteFile(m_target + "/pics/same_2.jpg", "old copy");

    EXPECT_TRUE(copy.CopyPictures());
    const QString pics = m_target + "/pics";
    EXPECT_EQ(Files(pics), (QStringList{"same_2.jpg", "same_3.jpg", "scan.webp", "turned.jpg"}));
    // Upright: the quarter turn is made, not only recorded.
    EXPECT_EQ(ImageSize(pics + "/turned.jpg"), QSize(20, 40));
    EXPECT_EQ(ImageSize(pics + "/same_2.jpg"), QSize(16, 16));
    EXPECT_EQ(ImageSize(pics + "/same_3.jpg"), QSize(24, 24));
    // Nothing to change: the file itself, in its own format.
    EXPECT_EQ(test::ReadFile(pics + "/scan.webp"), test::ReadFile(m_files + "/scan.webp"));
    EXPECT_EQ(copy.GetFailedCount(), 2);
    EXPECT_EQ(copy.GetProblems(),
              (QStringList{LoadString(Str::CopyProblemSourceMissing).arg(m_files + "/medium/gone.jpg"),
                           LoadString(Str::CopyProblemMedium).arg("lost.jpg", "9")}));
}

TEST_F(CdromCopyTest, ChangesTheCopiesAsTheOptionsSay) {
    CGdPictureImaging imaging;
    COpCdromCopy copy(m_path, imaging);
    copy.SetPictureList({1, 3, 5});
    copy.SetTargetFolder(m_target);
    copy.SetImageParams({.resizeOn = 1, .maxSize = 12, .compressOn = 1, .compressQuality = 50});
    EXPECT_TRUE(copy.CopyPictures());
    EXPECT_EQ(Files(m_target + "/pics"), (QStringList{"same.jpg", "scanwebp.jpg", "turned.jpg"}));
    // Fitted to 12 after the turn; a format that cannot be written is made a JPEG.
    EXPECT_EQ(ImageSize(m_target + "/pics/turned.jpg"), QSize(6, 12));
    EXPECT_EQ(ImageSize(m_target + "/pics/same.jpg"), QSize(12, 12));
    EXPECT_EQ(QImageReader(m_target + "/pics/scanwebp.jpg").format(), "jpeg");
    EXPECT_EQ(ImageSize(m_target + "/pics/scanwebp.jpg"), QSize(12, 8));
    EXPECT_TRUE(copy.GetProblems().isEmpty());
}

TEST_F(CdromCopyTest, StopsAfterThePictureAtHandAndStillCopiesTheViewer) {
    const QString viewer = MakeViewerFolder();
    test::WriteFile(m_target + "/ZvView", "old viewer");
    CGdPictureImaging imaging;
    COpCdromCopy copy(m_path, imaging);
    copy.SetPictureList(Rows());
    copy.SetTargetFolder(m_target);
    std::vector<int> steps;
    copy.SetStep([&steps](int count) {
        steps.push_back(count);
        return count == 2;
    });
    EXPECT_FALSE(copy.CopyPictures());
    EXPECT_EQ(steps, (std::vector<int>{1, 2}));
    // Medium 0 comes first, in picture order.
    EXPECT_EQ(Files(m_target + "/pics"), (QStringList{"same_2.jpg", "same_3.jpg"}));

    EXPECT_TRUE(copy.CopyViewerFiles(viewer));
    EXPECT_EQ(test::ReadFile(m_target + "/ZvView"), "viewer program");
    EXPECT_EQ(test::ReadFile(m_target + "/help/index.html"), "<html></html>");

    COpCdromCopy noViewer(m_path, imaging);
    noViewer.SetTargetFolder(m_target);
    EXPECT_FALSE(noViewer.CopyViewerFiles(m_files + "/no-such-folder"));
    EXPECT_EQ(noViewer.GetProblems(),
              QStringList{LoadString(Str::MsgViewerFolderMissing).arg(m_files + "/no-such-folder")});
}

// The folder of a build that made the archive manager alone: there, but without the program.
TEST_F(CdromCopyTest, AViewerFolderWithoutItsProgramCopiesNothingAndSaysSo) {
    const QString viewer = m_files + "/program/ZvView";
    test::WriteFile(viewer + "/help/index.html", "<html></html>");
    QStringList problems;
    EXPECT_FALSE(CopyViewerBundle(viewer, m_target, problems));
    EXPECT_EQ(problems, QStringList{LoadString(Str::MsgViewerProgramMissing).arg(viewer + "/ZvView")});
    EXPECT_FALSE(QFileInfo::exists(m_target + "/help"));
    // A folder named like the program is no program either.
    QDir().mkpath(viewer + "/ZvView");
    problems.clear();
    EXPECT_FALSE(CopyViewerBundle(viewer, m_target, problems));
    EXPECT_EQ(problems.size(), 1);
}

// Every entry of a folder, hidden ones too.
QStringList AllEntries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// A link in the place of "pics" or of a folder of the viewer's bundle is never written through.
TEST_F(CdromCopyTest, ALinkedFolderInTheTargetIsRefusedAndNamed) {
    const QString victim = test::MakeTempFolder("victim");
    test::WriteFile(victim + "/same_2.jpg", "9 bytes!!");
    test::WriteFile(victim + "/index.html", "9 bytes!!");
    ASSERT_TRUE(QFile::link(victim, m_target + "/pics"));
    ASSERT_TRUE(QFile::link(victim, m_target + "/help"));
    CGdPictureImaging imaging;
    COpCdromCopy copy(m_path, imaging);
    copy.SetPictureList(Rows());
    copy.SetTargetFolder(m_target);
    EXPECT_TRUE(copy.CopyPictures());
    EXPECT_TRUE(copy.CopyViewerFiles(MakeViewerFolder()));
    EXPECT_EQ(copy.GetProblems(),
              (QStringList{LoadString(Str::MsgFolderBelowIsLink).arg(m_target + "/pics"),
                           LoadString(Str::MsgFolderBelowIsLink).arg(m_target + "/help")}));
    EXPECT_EQ(copy.GetUnwrittenCount(), 6);
    EXPECT_EQ(AllEntries(victim), (QStringList{"index.html", "same_2.jpg"}));
    EXPECT_EQ(test::ReadFile(victim + "/same_2.jpg"), "9 bytes!!");
    EXPECT_EQ(test::ReadFile(victim + "/index.html"), "9 bytes!!");
    // The rest of the viewer came.
    EXPECT_EQ(test::ReadFile(m_target + "/ZvView"), "viewer program");
}

// A copy is written aside and put over the earlier export's only when whole: a full disk leaves the old
// copy (plain and turned alike), no half file and the reason.
TEST_F(CdromCopyTest, ACopyThatCannotBeWrittenLeavesTheEarlierOne) {
    // Picture 2 alone: its name is the file's own.
    test::WriteFile(m_target + "/pics/same.jpg", "old copy");
    test::WriteFile(m_target + "/pics/turned.jpg", "old turned");
    test::WriteFile(m_target + "/ZvView", "old viewer");
    const QString viewer = MakeViewerFolder();
    test::WriteFile(viewer + "/ZvView", QByteArray(4096, 'v'));
    CGdPictureImaging imaging;
    COpCdromCopy copy(m_path, imaging);
    copy.SetPictureList({1, 2});
    copy.SetTargetFolder(m_target);
    {
        const test::CFullDisk full(64);
        EXPECT_TRUE(copy.CopyPictures());
        EXPECT_TRUE(copy.CopyViewerFiles(viewer));
    }
    const QString pics = m_target + "/pics";
    EXPECT_EQ(test::ReadFile(pics + "/same.jpg"), "old copy");
    EXPECT_EQ(test::ReadFile(pics + "/turned.jpg"), "old turned");
    EXPECT_EQ(test::ReadFile(m_target + "/ZvView"), "old viewer");
    EXPECT_EQ(AllEntries(pics), (QStringList{"same.jpg", "turned.jpg"}));
    EXPECT_FALSE(AllEntries(m_target).join(' ').contains(".zvnew"))
        << AllEntries(m_target).join(' ').toStdString();
    EXPECT_EQ(copy.GetUnwrittenCount(), 2);
    const QString reason = SystemReason(EFBIG);
    const QStringList& problems = copy.GetProblems();
    ASSERT_EQ(problems.size(), 3) << problems.join('\n').toStdString();
    EXPECT_EQ(problems[0], LoadString(Str::CopyProblemSaveReason).arg(pics + "/same.jpg", reason));
    EXPECT_EQ(problems[1], LoadString(Str::CopyProblemSaveReason).arg(pics + "/turned.jpg", reason));
    EXPECT_EQ(problems[2], LoadString(Str::CopyProblemViewerFile).arg(m_target + "/ZvView") + " " + reason);

    // With room again the same run replaces them.
    COpCdromCopy again(m_path, imaging);
    again.SetPictureList({1, 2});
    again.SetTargetFolder(m_target);
    EXPECT_TRUE(again.CopyPictures());
    EXPECT_TRUE(again.GetProblems().isEmpty()) << again.GetProblems().join('\n').toStdString();
    EXPECT_EQ(ImageSize(pics + "/turned.jpg"), QSize(20, 40));
    EXPECT_EQ(ImageSize(pics + "/same.jpg"), QSize(16, 16));
}

}  // namespace
}  // namespace zv
