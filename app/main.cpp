#include <QApplication>
#include <QDir>
#include <QStandardPaths>

#include "CLogFile.h"
#include "CMainFrame.h"
#include "CSettingsStore.h"
#include "CStringTable.h"
#include "SystemInfo.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zelvoria400"));

    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                               QStringLiteral("/Wendrol/Zelvoria4");
    QDir().mkpath(dataFolder + QStringLiteral("/Database"));
    QDir().mkpath(dataFolder + QStringLiteral("/Preview"));

    zv::CLogFile& log = zv::CLogFile::GetInstance();
    log.SetPath(dataFolder + QStringLiteral("/logfile.txt"));
    log.Clear();
    log.Log(zv::LoadString(128));
    log.Log(zv::GetWindowsDescription());

    zv::CSettingsStore store;
    zv::CMainFrame frame(store, QCoreApplication::applicationDirPath());
    if (!frame.LoadFrame()) return 1;
    frame.showMaximized();
    return QApplication::exec();
}
