#pragma once
#include <QFile>
#include <QString>

namespace zv {

// The text file of the keyword-tree statistics: a header with the date and time, one line per tree entry
// ("  |" per level, then the entry's text) and the number of entries; UTF-8, each line ending in CR LF,
// readable by its owner only.
class CKeywordTreeExportFile {
  public:
    // Creates the file (an existing one is emptied); false when it cannot be created.
    bool Create(const QString& path);
    // today: "dd.mm.yyyy"; now: "HH:MM".
    void WriteHeader(const QString& today, const QString& now);
    void WriteEntry(int level, const QString& text);
    void WriteFooter(int entries);
    // False when a write failed.
    bool Close();

  private:
    void WriteLine(const QString& line);

    QFile m_file;
    bool m_ok = true;
};

}  // namespace zv
