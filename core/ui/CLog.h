#pragma once
#include <QString>

class QListWidget;

namespace zv {

// A progress log kept as the lines of a list box.
class CLog {
  public:
    static void AddLine(QListWidget* list, const QString& text);
    static void Clear(QListWidget* list);
    // Writes every line followed by CR LF into a new (or emptied) file. 0 on success, -1 when the file
    // cannot be created or written.
    static int SaveToFile(const QListWidget* list, const QString& path);
};

}  // namespace zv
