#include "CKeywordTreeExportFile.h"

namespace zv {

bool CKeywordTreeExportFile::Create(const QString& path) {
    m_file.setFileName(path);
    m_ok = m_file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    if (m_ok) m_file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return m_ok;
}

void CKeywordTreeExportFile::WriteLine(const QString& line) {
    const QByteArray bytes = line.toUtf8() + "\r\n";
    if (m_file.write(bytes) != bytes.size()) m_ok = false;
}

void CKeywordTreeExportFile::WriteHeader(const QString& today, const QString& now) {
    WriteLine(QStringLiteral("Statistik Stichwortbaum / Themenverzeichnis"));
    WriteLine(QString());
    WriteLine(QStringLiteral("Datum/Zeit: %1 / %2").arg(today, now));
    WriteLine(QStringLiteral("Zahl in Klammern: Anzahl der Bilder, welche dem Eintrag zugeordnet wurden."));
    WriteLine(QString());
    WriteLine(QStringLiteral("Hierarchie"));
}

void CKeywordTreeExportFile::WriteEntry(int level, const QString& text) {
    WriteLine(QStringLiteral("  |").repeated(level) + text);
}

void CKeywordTreeExportFile::WriteFooter(int entries) {
    WriteLine(QString());
    WriteLine(QStringLiteral("Anzahl Einträge: %1").arg(entries));
}

bool CKeywordTreeExportFile::Close() {
    if (!m_file.flush()) m_ok = false;
    m_file.close();
    return m_ok;
}

}  // namespace zv
