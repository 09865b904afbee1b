#pragma once
#include <QString>

namespace zv {

class CSqliteDatabase;

// File name of the empty archive database that the build writes beside the programs.
inline constexpr const char* kTemplateDatabaseName = "Zelvoria011.db";
// The version text the archive database holds in "Tbl_Version".
inline constexpr const char* kDatabaseVersion = "11";

// The archive database's tables and indexes as resources/database/schema.sql gives them.
class CArchiveSchema {
  public:
    // The schema's SQL text.
    static QString SchemaText();
    // Writes a new, empty archive database (version row included), owner-only (0600), to path; raises
    // CDbException when anything (a link too) stands under path already or it cannot be written.
    static void CreateDatabase(const QString& path);
    // Creates the schema's "CREATE INDEX IF NOT EXISTS" indexes that an older archive lacks (on the tables
    // it has) and the quick search's index when it is missing; raises CDbException when the archive cannot be
    // written.
    static void AddMissingIndexes(CSqliteDatabase& db);
};

}  // namespace zv
