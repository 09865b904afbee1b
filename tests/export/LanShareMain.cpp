#include <QCoreApplication>

#include "LanShare.h"

// Writes the LAN export of MakeLanShare for the viewer's tests, which cannot link the archive manager:
// zv_lan_share <work folder>. Exits with 0 when the export answered 0.
int main(int argc, char** argv) {
    const QCoreApplication app(argc, argv);
    if (argc != 2) return 2;
    const zv::test::LanShare made = zv::test::MakeLanShare(QString::fromLocal8Bit(argv[1]), QString());
    return made.result == 0 ? 0 : 1;
}
