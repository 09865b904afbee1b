#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>

#include "CLogFile.h"
#include "CQtGerman.h"
#include "CZelvoria2App.h"

namespace {

// Says "Event loop idle" once the main window has been painted and the events up to then handled: the
// moment the user can work (start-up measurements wait for it).
class CIdleAfterFirstPaint : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && qobject_cast<QMainWindow*>(watched)) {
            QCoreApplication::instance()->removeEventFilter(this);
            QTimer::singleShot(0, [] { zv::CLogFile::GetInstance().Log(QStringLiteral("Event loop idle")); });
        }
        return false;
    }
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zelvoria400"));
    const zv::CQtGerman german;
    CIdleAfterFirstPaint idle;
    QApplication::instance()->installEventFilter(&idle);
    zv::CZelvoria2App app;
    if (!app.InitInstance()) return 0;
    const int result = QApplication::exec();
    app.ExitInstance();
    return result;
}
