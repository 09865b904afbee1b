// Renames 1,000 camera JPEGs (EXIF capture times in no relation to their names) by capture time with the
// file rename tool, beside one exiftool run that names a copy of the folder after DateTimeOriginal. Both
// sides must put the files in the same order: our numbers and exiftool's date names.
//   RATIO rename_by_time  ours / exiftool
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

#include "BenchSize.h"
#include "COpRenameFiles.h"
#include "MetaFileBuilder.h"

using namespace zv;

namespace {

const int kFiles = zv::bench::Sized(1000, 20);

QByteArray Hash(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1);
}

// The files' hashes in the order of their names as the sort gives it.
QList<QByteArray> HashesInOrder(const QDir& folder, const QStringList& names) {
    QList<QByteArray> hashes;
    for (const QString& name : names) hashes << Hash(folder.filePath(name));
    return hashes;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir root;
    const QDir ours(root.filePath(QStringLiteral("ours")));
    const QDir theirs(root.filePath(QStringLiteral("exiftool")));
    if (!QDir().mkpath(ours.path()) || !QDir().mkpath(theirs.path())) return 1;
    const QImage pixels = test::TestPixels(64, 48);
    const QDateTime base(QDate(2015, 3, 1), QTime(8, 0));
    for (int i = 0; i < kFiles; ++i) {
        test::CameraMeta meta;
        // A shuffle of the minutes: no two files share a time, and names say nothing of the order.
        meta.dateTimeOriginal = base.addSecs(static_cast<qint64>(i * 7919 % kFiles) * 60)
                                    .toString(QStringLiteral("yyyy:MM:dd HH:mm:ss"))
                                    .toLatin1();
        const QByteArray bytes = test::BuildCameraJpeg(meta, pixels);
        const QString name = QStringLiteral("IMG_%1.jpg").arg(i, 4, 10, QLatin1Char('0'));
        for (const QDir& folder : {ours, theirs}) {
            QFile file(folder.filePath(name));
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return 1;
        }
    }

    QElapsedTimer timer;
    timer.start();
    COpRenameFiles run(ours.path());
    run.SetPrefix(QStringLiteral("P_"));
    run.SetSortOrder(COpRenameFiles::kByTaken);
    run.SetFirstNumber(1);
    run.SetPadding(true, 4);
    const COpRenameFiles::CResult result = run.Run();
    const double oursSeconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    if (!result.failures.isEmpty() || result.nextNumber != kFiles + 1) {
        std::fprintf(stderr, "our run failed: %s\n", qPrintable(result.failures));
        return 1;
    }

    timer.restart();
    QProcess exiftool;
    exiftool.start(QStringLiteral("exiftool"),
                   {QStringLiteral("-q"), QStringLiteral("-d"), QStringLiteral("%Y%m%d_%H%M%S%%-c.%%e"),
                    QStringLiteral("-FileName<DateTimeOriginal"), theirs.path()});
    if (!exiftool.waitForFinished(600000) || exiftool.exitCode() != 0) {
        std::fprintf(stderr, "exiftool failed: %s\n", exiftool.readAllStandardError().constData());
        return 1;
    }
    const double exiftoolSeconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;

    const QStringList ourNames = ours.entryList(QDir::Files, QDir::Name);
    const QStringList theirNames = theirs.entryList(QDir::Files, QDir::Name);
    if (ourNames.size() != kFiles || theirNames.size() != kFiles ||
        HashesInOrder(ours, ourNames) != HashesInOrder(theirs, theirNames)) {
        std::fprintf(stderr, "the orders differ (%lld and %lld files)\n",
                     static_cast<long long>(ourNames.size()), static_cast<long long>(theirNames.size()));
        return 1;
    }
    std::printf("%d files: ours %.3f s, exiftool %.3f s\n", kFiles, oursSeconds, exiftoolSeconds);
    std::printf("RATIO rename_by_time %.3f\n", oursSeconds / exiftoolSeconds);
    return 0;
}
