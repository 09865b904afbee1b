#pragma once
#include <QString>

namespace zv {

// Creates a picture folder or changes a folder's name and description ("Tbl_Folder"). Set up, Check,
// then Run.
class COpFolderSave {
  public:
    // Results of Check: the string-table text to show, 0 when the input is accepted.
    static constexpr int kAccepted = 0;

    explicit COpFolderSave(const QString& databasePath) : m_databasePath(databasePath) {}

    // -1 (the default) for a new folder.
    void SetFolderNr(qint32 nr) { m_nr = nr; }
    void SetName(const QString& name) { m_name = name; }
    void SetDescription(const QString& description) { m_description = description; }

    // An empty name is refused, and so is a changed name that another folder has (letter case does not
    // count); the folder's own row never counts as another.
    int Check() const;
    // Adds the folder or changes its row; returns its number (for a new folder the one the database gave).
    qint32 Run();

    // Name and description of a folder; both empty when there is no row with the number.
    static void ReadFolder(const QString& databasePath, qint32 nr, QString* name, QString* description);

  private:
    QString m_databasePath;
    qint32 m_nr = -1;
    QString m_name;
    QString m_description;
};

}  // namespace zv
