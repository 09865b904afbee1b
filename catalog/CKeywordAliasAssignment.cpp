/*
 * Holds the list behind the keyword-alias dialogs and moves it between memory and
 * Tbl_LnkStichwortAlias. ChangeOwner drives the cycle: pending edits of the old owner are saved,
 * then the new owner's links are loaded through Insert, which keeps the list sorted by case-folded
 * name. Assign and Remove edit the list in memory and raise m_modified, which SaveAssignments
 * checks before it asks and writes. The same code serves both directions; m_owner decides which
 * link column holds the owner.
 */
#include "CKeywordAliasAssignment.h"

#include <algorithm>
#include <utility>

#include "CConnectionRegistry.h"
#include "CSqliteDatabase.h"
#include "CaseFolding.h"

namespace zv {

CKeywordAliasAssignment::CKeywordAliasAssignment(const QString& databasePath, EOwner owner,
                                                 std::function<bool()> askSave)
    : m_databasePath(databasePath), m_owner(owner), m_askSave(std::move(askSave)) {}

void CKeywordAliasAssignment::SaveAssignments() {
    if (!m_modified) return;
    const bool save = m_askSave();
    // Cleared for either answer, so a No is not asked about again on the next owner change.
    m_modified = false;
    if (!save || m_current < 0) return;
    const bool byKeyword = m_owner == EOwner::Keyword;
    auto db = CConnectionRegistry::ForPath(m_databasePath);
    // The owner's links are replaced as a whole, so the delete and the inserts belong to one
    // transaction.
    CSqliteTransaction transaction(*db);
    CSqliteStatement clear =
        db->Prepare(byKeyword ? QStringLiteral("DELETE FROM Tbl_LnkStichwortAlias WHERE LSA_NrStichwort = ?")
                              : QStringLiteral("DELETE FROM Tbl_LnkStichwortAlias WHERE LSA_NrAlias = ?"));
    clear.BindInt(1, m_current);
    clear.Execute();
    CSqliteStatement link = db->Prepare(
        QStringLiteral("INSERT INTO Tbl_LnkStichwortAlias (LSA_NrStichwort, LSA_NrAlias) VALUES (?, ?)"));
    for (const CEntry& entry : m_assigned) {
        link.Reset();
        link.BindInt(1, byKeyword ? m_current : entry.nr);
        link.BindInt(2, byKeyword ? entry.nr : m_current);
        link.Execute();
    }
    transaction.Commit();
}

void CKeywordAliasAssignment::ChangeOwner(qint32 owner) {
    // Must come first: saving writes m_assigned under m_current, and Load empties that list.
    SaveAssignments();
    // Stays -1 while loading, so if Load throws, Assign answers NoOwner instead of editing a
    // half-filled list.
    m_current = -1;
    if (owner < 0) return;
    Load(owner);
    m_current = owner;
}

void CKeywordAliasAssignment::Load(qint32 owner) {
    m_assigned.clear();
    auto db = CConnectionRegistry::ForPath(m_databasePath);
    // Links to rows that are gone are left out.
    CSqliteStatement rows = db->Prepare(
        m_owner == EOwner::Keyword
            ? QStringLiteral("SELECT AL_Name, AL_Nr FROM Tbl_LnkStichwortAlias JOIN Tbl_Alias ON AL_Nr = "
                             "LSA_NrAlias WHERE LSA_NrStichwort = ? ORDER BY LSA_Nr")
            : QStringLiteral("SELECT ST_Name, ST_Nummer FROM Tbl_LnkStichwortAlias JOIN Tbl_Stichwort ON "
                             "ST_Nummer = LSA_NrStichwort WHERE LSA_NrAlias = ? ORDER BY LSA_Nr"));
    rows.BindInt(1, owner);
    while (rows.Step()) Insert({rows.ColumnText(0), rows.ColumnInt(1)});
}

void CKeywordAliasAssignment::Insert(CEntry entry) {
    // The binary search needs the list sorted by this same comparison. An equal name goes behind
    // those already there.
    const auto at =
        std::upper_bound(m_assigned.begin(), m_assigned.end(), entry,
                         [](const auto& a, const auto& b) { return CompareCaseFolded(a.name, b.name) < 0; });
    m_assigned.insert(at, std::move(entry));
}

CKeywordAliasAssignment::EAssign CKeywordAliasAssignment::Assign(qint32 candidate, const QString& name) {
    if (m_current < 0) return EAssign::NoOwner;
    if (candidate < 0) return EAssign::NoCandidate;
    // Duplicates are found by name, not by number.
    if (IndexOf(name) >= 0) return EAssign::AlreadyAssigned;
    Insert({name, candidate});
    m_modified = true;
    return EAssign::Done;
}

bool CKeywordAliasAssignment::Remove(int index, bool markModified) {
    if (index < 0 || index >= int(m_assigned.size())) return false;
    m_assigned.erase(m_assigned.begin() + index);
    if (markModified) m_modified = true;
    return true;
}

int CKeywordAliasAssignment::IndexOf(const QString& name) const {
    for (int i = 0; i < int(m_assigned.size()); ++i)
        if (CompareCaseFolded(m_assigned[size_t(i)].name, name) == 0) return i;
    return -1;
}

// Leaves m_modified alone, because the links store numbers and not names. Erasing and inserting
// again moves the entry: renaming the first of "a", "c", "m" to "z" puts it last.
void CKeywordAliasAssignment::RenameEntry(const QString& oldName, const QString& newName) {
    const int index = IndexOf(oldName);
    if (index < 0) return;
    CEntry entry = m_assigned[size_t(index)];
    m_assigned.erase(m_assigned.begin() + index);
    entry.name = newName;
    Insert(std::move(entry));
}

}  // namespace zv
