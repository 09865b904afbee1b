#pragma once

#include <functional>

class QPagedPaintDevice;
class QPrinter;
class QWidget;

namespace zv {

class CLstBase;
class IPrintSurface;

// The page loop on a surface: newPage is called before every printed page but the first. Returns the
// number of pages printed.
int RunPageLoop(IPrintSurface& surface, CLstBase& engine, int fromPage, int toPage,
                const std::function<void()>& newPage);

// The page loop of a print job in place of the framework's, on a printer or PDF writer: for each page from
// fromPage to toPage the engine says whether anything follows, a new page is started only before a page that
// prints, and the engine prints it. Returns the number of pages printed; -1 when the device cannot be
// painted on.
int RunPrintLoop(QPagedPaintDevice& device, CLstBase& engine, int fromPage, int toPage);

// Asks the print service for printer and pages (all pages: 1 to 65535), then runs the loop on the printer.
// False when the question was cancelled or the printer cannot be painted on.
bool RunPrintJob(QWidget* parent, QPrinter& printer, CLstBase& engine);

}  // namespace zv
