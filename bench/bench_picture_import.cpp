// The picture import of 1,000 camera-sized JPEGs (6000 x 4000, the painted scene of CameraJpegs with EXIF
// and IPTC varied per file) into a fresh archive, medium " Kein Bildmedium", every metadata option, size,
// format and thumbnails on, as the import dialog runs it. Beside it, in the same run over the same files:
// vipsthumbnail making thumbnails of the same size plus the exiv2 reader (exiv2_metadata_read), each in as
// many processes at once as the import has workers, each process over its share of the files, and one
// exiftool run for scale. Fails when a picture's size, date or keyword
// count differs from what exiv2 reads, or its thumbnail's size from the import's rule (the longer side 150,
// the other in proportion, truncated), which vipsthumbnail's rounding may pass by one pixel. The small run
// of the tests makes every other file 1600 x 1200, whose short side truncates to 112 where vips gives 113.
//   bench_picture_import [number of files, default 1000]
//   RATIO picture_import           ours / (vipsthumbnail + exiv2)
//   RATIO picture_import_exiftool  ours / exiftool
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QProcess>
#include <QThread>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "BenchArchive.h"
#include "BenchHome.h"
#include "BenchSize.h"
#include "CConnectionRegistry.h"
#include "CDataDefault.h"
#include "CImgTransform.h"
#include "COpImageImport.h"
#include "COptionDigital.h"
#include "COptionExif.h"
#include "COptionThumb.h"
#include "CSqliteDatabase.h"
#include "CSqliteStatement.h"
#include "CameraJpegs.h"
#include "ImagingFolders.h"
#include "MetaFileBuilder.h"
#include "PictureFilePath.h"
#include "T_ODate.h"

using namespace zv;

namespace {

constexpr int kThumbnailEdge = 150;

test::CameraMeta MetaOf(int i) {
    test::CameraMeta meta;
    meta.intel = i % 2 == 0;
    meta.model = "Acme Z" + QByteArray::number(i % 13);
    meta.orientation = i % 7 == 3 ? 6 : 1;
    meta.dateTimeOriginal = QStringLiteral("20%1:%2:%3 %4:%5:%6")
                                .arg(10 + i % 15)
                                .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                                .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                                .arg(i % 24, 2, 10, QLatin1Char('0'))
                                .arg(i % 60, 2, 10, QLatin1Char('0'))
                                .arg((i * 7) % 60, 2, 10, QLatin1Char('0'))
                                .toLatin1();
    meta.iso = 100 + i;
    meta.iptc = {{5, "Bild " + QByteArray::number(i)},
                 {90, "Stadt " + QByteArray::number(i % 40)},
                 {101, "Land " + QByteArray::number(i % 5)},
                 {120, "Beschreibung " + QByteArray::number(i)}};
    // One to four keywords, out of 200.
    for (int k = 0; k <= i % 4; ++k)
        meta.iptc.push_back({25, "Wort " + QByteArray::number((i * 3 + k) % 200)});
    return meta;
}

// The scene is encoded once; each file gets its own camera segments in front of the same picture data.
QStringList WriteCard(const QString& folder, int count) {
    QByteArray scene;
    QBuffer buffer(&scene);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(92);
    const QImage camera = bench::CameraScene({});
    if (!writer.write(camera)) return {};
    QByteArray fourThirds;
    if (bench::SmallRun()) {
        QBuffer smaller(&fourThirds);
        smaller.open(QIODevice::WriteOnly);
        QImageWriter small(&smaller, "jpeg");
        small.setQuality(92);
        if (!small.write(camera.scaled(1600, 1200))) return {};
    }
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        const QString path = QStringLiteral("%1/IMG_%2.jpg").arg(folder).arg(i, 4, 10, QLatin1Char('0'));
        QFile file(path);
        const QByteArray& picture = !fourThirds.isEmpty() && i % 2 == 1 ? fourThirds : scene;
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(test::InsertSegments(picture, test::CameraSegments(MetaOf(i)))) < 0)
            return {};
        paths << path;
    }
    return paths;
}

