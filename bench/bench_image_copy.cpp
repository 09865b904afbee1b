// The image copy ("Bilddateien kopieren"): camera-sized JPEGs (6000 x 4000) of an archive copied into a
// folder reduced to 1024 pixels at quality 90, one after the other on one thread with the progress window,
// beside "vipsthumbnail -s 1024" at quality 90 over the same files in the same run; then 1,000 copies with
// nothing to change beside one "cp" over the same list. Fails when the two sides' files disagree.
// The plain copies count the fastest of five rounds of each side. Our run has its copies on disk before it
// says they are done, so cp is timed with the sync that puts its copies there too.
//   bench_image_copy [number of camera files, default 200]
//   RATIO image_copy        ours / vipsthumbnail
//   RATIO image_copy_plain  ours / cp followed by a sync
//   RATIO image_copy_plain_unsynced  ours / cp alone, its copies still in the page cache (for information)
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>
#include <cstdio>

#include "BenchArchive.h"
#include "BenchHome.h"
#include "BenchSize.h"
#include "CDiaStatusBreak.h"
#include "CGdPictureImaging.h"
#include "COpCheckMessageQueue.h"
#include "COpImageCopy.h"
#include "CameraJpegs.h"
#include "CopyNewFile.h"
#include "ImagingFolders.h"
#include "VipsReference.h"

using namespace zv;

