#pragma once

class QPrinter;
class QWidget;

namespace zv {

// The printing questions. The printer takes what the user chose; false means cancelled and leaves it as it
// was.
class CPrintDialogService {
  public:
    virtual ~CPrintDialogService() = default;
    // Before a print run: printer, pages (minPage to maxPage can be chosen) and copies.
    virtual bool Print(QWidget* parent, QPrinter& printer, int minPage, int maxPage) = 0;
    // The printer set-up command: paper, orientation and margins; nothing is printed.
    virtual bool Setup(QWidget* parent, QPrinter& printer) = 0;
};

// Qt's print and page set-up dialogs.
class CQtPrintDialogService final : public CPrintDialogService {
  public:
    bool Print(QWidget* parent, QPrinter& printer, int minPage, int maxPage) override;
    bool Setup(QWidget* parent, QPrinter& printer) override;
};

}  // namespace zv
