// Build step: adds the shipped report templates to the template database written before.
#include <QCoreApplication>
#include <cstdio>

#include "CConnectionRegistry.h"
#include "CDbException.h"
#include "CSqliteDatabase.h"
#include "ShippedReportTemplates.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <template database>\n", argv[0]);
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    try {
        zv::AddShippedReportTemplates(path);
        // The file is copied as it stands: nothing may stay in a write-ahead log beside it.
        zv::CConnectionRegistry::ForPath(path)->Exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
        zv::CConnectionRegistry::CloseAll();
    } catch (const zv::CDbException& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Message()));
        return 1;
    }
    return 0;
}
