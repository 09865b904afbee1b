#pragma once
#include <QString>

namespace zv {

class CSqliteDatabase;

// Stores a storage medium as the edit dialog or the first set-up dialog does. Set up, Check, then Run.
// The edit dialog (kEdit) refuses a name that another medium has, numbers a new medium as the highest
// ME_Nr + 1 (10 in an empty table) and stores the path without one closing separator; the set-up dialog
// (kSetup) numbers from 1 and stores name and path as entered.
class COpMediumSave {
  public:
    enum EKind { kEdit, kSetup };

    COpMediumSave(CSqliteDatabase& db, EKind kind);

    // -1 (the default) adds a new medium.
    void SetMediumNr(qint16 nr) { m_nr = nr; }
    void SetName(const QString& name) { m_name = name; }
    void SetPath(const QString& path) { m_path = path; }
    void SetLabel(const QString& label) { m_label = label; }
    void SetDescription(const QString& description) { m_description = description; }
    void SetStorage(const QString& storage) { m_storage = storage; }

    // 0, or the string id of the refusal: 496 no name, 497 another medium has the name (edit only),
    // 522 (edit) or 779 (set-up) no path. The folder itself is checked by the dialog.
    int Check() const;
    // Writes the row; returns the medium's number. GetPath then gives the path as stored.
    qint16 Run();

    // Loads an existing medium; false when there is none with the number.
    bool Read(qint16 nr);
    QString GetName() const { return m_name; }
    QString GetPath() const { return m_path; }
    QString GetLabel() const { return m_label; }
    QString GetDescription() const { return m_description; }
    QString GetStorage() const { return m_storage; }

  private:
    QString StoredPath() const;
    qint16 NextNumber() const;

    CSqliteDatabase& m_db;
    EKind m_kind;
    qint16 m_nr = -1;
    QString m_name;
    QString m_path;
    QString m_label;
    QString m_description;
    QString m_storage;
};

}  // namespace zv
