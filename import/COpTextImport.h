#pragma once
#include <QString>
#include <QtGlobal>
#include <functional>

#include "CKvImportOption.h"

namespace zv {

class COptionBildNr;

// The text import run: every record of a delimited text file finds its picture by number or makes a new
// one, takes the mapped fields, objects, regions and keywords. Each record is written whole or not at all:
// a database error raises CDbException with that record not written and the ones before it kept. The
// quick search's index is brought up to date once per commit, not per picture.
class COpTextImport {
  public:
    // Result codes of Run.
    enum Result : int {
        kCannotOpen = 2,   // the file could not be opened
        kCancelled = 3,    // Cancel in the existing-number question or in the step callback
        kTruncated = 4,    // read to its end, at least one value was cut
        kAlreadyOpen = 8,  // the reader was already open
        kDone = 10,        // read to its end
    };

    enum class EAnswer { Yes, No, Cancel };

    struct CCounters {
        int processed = 0;
        int inserted = 0;
        int updated = 0;
    };

    // What the run asks of its caller.
    struct CHooks {
        // Existing-number mode 1: a picture with this number exists; Yes overwrites it, No keeps it,
        // Cancel ends the run. Absent: Cancel.
        std::function<EAnswer(const QString& number)> askOverwrite;
        // Between records, at least every step interval and after the last record: shows the counters,
        // lets the window repaint and answers whether the user cancelled. Records are committed about once
        // a second; while their transaction is open the pump only paints (CWriteRunScope), and user input
        // such as Cancel is taken at the step after the next commit.
        std::function<bool(const CCounters& counters)> step;
        // One line per value that was cut. Absent: the program's log file.
        std::function<void(const QString& line)> log;
    };

    // The settings are read once, here; bildNr gives the made-up numbers' leading zeros and length.
    COpTextImport(const QString& databasePath, const CKvImportOption& option, const COptionBildNr& bildNr);
    ~COpTextImport();
    COpTextImport(const COpTextImport&) = delete;
    COpTextImport& operator=(const COpTextImport&) = delete;

    void SetHooks(CHooks hooks) { m_hooks = std::move(hooks); }
    // How often the step runs; 0 steps after every record.
    void SetStepInterval(int ms) { m_stepMs = ms; }

    // Imports the file of the settings; returns one of Result. Blank lines are passed over (counted in the
    // log). A record beyond the reader's bounds throws std::runtime_error with the reader's German message,
    // after the records before it were kept.
    int Run();
    const CCounters& Counters() const { return m_counters; }

  private:
    class CRecordWriter;

    // To the log hook, or the program's log file.
    void Log(const QString& line) const;

    QString m_databasePath;
    CKvImportOption m_option;
    QString m_keyDelimiter;
    int m_numberLength = 0;
    bool m_leadingZeros = false;
    CHooks m_hooks;
    CCounters m_counters;
    int m_stepMs = 100;
};

}  // namespace zv
