#pragma once
#include <QString>

class QListWidget;

namespace zv {

// A progress log kept as the lines of a list box.
class CLog {
  public:
    static void AddLine(QListWidget* list, const QString& text);
    static void Clear(QListWidget* list);
    // Writes every line followed by CR LF into the file, whole or not at all. 0 on success, -1 when the file
    // cannot be written (an old one then stays; reason, when given, receives the system's text).
    static int SaveToFile(const QListWidget* list, const QString& path, QString* reason = nullptr);
};

}  // namespace zv
