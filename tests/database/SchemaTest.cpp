#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QStringList>

#include "AllRecords.h"
#include "ArchiveFixture.h"
#include "CArchiveSchema.h"
#include "CDbException.h"
#include "CRecVersion.h"
#include "CSqliteDatabase.h"
#include "PictureFields.h"
#include "TestEnvironment.h"

namespace zv {
namespace {

// The 'Tbl%' pattern leaves out SQLite's own tables, such as sqlite_sequence, and any others named
// differently. The order by name matters to the record class test, which compares this list with
// one it has sorted itself.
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
    // Works on a copy so that opening the database cannot alter the template itself.
    const QString copy = test::TestHome() + QStringLiteral("/copy.db");
    ASSERT_TRUE(QFile::copy(templ, copy));
    // QFile::copy carries the source's permissions over, so a template installed read-only would
    // otherwise give a copy that cannot be written.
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
        // Comparing the two truth values checks both directions: a listed table must have the
        // keyword in its stored CREATE text, and a table not listed must lack it. A new
        // autoincrement table therefore fails here until it is added to the list.
        EXPECT_EQ(sql.contains(QStringLiteral("AUTOINCREMENT")), autoNumbered.contains(table))
            << table.toStdString();
    }
}

TEST(Schema, CreatingOverAnExistingFileIsRefused) {
    const QString path = test::NewArchive();
    EXPECT_THROW(CArchiveSchema::CreateDatabase(path), CDbException);
}

TEST(Schema, ANewDatabaseAndItsJournalAreTheOwnersAlone) {
    const QString path = test::TestHome() + QStringLiteral("/owner-only.db");
    CArchiveSchema::CreateDatabase(path);
    // The mask drops Qt's owner digit (0x7000) and keeps those for user, group and others. Read
    // and write for the user alone is 0x0600, so a bit set for group or others, such as 0x0040,
    // makes the comparison fail.
    EXPECT_EQ(QFile::permissions(path) & 0x0777, QFile::ReadUser | QFile::WriteUser);
    CSqliteDatabase db(path, CSqliteDatabase::OpenMode::ReadWrite);
    db.Exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    // In WAL mode this write goes to the "-wal" file. SQLite removes that file when the last
    // connection closes, so db has to stay open until the checks below are done.
    db.Exec(QStringLiteral("CREATE TABLE t (a)"));
    ASSERT_TRUE(QFile::exists(path + QStringLiteral("-wal")));
    EXPECT_EQ(QFile::permissions(path + QStringLiteral("-wal")) & 0x0777, QFile::ReadUser | QFile::WriteUser);
}

TEST(Schema, CreatingThroughALinkIsRefused) {
    const QString target = test::TestHome() + QStringLiteral("/link-target");
    const QString link = test::TestHome() + QStringLiteral("/link.db");
    // The link dangles, since its target is not created. QFile::exists reports false for such a
    // link, so an existence check by that call alone would not notice it; the last expectation
    // shows that no file was made at the far end.
    ASSERT_TRUE(QFile::link(target, link));
    EXPECT_THROW(CArchiveSchema::CreateDatabase(link), CDbException);
    EXPECT_FALSE(QFile::exists(target));
}

TEST(Schema, ADatabaseWithoutTheVersionTableRaises) {
    const QString path = test::TestHome() + QStringLiteral("/plain.db");
    // The unnamed database object lives only to the end of this statement, so its connection is
    // gone before the record class opens the file.
    CSqliteDatabase(path, CSqliteDatabase::OpenMode::ReadWriteCreate)
        .Exec(QStringLiteral("CREATE TABLE t (a)"));
    CRecVersion version(path);
    EXPECT_THROW(version.Open(), CDbException);
}

