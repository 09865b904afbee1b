/*
 * These tests write picture rows through one record object and check them, mostly through a second
 * object on the same archive or by plain SQL, so that the values come from the database and not
 * from memory. They cover new rows, defaults, staged inserts, numbering, seeks, filtered walks and
 * bulk changes. Each test creates its own archive and opens a record object on it before anything
 * else, since the helper for adding a picture expects an open one.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <stdexcept>

#include "ArchiveFixture.h"
#include "CDataDefault.h"
#include "CDbException.h"
#include "CRecBild.h"
#include "CSqliteRowBuffer.h"
#include "DlgCDiaStatus1.h"
#include "PictureFields.h"

namespace zv {
namespace {

// Only these three members are assigned; the others go into the row with the values AddNew gave
// them. The number is the key, so callers pass a different one each time.
void AddPicture(CRecBild& rec, qint32 nr, const QString& nummer, qint16 medium = 0) {
    rec.AddNew();
    rec.BI_Nr = nr;
    rec.BI_Nummer = nummer;
    rec.BI_DigiMedium = medium;
    rec.Update();
}

TEST(RecBild, ANewRowKeepsTheUnsetMarkersUnlessAssigned) {
    const QString path = test::NewArchive();
    CRecBild rec(path);
    rec.Open();
    AddPicture(rec, 7, QStringLiteral("A-1"));
    CRecBild check(path);
    check.Open();
    ASSERT_TRUE(check.SeekNr(7));
    // The integer columns use -1 for "not set" and the coordinate and height columns
    // -10000000000.0, so 0 stays usable as a real value.
    for (qint32 value : {check.BI_Country, check.BI_Date, check.BI_Direction, check.BI_ISO, check.BI_Object,
                         check.BI_State, check.BI_Time}) {
        EXPECT_EQ(value, -1);
    }
    for (double value : {check.BI_PlaceCoordX, check.BI_PlaceCoordY, check.BI_PlaceHeight}) {
        EXPECT_EQ(value, -10000000000.0);
    }
    EXPECT_EQ(check.BI_Nummer, QStringLiteral("A-1"));
}

// Every default reaches the column the field table names, written and read back; columns without a
// default (number and key) keep what they held.
TEST(RecBild, TakeDefaultsFillsTheColumnOfEveryDefault) {
    CDataDefault defaults;
    int seed = 0;
    // Each default gets its own seed, so a value that lands in another column shows up. The type
    // the element already holds decides the form: seed 4 becomes 4, "Wert 4" or 4.25, while a Bool
    // just becomes true.
    for (const CPictureField& field : PictureFields::All()) {
        if (!field.HasDefault()) continue;
        ++seed;
        const QVariant current = defaults.GetElement(field.DefaultElement());
        QVariant value = seed;
        if (current.typeId() == QMetaType::QString) value = QStringLiteral("Wert %1").arg(seed);
        if (current.typeId() == QMetaType::Double) value = seed + 0.25;
        if (current.typeId() == QMetaType::Bool) value = true;
        ASSERT_TRUE(defaults.SetElement(field.DefaultElement(), value)) << field.column;
    }
    const QString path = test::NewArchive();
    CRecBild rec(path);
    rec.Open();
    rec.AddNew();
    // Number and key are set before TakeDefaults, so the check on "N-3" below proves that it does
    // not overwrite them.
    rec.BI_Nr = 3;
    rec.BI_Nummer = QStringLiteral("N-3");
    rec.TakeDefaults(defaults);
    rec.Update();
    CRecBild back(path);
    back.Open();
    ASSERT_TRUE(back.SeekNr(3));
    EXPECT_EQ(back.BI_Nummer, QStringLiteral("N-3"));
    for (const CPictureField& field : PictureFields::All()) {
        // A default may exist without a picture column; there is nothing to read back for it.
        if (!field.HasDefault() || !field.HasColumn()) continue;
        const int index = back.FindField(field.Column());
        ASSERT_GE(index, 0) << field.column;
        const QVariant expected = defaults.GetElement(field.DefaultElement());
        const FieldValue stored = back.GetFieldValue(index);
        // The branch also checks the storage type: std::get throws if the column came back as
        // another alternative. Bool defaults take the last branch, where true is compared as 1.
        if (expected.typeId() == QMetaType::QString) {
            EXPECT_EQ(std::get<QString>(stored), expected.toString()) << field.column;
        } else if (expected.typeId() == QMetaType::Double) {
            EXPECT_DOUBLE_EQ(std::get<double>(stored), expected.toDouble()) << field.column;
        } else {
            EXPECT_EQ(std::get<qint64>(stored), expected.toLongLong()) << field.column;
        }
    }
}

// Pictures staged and added in one statement are the rows AddNew and Update write, column by column and
// type by type; after staging, the members are the current row's again. Staging wants AddNew and a key.
TEST(RecBild, StagedPicturesAreTheRowsUpdateWrites) {
    const QString path = test::NewArchive();
    CRecBild rec(path);
    rec.Open();
    // nr % 100 gives 101 and 201 the same text, "Nr-1 ä", so the two rows differ only in their key
    // and can be compared whole. 202 yields "Nr-2 ä" and shows that a second staged row keeps its
    // own values.
    const auto fill = [&rec](qint32 nr) {
        rec.AddNew();
        rec.BI_Nr = nr;
        rec.BI_Nummer = QStringLiteral("Nr-%1 ä").arg(nr % 100);
        rec.BI_Beschreibung = QStringLiteral("Zeile 1\r\nZeile \"2\"");
        rec.BI_Blende = 5.6;
        rec.BI_Model = true;
        rec.BI_Kamera = 7;
        rec.BI_ISO = 400;
    };
    // This row is current while the others are staged, so "Vorher" must be back in the members
    // after StageNew.
    AddPicture(rec, 1, QStringLiteral("Vorher"));
    ASSERT_TRUE(rec.SeekNr(1));
    fill(101);
    rec.Update();
    CSqliteRowBuffer staged(rec.GetFieldCount());
    fill(201);
    rec.StageNew(staged);
    // The id is already reported after staging, before InsertStaged has run.
    EXPECT_EQ(rec.GetLastInsertId(), 201);
    EXPECT_EQ(rec.BI_Nummer, QStringLiteral("Vorher"));
    fill(202);
    rec.StageNew(staged);
    rec.InsertStaged(staged);

    CSqliteDatabase& db = rec.Database();
    // The key is left out because it differs by design. A number that is not found gives an empty
    // list, which is why row(101) is asserted to be non-empty first: two missing rows would also
    // compare equal.
    const auto row = [&db](int nr) {
        QStringList columns;
        auto select = db.Prepare(QStringLiteral("SELECT * FROM Tbl_Bild WHERE BI_Nr = %1").arg(nr));
        if (!select.Step()) return columns;
        for (int c = 0; c < select.ColumnCount(); ++c) {
            if (select.ColumnName(c) == QLatin1String("BI_Nr")) continue;
            columns << select.ColumnText(c);
        }
        return columns;
    };
    // ColumnText turns every value into text, so an integer 1 and a text "1" would look alike in
    // row(); typeof tells them apart.
    const auto types = [&db](int nr) {
        return db
            .QueryValue(QStringLiteral("SELECT typeof(BI_Nummer) || typeof(BI_Blende) || typeof(BI_Model) "
                                       "FROM Tbl_Bild WHERE BI_Nr = %1")
                            .arg(nr))
            .toString();
    };
    ASSERT_FALSE(row(101).isEmpty());
    EXPECT_EQ(row(201), row(101));
    EXPECT_EQ(types(201), types(101));
    EXPECT_EQ(db.QueryValue(QStringLiteral("SELECT BI_Nummer FROM Tbl_Bild WHERE BI_Nr = 202")).toString(),
              QStringLiteral("Nr-2 ä"));

    CSqliteRowBuffer more(rec.GetFieldCount());
    EXPECT_THROW(rec.StageNew(more), CDbException);  // no AddNew
    rec.AddNew();
    EXPECT_THROW(rec.StageNew(more), std::invalid_argument);  // no key
    // The failed call above has not ended the AddNew. With the key now assigned, the buffer of
    // three columns is what is left to refuse, and CancelUpdate then drops the pending row.
    rec.BI_Nr = 300;
    CSqliteRowBuffer narrow(3);
    EXPECT_THROW(rec.StageNew(narrow), std::invalid_argument);
    rec.CancelUpdate();
}

TEST(RecBild, GetNewNrIsHighestPlusOneAndReusesADeletedHighest) {
    const QString path = test::NewArchive();
    CRecBild rec(path);
    rec.Open();
    EXPECT_EQ(rec.GetNewNr(), 1);
    AddPicture(rec, 3, QStringLiteral("x"));
    AddPicture(rec, 41, QStringLiteral("y"));
    EXPECT_EQ(rec.GetNewNr(), 42);
    EXPECT_EQ(rec.BI_Nr, 41) << "the record object stays on the last row";
    rec.MoveNext();
    ASSERT_TRUE(rec.IsEOF());
    EXPECT_EQ(rec.GetNewNr(), 42) << "a recordset at its end is not an empty table";
    // The recordset stood at its end, yet Delete finds a row: GetNewNr went to the highest number
    // and stayed there. Row 41 goes, 3 is the highest left, and the next number is 4.
    rec.Delete();
    EXPECT_EQ(rec.GetNewNr(), 4);
}

TEST(RecBild, SeeksAreFalseOnAnEmptyTableAndNumberSeeksIgnoreCase) {
    const QString path = test::NewArchive();
    CRecBild rec(path);
    rec.Open();
    EXPECT_FALSE(rec.SeekNr(1));
    EXPECT_FALSE(rec.SeekNummer(QStringLiteral("a")));
    AddPicture(rec, 1, QStringLiteral("Über-1"));
    AddPicture(rec, 2, QStringLiteral("b-2"));
    // The capital and small umlaut must match too, which plain ASCII case folding would not do.
    EXPECT_TRUE(rec.SeekNummer(QStringLiteral("üBER-1")));
    EXPECT_EQ(rec.BI_Nr, 1);
    EXPECT_TRUE(rec.SeekNr(2));
    EXPECT_EQ(rec.BI_Nummer, QStringLiteral("b-2"));
    EXPECT_FALSE(rec.SeekNr(3));
}

TEST(RecBild, WalkByNumberStepsOncePerRowPassed) {
    struct Case {
        int filter;
        qint16 medium;
        QStringList expected;
    };
    // Filter 0 ignores the medium, filter 1 lets only rows of that medium through. "B" stands
    // between "a" and "c" because the order ignores case; by character code it would come first.
    const Case cases[] = {
        {0, 0, {"a", "B", "c", "d"}},
        {1, 2, {"B", "d"}},
        {1, 9, {}},
    };
    const QString path = test::NewArchive();
    CRecBild rec(path);
    rec.Open();
    AddPicture(rec, 1, QStringLiteral("d"), 2);
    AddPicture(rec, 2, QStringLiteral("a"), 1);
    AddPicture(rec, 3, QStringLiteral("c"), 0);
    AddPicture(rec, 4, QStringLiteral("B"), 2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.medium);
        int steps = 0;
        const auto step = [&] { ++steps; };
        QStringList seen;
        // Both moves take the same filter and medium, and each skips rows that do not match. The
        // callback runs for skipped rows as well, so medium 9 finds nothing and still counts four
        // steps.
        for (bool ok = rec.MoveFirstByNummer(c.filter, c.medium, step); ok;
             ok = rec.MoveNextByNummer(c.filter, c.medium, step)) {
            seen << rec.BI_Nummer;
        }
        EXPECT_EQ(seen, c.expected);
        EXPECT_EQ(steps, 4) << "a progress range of the row count is filled";
    }
}

TEST(RecBild, ClearMediumZeroesOnlyThatMedium) {
    const QString path = test::NewArchive();
    CRecBild rec(path);
    rec.Open();
    AddPicture(rec, 1, QStringLiteral("a"), 2);
    AddPicture(rec, 2, QStringLiteral("b"), 3);
    AddPicture(rec, 3, QStringLiteral("c"), 2);
    rec.MoveFirst();
    rec.ClearMedium(2);
    QList<int> media;
    // Natural order is the order of the numbers, so the middle 3 is picture 2, whose medium was
    // not the one cleared.
    for (rec.MoveFirst(); !rec.IsEOF(); rec.MoveNext()) media << rec.BI_DigiMedium;
    EXPECT_EQ(media, (QList<int>{0, 3, 0}));
}

TEST(RecBild, DeleteAllEmptiesTheTable) {
    const QString path = test::NewArchive();
    CRecBild rec(path);
    rec.Open();
    for (int i = 1; i <= 3; ++i) AddPicture(rec, i, QString::number(i));
    // The recordset was first opened on an empty table; opening it again makes the first of the
    // three rows current before the delete.
    rec.Close();
    rec.Open();
    // The result is 0 although three rows go, so it is not a count of deleted rows.
    EXPECT_EQ(rec.DeleteAll(), 0);
    EXPECT_EQ(rec.GetRecordCount(), 0);
}

}  // namespace
}  // namespace zv
