#include <QApplication>

#include "CZvViewApp.h"

// ZvView: reads the export beside it; its command line has no arguments of its own.
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZvView"));
    zv::viewer::CZvViewApp viewer(QCoreApplication::applicationDirPath());
    if (!viewer.InitInstance()) return 0;
    return QApplication::exec();
}
