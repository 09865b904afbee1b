#pragma once
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "CSearchCriterion.h"

namespace zv {

// The saved search profiles of an archive: Tbl_Filter names them, Tbl_FilterDetail holds their criteria
// in list order (FD_NrKriterium from 0). Each change runs in one transaction.
class CSearchProfiles {
  public:
    explicit CSearchProfiles(const QString& databasePath);

    QStringList Names() const;
    bool Exists(const QString& name) const;
    // Saves the criteria under name, replacing those of a profile of that name (which keeps its number);
    // a new profile gets the highest number + 1. Returns the profile's number.
    int Save(const QString& name, const std::vector<CSearchCriterion>& criteria);
    // The criteria of the profile; none when no profile has that name.
    std::optional<std::vector<CSearchCriterion>> Load(const QString& name) const;
    // Deletes the profile and exactly its own criteria; false when no profile has that name.
    bool Delete(const QString& name);

  private:
    std::optional<int> NumberOf(const QString& name) const;

    QString m_databasePath;
};

}  // namespace zv
