/*
 * Takes a print job from the print dialog to its last page. RunPrintJob asks for printer and
 * pages, turns the answer into a page range and sends the engine either to the printer itself or,
 * for a named PDF file, to a writer on a CWholeFile. Both ways meet in RunPrintLoop, which holds
 * the painter, and RunPageLoop, which calls the engine's PrepareDC and PrintPage in turn until
 * continuePrinting is false or the range ends.
 */
#include "PrintDriver.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include "CLstBase.h"
#include "CPainterSurface.h"
#include "CServices.h"
#include "CStringTable.h"
#include "CWholeFile.h"
#include "FolderHelpers.h"
#include "StringIds.h"
#include "WinTypes.h"

namespace zv {

namespace {
constexpr int kLastPage = 0xFFFF;

// Printing into a PDF file: the pages go to a file beside it, which replaces the old one only when it is
// whole; a failure says so and leaves the old file.
bool PrintToPdfFile(QWidget* parent, const QPrinter& printer, CLstBase& engine, int from, int to) {
    const QString path = printer.outputFileName();
    CWholeFile file(path);
    bool printed = false;
    if (file.Open()) {
        // The writer lives only in this block, so it is done with the file before Commit is called
        // below.
        QPdfWriter pdf(&file);
        pdf.setPdfVersion(printer.pdfVersion());
        pdf.setResolution(printer.resolution());
        pdf.setPageLayout(printer.pageLayout());
        pdf.setCreator(printer.creator());
        pdf.setTitle(printer.docName());
        printed = RunPrintLoop(pdf, engine, from, to) >= 0;
    }
    if (printed && file.Commit()) return true;
    ZvMessageBox(parent, FileNotWrittenText(path, file.ErrorString()), LoadString(Str::CaptionInformation),
                 MB_OK | MB_ICONWARNING);
    return false;
}

}  // namespace

int RunPageLoop(IPrintSurface& surface, CLstBase& engine, int fromPage, int toPage,
                const std::function<void()>& newPage) {
    // One info serves the whole loop: what the engine leaves in it for one page is still there for
    // the next.
    CPrintInfo info;
    info.fromPage = fromPage;
    info.toPage = toPage;
    int printed = 0;
    for (int page = fromPage; page <= toPage; ++page) {
        info.currentPage = page;
        engine.PrepareDC(info);
        // Tested before newPage: an engine that ends after three pages of the range 1 to 65535
        // leaves no blank fourth page.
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
    // A range of 0 to 0, as set before the dialog for all pages, becomes 1 to 65535, and the
    // engine's own end stops the loop.
    if (from < 1) from = 1;
    if (to < 1 || to > kLastPage) to = kLastPage;
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        return PrintToPdfFile(parent, printer, engine, from, to);
    return RunPrintLoop(printer, engine, from, to) >= 0;
}

}  // namespace zv
