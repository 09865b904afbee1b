#pragma once
#include <functional>

namespace zv {

// The text import run as the wizard's last page drives it.
class ITextImportRun {
  public:
    // Result codes of a run.
    enum Result : int {
        kNoSettings = 0,
        kCannotOpen = 2,
        kCancelled = 3,
        kValuesCut = 4,
        kAlreadyOpen = 8,
        kEndOfFile = 10,
    };
    struct CCounters {
        int processed = 0;
        int inserted = 0;
        int updated = 0;
    };
    // Called after each record with the counters so far (the page shows them and lets the window repaint);
    // answers whether the user cancelled, which ends the run after that record.
    using StepCallback = std::function<bool(const CCounters&)>;

    virtual ~ITextImportRun() = default;
    // Reads the whole file into the archive. Database and file errors are thrown.
    virtual int Run(const StepCallback& step) = 0;
};

}  // namespace zv
