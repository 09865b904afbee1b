#include <gtest/gtest.h>

#include <QStringList>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "ArchiveTest.h"
#include "CPictureLinePipe.h"
#include "CRecBild.h"

namespace zv {
namespace {

class PictureLinePipeTest : public test::ArchiveTest {
  protected:
    PictureLinePipeTest() : ArchiveTest(QStringLiteral("line-pipe.db")) {}

    void SetUp() override {
        ArchiveTest::SetUp();
        Exec(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100) "
                           "INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer) SELECT i, 'P' || i FROM n"));
    }
};

// Many more pictures than rows in the pool, some not found: the lines come in the order handed over, each
// with its own row's values and keywords, and no row is lost.
TEST_F(PictureLinePipeTest, LinesComeInTheOrderHandedOver) {
    QStringList written;
    QStringList expected;
    {
        CPictureLinePipe pipe(m_path, [&written](const CRecBild& row, const QStringList& keywords) {
            written << row.BI_Nummer + QLatin1Char('|') + keywords.join(QLatin1Char(','));
        });
        for (int round = 0; round < 3; ++round) {
            for (const int nr : {100, 5, 999, 37, 1}) {
                for (int k = 0; k < 20; ++k) {
                    CRecBild& row = pipe.Take();
                    const int picture = nr == 999 ? nr : (nr + k) % 100 + 1;
                    if (!row.SeekNr(picture)) {
                        pipe.GiveBack(row);
                        continue;
                    }
                    const QString keywords = QStringLiteral("w%1").arg(round * 100 + k);
                    pipe.Hand(row, {keywords});
                    expected << QStringLiteral("P%1|%2").arg(picture).arg(keywords);
                }
            }
        }
        pipe.Finish();
    }
    EXPECT_EQ(expected.size(), 240);
    EXPECT_EQ(written, expected);
}

// A line that fails ends the pipe: its error reaches the caller at the next Take or at Finish, the lines
// after it are not written.
TEST_F(PictureLinePipeTest, AFailedLineReachesTheCaller) {
    for (const bool atFinish : {false, true}) {
        SCOPED_TRACE(atFinish);
        QStringList written;
        CPictureLinePipe pipe(m_path, [&written](const CRecBild& row, const QStringList&) {
            if (row.BI_Nummer == QLatin1String("P3")) throw std::runtime_error("kein Platz");
            written << row.BI_Nummer;
        });
        const auto hand = [&pipe](int nr) {
            CRecBild& row = pipe.Take();
            ASSERT_TRUE(row.SeekNr(nr));
            pipe.Hand(row, {});
        };
        for (int nr = 1; nr <= 3; ++nr) hand(nr);
        if (atFinish) {
            EXPECT_THROW(pipe.Finish(), std::runtime_error);
        } else {
            // Takes go on while free rows remain; the error comes once the line thread has stopped.
            EXPECT_THROW(for (int nr = 4; nr <= 100; ++nr) hand(nr); pipe.Finish(), std::runtime_error);
        }
        EXPECT_EQ(written, (QStringList{QStringLiteral("P1"), QStringLiteral("P2")}));
    }
}

// Given up while lines wait (a cancel), the pipe stops after the line in hand: the others are dropped.
TEST_F(PictureLinePipeTest, GivenUpWithLinesWaitingItStops) {
    std::atomic<int> written = 0;
    {
        CPictureLinePipe pipe(m_path, [&written](const CRecBild&, const QStringList&) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            ++written;
        });
        for (int nr = 1; nr <= 10; ++nr) {
            CRecBild& row = pipe.Take();
            ASSERT_TRUE(row.SeekNr(nr));
            pipe.Hand(row, {});
        }
    }
    EXPECT_LT(written, 10);
}

}  // namespace
}  // namespace zv
