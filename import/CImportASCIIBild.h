#pragma once
#include <QString>

#include "OldTextFile.h"

namespace zv {

// Pictures from a separated-text file of the earlier kind: one picture per line, its number, date text,
// place and description. A new number becomes a new picture; a known one is changed only with overwrite.
// The file is read as UTF-8 or code page 1252; values are cut to their column lengths, lines without a
// number are skipped. One transaction per run: a cancelled run changes nothing. No command offers it.
class CImportASCIIBild {
  public:
    explicit CImportASCIIBild(const QString& databasePath) : m_databasePath(databasePath) {}

    void SetProgress(OldText::Progress progress) { m_progress = std::move(progress); }
    // OldText::kRead (0) when the file was read, kCannotOpen (1), kTooLarge or kCancelled.
    int Import(const QString& path, const QString& separator, bool overwrite);
    int GetAddedCount() const { return m_added; }
    int GetChangedCount() const { return m_changed; }

  private:
    QString m_databasePath;
    OldText::Progress m_progress;
    int m_added = 0;
    int m_changed = 0;
};

}  // namespace zv
