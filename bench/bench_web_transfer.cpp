// The web transfer: 1,000 camera-sized JPEGs (6000 x 4000) of an archive made into thumbnails (175) and
// detail images (400), the data sets and "data.zip" written, and everything uploaded to an FTP server on
// 127.0.0.1, beside vipsthumbnail making the same two sizes, the zip tool packing the same XML files and
// curl uploading the same files to the same server, in the same run. Fails when the pictures disagree
// or a side did not send everything. Then our FTP client sends the thumbnails again, once in plain and
// once over TLS, to pyftpdlib as it comes (RATIO ftp_tls_over_plain); with ZV_BENCH_FTPS set to
// "tls port,plain port,user,password,certificate,folder" also to such a pair of servers on 127.0.0.1 (two
// vsftpd, one offering TLS and one without).
//   bench_web_transfer [number of files, default 1000]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <cstdio>

#include "BenchArchive.h"
#include "BenchHome.h"
#include "CGdPictureImaging.h"
#include "COpFtpTransfer.h"
#include "COpWebTransfer.h"
#include "COptionWeb.h"
#include "COptionWebImage.h"
#include "CSqliteDatabase.h"
#include "CameraJpegs.h"
#include "FtpTestServer.h"
#include "ImagingFolders.h"
#include "VipsReference.h"

using namespace zv;

namespace {

constexpr int kQuality = 95;  // the transformation's JPEG quality when none is set
const QStringList kFolders{QStringLiteral("pic_small"), QStringLiteral("pic_large"),
                           QStringLiteral("sqlimport")};

double Seconds(const QElapsedTimer& timer) {
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

bool RunTool(const QString& program, const QStringList& arguments, const QString& folder = QString()) {
    QProcess process;
    if (!folder.isEmpty()) process.setWorkingDirectory(folder);
    process.start(program, arguments);
    if (!process.waitForFinished(-1) || process.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(program),
                     process.readAllStandardError().constData());
        return false;
    }
    return true;
}

// curl sending files into the server's folder in active mode, as our client does on a plain connection; a
// hundred per call (one curl session stalls after some hundred uploads to the test server).
bool Upload(const QStringList& files, int port, const QString& folder) {
    constexpr qsizetype kPerCall = 100;
    for (qsizetype from = 0; from < files.size(); from += kPerCall) {
        QStringList arguments{QStringLiteral("-s"),
                              QStringLiteral("-S"),
                              QStringLiteral("--ftp-port"),
                              QStringLiteral("-"),
                              QStringLiteral("-u"),
                              QStringLiteral("%1:%2").arg(QLatin1String(test::CFtpTestServer::kUser),
                                                          QLatin1String(test::CFtpTestServer::kPassword))};
        for (const QString& file : files.mid(from, kPerCall))
            arguments << QStringLiteral("-T") << file
                      << QStringLiteral("ftp://127.0.0.1:%1/%2/").arg(port).arg(folder);
        if (!RunTool(QStringLiteral("curl"), arguments)) return false;
    }
    return true;
}

// Our client sending files into folder, in plain or over TLS (certificate: the server's); seconds, or -1.
double SendWithOurClient(const QStringList& files, int port, const QString& user, const QString& password,
                         const QString& certificate, const QString& folder) {
    QElapsedTimer timer;
    timer.start();
    COpFtpTransfer ftp;
    ftp.SetServer(QStringLiteral("127.0.0.1"));
    ftp.SetPort(port);
    ftp.SetAccount(user);
    ftp.SetPassword(password);
    ftp.SetConnectTimeout(10000);
    ftp.SetDataSendTimeout(5000);
    ftp.SetDataReceiveTimeout(5000);
    ftp.SetTrustedCertificates(certificate);
    bool sent = ftp.Connect() == COpFtpTransfer::kOk && ftp.IsEncrypted() == !certificate.isEmpty() &&
                ftp.SetCurrentDirectory(folder) == COpFtpTransfer::kOk;
    for (qsizetype i = 0; sent && i < files.size(); ++i)
        sent = ftp.CopyFileToFtpServer(files[i]) == COpFtpTransfer::kOk;
    if (!sent) {
        std::fprintf(stderr, "our FTP client failed: %s\n", qPrintable(ftp.GetErrorText()));
        return -1;
    }
    return Seconds(timer);
}

// The thumbnails sent in plain and over TLS to the same server; the ratio, or -1.
double TlsOverPlain(const char* name, const QStringList& files, int port, const QString& user,
                    const QString& password, const QString& certificate, const QString& folder,
                    int plainPort = 0) {
    const double tls = SendWithOurClient(files, port, user, password, certificate, folder);
    const double plain =
        SendWithOurClient(files, plainPort > 0 ? plainPort : port, user, password, QString(), folder);
    if (tls < 0 || plain < 0) return -1;
    std::printf("%s: %lld files in plain %.2f s, over TLS %.2f s\n", name,
                static_cast<long long>(files.size()), plain, tls);
    return tls / plain;
}

int CountFiles(const QString& folder) {
    return static_cast<int>(QDir(folder).entryList(QDir::Files).size());
}

}  // namespace

