#pragma once
#include <QString>
#include <QStringList>

namespace zv {

// The file names that count as imported when the import dialog hides imported files: the name of every
// picture's file, whatever its folder, so that a copied card stays hidden too. Names compare without regard
// to letter case: an archive from Windows holds them in capitals.
class CImportedNames {
  public:
    // The names of the archive's picture files: each stored path after its last "/" or "\".
    void Load(const QString& databasePath);
    // Names a run imported.
    void Add(const QStringList& names);
    bool Contains(const QString& fileName) const;
    qsizetype Count() const { return m_names.size(); }

  private:
    // Case-folded and sorted, for the lookup.
    QStringList m_names;
};

}  // namespace zv
