#pragma once
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

namespace zv {

// The strings and dialog templates of one program, as its resource library holds them. Each file lands at
// ":/<folder>/<file name>" whichever program's folder it comes from. Adding files collects every fault a
// program must not be built with: an unreadable or malformed file, two files at one resource path, a string
// id with two texts, two templates with one dialog id, an id of the shared texts (resources/shared/strings/)
// given by another file too.
class CResourceSet {
  public:
    // Adds one file by its path on disk; its folder ("strings", "dialogs", ...) says what it holds.
    void Add(const QString& path, const QString& content);
    // Adds every file named in a list file (one path per line), as the build writes it for a program.
    void AddListFile(const QString& listPath);

    const QHash<int, QString>& Strings() const { return m_strings; }
    // Template name -> dialog id.
    const QHash<QString, int>& Templates() const { return m_templates; }
    const QStringList& Faults() const { return m_faults; }

  private:
    void AddStrings(const QString& resourcePath, const QString& content, bool shared);
    void AddTemplate(const QString& resourcePath, const QString& name, const QString& content);

    QHash<QString, QString> m_pathOrigin;  // resource path -> file on disk
    QHash<int, QString> m_strings;
    QHash<int, QString> m_stringOrigin;  // id -> resource path that gave its text
    QSet<int> m_sharedIds;
    QHash<QString, int> m_templates;
    QHash<int, QString> m_templateOfId;
    QStringList m_faults;
};

}  // namespace zv
