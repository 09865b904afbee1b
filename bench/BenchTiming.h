#pragma once
#include <QString>
#include <functional>

namespace zv::bench {

// The time action takes, in milliseconds.
double TimeMs(const std::function<void()>& action);
// Runs the event loop for ms milliseconds.
void RunEventLoop(int ms);
// Runs the stock sqlite3 tool on the database at path with script on its input: the seconds it took, or
// -1 (its error output printed) when it failed.
double RunSqlite3(const QString& path, const QString& script);
// Puts the file at path and its folder's entry on disk, as the program's whole-file writer does with what
// it writes: the milliseconds it took, for a reference whose output is to be as durable as ours.
double SyncMs(const QString& path);

}  // namespace zv::bench
