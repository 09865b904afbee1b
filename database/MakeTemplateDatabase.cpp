// Build step: writes the empty archive database that ships beside the programs.
#include <QCoreApplication>
#include <QFile>
#include <cstdio>

#include "CArchiveSchema.h"
#include "CDbException.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <target file>\n", argv[0]);
        return 2;
    }
    const QString target = QString::fromLocal8Bit(argv[1]);
    // Written aside and renamed, so that a broken run never leaves a half-made template.
    const QString partial = target + QStringLiteral(".part");
    for (const QString& stale :
         {partial, partial + QStringLiteral("-wal"), partial + QStringLiteral("-shm")}) {
        QFile::remove(stale);
    }
    try {
        zv::CArchiveSchema::CreateDatabase(partial);
    } catch (const zv::CDbException& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Message()));
        return 1;
    }
    QFile::remove(target);
    if (!QFile::rename(partial, target)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(target));
        return 1;
    }
    return 0;
}
