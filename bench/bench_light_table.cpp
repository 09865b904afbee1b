// The light table over 10,000 pictures: the time until every tile has loaded once beside a plain
// QImageReader loop over the same thumbnail files, the longest gap between ticks of a 10 ms UI-thread timer
// during the fill beside an idle event loop of the same length, and the peak memory. Fails when the table
// did not load every tile or a tile shows no picture, or when the window goes on changing after the
// measured time.
//   bench_light_table [number of pictures, default 10000]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "BenchScreen.h"
#include "CArchiveSchema.h"
#include "CConnectionRegistry.h"
#include "COptionThumb.h"
#include "CSqliteDatabase.h"
#include "CThumbList.h"
#include "CViewThumbs.h"
#include "ImagingFolders.h"
#include "PeakMemory.h"
#include "StallMeter.h"

using namespace zv;

namespace {

class CNumbers : public CThumbList {
  public:
    explicit CNumbers(std::vector<qint32> numbers) : m_numbers(std::move(numbers)) {}
    Kind ListKind() const override { return Kind::Pictures; }
    std::vector<qint32> RowKeys() const override { return m_numbers; }
    bool IsComplete() const override { return true; }

  private:
    std::vector<qint32> m_numbers;
};
}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int count = bench::CountArgument(argc, argv, 10000);
    QTemporaryDir work;
    const QString thumbs = work.filePath(QStringLiteral("Preview"));
    QDir().mkpath(thumbs);
    const QString database = work.filePath(QStringLiteral("archive.db"));
    CArchiveSchema::CreateDatabase(database);
    std::vector<qint32> numbers;
    {
        const auto db = CConnectionRegistry::ForPath(database);
        CSqliteTransaction transaction(*db);
        CSqliteStatement insert = db->Prepare(
            QStringLiteral("INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer, BI_DigiRotate) VALUES (?, ?, ?)"));
        QImage picture(150, 100, QImage::Format_RGB32);
        for (int nr = 1; nr <= count; ++nr) {
            picture.fill(QColor::fromHsv(nr % 360, 200, 200));
            QImageWriter writer(QStringLiteral("%1/%2.jpg").arg(thumbs).arg(nr), "jpeg");
            writer.setQuality(90);
            writer.write(picture);
            insert.Reset();
            insert.BindInt(1, nr);
            insert.BindText(2, QString::number(nr));
            insert.BindInt(3, nr % 4);
            insert.Execute();
            numbers.push_back(nr);
        }
        transaction.Commit();
    }

    // The reference: the same files read one after the other.
    QElapsedTimer timer;
    timer.start();
    qint64 pixels = 0;
    for (int nr = 1; nr <= count; ++nr)
        pixels += QImageReader(QStringLiteral("%1/%2.jpg").arg(thumbs).arg(nr)).read().width();
    const double readerSeconds = timer.elapsed() / 1000.0;
    if (pixels != 150LL * count) return 1;

    COptionThumb options;
    options.SetFolder(thumbs);
    CNumbers list(numbers);
    CViewThumbs table(database);
    table.SetThumbOptions(&options);
    table.SetPictureList(&list);
    table.resize(1200, 900);
    table.show();
    QEventLoop loop;
    bool done = false;
    QObject::connect(&table, &CViewThumbs::AllTilesLoaded, &loop, [&] {
        done = true;
        loop.quit();
    });
    bench::StallMeter stall;
    stall.Start();
    timer.restart();
    table.Refresh();
    if (!done) loop.exec();
    // The tiles loaded last are on screen once the window paints what they changed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    const double fillSeconds = timer.elapsed() / 1000.0;
    const double fillGapMs = stall.StopMs();
    if (!done || table.Tiles().Count() != count) {
        std::fprintf(stderr, "the light table did not load every tile\n");
        return 1;
    }
    if (bench::GoesOnChanging(table)) {
        std::printf("MISMATCH light table: the window went on changing after the measured time\n");
        return 1;
    }
    stall.Start();
    QTimer::singleShot(static_cast<int>(fillSeconds * 1000) + 1, &loop, &QEventLoop::quit);
    loop.exec();
    const double idleGapMs = stall.StopMs();
    std::printf(
        "%d tiles: light table %.2f s, QImageReader loop %.2f s; longest tick gap %.1f ms (idle %.1f ms)\n",
        count, fillSeconds, readerSeconds, fillGapMs, idleGapMs);
    std::printf("RATIO light_table_fill %.3f\n", fillSeconds / readerSeconds);
    std::printf("RATIO light_table_stall %.3f\n", fillGapMs / std::max(idleGapMs, 1e-6));
    std::printf("PEAK_MB light_table %ld\n", static_cast<long>(bench::PeakMb()));
    return 0;
}
