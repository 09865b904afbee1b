#pragma once
#include <QString>

namespace zv {

class CSqliteDatabase;

// Stores an object as the edit-object dialog does. Set up (from Read for an existing object), Check,
// then Run. A new object (number 0) gets the highest OB_Nummer + 1 (1 in an empty table). A state
// (type 19) stores its country as parent, every other type -1; a state whose country changed (a new
// state counts as changed) gives its pictures that country, in the same transaction.
class COpObjectSave {
  public:
    explicit COpObjectSave(CSqliteDatabase& db);

    // Loads an existing object (name and parent as loaded); false when there is none.
    bool Read(qint16 nr);

    void SetObjectNr(qint16 nr) { m_nr = nr; }
    // A negative type is taken as 0.
    void SetType(int type) { m_type = type < 0 ? 0 : type; }
    void SetName(const QString& name) { m_name = name; }
    // The country of a state (the selected type-18 object); 0 or less for none.
    void SetParent(int parent) { m_parent = parent; }

    qint16 GetObjectNr() const { return m_nr; }
    int GetType() const { return m_type; }
    QString GetName() const { return m_name; }
    int GetLoadedParent() const { return m_loadedParent; }

    // 0, or the string id of the refusal: 347 no name; 348 another object of the type has exactly this
    // name (the loaded name itself is accepted); 885 (showCountryState on) or 886 a state without country.
    int Check(bool showCountryState) const;
    // Writes the object; returns its number.
    qint16 Run();

  private:
    CSqliteDatabase& m_db;
    qint16 m_nr = 0;
    int m_type = 0;
    QString m_name;
    int m_parent = -1;
    QString m_loadedName;
    int m_loadedParent = -1;
};

}  // namespace zv
