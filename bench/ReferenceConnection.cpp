/*
 * Gives the benches two ways to query an archive outside the program's own database classes: a raw
 * read-only connection and the sqlite3 command line tool. Both need the archive's collation: the
 * connection registers it as a callback, the tool loads it as an extension.
 */
#include "ReferenceConnection.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QProcess>
#include <cstdio>

#include "BenchTiming.h"
#include "CaseFolding.h"

namespace zv::bench {

namespace {

// SQLite passes lengths in bytes and text that need not end in a zero, so the lengths must go
// along to the comparison.
int CaseFoldCollate(void*, int lengthA, const void* a, int lengthB, const void* b) {
    return CompareCaseFoldedUtf8(static_cast<const char*>(a), lengthA, static_cast<const char*>(b), lengthB);
}

}  // namespace

void AddCaseFoldCollation(sqlite3* db) {
    sqlite3_create_collation(db, kCaseFoldCollation, SQLITE_UTF8, nullptr, &CaseFoldCollate);
}

ReferenceConnection::ReferenceConnection(const QString& path) {
    sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY, nullptr);
    AddCaseFoldCollation(m_db);
}

ReferenceConnection::~ReferenceConnection() {
    sqlite3_close(m_db);
}

double RunSqlite3(const QString& archive, const QString& script) {
    const QString extension = QCoreApplication::applicationDirPath() + QStringLiteral("/zvcollation");
    // With .bail on first, any later error, a failed load included, ends the tool with a non-zero
    // exit code.
    const QByteArray input =
        QStringLiteral(".bail on\n.load '%1'\n").arg(extension).toUtf8() + script.toUtf8();
    QProcess tool;
    bool ok = false;
    const double ms = TimeMs([&] {
        tool.start(QStringLiteral("sqlite3"), {archive});
        if (!tool.waitForStarted()) return;
        tool.write(input);
        // End of input is what makes the tool quit; without it the unlimited wait below would not
        // return.
        tool.closeWriteChannel();
        ok = tool.waitForFinished(-1) && tool.exitCode() == 0;
    });
    if (ok) return ms;
    std::fprintf(stderr, "sqlite3: %s\n", tool.readAllStandardError().constData());
    return -1;
}

}  // namespace zv::bench
