/*
 * Checks the log file's stamps, line ends and on/off flag, and that pumping messages runs waiting
 * events. The log is a single shared instance, so the fixture points it at a test path before each
 * test and resets the path afterwards. Clear creates or empties the file, and logging then appends
 * to it.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include "CLogFile.h"
#include "COpCheckMessageQueue.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QTimer>

namespace zv {
namespace {

class LogFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_path = test::TestHome() + QStringLiteral("/logfile.txt");
        CLogFile::GetInstance().SetPath(m_path);
    }
    void TearDown() override { CLogFile::GetInstance().SetPath(QString()); }
    QString m_path;
};

TEST_F(LogFileTest, StampHasDayMonthYearAndTime) {
    EXPECT_EQ(CLogFile::FormatStamp(QDateTime(QDate(2016, 3, 7), QTime(9, 5, 3))),
              QStringLiteral("07.03.2016 09:05:03"));
    EXPECT_EQ(CLogFile::FormatStamp(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59))),
              QStringLiteral("31.12.2026 23:59:59"));
}

TEST_F(LogFileTest, NothingIsWrittenBeforeClearCreatedTheFile) {
    CLogFile::GetInstance().Log(QStringLiteral("lost"));
    // Log does not create a missing file, so the entry is lost. The test needs a path without a
    // file at the start.
    EXPECT_FALSE(QFile::exists(m_path));
}

TEST_F(LogFileTest, ClearEmptiesAndLogAppendsStampedLines) {
    test::WriteFile(m_path, "old content\r\n");
    CLogFile& log = CLogFile::GetInstance();
    log.Clear();
    EXPECT_TRUE(test::ReadFile(m_path).isEmpty());
    log.Log(QStringLiteral("Start"));
    log.Log(QStringLiteral("Settings:\nA=1"));
    const QString content = QString::fromUtf8(test::ReadFile(m_path));
    // The anchors cover the whole content, so nothing old may remain. An entry gets one stamp, and
    // its second line "A=1" has none. The time is the current one, so only its shape is tested.
    const QRegularExpression pattern(
        QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d\\tStart\\r\\n"
                       "\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d\\tSettings:\\r\\nA=1\\r\\n$"));
    EXPECT_TRUE(pattern.match(content).hasMatch()) << content.toStdString();
}

// Every line of the log ends in CR LF, also the lines inside an entry that holds line breaks.
TEST_F(LogFileTest, EveryLineEndsInCarriageReturnLineFeed) {
    const struct {
        const char* name;
        QString text;
        QByteArray written;
    } cases[] = {
        {"line feeds", QStringLiteral("a\nb\n\nc"), "a\r\nb\r\n\r\nc\r\n"},
        {"CR LF pairs", QStringLiteral("a\r\nb\r\n"), "a\r\nb\r\n\r\n"},
        {"mixed", QStringLiteral("a\r\nb\nc"), "a\r\nb\r\nc\r\n"},
    };
    CLogFile& log = CLogFile::GetInstance();
    for (const auto& c : cases) {
        log.Clear();
        log.AppendLine(c.text);
        EXPECT_EQ(test::ReadFile(m_path), c.written) << c.name;
    }
}

TEST_F(LogFileTest, EnabledFlagOnlyGatesLogIfEnabled) {
    CLogFile& log = CLogFile::GetInstance();
    log.Clear();
    log.LogIfEnabled(QStringLiteral("hidden"));
    log.SetEnabled(1);
    log.LogIfEnabled(QStringLiteral("shown"));
    // Switched off again because the instance outlives this test.
    log.SetEnabled(0);
    const QString content = QString::fromUtf8(test::ReadFile(m_path));
    EXPECT_FALSE(content.contains(QStringLiteral("hidden")));
    EXPECT_TRUE(content.contains(QStringLiteral("shown")));
}

TEST(MessagePump, RunsWaitingEventsAndReturnsZero) {
    bool ran = false;
    QTimer::singleShot(0, [&ran] { ran = true; });
    // The limit makes a pump that never runs the timer fail below instead of looping forever.
    for (int i = 0; i < 100 && !ran; ++i) {
        EXPECT_EQ(COpCheckMessageQueue::PumpMessages(), 0);
    }
    EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace zv
