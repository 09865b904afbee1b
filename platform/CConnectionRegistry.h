#pragma once
#include <QString>
#include <memory>

#include "CSqliteDatabase.h"

namespace zv {

// One connection per thread and database path, opened on first use and shared by every record object
// of that thread. Connections stay open until closed here.
class CConnectionRegistry {
  public:
    // The thread's connection to path; opens it (file must exist, be a writable database) on first use.
    static std::shared_ptr<CSqliteDatabase> ForPath(const QString& path);
    // The thread's connection to path when one is open; never opens one.
    static std::shared_ptr<CSqliteDatabase> Existing(const QString& path);
    // Closes the thread's connection to path (before a file is replaced, copied or deleted).
    static void Close(const QString& path);
    // Closes every connection of the calling thread.
    static void CloseAll();
};

}  // namespace zv