int main(int argc, char** argv) {
    const bench::BenchHome home;
    qputenv("VIPS_CONCURRENCY", "1");
    QApplication app(argc, argv);
    const int count = bench::CountArgument(argc, argv, 1000);
    const bench::ImagingFolders folders;
    std::printf("writing %d JPEGs of %d x %d\n", count, bench::kCameraSize.width(),
                bench::kCameraSize.height());
    const QStringList files =
        bench::WriteCameraJpegs(folders.Sources(), count, {.outlined = true, .labelled = true});
    if (files.size() != count) return 1;
    const QString archive = home.FilePath(QStringLiteral("web.db"));
    bench::MakeArchiveWith(archive, [&files](CSqliteDatabase& db) {
        CSqliteStatement insert = db.Prepare(QStringLiteral(
            "INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer, BI_DigiMedium, BI_DigiFilePict, BI_DigiOnlineDB) "
            "VALUES (?, ?, 0, ?, 1)"));
        for (int i = 0; i < files.size(); ++i) {
            insert.Reset();
            insert.BindInt(1, i + 1);
            insert.BindText(2, QFileInfo(files[i]).completeBaseName());
            insert.BindText(3, files[i]);
            insert.Step();
        }
    });
    test::CFtpTestServer server({});
    if (!server.StartError().isEmpty()) {
        std::fprintf(stderr, "FTP server: %s\n", qPrintable(server.StartError()));
        return 1;
    }
    for (const QString& side : {QStringLiteral("ours"), QStringLiteral("ref")})
        for (const QString& folder : kFolders) QDir(server.Root()).mkpath(side + QLatin1Char('/') + folder);

    // Ours: the whole run.
    COptionWeb web;
    web.SetFtpServer(QStringLiteral("127.0.0.1"));
    web.SetFtpAccount(QLatin1String(test::CFtpTestServer::kUser));
    web.SetFtpPassword(QLatin1String(test::CFtpTestServer::kPassword));
    web.SetFtpRootFolder(QStringLiteral("ours"));
    COptionWebImage thumbs;
    COptionWebImage detail;
    for (COptionWebImage* options : {&thumbs, &detail}) {
        options->SetCreate(1);
        options->ImageParams().signOn = 0;
    }
    CGdPictureImaging imaging;
    const QString work = folders.Ours();
    COpWebTransfer op(
        archive,
        QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + archive + QStringLiteral("#0"), web,
        thumbs, detail, imaging);
    std::vector<qint32> pictures(static_cast<size_t>(count));
    for (size_t i = 0; i < pictures.size(); ++i) pictures[i] = static_cast<qint32>(i + 1);
    op.SetPictureList(pictures);
    op.SetWorkFolder(work);
    op.SetFtpPort(server.Port());
    QElapsedTimer timer;
    timer.start();
    const int code = op.Run();
    const double ours = Seconds(timer);
    if (code != 0) {
        std::fprintf(stderr, "run failed: %s\n", qPrintable(op.ResultText(code)));
        return 1;
    }

    // The reference: the two sizes, the archive of the same XML files and the same uploads.
    const QString reference = folders.Reference();
    for (const QString& folder : kFolders) QDir(reference).mkpath(folder);
    QStringList xml =
        QDir(work + QStringLiteral("/sqlimport")).entryList({QStringLiteral("*.xml")}, QDir::Files);
    timer.restart();
    const double small = bench::Vips(files, reference + QStringLiteral("/pic_small"),
                                     COpWebTransfer::kThumbnailSize, kQuality);
    const double large =
        bench::Vips(files, reference + QStringLiteral("/pic_large"), COpWebTransfer::kDetailSize, kQuality);
    if (small < 0 || large < 0) return 1;
    if (!RunTool(QStringLiteral("zip"),
                 QStringList{QStringLiteral("-q"), reference + QStringLiteral("/sqlimport/data.zip")} + xml,
                 work + QStringLiteral("/sqlimport")))
        return 1;
    QFile::copy(work + QStringLiteral("/sqlimport/data.txt"),
                reference + QStringLiteral("/sqlimport/data.txt"));
    for (const QString& folder : kFolders) {
        QStringList sent;
        for (const QString& name : QDir(reference + QLatin1Char('/') + folder).entryList(QDir::Files))
            sent << reference + QLatin1Char('/') + folder + QLatin1Char('/') + name;
        if (!Upload(sent, server.Port(), QStringLiteral("ref/") + folder)) return 1;
    }
    const double theirs = Seconds(timer);

    for (const QString& folder : kFolders) {
        const int expected = folder == QStringLiteral("sqlimport") ? 2 : count;
        if (CountFiles(server.Root() + QStringLiteral("/ours/") + folder) != expected ||
            CountFiles(server.Root() + QStringLiteral("/ref/") + folder) != expected) {
            std::fprintf(stderr, "not everything arrived in %s\n", qPrintable(folder));
            return 1;
        }
    }
    for (const QString& file : files) {
        const QString name = QFileInfo(file).completeBaseName() + QStringLiteral(".jpg");
        for (const QString& folder : {QStringLiteral("pic_small"), QStringLiteral("pic_large")})
            if (!bench::Agree(server.Root() + QStringLiteral("/ours/") + folder + QLatin1Char('/') + name,
                              server.Root() + QStringLiteral("/ref/") + folder + QLatin1Char('/') + name))
                return 1;
    }
    std::printf("web transfer %.2f s; vipsthumbnail %.2f s + %.2f s, zip and curl %.2f s (%d files)\n", ours,
                small, large, theirs - small - large, count);
    std::printf("RATIO web_transfer %.3f\n", ours / theirs);

    QStringList thumbnails;
    for (const QString& name : QDir(work + QStringLiteral("/pic_small")).entryList(QDir::Files))
        thumbnails << work + QStringLiteral("/pic_small/") + name;
    test::CFtpTestServer tlsServer({.tls = true});
    if (!tlsServer.StartError().isEmpty()) return 1;
    QDir(server.Root()).mkpath(QStringLiteral("again"));
    QDir(tlsServer.Root()).mkpath(QStringLiteral("again"));
    const double ratio =
        TlsOverPlain("pyftpdlib", thumbnails, tlsServer.Port(), QLatin1String(test::CFtpTestServer::kUser),
                     QLatin1String(test::CFtpTestServer::kPassword), tlsServer.Certificate(),
                     QStringLiteral("again"), server.Port());
    if (ratio < 0) return 1;
    std::printf("RATIO ftp_tls_over_plain %.3f\n", ratio);
    const QStringList other = qEnvironmentVariable("ZV_BENCH_FTPS").split(QLatin1Char(','));
    if (other.size() == 6) {
        const double vsftpd = TlsOverPlain("ZV_BENCH_FTPS", thumbnails, other[0].toInt(), other[2], other[3],
                                           other[4], other[5], other[1].toInt());
        if (vsftpd < 0) return 1;
        std::printf("RATIO ftp_tls_over_plain_other %.3f\n", vsftpd);
    }
    return 0;
}
