/*
 * Looks a name up in the keyword and alias tables and reports the first clash, the own kind before
 * the other.
 */
#include "KeywordNameSpace.h"

#include "CConnectionRegistry.h"
#include "CSqliteDatabase.h"

namespace zv {

namespace {

// The kind only picks one of two fixed statements; the name is bound as a parameter, so quotes in
// it do no harm.
bool NameExists(CSqliteDatabase& db, ENameKind kind, const QString& name) {
    CSqliteStatement query = db.Prepare(
        kind == ENameKind::Keyword ? QStringLiteral("SELECT 1 FROM Tbl_Stichwort WHERE ST_Name = ? LIMIT 1")
                                   : QStringLiteral("SELECT 1 FROM Tbl_Alias WHERE AL_Name = ? LIMIT 1"));
    query.BindText(1, name);
    return query.Step();
}

}  // namespace

ENameClash FindNameClash(const QString& databasePath, const QString& name, ENameKind kind,
                         const std::optional<QString>& loadedName) {
    auto db = CConnectionRegistry::ForPath(databasePath);
    // An unchanged name would find its own row here and be reported as a clash with itself.
    if (!(loadedName && *loadedName == name) && NameExists(*db, kind, name)) return ENameClash::SameKind;
    const ENameKind other = kind == ENameKind::Keyword ? ENameKind::Alias : ENameKind::Keyword;
    if (NameExists(*db, other, name)) return ENameClash::OtherKind;
    return ENameClash::None;
}

}  // namespace zv