// Every table but the alias table has a record class whose members stand in the table's column order,
// and a row the database fills from its defaults reads back as the record constructor's initial values
// (the integer key, which the database numbers, aside).
TEST(Schema, RecordClassesMatchTheTablesColumnsAndDefaults) {
    // One archive serves all record classes; each turn of the loop adds at most one row, to its
    // own table.
    const QString path = test::NewArchive();
    CSqliteDatabase db(path);
    QStringList covered{QStringLiteral("Tbl_Alias")};
    for (const auto& maker : test::AllRecordClasses()) {
        const QString table = QString::fromLatin1(maker.table);
        SCOPED_TRACE(maker.table);
        covered << table;
        auto columns = db.Prepare(QStringLiteral("SELECT name, pk FROM pragma_table_info(?) ORDER BY cid"));
        columns.BindText(1, table);
        QStringList names;
        QString key;
        while (columns.Step()) {
            names << columns.ColumnText(0);
            // pk is 0 for ordinary columns and counts from 1 within the primary key. With a key of
            // several columns the last one in column order is kept, and the others are still
            // compared with their defaults.
            if (columns.ColumnInt(1) > 0) key = columns.ColumnText(0);
        }
        // Has to be opened before the row is inserted below; afterwards it would load that row
        // instead of keeping the constructor's values.
        auto fresh = maker.make(path);
        fresh->Open();  // binds the members; an empty table leaves them as constructed
        QStringList members;
        for (int i = 0; i < fresh->GetFieldCount(); ++i) members << fresh->GetFieldName(i);
        EXPECT_EQ(members, names);

        // Tbl_Version gets no row here and so must already hold one, or the end-of-data check
        // below stops the test.
        if (table != QLatin1String("Tbl_Version")) {
            // The table name is put into the text because SQL cannot bind identifiers as
            // parameters.
            db.Exec(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table));
        }
        auto loaded = maker.make(path);
        loaded->Open();
        ASSERT_FALSE(loaded->IsEOF());
        for (int i = 0; i < fresh->GetFieldCount(); ++i) {
            if (fresh->GetFieldName(i) == key) continue;
            EXPECT_TRUE(loaded->GetFieldValue(i) == fresh->GetFieldValue(i))
                << fresh->GetFieldName(i).toStdString();
        }
    }
    covered.sort();
    // Fails for a table that has no record class, and also for one listed twice, since duplicates
    // stay in the sorted list.
    EXPECT_EQ(covered, Tables(db));
}

// The picture field table names the columns of Tbl_Bild in column order, each with a type its column
// can hold.
TEST(Schema, ThePictureFieldTableNamesEveryPictureColumnWithACompatibleType) {
    CSqliteDatabase db(test::NewArchive());
    auto info =
        db.Prepare(QStringLiteral("SELECT name, type FROM pragma_table_info('Tbl_Bild') ORDER BY cid"));
    QStringList schemaColumns;
    QHash<QString, QString> schemaTypes;
    while (info.Step()) {
        schemaColumns << info.ColumnText(0);
        schemaTypes.insert(info.ColumnText(0), info.ColumnText(1));
    }
    QStringList tableColumns;
    for (const CPictureField& field : PictureFields::All()) {
        if (!field.HasColumn()) continue;
        tableColumns << field.Column();
        // INTEGER is the expectation for every type other than Text and Decimal, so a newly added
        // field type is held to it as well.
        QString expected = QStringLiteral("INTEGER");
        if (field.type == EPictureFieldType::Text) expected = QStringLiteral("TEXT");
        if (field.type == EPictureFieldType::Decimal) expected = QStringLiteral("REAL");
        // A column unknown to the schema yields an empty type from the hash and fails here
        // already, with the field's column named.
        EXPECT_EQ(schemaTypes.value(field.Column()), expected) << field.column;
    }
    // Compares order as well as names, so two swapped fields fail even if their types agree.
    EXPECT_EQ(tableColumns, schemaColumns);
}