namespace {

constexpr int kMaxEdge = 1024;
constexpr int kQuality = 90;
const int kPlainCopies = zv::bench::Sized(1000, 20);
const int kPlainRounds = zv::bench::Sized(5, 1);

// The seconds of one copy run over every picture of the archive, with the progress window the dialog shows;
// -1 when a file was not copied.
double Copy(const QString& archive, int count, const QString& target, const CImageParams& params) {
    QElapsedTimer timer;
    timer.start();
    CDiaStatusBreak progress;
    progress.ShowCentered();
    progress.SetPartRange(count);
    CGdPictureImaging imaging;
    COpImageCopy copy(archive, imaging);
    std::vector<qint32> pictures(static_cast<size_t>(count));
    for (size_t i = 0; i < pictures.size(); ++i) pictures[i] = static_cast<qint32>(i + 1);
    copy.SetPictureList(pictures);
    copy.SetTargetFolder(target);
    copy.SetImageParams(params);
    copy.SetStep([&progress](int step) {
        COpCheckMessageQueue::PumpOnce();
        progress.SetPartPos(step);
        return progress.IsCancelled() != 0;
    });
    if (!copy.Run() || copy.GetFailedCount() != 0 || copy.GetCopiedCount() != count) {
        std::fprintf(stderr, "copy failed: %s\n", qPrintable(copy.GetProblems().join('\n')));
        return -1;
    }
    return static_cast<double>(timer.elapsed()) / 1000.0;
}

// One "cp" with every file into target.
double CopyWithCp(const QStringList& files, const QString& target) {
    QElapsedTimer timer;
    timer.start();
    QProcess cp;
    cp.start(QStringLiteral("cp"), QStringList(files) << target);
    if (!cp.waitForFinished(-1) || cp.exitStatus() != QProcess::NormalExit || cp.exitCode() != 0) {
        std::fprintf(stderr, "cp failed: %s\n", cp.readAllStandardError().constData());
        return -1;
    }
    return static_cast<double>(timer.elapsed()) / 1000.0;
}

QByteArray Content(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

int main(int argc, char** argv) {
    const bench::BenchHome home;
    // The reference runs on one thread as well.
    qputenv("VIPS_CONCURRENCY", "1");
    QApplication app(argc, argv);
    const int count = bench::CountArgument(argc, argv, 200);
    const bench::ImagingFolders folders;
    std::printf("writing %d JPEGs of %d x %d\n", count, bench::kCameraSize.width(),
                bench::kCameraSize.height());
    std::fflush(stdout);
    const QStringList files =
        bench::WriteCameraJpegs(folders.Sources(), count, {.outlined = true, .labelled = true});
    if (files.size() != count) return 1;

    // Reduced copies.
    const QString archive = home.FilePath(QStringLiteral("copy.db"));
    bench::MakeFileArchive(archive, files);
    const double vipsSeconds = bench::Vips(files, folders.Reference(), kMaxEdge, kQuality);
    const double ourSeconds =
        Copy(archive, count, folders.Ours(),
             {.resizeOn = 1, .maxSize = kMaxEdge, .compressOn = 1, .compressQuality = kQuality});
    if (vipsSeconds <= 0 || ourSeconds <= 0) return 1;
    if (!bench::AgreeAll(files, folders.Ours(), folders.Reference())) return 1;
    std::printf("reduced copies %.2f s, vipsthumbnail %.2f s (%d files, one thread each)\n", ourSeconds,
                vipsSeconds, count);
    std::printf("RATIO image_copy %.3f\n", ourSeconds / vipsSeconds);

    // Plain copies: 1,000 names, hard links to the reduced copies, so the disk holds each picture once.
    const QString plainSources = home.FilePath(QStringLiteral("plain"));
    const QString plainOurs = home.FilePath(QStringLiteral("plain-ours"));
    const QString plainCp = home.FilePath(QStringLiteral("plain-cp"));
    if (!QDir().mkpath(plainSources)) return 1;
    QStringList plainFiles;
    for (int i = 0; i < kPlainCopies; ++i) {
        const QString source = folders.Ours() + QLatin1Char('/') + QFileInfo(files[i % count]).fileName();
        const QString name = plainSources + QStringLiteral("/C_%1.jpg").arg(i, 4, 10, QLatin1Char('0'));
        if (::link(QFile::encodeName(source).constData(), QFile::encodeName(name).constData()) != 0) return 1;
        plainFiles << name;
    }
    const QString plainArchive = home.FilePath(QStringLiteral("plain.db"));
    bench::MakeFileArchive(plainArchive, plainFiles);
    // Short runs on a shared machine: the fastest of a few rounds counts, each side into an empty folder and
    // with nothing left to write back from before (our run syncs its copies at the end).
    double cpSeconds = 0;
    double cpSyncedSeconds = 0;
    double plainSeconds = 0;
    for (int round = 0; round < kPlainRounds; ++round) {
        for (const QString& folder : {plainOurs, plainCp}) {
            QDir(folder).removeRecursively();
            if (!QDir().mkpath(folder)) return 1;
        }
        SyncFileSystemOf(plainSources);
        const double cp = CopyWithCp(plainFiles, plainCp);
        // The sync after cp, timed: cp's copies on disk, as ours are when our run ends.
        QElapsedTimer sync;
        sync.start();
        if (!SyncFileSystemOf(plainCp)) return 1;
        const double cpSynced = cp + static_cast<double>(sync.elapsed()) / 1000.0;
        const double ours = Copy(plainArchive, kPlainCopies, plainOurs, {});
        if (cp <= 0 || ours <= 0) return 1;
        cpSeconds = round == 0 ? cp : std::min(cpSeconds, cp);
        cpSyncedSeconds = round == 0 ? cpSynced : std::min(cpSyncedSeconds, cpSynced);
        plainSeconds = round == 0 ? ours : std::min(plainSeconds, ours);
    }
    for (const QString& file : plainFiles) {
        const QString name = QFileInfo(file).fileName();
        const QByteArray ours = Content(plainOurs + QLatin1Char('/') + name);
        if (ours.isEmpty() || ours != Content(plainCp + QLatin1Char('/') + name)) {
            std::fprintf(stderr, "plain copies differ: %s\n", qPrintable(name));
            return 1;
        }
    }
    std::printf("plain copies %.3f s, cp %.3f s, cp and a sync %.3f s (%d files)\n", plainSeconds, cpSeconds,
                cpSyncedSeconds, kPlainCopies);
    std::printf("RATIO image_copy_plain %.3f\n", plainSeconds / cpSyncedSeconds);
    std::printf("RATIO image_copy_plain_unsynced %.3f\n", plainSeconds / cpSeconds);
    return 0;
}
