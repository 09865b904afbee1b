#include "CArchiveSchema.h"

#include <QFile>
#include <QFileInfo>

#include "CDbException.h"
#include "CSqliteDatabase.h"

namespace zv {

QString CArchiveSchema::SchemaText() {
    QFile file(QStringLiteral(":/database/schema.sql"));
    if (!file.open(QIODevice::ReadOnly)) {
        throw CDbException(1, QStringLiteral("Das Datenbankschema fehlt im Programm."));
    }
    return QString::fromUtf8(file.readAll());
}

void CArchiveSchema::CreateDatabase(const QString& path) {
    if (QFileInfo::exists(path)) {
        throw CDbException(1, QStringLiteral("Die Datei '%1' besteht bereits.").arg(path));
    }
    const QString schema = SchemaText();
    CSqliteDatabase db(path, CSqliteDatabase::OpenMode::ReadWriteCreate);
    {
        CSqliteTransaction transaction(db);
        db.Exec(schema);
        transaction.Commit();
    }
    // A file that is copied as it stands must not depend on a write-ahead log beside it.
    db.Exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
}

}  // namespace zv
