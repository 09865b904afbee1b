// Start-up time of Zelvoria400 until its main window is shown, painted and its event loop idle (About box
// off) on an archive of 100,000 pictures, against a bare Qt program that opens one window and waits likewise.
// Both run as fresh processes; each reports by a file it writes, and the fastest of several runs counts.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QMainWindow>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <utility>

#include "BenchSize.h"
#include "CSqliteDatabase.h"

namespace {

const int kPictures = zv::bench::Sized(100000, 2000);
const int kRuns = zv::bench::Sized(5, 1);

// Writes the marker once the watched window has been painted and the events up to then handled, as the
// program logs "Event loop idle".
class CIdleAfterFirstPaint : public QObject {
  public:
    explicit CIdleAfterFirstPaint(QString marker) : m_marker(std::move(marker)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, [this] { QFile(m_marker).open(QIODevice::WriteOnly); });
        }
        return false;
    }

  private:
    QString m_marker;
};

// The bare reference: one window, shown; once it is painted and its event loop idle it says so and waits
// to be ended.
int RunBare(const QString& marker, int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    CIdleAfterFirstPaint idle(marker);
    window.installEventFilter(&idle);
    window.resize(800, 600);
    window.showMaximized();
    return QApplication::exec();
}

void MakeArchive(const QString& programFolder, const QString& path) {
    QFile::copy(programFolder + QStringLiteral("/Zelvoria011.db"), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    zv::CSqliteDatabase db(path);
    db.Exec(QStringLiteral("BEGIN"));
    zv::CSqliteStatement insert =
        db.Prepare(QStringLiteral("INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer, BI_Title) VALUES (?, ?, ?)"));
    for (int nr = 1; nr <= kPictures; ++nr) {
        insert.BindInt(1, nr);
        insert.BindText(2, QStringLiteral("A-%1").arg(nr, 6, 10, QLatin1Char('0')));
        insert.BindText(3, QStringLiteral("Bild %1").arg(nr));
        insert.Execute();
        insert.Reset();
    }
    db.Exec(QStringLiteral("COMMIT"));
}

// Milliseconds from starting program until done() holds.
double TimeUntil(const QString& program, const QStringList& arguments, const QProcessEnvironment& env,
                 const std::function<bool()>& done) {
    QProcess process;
    process.setProcessEnvironment(env);
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    while (!done()) {
        if (timer.elapsed() > 60000) break;
        QThread::usleep(500);
    }
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    process.kill();
    process.waitForFinished();
    return ms;
}

bool LogHas(const QString& path, const QString& text) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.readAll().contains(text.toUtf8());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && QString::fromLocal8Bit(argv[1]) == QLatin1String("--bare"))
        return RunBare(QString::fromLocal8Bit(argv[2]), argc, argv);

    QCoreApplication app(argc, argv);
    const QString programFolder = QCoreApplication::applicationDirPath();
    QTemporaryDir home;
    for (const char* sub : {"/.config", "/.local/share", "/runtime"})
        QDir().mkpath(home.path() + QLatin1String(sub));
    QFile::setPermissions(home.path() + QStringLiteral("/runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path() + QStringLiteral("/runtime"));
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    const QString dataFolder = home.path() + QStringLiteral("/.local/share/Wendrol/Zelvoria4");
    QDir().mkpath(dataFolder + QStringLiteral("/Database"));
    const QString archive = dataFolder + QStringLiteral("/Database/archive.db");
    MakeArchive(programFolder, archive);
    {
        QSettings profile(home.path() + QStringLiteral("/.config/Wendrol/Zelvoria4.conf"),
                          QSettings::IniFormat);
        profile.setValue(QStringLiteral("Database/DBName010"), archive);
        profile.setValue(QStringLiteral("Misc/Option1"), QStringLiteral("1"));
        profile.setValue(QStringLiteral("Misc/PrevVersionChecked"), 1);
        profile.setValue(QStringLiteral("Navigator/Hide"), 1);
    }

    const QString log = dataFolder + QStringLiteral("/logfile.txt");
    const QString marker = home.path() + QStringLiteral("/bare-shown");
    std::vector<double> ours, bare;
    for (int run = 0; run < kRuns; ++run) {
        QFile::remove(log);
        ours.push_back(TimeUntil(programFolder + QStringLiteral("/Zelvoria400"), {}, env,
                                 [&] { return LogHas(log, QStringLiteral("\tEvent loop idle")); }));
        QFile::remove(marker);
        bare.push_back(TimeUntil(QCoreApplication::applicationFilePath(), {QStringLiteral("--bare"), marker},
                                 env, [&] { return QFile::exists(marker); }));
    }
    const double bestOurs = *std::min_element(ours.begin(), ours.end());
    const double bestBare = *std::min_element(bare.begin(), bare.end());
    std::printf("startup Zelvoria400 %.1f ms, bare Qt window %.1f ms (%d pictures, best of %d)\n", bestOurs,
                bestBare, kPictures, kRuns);
    std::printf("RATIO startup %.2f\n", bestOurs / bestBare);
    return 0;
}
