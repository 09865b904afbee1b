#pragma once
#include <QString>
#include <exception>
#include <functional>

class QWidget;

namespace zv {

// The one error boundary of the program. Menu commands, dialog buttons, window opening and posted user
// messages run through it: an exception that leaves them (the engine's CDbException, a file's
// CFileException, any std::exception) is shown in a box with the program's caption and written to the
// log, and the program goes on. What the failed action started is undone on the way out: transactions,
// wait cursors and disabled forms are held by RAII objects that give up when the exception passes.
//
// Convention for operation classes (COp...): set up, then Run(). Run's return value is its result (a
// count, a number, a report), never an error code; a failure of the engine or of a file throws
// CDbException or CFileException after the operation rolled back its own transaction, and the caller
// lets it reach the boundary (or catches it to add its own text). Checks of user input (Check()) return
// the string-table id of their refusal, and a check whose outcome is its result (the database check's
// outcome, the image-file check's report) returns it; these are answers, not failures.
class CErrorBoundary {
  public:
    // Runs action; false when it threw (the error was then shown and logged).
    static bool Run(QWidget* parent, const std::function<void()>& action);
    // Shows and logs a caught exception as the boundary does.
    static void Report(QWidget* parent, const std::exception& error);
    // Shows and logs an error text as the boundary does.
    static void Report(QWidget* parent, const QString& text);
    // The text shown for an exception.
    static QString Text(const std::exception& error);
};

// Where the boundary writes what it caught and the caption of its box, for the lifetime of the object
// (the main frame installs the program's log file and title; without one nothing is written and the box
// carries the application's name). The caption is the program's own: the boundary is shared code.
class CErrorLogScope {
  public:
    using Writer = std::function<void(const QString&)>;
    CErrorLogScope(Writer writer, QString caption);
    ~CErrorLogScope();
    CErrorLogScope(const CErrorLogScope&) = delete;
    CErrorLogScope& operator=(const CErrorLogScope&) = delete;

  private:
    friend class CErrorBoundary;
    Writer m_writer;
    QString m_caption;
    CErrorLogScope* m_previous;
    static CErrorLogScope* s_current;
};

}  // namespace zv
