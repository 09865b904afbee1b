// The light table over 10,000 pictures: the time until every tile has loaded once beside a plain
// QImageReader loop over the same thumbnail files with as many threads as the table's loader has, the longest
// gap between ticks of a 10 ms UI-thread timer during the fill, and the peak memory. First the fill of a list
// of a million pictures (without thumbnail files): the longest gap until its rows are shown, laid out and
// the loop idle, and the peak memory of that part alone. Fails when the table did not load every tile or a
// tile shows no picture, when the long list's rows are not all shown, or when the window goes on changing
// after the measured time.
//   bench_light_table [number of pictures, default 10000] [pictures of the long list, default 1000000]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImageReader>
#include <QImageWriter>
#include <QListView>
#include <QTemporaryDir>
#include <QTimer>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

#include "BenchScreen.h"
#include "CArchiveSchema.h"
#include "CConnectionRegistry.h"
#include "COptionThumb.h"
#include "CSqliteDatabase.h"
#include "CThumbList.h"
#include "CThumbLoader.h"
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
// The pictures 1..count in a new archive at database, with a thumbnail file each when thumbs is given.
std::vector<qint32> MakePictures(const QString& database, int count, const QString& thumbs) {
    CArchiveSchema::CreateDatabase(database);
    std::vector<qint32> numbers;
    numbers.reserve(static_cast<size_t>(count));
    const auto db = CConnectionRegistry::ForPath(database);
    CSqliteTransaction transaction(*db);
    CSqliteStatement insert = db->Prepare(
        QStringLiteral("INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer, BI_DigiRotate) VALUES (?, ?, ?)"));
    QImage picture(150, 100, QImage::Format_RGB32);
    for (int nr = 1; nr <= count; ++nr) {
        if (!thumbs.isEmpty()) {
            picture.fill(QColor::fromHsv(nr % 360, 200, 200));
            QImageWriter writer(QStringLiteral("%1/%2.jpg").arg(thumbs).arg(nr), "jpeg");
            writer.setQuality(90);
            writer.write(picture);
        }
        insert.Reset();
        insert.BindInt(1, nr);
        insert.BindText(2, QString::number(nr));
        insert.BindInt(3, nr % 4);
        insert.Execute();
        numbers.push_back(nr);
    }
    transaction.Commit();
    return numbers;
}

// The fill of a long list: the longest event-loop gap until its rows are shown and laid out, and the peak
// memory.
bool FillLongList(const QString& folder, int count) {
    const QString database = folder + QStringLiteral("/long.db");
    CNumbers list(MakePictures(database, count, QString()));
    COptionThumb options;
    options.SetFolder(folder);
    bench::ResetPeak();
    bool shown = false;
    double gapMs = 0;
    {
        CViewThumbs table(database);
        table.SetThumbOptions(&options);
        table.SetPictureList(&list);
        table.resize(1200, 900);
        table.show();
        bench::StallMeter stall;
        stall.Start();
        QElapsedTimer timer;
        timer.start();
        table.Refresh();
        // Until the view has laid out the last tile and painted, then idle: the view lays its tiles out
        // after the reading.
        const auto laidOut = [&table] {
            const int last = table.Tiles().Count() - 1;
            return last >= 0 && table.TileList()->visualRect(table.Tiles().index(last)).isValid();
        };
        while (table.IsFilling() || !laidOut()) QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        QElapsedTimer idle;
        idle.start();
        while (idle.elapsed() < 50) QCoreApplication::processEvents(QEventLoop::AllEvents);
        gapMs = stall.StopMs();
        shown = table.Tiles().Count() == count;
        std::printf("%d rows: shown after %.2f s, longest tick gap %.1f ms\n", count,
                    static_cast<double>(timer.elapsed()) / 1000.0, gapMs);
        table.StopLoader();
    }
    const QString name = count == 1000000 ? QStringLiteral("1m") : QString::number(count);
    std::printf("STALL_MS light_table_fill_%s %.0f\n", qPrintable(name), gapMs);
    std::printf("PEAK_MB light_table_%s %ld\n", qPrintable(name), static_cast<long>(bench::PeakMb()));
    if (!shown) std::printf("MISMATCH the long list's rows are not all shown\n");
    return shown;
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int count = bench::CountArgument(argc, argv, 10000);
    const int longCount = argc > 2 ? std::max(1, QString::fromLocal8Bit(argv[2]).toInt()) : 1000000;
    QTemporaryDir work;
    if (!FillLongList(work.path(), longCount)) return 1;
    const QString thumbs = work.filePath(QStringLiteral("Preview"));
    QDir().mkpath(thumbs);
    const QString database = work.filePath(QStringLiteral("archive.db"));
    const std::vector<qint32> numbers = MakePictures(database, count, thumbs);

    // The reference: the same files read by as many threads as the table's loader has, each taking the next
    // file.
    QElapsedTimer timer;
    timer.start();
    std::atomic<int> next{1};
    std::atomic<qint64> pixels{0};
    {
        std::vector<std::thread> readers;
        readers.reserve(static_cast<size_t>(CThumbLoader::ReaderThreads()));
        for (int t = 0; t < CThumbLoader::ReaderThreads(); ++t) {
            readers.emplace_back([&] {
                for (int nr = next++; nr <= count; nr = next++)
                    pixels += QImageReader(QStringLiteral("%1/%2.jpg").arg(thumbs).arg(nr)).read().width();
            });
        }
        for (std::thread& reader : readers) reader.join();
    }
    const double readerSeconds = static_cast<double>(timer.elapsed()) / 1000.0;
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
    const double fillSeconds = static_cast<double>(timer.elapsed()) / 1000.0;
    const double fillGapMs = stall.StopMs();
    if (!done || table.Tiles().Count() != count) {
        std::fprintf(stderr, "the light table did not load every tile\n");
        return 1;
    }
    if (bench::GoesOnChanging(table)) {
        std::printf("MISMATCH light table: the window went on changing after the measured time\n");
        return 1;
    }
    std::printf(
        "%d tiles: light table %.2f s, QImageReader with %d threads %.2f s; longest tick gap %.1f ms\n",
        count, fillSeconds, CThumbLoader::ReaderThreads(), readerSeconds, fillGapMs);
    std::printf("RATIO light_table_fill %.3f\n", fillSeconds / readerSeconds);
    std::printf("STALL_MS light_table %.0f\n", fillGapMs);
    std::printf("PEAK_MB light_table %ld\n", static_cast<long>(bench::PeakMb()));
    return 0;
}
