#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include "ArchiveFixture.h"
#include "CArchiveSchema.h"
#include "CDbException.h"
#include "CRecVersion.h"
#include "CSqliteDatabase.h"
#include "TestEnvironment.h"

namespace zv {
namespace {

QStringList Tables(CSqliteDatabase& db) {
    QStringList names;
    auto query = db.Prepare(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type='table' AND name LIKE 'Tbl%' ORDER BY name"));
    while (query.Step()) names << query.ColumnText(0);
    return names;
}

TEST(Schema, TheTemplateBesideTheProgramsIsAnEmptyVersion11Archive) {
    const QString templ = QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                          QString::fromLatin1(kTemplateDatabaseName);
    ASSERT_TRUE(QFile::exists(templ)) << templ.toStdString();
    const QString copy = test::TestHome() + QStringLiteral("/copy.db");
    ASSERT_TRUE(QFile::copy(templ, copy));
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    CSqliteDatabase db(copy);
    EXPECT_EQ(Tables(db).size(), 23);
    EXPECT_EQ(db.QueryValue(QStringLiteral("SELECT count(*) FROM Tbl_Bild")).toInt(), 0);
    CRecVersion version(copy);
    version.Open();
    EXPECT_EQ(version.VE_Nummer, QStringLiteral("11"));
    EXPECT_EQ(version.GetRecordCount(), 1);
}

TEST(Schema, DatabaseKeysAreAutoincrementAndSystemKeysPlain) {
    CSqliteDatabase db(test::NewArchive());
    const QStringList autoNumbered = {"Tbl_Alias",
                                      "Tbl_Content",
                                      "Tbl_Folder",
                                      "Tbl_LnkBildBild",
                                      "Tbl_LnkBildFolder",
                                      "Tbl_LnkBildStichwortTree",
                                      "Tbl_LnkStichwortAlias",
                                      "Tbl_LnkUserBild",
                                      "Tbl_LnkUserStichwort",
                                      "Tbl_User"};
    for (const QString& table : Tables(db)) {
        const QString sql =
            db.QueryValue(QStringLiteral("SELECT sql FROM sqlite_master WHERE name='%1'").arg(table))
                .toString();
        EXPECT_EQ(sql.contains(QStringLiteral("AUTOINCREMENT")), autoNumbered.contains(table))
            << table.toStdString();
    }
}

TEST(Schema, CreatingOverAnExistingFileIsRefused) {
    const QString path = test::NewArchive();
    EXPECT_THROW(CArchiveSchema::CreateDatabase(path), CDbException);
}

TEST(Schema, ADatabaseWithoutTheVersionTableRaises) {
    const QString path = test::TestHome() + QStringLiteral("/plain.db");
    CSqliteDatabase(path, CSqliteDatabase::OpenMode::ReadWriteCreate)
        .Exec(QStringLiteral("CREATE TABLE t (a)"));
    CRecVersion version(path);
    EXPECT_THROW(version.Open(), CDbException);
}

}  // namespace
}  // namespace zv
