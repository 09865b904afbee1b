#pragma once
#include <QString>

#include "CArchiveSchema.h"
#include "CSqliteDatabase.h"
#include "FuzzSupport.h"

namespace zv::fuzz {

// An empty archive of that file name in the work folder, made once at start.
inline QString MakeArchive(const QString& fileName) {
    const QString path = WorkFolder() + QLatin1Char('/') + fileName;
    CArchiveSchema::CreateDatabase(path);
    return path;
}

// The first column of the query's first row; -1 without a row.
inline int CountRows(CSqliteDatabase& db, const char* sql) {
    CSqliteStatement statement = db.Prepare(QString::fromLatin1(sql));
    return statement.Step() ? statement.ColumnInt(0) : -1;
}

}  // namespace zv::fuzz
