/*
 * Carries the rename tool's settings between uses: Load fills them, the setters change them in
 * memory, and Save writes them back.
 */
#pragma once
#include <QString>

#include "CSettingsStore.h"

namespace zv {

// The last settings of the file rename tool. Section "RenameFile".
class COptionRenameFile {
  public:
    // SortOrder codes.
    enum : int { kSortByName = 0, kSortByModified = 1, kSortByTaken = 2 };

    COptionRenameFile() = default;
    virtual ~COptionRenameFile() = default;

    void Load(const CSettingsStore& store);
    void Save(CSettingsStore& store) const;

    int GetBildNrNext() const { return m_bildNrNext; }
    void SetBildNrNext(int value) { m_bildNrNext = value; }
    QString GetPath() const { return m_path; }
    void SetPath(const QString& value) { m_path = value; }
    QString GetName() const { return m_name; }
    void SetName(const QString& value) { m_name = value; }
    int GetSortOrder() const { return m_sortOrder; }
    // Takes any int; keeping to the SortOrder codes is up to the caller.
    void SetSortOrder(int value) { m_sortOrder = value; }
    int GetUseNumber() const { return m_useNumber; }
    void SetUseNumber(int value) { m_useNumber = value; }

  private:
    int m_bildNrNext = 1;
    QString m_path;
    QString m_name;
    int m_sortOrder = kSortByModified;
    // Off in a new object, yet Load switches it on when the key is missing.
    int m_useNumber = 0;
};

}  // namespace zv