// The named indexes the record classes select exist with their leading columns.
TEST(Schema, NamedIndexesHaveTheirLeadingColumns) {
    struct Case {
        const char* index;
        QStringList columns;
    };
    const Case cases[] = {
        {"Tbl_Bild__KeyNrTxt", {"BI_Nummer"}},
        {"Tbl_Bild__KeyDate", {"BI_Date"}},
        {"Tbl_Bild__KeyTime", {"BI_Time"}},
        {"Tbl_Bild__KeyOrt", {"BI_Ort2"}},
        {"Tbl_Bild__KeyTitle", {"BI_Title"}},
        {"Tbl_Bild__KeyDatum", {"BI_Datum"}},
        {"Tbl_Bild__KeyCreated", {"BI_DatumCr", "BI_Nummer"}},
        {"Tbl_Bild__KeyNew", {"BI_Nummer"}},
        {"Tbl_Stichwort__KeyName", {"ST_Name"}},
        {"Tbl_Alias__KeyName", {"AL_Name"}},
        {"Tbl_Medium__KeyName", {"ME_Name"}},
        {"Tbl_KeywordTree__KeySort", {"KT_SortID"}},
        {"Tbl_KeywordTree__KeyLevel", {"KT_Level"}},
        {"Tbl_Content__KeySort", {"CO_NrFolder", "CO_SortID"}},
        {"Tbl_Content__KeyParent", {"CO_NrParent", "CO_SortID"}},
        {"Tbl_Folder__KeyName", {"FO_Name"}},
        {"Tbl_LnkBildStichwort__PrimaryKey", {"LBS_BildNr", "LBS_StichwortNr"}},
        {"Tbl_LnkBildStichwort__KeyStichwort", {"LBS_StichwortNr", "LBS_BildNr"}},
        {"Tbl_LnkBildStichwortTree__KeyBild", {"LBST_NrBild", "LBST_NrContent"}},
        {"Tbl_LnkBildStichwortTree__KeyContent", {"LBST_NrContent", "LBST_NrBild"}},
        {"Tbl_LnkBildFolder__KeyBild", {"LBF_NrBild", "LBF_NrFolder"}},
        {"Tbl_LnkBildFolder__KeySort", {"LBF_NrFolder", "LBF_NrSort"}},
        {"Tbl_LnkStichwortAlias__KeyAlias", {"LSA_NrAlias", "LSA_NrStichwort"}},
        {"Tbl_LnkStichwortAlias__KeyStichwort", {"LSA_NrStichwort", "LSA_NrAlias"}},
        {"Tbl_LnkUserStichwort__KeyUserStichwort", {"LUK_NrUser", "LUK_NrStichwort"}},
        {"Tbl_LnkUserBild__KeyBild", {"LUB_NrBild"}},
        {"Tbl_LnkBildBild__KeyChild", {"LBB_NrBildChild"}},
        {"Tbl_LnkBildBild__KeyParent", {"LBB_NrBildParent"}},
        {"Tbl_Report__KeyName", {"RPT_Name"}},
        {"Tbl_ReportLine__PrimaryKey", {"RPTL_NrReport", "RPTL_NrLine"}},
        {"Tbl_ReportLine__KeyName", {"RPTL_NrReport", "RPTL_Name"}},
        {"Tbl_ReportLine__KeyOrder", {"RPTL_NrReport", "RPTL_PosLine"}},
        {"Tbl_ReportField__PrimaryKey", {"RPTF_NrReport", "RPTF_NrLine", "RPTF_NrField"}},
        {"Tbl_ReportField__KeyOrder", {"RPTF_NrReport", "RPTF_NrLine", "RPTF_NrField"}},
        {"Tbl_Filter__KeyName", {"FI_Name"}},
        {"Tbl_FilterDetail__PrimaryKey", {"FD_NrFilter", "FD_NrKriterium"}},
        {"Tbl_Datenfeld__KeyName", {"Fld_Name"}},
    };
    CSqliteDatabase db(test::NewArchive());
    for (const auto& c : cases) {
        auto info = db.Prepare(QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"));
        info.BindText(1, QString::fromLatin1(c.index));
        QStringList columns;
        while (info.Step()) columns << info.ColumnText(0);
        EXPECT_EQ(columns, c.columns) << c.index;
    }
}

}  // namespace
}  // namespace zv