double Seconds(const QElapsedTimer& timer) {
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

// Runs one process of program per list of arguments, all at once, to their end; their standard outputs in
// the order of the lists, or nothing (and a message) when one failed.
std::optional<std::vector<QByteArray>> RunPrograms(const QString& program,
                                                   const std::vector<QStringList>& runs,
                                                   const QString& folder, double& seconds) {
    QElapsedTimer timer;
    timer.start();
    std::vector<std::unique_ptr<QProcess>> processes;
    for (size_t i = 0; i < runs.size(); ++i) {
        auto process = std::make_unique<QProcess>();
        // Each output into a file of its own: no pipe fills while another process is waited for.
        process->setStandardOutputFile(QStringLiteral("%1/out-%2.txt").arg(folder).arg(i));
        process->start(program, runs[i]);
        processes.push_back(std::move(process));
    }
    bool ok = true;
    for (const auto& process : processes) {
        ok = process->waitForStarted(-1) && process->waitForFinished(-1) &&
             process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0 && ok;
        if (!ok) {
            std::fprintf(stderr, "%s failed: %s\n", qPrintable(program),
                         process->readAllStandardError().constData());
            break;
        }
    }
    seconds = Seconds(timer);
    if (!ok) return std::nullopt;
    std::vector<QByteArray> outputs;
    for (size_t i = 0; i < runs.size(); ++i) {
        QFile output(QStringLiteral("%1/out-%2.txt").arg(folder).arg(i));
        outputs.push_back(output.open(QIODevice::ReadOnly) ? output.readAll() : QByteArray());
    }
    return outputs;
}

// Runs a program to its end; its standard output, or nothing (and a message) when it failed.
std::optional<QByteArray> RunProgram(const QString& program, const QStringList& arguments, double& seconds) {
    QElapsedTimer timer;
    timer.start();
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(-1)) {
        std::fprintf(stderr, "%s did not start\n", qPrintable(program));
        return std::nullopt;
    }
    QByteArray output;
    while (!process.waitForFinished(200)) output += process.readAllStandardOutput();
    output += process.readAllStandardOutput();
    seconds = Seconds(timer);
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(program),
                     process.readAllStandardError().constData());
        return std::nullopt;
    }
    return output;
}

struct CRow {
    int nr = 0;
    QString dateTime;
    QString size;
    int keywords = 0;
};

// The imported pictures in file order: date and time as exiv2 prints them (minutes), size, keyword links.
std::vector<CRow> ImportedRows(const QString& db) {
    const auto connection = CConnectionRegistry::ForPath(db);
    CSqliteStatement rows = connection->Prepare(QStringLiteral(
        "SELECT BI_Nr, BI_Date, BI_Time, BI_DigiPixBreite, BI_DigiPixHoehe, (SELECT COUNT(*) FROM "
        "Tbl_LnkBildStichwort WHERE LBS_BildNr = BI_Nr) FROM Tbl_Bild ORDER BY BI_Nummer"));
    std::vector<CRow> result;
    while (rows.Step()) {
        T_ODate date;
        date.SetDayNumber(rows.ColumnInt(1));
        const int minutes = rows.ColumnInt(2) / 60;
        result.push_back({rows.ColumnInt(0),
                          QString::asprintf("%04d-%02d-%02d %02d:%02d", date.GetYear(), date.GetMonth(),
                                            date.GetDay(), minutes / 60, minutes % 60),
                          QStringLiteral("%1x%2").arg(rows.ColumnInt(3)).arg(rows.ColumnInt(4)),
                          rows.ColumnInt(5)});
    }
    return result;
}

