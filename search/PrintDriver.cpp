#include "PrintDriver.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>

#include "CLstBase.h"
#include "CPainterSurface.h"
#include "CServices.h"

namespace zv {

namespace {
constexpr int kLastPage = 0xFFFF;
}

int RunPageLoop(IPrintSurface& surface, CLstBase& engine, int fromPage, int toPage,
                const std::function<void()>& newPage) {
    CPrintInfo info;
    info.fromPage = fromPage;
    info.toPage = toPage;
    int printed = 0;
    for (int page = fromPage; page <= toPage; ++page) {
        info.currentPage = page;
        engine.PrepareDC(info);
        if (!info.continuePrinting) break;
        if (page > fromPage) newPage();
        engine.PrintPage(surface, info);
        ++printed;
    }
    return printed;
}

int RunPrintLoop(QPagedPaintDevice& device, CLstBase& engine, int fromPage, int toPage) {
    QPainter painter;
    if (!painter.begin(&device)) return -1;
    CPainterSurface surface(painter, device);
    const int printed = RunPageLoop(surface, engine, fromPage, toPage, [&device] { device.newPage(); });
    painter.end();
    return printed;
}

bool RunPrintJob(QWidget* parent, QPrinter& printer, CLstBase& engine) {
    printer.setFullPage(false);
    // Each job starts with all pages offered, not the range of the job before.
    printer.setPrintRange(QPrinter::AllPages);
    printer.setFromTo(0, 0);
    if (!CServices::PrintDialogs().Print(parent, printer, 1, kLastPage)) return false;
    int from = printer.fromPage();
    int to = printer.toPage();
    if (from < 1) from = 1;
    if (to < 1 || to > kLastPage) to = kLastPage;
    return RunPrintLoop(printer, engine, from, to) >= 0;
}

}  // namespace zv
