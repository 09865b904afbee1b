// The static web gallery: pages, previews (175 pixels) and detail images (400 pixels) of 1,000
// camera-sized JPEGs (6000 x 4000), watermark and sharpening off, one picture after the other on one
// thread, timed beside "vipsthumbnail" making the same two sizes of the same files in the same run. Fails
// when the two sides' pictures disagree.
//   bench_html_gallery [number of files, default 1000]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>

#include "BenchArchive.h"
#include "BenchHome.h"
#include "CGdPictureImaging.h"
#include "COpCreateHTMLOverview.h"
#include "COptionHTML.h"
#include "CSqliteDatabase.h"
#include "CameraJpegs.h"
#include "ImagingFolders.h"
#include "VipsReference.h"

using namespace zv;

namespace {

// The quality the image transformation writes when the gallery leaves compression off.
constexpr int kQuality = 95;

// Returns the seconds of one whole gallery run, or -1 when it did not finish or a picture is
// missing in either size. The clock starts first, so setting up the options and the list counts as
// well.
double Gallery(const QString& archive, const QString& program, int count, const QString& target) {
    QElapsedTimer timer;
    timer.start();
    COptionHTML option;
    option.SetPath(target);
    option.SetPicCreate(1);
    option.SetPicCreateOnlyMissing(0);
    // The record numbers 1 to count, the same ones main gives the pictures when it fills the
    // archive.
    std::vector<qint32> pictures(static_cast<size_t>(count));
    for (size_t i = 0; i < pictures.size(); ++i) pictures[i] = static_cast<qint32>(i + 1);
    CGdPictureImaging imaging;
    COpCreateHTMLOverview gallery(archive);
    // The gallery is handed the addresses of the list and the options, so both must live until Run
    // has returned. Being declared earlier, they are destroyed after it.
    gallery.SetPictureList(&pictures);
    gallery.SetOption(&option);
    gallery.SetProgramFolder(program);
    if (gallery.Run(imaging) != COpCreateHTMLOverview::kDone || gallery.GetPreviewCount() != count ||
        gallery.GetImageCount() != count) {
        std::fprintf(stderr, "gallery failed: %s\n", qPrintable(gallery.GetProblems().join('\n')));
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
    // Writing the JPEGs takes a while, and a piped stdout would otherwise hold the line back until
    // later.
    std::fflush(stdout);
    const QStringList files =
        bench::WriteCameraJpegs(folders.Sources(), count, {.outlined = true, .labelled = true});
    if (files.size() != count) return 1;
    const QString archive = home.FilePath(QStringLiteral("gallery.db"));
    bench::MakeArchiveWith(archive, [&files](CSqliteDatabase& db) {
        CSqliteStatement insert = db.Prepare(QStringLiteral(
            "INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer, BI_Format, BI_DigiMedium, BI_DigiFilePict) "
            "VALUES (?, ?, 1, 0, ?)"));
        for (int i = 0; i < files.size(); ++i) {
            insert.Reset();
            // The record number also names the gallery's files, which the comparison at the end
            // depends on.
            insert.BindInt(1, i + 1);
            insert.BindText(2, QString::number(i + 1));
            insert.BindText(3, files[i]);
            insert.Step();
        }
    });

    // The reference names its files after the sources in both sizes, so each size needs a folder
    // of its own or the second run would overwrite the first.
    const QString small = folders.Reference() + QStringLiteral("/s");
    const QString large = folders.Reference() + QStringLiteral("/l");
    QDir().mkpath(small);
    QDir().mkpath(large);
    const double vipsSmall = bench::Vips(files, small, COpCreateHTMLOverview::kPreviewEdge, kQuality);
    const double vipsLarge = bench::Vips(files, large, COpCreateHTMLOverview::kImageEdge, kQuality);
    const double ourSeconds = Gallery(archive, QCoreApplication::applicationDirPath(), count, folders.Ours());
    // A failed side reports a value of zero or less, and no ratio may be printed from it.
    if (vipsSmall <= 0 || vipsLarge <= 0 || ourSeconds <= 0) return 1;
    for (int i = 0; i < files.size(); ++i) {
        // The two sides name their files differently. The first source is pics/1s.jpg and
        // pics/1l.jpg in our gallery, but its own base name with .jpg in the folders s and l of
        // the reference.
        const QString base = QFileInfo(files[i]).completeBaseName() + QStringLiteral(".jpg");
        const QString pics = folders.Ours() + QStringLiteral("/pics/") + QString::number(i + 1);
        if (!bench::Agree(pics + QStringLiteral("s.jpg"), small + QLatin1Char('/') + base) ||
            !bench::Agree(pics + QStringLiteral("l.jpg"), large + QLatin1Char('/') + base))
            return 1;
    }
    // One gallery run makes both sizes, so the two reference runs are added up. 30 s against 8 s +
    // 12 s would give a ratio of 1.500; below 1 the gallery is the faster side.
    const double vipsSeconds = vipsSmall + vipsLarge;
    std::printf(
        "gallery %.2f s, vipsthumbnail %.2f s (175: %.2f s, 400: %.2f s; %d files, one thread each)\n",
        ourSeconds, vipsSeconds, vipsSmall, vipsLarge, count);
    std::printf("RATIO html_gallery %.3f\n", ourSeconds / vipsSeconds);
    return 0;
}