int Disagree(int index, const char* what, const QString& ours, const QString& theirs) {
    std::fprintf(stderr, "file %d: %s differs: ours %s, reference %s\n", index, what, qPrintable(ours),
                 qPrintable(theirs));
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const bench::BenchHome home;
    QGuiApplication app(argc, argv);
    const int count = bench::CountArgument(argc, argv, 1000);
    const bench::ImagingFolders folders;
    const QStringList files = WriteCard(folders.Sources(), count);
    if (files.size() != count) return 1;
    const QString listPath = home.FilePath(QStringLiteral("files.txt"));
    QFile list(listPath);
    if (!list.open(QIODevice::WriteOnly) || list.write(files.join(u'\n').toUtf8() + '\n') < 0) return 1;
    list.close();

    const QString db = home.FilePath(QStringLiteral("archive.db"));
    bench::MakeArchiveWith(db, [](CSqliteDatabase&) {});
    COptionDigital digital;
    digital.SetAutoDim(1);
    digital.SetAutoFormat(1);
    COptionExif exif;
    for (int flag = 0; flag < COptionExif::kFlagCount; ++flag)
        exif.Set(static_cast<COptionExif::Flag>(flag), 1);
    COptionThumb thumb;
    thumb.SetFolder(folders.Ours());
    thumb.SetOn(1);
    thumb.SetSize(kThumbnailEdge);
    CDataDefault defaults;
    COpImageImport::COptions options;
    options.digital = &digital;
    options.exif = &exif;
    options.defaults = &defaults;
    options.thumb = &thumb;
    CImageImportInput input;
    input.folder = folders.Sources();
    input.medium = 0;
    for (const QString& path : files) input.files.push_back({QFileInfo(path).fileName(), true, 0});

    QElapsedTimer timer;
    timer.start();
    COpImageImport run(db, options);
    const COpImageImport::CResult result = run.Run(input);
    const double oursSeconds = Seconds(timer);
    if (result.imported != count || !result.report.isEmpty()) {
        std::fprintf(stderr, "ours imported %d of %d: %s\n", result.imported, count,
                     qPrintable(result.report.join(QString())));
        return 1;
    }

    double vipsSeconds = 0;
    double exiv2Seconds = 0;
    double exiftoolSeconds = 0;
    // As many processes as the import has workers, each over its share of the files in their order.
    const int workers = std::min(count, std::max(QThread::idealThreadCount(), 1));
    std::vector<QStringList> vipsRuns;
    std::vector<QStringList> exiv2Runs;
    for (int w = 0; w < workers; ++w) {
        const QStringList share =
            files.mid(count * w / workers, count * (w + 1) / workers - count * w / workers);
        vipsRuns.push_back(QStringList{QStringLiteral("-s"), QString::number(kThumbnailEdge),
                                       QStringLiteral("--no-rotate"), QStringLiteral("-o"),
                                       folders.Reference() + QStringLiteral("/%s.jpg[Q=90]")} +
                           share);
        const QString sharePath = home.FilePath(QStringLiteral("files-%1.txt").arg(w));
        QFile shareList(sharePath);
        if (!shareList.open(QIODevice::WriteOnly) || shareList.write(share.join(u'\n').toUtf8() + '\n') < 0)
            return 1;
        exiv2Runs.push_back({sharePath, QStringLiteral("--size")});
    }
    const auto vips = RunPrograms(QStringLiteral("vipsthumbnail"), vipsRuns,
                                  QFileInfo(listPath).absolutePath(), vipsSeconds);
    const auto exiv2Parts =
        RunPrograms(QCoreApplication::applicationDirPath() + QStringLiteral("/exiv2_metadata_read"),
                    exiv2Runs, QFileInfo(listPath).absolutePath(), exiv2Seconds);
    const auto exiftool = RunProgram(
        QStringLiteral("exiftool"),
        {QStringLiteral("-j"), QStringLiteral("-n"), QStringLiteral("-q"), QStringLiteral("-fast2"),
         QStringLiteral("-DateTimeOriginal"), QStringLiteral("-ImageSize"), QStringLiteral("-Keywords"),
         QStringLiteral("-@"), listPath},
        exiftoolSeconds);
    if (!vips || !exiv2Parts || !exiftool) return 1;

    QStringList lines;
    for (const QByteArray& part : *exiv2Parts) {
        QStringList partLines = QString::fromUtf8(part).split(u'\n', Qt::SkipEmptyParts);
        if (!partLines.isEmpty()) partLines.removeLast();  // ELAPSED_US
        lines += partLines;
    }
    const std::vector<CRow> rows = ImportedRows(db);
    if (lines.size() != count || static_cast<int>(rows.size()) != count) {
        std::fprintf(stderr, "counts differ: %lld pictures, %lld exiv2 lines\n",
                     static_cast<long long>(rows.size()), static_cast<long long>(lines.size()));
        return 1;
    }
    for (int i = 0; i < count; ++i) {
        const QStringList fields = lines[i].split(u'|');
        const CRow& row = rows[static_cast<size_t>(i)];
        // A file of orientation 6 stands turned: its picture is as high as the file is wide.
        QString size = fields.value(15);
        if (MetaOf(i).orientation == 6) size = size.section(u'x', 1) + u'x' + size.section(u'x', 0, 0);
        if (row.size != size) return Disagree(i, "size", row.size, size);
        if (row.dateTime != fields.value(2)) return Disagree(i, "date", row.dateTime, fields.value(2));
        const int keywords = static_cast<int>(fields.value(14).split(u',', Qt::SkipEmptyParts).size());
        if (row.keywords != keywords)
            return Disagree(i, "keyword count", QString::number(row.keywords), QString::number(keywords));
        const QSize ourThumbnail = QImageReader(ThumbnailFilePath(folders.Ours(), row.nr)).size();
        const QSize vipsThumbnail =
            QImageReader(folders.Reference() + u'/' + QFileInfo(files[i]).completeBaseName() +
                         QStringLiteral(".jpg"))
                .size();
        // The file as it is stored, unturned, as both sides make the thumbnail.
        const QSize fileSize(fields.value(15).section(u'x', 0, 0).toInt(),
                             fields.value(15).section(u'x', 1).toInt());
        const QSize wanted = CImgTransform::FitToMaxSize(fileSize, kThumbnailEdge);
        const QSize vipsOff = vipsThumbnail - wanted;
        if (ourThumbnail != wanted || ourThumbnail.isEmpty() || std::abs(vipsOff.width()) > 1 ||
            std::abs(vipsOff.height()) > 1)
            return Disagree(i, "thumbnail size",
                            QStringLiteral("%1x%2").arg(ourThumbnail.width()).arg(ourThumbnail.height()),
                            QStringLiteral("%1x%2 (vipsthumbnail %3x%4)")
                                .arg(wanted.width())
                                .arg(wanted.height())
                                .arg(vipsThumbnail.width())
                                .arg(vipsThumbnail.height()));
    }
    std::printf("%d files: ours %.2f s, vipsthumbnail %.2f s + exiv2 %.2f s, exiftool %.2f s\n", count,
                oursSeconds, vipsSeconds, exiv2Seconds, exiftoolSeconds);
    std::printf("RATIO picture_import %.3f\n", oursSeconds / (vipsSeconds + exiv2Seconds));
    std::printf("RATIO picture_import_exiftool %.3f\n", oursSeconds / exiftoolSeconds);
    return 0;
}
