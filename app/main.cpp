#include <QApplication>

#include "CZelvoria2App.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zelvoria400"));
    zv::CZelvoria2App app;
    if (!app.InitInstance()) return 0;
    const int result = QApplication::exec();
    app.ExitInstance();
    return result;
}
