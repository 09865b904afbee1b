/*
 * Writes the keyword-tree statistics as text through a CWholeFile. The calls go in the order
 * Create, header, entries, footer, Close; the lines are written as they come, and the result is
 * known at Close.
 */
#include "CKeywordTreeExportFile.h"

namespace zv {

bool CKeywordTreeExportFile::Create(const QString& path) {
    m_file = std::make_unique<CWholeFile>(path, CWholeFile::Access::OwnerOnly);
    return m_file->Open();
}

void CKeywordTreeExportFile::WriteLine(const QString& line) {
    // A failed write is remembered by the file and reported by Close.
    if (m_file) m_file->write(line.toUtf8() + "\r\n");
}

void CKeywordTreeExportFile::WriteHeader(const QString& today, const QString& now) {
    WriteLine(QStringLiteral("Statistik Stichwortbaum / Themenverzeichnis"));
    WriteLine(QString());
    // Both values are filled in by one arg call, so a percent sign in the first is not taken for a
    // place marker.
    WriteLine(QStringLiteral("Datum/Zeit: %1 / %2").arg(today, now));
    WriteLine(QStringLiteral("Zahl in Klammern: Anzahl der Bilder, welche dem Eintrag zugeordnet wurden."));
    WriteLine(QString());
    WriteLine(QStringLiteral("Hierarchie"));
}

void CKeywordTreeExportFile::WriteEntry(int level, const QString& text) {
    // Level 2 with "Berge" gives "  |  |Berge"; level 0 gives the text alone.
    WriteLine(QStringLiteral("  |").repeated(level) + text);
}

void CKeywordTreeExportFile::WriteFooter(int entries) {
    WriteLine(QString());
    WriteLine(QStringLiteral("Anzahl Einträge: %1").arg(entries));
}

// Also false when Create was not called before.
bool CKeywordTreeExportFile::Close() {
    return m_file && m_file->Commit();
}

}  // namespace zv
