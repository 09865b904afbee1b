#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>

#include "LanShare.h"
#include "TestFiles.h"
#include "ViewerProcess.h"

namespace zv {
namespace {

// The viewer program the LAN export copied, started from the share, lists the exported pictures and shows
// the first from the folder that the pair maps the archive's folder to, as a machine of the office would.
TEST(LanEndToEndTest, TheViewerOnTheShareFindsThePicturesThroughThePairs) {
    const QString work = test::MakeTempFolder(QStringLiteral("lan"));
    const test::LanShare made =
        test::MakeLanShare(work, QFileInfo(QStringLiteral(ZV_VIEWER_PROGRAM)).absolutePath());
    ASSERT_EQ(made.result, 0);
    ASSERT_TRUE(made.problems.isEmpty()) << made.problems.join('\n').toStdString();
    EXPECT_FALSE(QFileInfo::exists(QDir(made.share).filePath(QStringLiteral("pics"))));
    const QString program = QDir(made.share).filePath(QStringLiteral("ZvView"));
    ASSERT_TRUE(QFileInfo(program).isExecutable());

    QString error;
    const QStringList lines =
        test::RunViewerForReport(program, test::MakeTempFolder(QStringLiteral("lan-home")), &error);
    ASSERT_EQ(lines.size(), 1 + 3 + 1 + 1) << error.toStdString();
    const QStringList expected[] = {
        {"A-7", "Hafen", "Boote"}, {"A-8", "Berg", "Gipfel"}, {"A-9", "See", "Ufer"}};
    for (int row = 0; row < 3; ++row) {
        const QStringList cells = lines[row + 1].split(QLatin1Char('\t'));
        ASSERT_EQ(cells.size(), 5) << row;
        EXPECT_EQ((QStringList{cells[0], cells[2], cells[3]}), expected[row]) << row;
    }
    EXPECT_EQ(lines[4], QStringLiteral("tree\tAlle Bilder"));
    // The first picture was stored as "2019\hafen.jpg" on the medium whose folder now lies in "mount".
    const QString shown = lines[5].section(QLatin1Char('\t'), 1);
    EXPECT_EQ(shown, QDir(made.mount).filePath(QStringLiteral("Platte/2019/hafen.jpg")));
    EXPECT_EQ(QImage(shown).size(), QSize(40, 30));
}

}  // namespace
}  // namespace zv
