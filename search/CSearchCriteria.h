#pragma once
#include <QString>
#include <optional>
#include <vector>

#include "CSearchCriterion.h"

namespace zv {

// The statement of a list of criteria, or the criterion that refused it.
struct CSearchSql {
    QString sql;            // "SELECT DISTINCT %s FROM Tbl_Bild ..." with "%s" for the column list
    int refusedIndex = -1;  // the criterion whose value is not a number, date or time; -1 when none

    bool IsRefused() const { return refusedIndex >= 0; }
};

// The criterion model of the professional search on one archive: the one-line text form of a criterion
// (name TAB operation TAB value TAB relation) and back, and the SQL of a list of criteria. Every lookup
// reads the archive when it runs, so a line shows the current name of its object, keyword or medium.
class CSearchCriteria {
  public:
    CSearchCriteria(const QString& databasePath, std::optional<int> showCountryState);

    QString FormatCriterion(const CSearchCriterion& criterion) const;
    // Every value is set even when the line matches nothing (type -1, operation 0, number -1, relation 0).
    CSearchCriterion ParseCriterion(const QString& line) const;
    // The value text of the line (the third part).
    QString ValueText(const CSearchCriterion& criterion) const;

    // The condition of one criterion; none when its typed value does not read as its kind.
    std::optional<QString> Condition(const CSearchCriterion& criterion) const;
    // The statement: runs of criteria joined by "UND" in parentheses, the runs joined by OR; a relation
    // "none" on a criterion that is not the last counts as "ODER". Called with at least one criterion.
    CSearchSql BuildSql(const std::vector<CSearchCriterion>& criteria) const;

  private:
    int FindObject(const QString& name, int objectType) const;
    int FindKeyword(const QString& name) const;
    int FindMedium(const QString& name) const;
    QString LookupName(const QString& sql, int number) const;

    QString m_databasePath;
    std::optional<int> m_showCountryState;
};

}  // namespace zv
