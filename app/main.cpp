#include <QApplication>
#include <QTimer>

#include "CLogFile.h"
#include "CQtGerman.h"
#include "CZelvoria2App.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zelvoria400"));
    const zv::CQtGerman german;
    zv::CZelvoria2App app;
    if (!app.InitInstance()) return 0;
    // Said once the events of the start (showing and painting the windows) have been handled.
    QTimer::singleShot(0, [] { zv::CLogFile::GetInstance().Log(QStringLiteral("Event loop idle")); });
    const int result = QApplication::exec();
    app.ExitInstance();
    return result;
}
