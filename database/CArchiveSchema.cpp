#include "CArchiveSchema.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QStringList>
#include <cerrno>
#include <cstring>

#include "CDbException.h"
#include "CPictureSearchIndex.h"
#include "CSqliteDatabase.h"

namespace zv {

QString CArchiveSchema::SchemaText() {
    QFile file(QStringLiteral(":/database/schema.sql"));
    if (!file.open(QIODevice::ReadOnly)) {
        throw CDbException(1, QStringLiteral("Das Datenbankschema fehlt im Programm."));
    }
    return QString::fromUtf8(file.readAll());
}

void CArchiveSchema::AddMissingIndexes(CSqliteDatabase& db) {
    CPictureSearchIndex::Ensure(db);
    static const QString kPrefix = QStringLiteral("CREATE INDEX IF NOT EXISTS ");
    QStringList lines = SchemaText().split(QLatin1Char('\n'));
    lines.removeIf([](const QString& line) { return line.trimmed().startsWith(QLatin1String("--")); });
    CSqliteStatement exists =
        db.Prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?"));
    QStringList missing;
    for (const QString& text : lines.join(QLatin1Char('\n')).split(QLatin1Char(';'))) {
        const QString statement = text.trimmed();
        if (!statement.startsWith(kPrefix)) continue;
        // "<name> ON <table> (<columns>)"; an index of a table the file lacks is left to the check.
        const QString rest = statement.mid(kPrefix.size());
        if (!db.TableExists(rest.section(QLatin1Char(' '), 2, 2))) continue;
        exists.Reset();
        exists.BindText(1, rest.section(QLatin1Char(' '), 0, 0));
        if (!exists.Step()) missing << statement + QLatin1Char(';');
    }
    exists.Reset();
    // Nothing is written (and no write lock taken) when every index is there.
    if (missing.isEmpty()) return;
    CSqliteTransaction transaction(db);
    db.Exec(missing.join(QLatin1Char('\n')));
    transaction.Commit();
}

void CArchiveSchema::CreateDatabase(const QString& path) {
    const QString schema = SchemaText();
    // The archive is the owner's alone: the file is made owner-only before the engine opens it, and the
    // engine gives its journal files the same permissions. Never through a link standing under the name.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        const int error = errno;
        if (error == EEXIST)
            throw CDbException(1, QStringLiteral("Die Datei '%1' besteht bereits.").arg(path));
        throw CDbException(1,
                           QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(error))));
    }
    ::close(fd);
    CSqliteDatabase db(path, CSqliteDatabase::OpenMode::ReadWriteCreate);
    {
        CSqliteTransaction transaction(db);
        db.Exec(schema);
        CPictureSearchIndex::Ensure(db);
        transaction.Commit();
    }
    // A file that is copied as it stands must not depend on a write-ahead log beside it.
    db.Exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
}

}  // namespace zv
