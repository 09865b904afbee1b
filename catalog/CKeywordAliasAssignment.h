#pragma once
#include <QString>
#include <functional>
#include <vector>

namespace zv {

// The state behind the keyword-alias assignment dialogs, without widgets: the current owner (a keyword
// whose aliases, or an alias whose keywords, are shown), the list of candidates assigned to it as shown,
// and whether that list differs from the stored links. The list is written on an owner change and on OK,
// after the question given to the constructor; an answer of No drops the edits.
class CKeywordAliasAssignment {
  public:
    enum class EOwner { Keyword, Alias };
    enum class EAssign { Done, NoOwner, NoCandidate, AlreadyAssigned };
    struct CEntry {
        QString name;
        qint32 nr = -1;
    };

    CKeywordAliasAssignment(const QString& databasePath, EOwner owner, std::function<bool()> askSave);

    EOwner OwnerKind() const { return m_owner; }
    // -1 when no owner is current.
    qint32 Owner() const { return m_current; }
    bool IsModified() const { return m_modified; }
    // In the order a sorted list box shows them (letter case ignored).
    const std::vector<CEntry>& Assigned() const { return m_assigned; }

    // Writes the shown list as the owner's links when it changed and the question is answered Yes; the
    // edits are dropped after No.
    void SaveAssignments();
    // Saves, then makes owner current with its stored links; -1 leaves no owner current and the list as it
    // was.
    void ChangeOwner(qint32 owner);
    // Adds a candidate unless an entry of the same name (letter case ignored) is there; -1: none chosen.
    EAssign Assign(qint32 candidate, const QString& name);
    // Removes the entry at index (an edit unless markModified is false); false when there is none.
    bool Remove(int index, bool markModified = true);
    // Drops the pending edits (of an owner that was deleted).
    void DropEdits() { m_modified = false; }
    // Index of the entry with the name (letter case ignored), -1 when none.
    int IndexOf(const QString& name) const;
    // Replaces the name of the entry called oldName (letter case ignored), keeping it sorted.
    void RenameEntry(const QString& oldName, const QString& newName);

  private:
    void Load(qint32 owner);
    void Insert(CEntry entry);

    QString m_databasePath;
    EOwner m_owner;
    std::function<bool()> m_askSave;
    qint32 m_current = -1;
    bool m_modified = false;
    std::vector<CEntry> m_assigned;
};

}  // namespace zv
