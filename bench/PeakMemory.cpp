/*
 * Reads and resets the peak resident size through Linux's /proc files of the process itself.
 */
#include "PeakMemory.h"

#include <QFile>

namespace zv::bench {

double PeakMb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        // The kernel gives the value in kB: "VmHWM:  204800 kB" becomes 200.
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').front().toDouble() / 1024.0;
    }
    return 0;
}

void ResetPeak() {
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    // Writing 5 makes the kernel reset VmHWM to the present resident size.
    if (refs.open(QIODevice::WriteOnly)) refs.write("5");
}

}  // namespace zv::bench
