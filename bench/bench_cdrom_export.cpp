// The CD-ROM export's copies: 1,000 camera-sized JPEGs (6000 x 4000) of an archive copied into "pics"
// fitted to 1024 pixels at quality 90 and turned upright, one picture after the other on one thread with
// the progress window the export shows, timed beside "vipsthumbnail -s 1024" at quality 90 over the same
// files in the same run. Fails when the two sides' pictures disagree.
//   bench_cdrom_export [number of files, default 1000]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>

#include "BenchArchive.h"
#include "BenchHome.h"
#include "CAppData.h"
#include "CDiaStatusBreak.h"
#include "CGdPictureImaging.h"
#include "COpCdromCopy.h"
#include "COpCheckMessageQueue.h"
#include "CSqliteDatabase.h"
#include "CameraJpegs.h"
#include "ImagingFolders.h"
#include "VipsReference.h"

using namespace zv;

namespace {

constexpr int kMaxEdge = 1024;
constexpr int kQuality = 90;

double Export(const QString& archive, const QStringList& files, const QString& target) {
    QElapsedTimer timer;
    timer.start();
    CDiaStatusBreak progress;
    progress.ShowCentered();
    progress.SetPartRange(int(files.size()));
    CGdPictureImaging imaging;
    COpCdromCopy copy(archive, imaging);
    std::vector<qint32> pictures(static_cast<size_t>(files.size()));
    for (size_t i = 0; i < pictures.size(); ++i) pictures[i] = static_cast<qint32>(i + 1);
    copy.SetPictureList(pictures);
    copy.SetTargetFolder(target);
    copy.SetImageParams({.resizeOn = 1, .maxSize = kMaxEdge, .compressOn = 1, .compressQuality = kQuality});
    copy.SetStep([&progress](int count) {
        COpCheckMessageQueue::PumpOnce();
        progress.SetPartPos(count);
        return progress.IsCancelled() != 0;
    });
    if (!copy.CopyPictures() || copy.GetFailedCount() != 0) {
        std::fprintf(stderr, "export failed: %s\n", qPrintable(copy.GetProblems().join('\n')));
        return -1;
    }
    return timer.elapsed() / 1000.0;
}

}  // namespace

int main(int argc, char** argv) {
    const bench::BenchHome home;
    // The reference runs on one thread as well.
    qputenv("VIPS_CONCURRENCY", "1");
    QApplication app(argc, argv);
    const int count = bench::CountArgument(argc, argv, 1000);
    const bench::ImagingFolders folders;
    std::printf("writing %d JPEGs of %d x %d\n", count, bench::kCameraSize.width(),
                bench::kCameraSize.height());
    std::fflush(stdout);
    const QStringList files =
        bench::WriteCameraJpegs(folders.Sources(), count, {.outlined = true, .labelled = true});
    if (files.size() != count) return 1;
    const QString archive = home.FilePath(QStringLiteral("export.db"));
    bench::MakeFileArchive(archive, files);

    const double vipsSeconds = bench::Vips(files, folders.Reference(), kMaxEdge, kQuality);
    const double ourSeconds = Export(archive, files, folders.Ours());
    if (vipsSeconds <= 0 || ourSeconds <= 0) return 1;
    if (!bench::AgreeAll(files, folders.Ours() + QStringLiteral("/pics"), folders.Reference())) return 1;
    std::printf("export %.2f s, vipsthumbnail %.2f s (%d files, one thread each)\n", ourSeconds, vipsSeconds,
                count);
    std::printf("RATIO cdrom_export %.3f\n", ourSeconds / vipsSeconds);
    return 0;
}
