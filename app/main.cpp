#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QMdiArea>
#include <QStandardPaths>

#include "CLogFile.h"
#include "CStringTable.h"
#include "SystemInfo.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zelvoria400"));

    const QString dataFolder =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Wendrol/Zelvoria4");
    QDir().mkpath(dataFolder + QStringLiteral("/Database"));
    QDir().mkpath(dataFolder + QStringLiteral("/Preview"));

    zv::CLogFile& log = zv::CLogFile::GetInstance();
    log.SetPath(dataFolder + QStringLiteral("/logfile.txt"));
    log.Clear();
    log.Log(QStringLiteral("Zelvoria400 started"));
    log.Log(zv::GetWindowsDescription());

    QMainWindow frame;
    frame.setWindowTitle(zv::LoadString(57344));
    frame.setCentralWidget(new QMdiArea(&frame));
    frame.resize(1024, 768);
    frame.show();

    const int result = QApplication::exec();
    log.Log(QStringLiteral("Zelvoria400 ended"));
    return result;
}
