/*
 * Pairs database table names with lambdas that each create the matching record object, so that a
 * test can run one set of checks over the listed record classes in a loop. The caller walks the
 * list, calls make with the path of an archive and gets a new object as a CRecordset pointer that
 * it owns. Nothing here ties a name to the class beside it, so the two have to be kept matching by
 * hand.
 */
#include "AllRecords.h"

#include "CRecBild.h"
#include "CRecContent.h"
#include "CRecDatenfeld.h"
#include "CRecFilter.h"
#include "CRecFilterDetail.h"
#include "CRecFolder.h"
#include "CRecKeywordTree.h"
#include "CRecLnkBildBild.h"
#include "CRecLnkBildFolder.h"
#include "CRecLnkBildStichwort.h"
#include "CRecLnkBildStichwortTree.h"
#include "CRecLnkStichwortAlias.h"
#include "CRecLnkUserBild.h"
#include "CRecLnkUserStichwort.h"
#include "CRecMedium.h"
#include "CRecObject.h"
#include "CRecReport.h"
#include "CRecReportField.h"
#include "CRecReportLine.h"
#include "CRecStichwort.h"
#include "CRecUser.h"
#include "CRecVersion.h"

namespace zv::test {

// Returns a reference to a function-local static: the list is built once, on the first call, and
// stays valid until the program ends, so callers need no copy of it.
const std::vector<RecordMaker>& AllRecordClasses() {
    // A new record class needs its include above and an entry here, or the loops over this list
    // pass it by. Each lambda makes a pointer to the derived class, which converts to the
    // CRecordset pointer that make returns.
    static const std::vector<RecordMaker> makers = {
        {"Tbl_Bild", [](const QString& p) { return std::make_unique<CRecBild>(p); }},
        {"Tbl_Stichwort", [](const QString& p) { return std::make_unique<CRecStichwort>(p); }},
        {"Tbl_Objekt", [](const QString& p) { return std::make_unique<CRecObject>(p); }},
        {"Tbl_Medium", [](const QString& p) { return std::make_unique<CRecMedium>(p); }},
        {"Tbl_KeywordTree", [](const QString& p) { return std::make_unique<CRecKeywordTree>(p); }},
        {"Tbl_Content", [](const QString& p) { return std::make_unique<CRecContent>(p); }},
        {"Tbl_Folder", [](const QString& p) { return std::make_unique<CRecFolder>(p); }},
        {"Tbl_User", [](const QString& p) { return std::make_unique<CRecUser>(p); }},
        {"Tbl_Version", [](const QString& p) { return std::make_unique<CRecVersion>(p); }},
        {"Tbl_LnkBildStichwort", [](const QString& p) { return std::make_unique<CRecLnkBildStichwort>(p); }},
        {"Tbl_LnkBildStichwortTree",
         [](const QString& p) { return std::make_unique<CRecLnkBildStichwortTree>(p); }},
        {"Tbl_LnkBildFolder", [](const QString& p) { return std::make_unique<CRecLnkBildFolder>(p); }},
        {"Tbl_LnkBildBild", [](const QString& p) { return std::make_unique<CRecLnkBildBild>(p); }},
        {"Tbl_LnkStichwortAlias",
         [](const QString& p) { return std::make_unique<CRecLnkStichwortAlias>(p); }},
        {"Tbl_LnkUserStichwort", [](const QString& p) { return std::make_unique<CRecLnkUserStichwort>(p); }},
        {"Tbl_LnkUserBild", [](const QString& p) { return std::make_unique<CRecLnkUserBild>(p); }},
        {"Tbl_Report", [](const QString& p) { return std::make_unique<CRecReport>(p); }},
        {"Tbl_ReportLine", [](const QString& p) { return std::make_unique<CRecReportLine>(p); }},
        {"Tbl_ReportField", [](const QString& p) { return std::make_unique<CRecReportField>(p); }},
        {"Tbl_Filter", [](const QString& p) { return std::make_unique<CRecFilter>(p); }},
        {"Tbl_FilterDetail", [](const QString& p) { return std::make_unique<CRecFilterDetail>(p); }},
        {"Tbl_Datenfeld", [](const QString& p) { return std::make_unique<CRecDatenfeld>(p); }},
    };
    return makers;
}

}  // namespace zv::test
