#pragma once
#include <QString>
#include <QVariant>
#include <memory>

#include "CSqliteDatabase.h"

namespace zv::test {

// An empty archive database in the test's HOME.
std::shared_ptr<CSqliteDatabase> CreateBulkChangeArchive();

void AddPicture(CSqliteDatabase& db, int nr, const QString& nummer);
void SetColumn(CSqliteDatabase& db, int pictureNr, const char* column, const QVariant& value);
void AddLink(CSqliteDatabase& db, int pictureNr, int keywordNr, int type);
// The picture's keyword links as "keyword:type" in keyword order, joined by blanks.
QString Links(CSqliteDatabase& db, int pictureNr);
void AddMedium(CSqliteDatabase& db, int mediumNr, const QString& path);
void AddObject(CSqliteDatabase& db, int objectNr, int type, const QString& name, int parent = 0);
void AddKeyword(CSqliteDatabase& db, int keywordNr, const QString& name);

}  // namespace zv::test
