#pragma once
#include <QString>
#include <memory>

#include "CWholeFile.h"

namespace zv {

// The text file of the keyword-tree statistics: a header with the date and time, one line per tree entry
// ("  |" per level, then the entry's text) and the number of entries; UTF-8, each line ending in CR LF,
// readable by its owner only. Written whole or not at all.
class CKeywordTreeExportFile {
  public:
    // Starts the file (an existing one stays until Close); false when it cannot be created.
    bool Create(const QString& path);
    // today: "dd.mm.yyyy"; now: "HH:MM".
    void WriteHeader(const QString& today, const QString& now);
    void WriteEntry(int level, const QString& text);
    void WriteFooter(int entries);
    // Puts the file in place; false when a write failed (an old file then stays as it was).
    bool Close();
    // After a failure: the system's reason.
    QString ErrorString() const { return m_file ? m_file->ErrorString() : QString(); }

  private:
    void WriteLine(const QString& line);

    std::unique_ptr<CWholeFile> m_file;
};

}  // namespace zv
