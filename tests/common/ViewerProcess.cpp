/*
 * Helps tests run the viewer as a separate process and check what it does to a folder.
 * CReadOnlyFolder takes away write permission for its lifetime, FileListing gives a text form of a
 * tree that can be compared before and after, and RunViewerForReport starts the program and
 * returns the lines of the report it wrote.
 */
#include "ViewerProcess.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>

namespace zv::test {

namespace {

QStringList AllBelow(const QString& folder) {
    // The folder itself is included because creating or deleting entries depends on the
    // directory's own write permission.
    QStringList paths{folder};
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) paths << it.next();
    return paths;
}

}  // namespace

CReadOnlyFolder::CReadOnlyFolder(QString folder) : m_folder(std::move(folder)) {
    const QFile::Permissions writable =
        QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther;
    for (const QString& path : AllBelow(m_folder))
        QFile::setPermissions(path, QFile::permissions(path) & ~writable);
}

// Gives write permission back to the owner only, not the exact earlier mode: 0664 becomes 0444 and
// then 0644.
CReadOnlyFolder::~CReadOnlyFolder() {
    for (const QString& path : AllBelow(m_folder))
        QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner | QFile::WriteUser);
}

QStringList FileListing(const QString& folder) {
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        entries << QDir(folder).relativeFilePath(it.filePath()) + QLatin1Char(' ') +
                       QString::number(it.fileInfo().size());
    }
    // The iterator promises no order, so sorting makes two listings comparable. An entry looks
    // like "sub/a.txt 12", with the size in bytes last.
    entries.sort();
    return entries;
}

// On failure the list is empty and error, which must not be null, holds the reason; on success
// error is left untouched.
QStringList RunViewerForReport(const QString& program, const QString& home, QString* error) {
    const QString report = QDir(home).filePath(QStringLiteral("report.txt"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    // If inherited, these would take precedence over HOME and lead the viewer to folders outside
    // the given home.
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        environment.remove(QString::fromLatin1(variable));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("ZVVIEW_REPORT_FILE"), report);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(home);
    // The viewer has no arguments of its own: one is given to show that it is ignored.
    process.start(program, {QStringLiteral("--ignored")});
    // Waits at most 60 seconds; a program that cannot start also ends up here.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        *error = QStringLiteral("viewer failed: ") + QString::fromLocal8Bit(process.readAllStandardError());
        process.kill();
        return {};
    }
    QFile file(report);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("no report: ") + QString::fromLocal8Bit(process.readAllStandardError());
        return {};
    }
    // Blank lines are dropped, so "a\n\nb\n" gives two entries.
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

}  // namespace zv::test
