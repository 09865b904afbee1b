/*
 * Runs the bulk-change operation directly, without a dialog, and compares rows, keyword links and
 * files before and after. A set of values says which columns, keywords, tree nodes, path prefix
 * and medium to apply; the operation takes it with a picture list and a day, and changes the
 * pictures in one transaction. Files are copied during the run, and the sources of a move go away
 * after success, so a failure can leave both the archive and the folders as they were. The second
 * fixture adds two media with files that cover the outcomes of a copy.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <memory>

#include "BulkChangeChecks.h"
#include "BulkChangeFixture.h"
#include "CDbException.h"
#include "COpBildChange.h"
#include "CSqliteDatabase.h"
#include "PictureFieldFormats.h"
#include "PictureFilePath.h"
#include "TestFiles.h"

namespace zv {
namespace {

using EFile = CBildChangeValues::EFileOperation;
using EKeyword = CBildChangeValues::EKeywordOperation;

// A fixed day that stands in for the current one, so the change stamp can be compared exactly.
constexpr int kToday = 45000;

class COpBildChangeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_db = test::CreateBulkChangeArchive();
        for (int nr = 1; nr <= 4; ++nr) test::AddPicture(*m_db, nr, QStringLiteral("Bild%1").arg(nr));
    }

    // Sets up a new operation for each run and copies its counters before it goes out of scope. If
    // the run throws, that copy is not reached and m_changed and m_skipped keep their earlier
    // values, so do not read them after an expected exception.
    int Run(const CBildChangeValues& values, const QList<int>& pictures,
            std::vector<int>* progress = nullptr) {
        COpBildChange op(*m_db);
        op.SetValues(values);
        op.SetPictureList(pictures);
        op.SetToday(kToday);
        // Keeps the first number of each report, the count of entries done so far. The second one
        // is ignored.
        if (progress) op.SetProgressCallback([progress](int done, int) { progress->push_back(done); });
        const int result = op.Run();
        m_changed = op.ChangedCount();
        m_skipped = op.SkippedCount();
        return result;
    }

    QVariant Value(int nr, const QString& column) const {
        return m_db->QueryValue(QStringLiteral("SELECT %1 FROM Tbl_Bild WHERE BI_Nr=%2").arg(column).arg(nr));
    }

    // Every column of a picture but BI_DatumMod, as one text.
    QString RowWithoutChangeDate(int nr) const {
        // Selecting all columns lets a comparison notice a write to any of them, including columns
        // added to the table later. Parameters are counted from 1 and result columns from 0.
        CSqliteStatement select = m_db->Prepare(QStringLiteral("SELECT * FROM Tbl_Bild WHERE BI_Nr=?"));
        select.BindInt(1, nr);
        EXPECT_TRUE(select.Step());
        QStringList parts;
        for (int i = 0; i < select.ColumnCount(); ++i) {
            // The change date is left out because a run stamps it on each picture it handles, even
            // when no other value is set.
            if (select.ColumnName(i) != QLatin1String("BI_DatumMod"))
                parts << select.ColumnValue(i).toString();
        }
        return parts.join(QLatin1Char('|'));
    }

    std::shared_ptr<CSqliteDatabase> m_db;
    int m_changed = 0;
    int m_skipped = 0;
};

TEST_F(COpBildChangeTest, NothingCheckedStampsOnlyTheChangeDate) {
    const QString before1 = RowWithoutChangeDate(1);
    const QString before3 = RowWithoutChangeDate(3);
    // An empty set of values is still a valid run. Pictures 1 and 3 get the stamp, and picture 2
    // between them shows that the list is taken as single numbers and not as a range.
    EXPECT_EQ(Run(CBildChangeValues(), {1, 3}), 0);
    EXPECT_EQ(RowWithoutChangeDate(1), before1);
    EXPECT_EQ(RowWithoutChangeDate(3), before3);
    EXPECT_EQ(Value(1, QStringLiteral("BI_DatumMod")).toInt(), kToday);
    EXPECT_EQ(Value(3, QStringLiteral("BI_DatumMod")).toInt(), kToday);
    EXPECT_NE(Value(2, QStringLiteral("BI_DatumMod")).toInt(), kToday);
}

TEST_F(COpBildChangeTest, EachFieldKindIsWrittenIntoEveryListedPicture) {
    struct Field {
        const char* column;
        QVariant value;
    };
    // Several values pass through the same converters that turn entered text into stored values,
    // so the table covers numbers, texts, flags and the "unset" results for empty input together.
    const Field fields[] = {
        {"BI_Ort2", QStringLiteral("Zürich")},
        {"BI_Beschreibung", WithoutTrailingLineBreaks(QStringLiteral("Zeile 1\r\nZeile 2\r\n"))},
        {"BI_Date", DayNumberOrUnset(QString())},
        {"BI_Time", SecondsOfDayOrUnset(QStringLiteral("12:30"))},
        {"BI_PlaceCoordX", ParsePlaceValue(QStringLiteral("-7.5"))},
        {"BI_PlaceCoordY", ParsePlaceValue(QString())},
        {"BI_Blende", 5.6},
        {"BI_Model", 0},
        {"BI_DigiOnlineDB", 1},
        {"BI_Kamera", 7},
        {"BI_ISO", LeadingNumberOrUnset(QStringLiteral("100a"))},
        {"BI_Preisklasse", -1},
    };
    // Picture 2 starts with a date and a set flag. Writing -1 and 0 over them shows that an
    // "unset" value replaces what was there instead of being left out.
    test::SetColumn(*m_db, 2, "BI_Date", 40000);
    test::SetColumn(*m_db, 2, "BI_Model", 1);
    CBildChangeValues values;
    for (const Field& f : fields) values.SetColumn(QString::fromLatin1(f.column), f.value);
    const QString untouched = RowWithoutChangeDate(4);

    Run(values, {2, 1, 3});

    EXPECT_EQ(m_changed, 3);
    for (int nr : {1, 2, 3}) {
        for (const Field& f : fields) {
            EXPECT_EQ(Value(nr, QString::fromLatin1(f.column)), f.value) << nr << " " << f.column;
        }
    }
    // The line break inside the text stays and the one at the end is gone, so the description is
    // trimmed at its end alone.
    EXPECT_EQ(Value(1, QStringLiteral("BI_Beschreibung")).toString(), QStringLiteral("Zeile 1\r\nZeile 2"));
    EXPECT_EQ(Value(2, QStringLiteral("BI_Date")).toInt(), -1);
    EXPECT_EQ(RowWithoutChangeDate(4), untouched);
}

TEST_F(COpBildChangeTest, ColumnsOutsideThePictureTableAreRefused) {
    CBildChangeValues values;
    // The first name is the key of the picture table, the second is more than a name and the third
    // belongs to another table. Column names become part of the SQL text, where a parameter cannot
    // stand for them, so they are checked when they are set.
    EXPECT_THROW(values.SetColumn(QStringLiteral("BI_Nr"), 5), std::invalid_argument);
    EXPECT_THROW(values.SetColumn(QStringLiteral("BI_Ort2=1;--"), 5), std::invalid_argument);
    EXPECT_THROW(values.SetColumn(QStringLiteral("ST_Name"), 5), std::invalid_argument);
    // The engine ignores letter case in names, and "$" of a pattern also matched before a final newline.
    for (const char* name : {"BI_NR", "bi_nr", "Bi_Nr", "BI_Ort2\n", "BI_Ort2 ", "BI_Unbekannt", "bi_ort2"})
        EXPECT_THROW(values.SetColumn(QString::fromLatin1(name), 5), std::invalid_argument) << name;
    CBildChangeValues place;
    place.SetColumn(QStringLiteral("BI_Ort2"), QStringLiteral("Ort"));
    // A permitted column goes through as usual, and the key of the picture stays what it was.
    Run(place, {1});
    EXPECT_EQ(Value(1, QStringLiteral("BI_Nr")).toInt(), 1);
    EXPECT_EQ(Value(1, QStringLiteral("BI_Ort2")).toString(), QStringLiteral("Ort"));
    EXPECT_THROW(values.SetColumn(QStringLiteral("BI_Unknown"), 5), std::invalid_argument);
    // The medium has a call of its own, since changing it may involve copying files. It cannot be
    // set like a plain field.
    EXPECT_THROW(values.SetField(EPictureField::Medium, 5), std::invalid_argument);
    values.SetField(EPictureField::Title, QStringLiteral("neu"));
    // The one entry is the title set just before: none of the refused calls above left a column
    // behind in the same object.
    ASSERT_EQ(values.Columns().size(), 1u);
    EXPECT_EQ(values.Columns().front().first, QStringLiteral("BI_Title"));
}

TEST_F(COpBildChangeTest, KeywordsAreAddedAndRemoved) {
    // The last argument is the link type: 0 for a keyword of the picture's own, 1 for one derived
    // from the tree.
    test::AddLink(*m_db, 1, 10, 0);
    test::AddLink(*m_db, 2, 10, 1);  // derived from the keyword tree
    test::AddLink(*m_db, 2, 11, 1);
    test::AddLink(*m_db, 4, 11, 0);

    CBildChangeValues add;
    add.SetKeywords({10, 12}, EKeyword::Add);
    Run(add, {1, 2});
    // Keyword 10 was there already and is not linked a second time; 12 is new.
    EXPECT_EQ(test::Links(*m_db, 1), QStringLiteral("10:0 12:0"));
    // The derived link becomes the picture's own: a rebuild of the derived links keeps it.
    EXPECT_EQ(test::Links(*m_db, 2), QStringLiteral("10:0 11:1 12:0"));

    CBildChangeValues remove;
    // Picture 2 has 11 as a derived link, and it is removed just like an own one. Keyword 13 is
    // linked nowhere, which is no error.
    remove.SetKeywords({11, 12, 13}, EKeyword::Remove);
    Run(remove, {1, 2});
    EXPECT_EQ(test::Links(*m_db, 1), QStringLiteral("10:0"));
    EXPECT_EQ(test::Links(*m_db, 2), QStringLiteral("10:0"));
    // Picture 4 was not in the list, so it keeps the same keyword that picture 2 lost.
    EXPECT_EQ(test::Links(*m_db, 4), QStringLiteral("11:0"));
}

// Tree nodes: Natur (keyword 20) > Wald (21); Stadt (22). Links are added once, removed where they exist,
// and the derived keyword links follow in one derivation.
TEST_F(COpBildChangeTest, TreeNodeLinksAreAddedAndRemovedWithTheirKeywords) {
    m_db->Exec(QStringLiteral(
        "INSERT OR IGNORE INTO Tbl_Stichwort (ST_Nummer, ST_Name) VALUES (20, 'Natur'), (21, 'Wald'), (22, "
        "'Stadt');"
        "INSERT INTO Tbl_KeywordTree (KT_Nr, KT_NrParent, KT_Level, KT_Name, KT_NrStichwort) VALUES "
        "(1, 0, 1, 'Natur', 20), (2, 1, 2, 'Wald', 21), (3, 0, 1, 'Stadt', 22);"
        "INSERT INTO Tbl_LnkBildStichwortTree (LBST_NrBild, LBST_NrContent) VALUES (1, 2);"));
    // Returns the node numbers of a picture in ascending order, separated by blanks, and an empty
    // text if it has none.
    const auto nodes = [&](int picture) {
        CSqliteStatement select = m_db->Prepare(QStringLiteral(
            "SELECT LBST_NrContent FROM Tbl_LnkBildStichwortTree WHERE LBST_NrBild = ? ORDER BY 1"));
        select.BindInt(1, picture);
        QStringList found;
        while (select.Step()) found << select.ColumnText(0);
        return found.join(QLatin1Char(' '));
    };
    CBildChangeValues add;
    add.SetTreeNodes({2, 3, 99}, CBildChangeValues::ETreeOperation::Add);  // 99 is no node
    Run(add, {1, 2});
    // Picture 1 had node 2 before the run and still has it once. The number 99 names no node and
    // is passed over without an error.
    EXPECT_EQ(nodes(1), QStringLiteral("2 3"));
    EXPECT_EQ(nodes(2), QStringLiteral("2 3"));
    // Node 2 gives its keyword 21 and, through the node above it, 20; node 3 gives 22. All three
    // are derived links of type 1.
    EXPECT_EQ(test::Links(*m_db, 2), QStringLiteral("20:1 21:1 22:1"));
    EXPECT_EQ(nodes(3), QString());

    CBildChangeValues remove;
    remove.SetTreeNodes({2}, CBildChangeValues::ETreeOperation::Remove);
    // Picture 3 has no tree links at all, so removing node 2 from it has nothing to do and must
    // not fail.
    Run(remove, {2, 3});
    EXPECT_EQ(nodes(1), QStringLiteral("2 3"));
    EXPECT_EQ(nodes(2), QStringLiteral("3"));
    // Keyword 20 came through node 2 and disappears with it, although it belongs to the parent
    // node. Node 3 remains and keeps 22.
    EXPECT_EQ(test::Links(*m_db, 2), QStringLiteral("22:1"));
    EXPECT_EQ(test::Links(*m_db, 1), QStringLiteral("20:1 21:1 22:1"));
}

TEST_F(COpBildChangeTest, APictureDeletedMeanwhileIsSkipped) {
    // The picture is gone before the run starts, but the list still names it, as can happen when a
    // list was made earlier.
    m_db->Exec(QStringLiteral("DELETE FROM Tbl_Bild WHERE BI_Nr=2"));
    CBildChangeValues values;
    values.SetColumn(QStringLiteral("BI_Title"), QStringLiteral("neu"));
    values.SetKeywords({10}, EKeyword::Add);
    values.SetPathPrefix(QString(), QStringLiteral("x/"));
    std::vector<int> progress;

    Run(values, {1, 2, 3}, &progress);

    EXPECT_EQ(m_changed, 2);
    EXPECT_EQ(m_skipped, 1);
    // The skipped entry counts as done too, so the progress reaches the length of the list.
    EXPECT_EQ(progress, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Value(3, QStringLiteral("BI_Title")).toString(), QStringLiteral("neu"));
    // No keyword link may be written for a number without a picture, and the row itself must not
    // come back.
    EXPECT_EQ(test::Links(*m_db, 2), QString());
    EXPECT_EQ(m_db->QueryValue(QStringLiteral("SELECT COUNT(*) FROM Tbl_Bild WHERE BI_Nr=2")).toInt(), 0);
}

// The list may come in any order, name a picture twice or one that is gone: every listed picture that
// exists gets the values and the keywords once, and the progress counts every entry.
TEST_F(COpBildChangeTest, AnyListOrderGivesTheSameResult) {
    test::AddLink(*m_db, 2, 10, 1);
    CBildChangeValues values;
    values.SetColumn(QStringLiteral("BI_Title"), QStringLiteral("neu"));
    values.SetKeywords({10, 12}, EKeyword::Add);
    std::vector<int> progress;

    // Picture 4 stands here twice, 9 does not exist, and 2 comes before 1. Picture 2 already has
    // keyword 10 as a derived link, which has to turn into an own one as usual.
    Run(values, {4, 2, 9, 1, 4}, &progress);

    // Counts list entries and not distinct pictures: 4, 2, 1 and again 4 make four changed, and 9
    // is the one skipped.
    EXPECT_EQ(m_changed, 4);
    EXPECT_EQ(m_skipped, 1);
    EXPECT_EQ(progress, (std::vector<int>{1, 2, 3, 4, 5}));
    for (int nr : {1, 2, 4}) {
        EXPECT_EQ(Value(nr, QStringLiteral("BI_Title")).toString(), QStringLiteral("neu")) << nr;
        EXPECT_EQ(Value(nr, QStringLiteral("BI_DatumMod")).toInt(), kToday) << nr;
        // Picture 4 came twice, yet its links appear once.
        EXPECT_EQ(test::Links(*m_db, nr), QStringLiteral("10:0 12:0")) << nr;
    }
    EXPECT_EQ(Value(3, QStringLiteral("BI_Title")).toString(), QString());
    EXPECT_EQ(test::Links(*m_db, 3), QString());
}

TEST_F(COpBildChangeTest, AFailureChangesNoPictureAndRemovesTheCopies) {
    const QString from = test::MakeTempFolder(QStringLiteral("from"));
    const QString to = test::MakeTempFolder(QStringLiteral("to"));
    test::AddMedium(*m_db, 1, from);
    test::AddMedium(*m_db, 2, to);
    for (int nr = 1; nr <= 3; ++nr) {
        test::SetColumn(*m_db, nr, "BI_DigiMedium", 1);
        test::SetColumn(*m_db, nr, "BI_DigiFilePict", QStringLiteral("p%1.jpg").arg(nr));
        test::WriteFile(from + QStringLiteral("/p%1.jpg").arg(nr), "jpeg");
    }
    // The refusal comes at picture 3, the last in the list, when the first two have passed. That
    // gives the run something to undo in the archive and in the target folder.
    m_db->Exec(
        QStringLiteral("CREATE TRIGGER fail_on_3 BEFORE UPDATE ON Tbl_Bild WHEN OLD.BI_Nr=3 "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    CBildChangeValues values;
    values.SetColumn(QStringLiteral("BI_Title"), QStringLiteral("neu"));
    values.SetMedium(2, EFile::Move);
    values.SetKeywords({10}, EKeyword::Add);

    // The exception reaches the caller, who has to handle it; the operation does not turn it into
    // a result code.
    EXPECT_THROW(Run(values, {1, 2, 3}), CDbException);

    for (int nr = 1; nr <= 3; ++nr) {
        EXPECT_EQ(Value(nr, QStringLiteral("BI_Title")).toString(), QString()) << nr;
        EXPECT_EQ(Value(nr, QStringLiteral("BI_DigiMedium")).toInt(), 1) << nr;
        // A move must not give up a source before the whole run has succeeded. All three sources
        // are still there, and no copy is left in the target folder.
        EXPECT_TRUE(QFile::exists(from + QStringLiteral("/p%1.jpg").arg(nr))) << nr;
        EXPECT_FALSE(QFile::exists(to + QStringLiteral("/p%1.jpg").arg(nr))) << nr;
    }
    EXPECT_EQ(test::Links(*m_db, 1), QString());
}

// The commit runs on a thread of its own while the caller's wait turns (a progress window paints then); a
// commit the engine refuses leaves every picture and file as before, as a failure of the run itself does.
TEST_F(COpBildChangeTest, TheRunCommitsElsewhereAndARefusedCommitChangesNothing) {
    const QString from = test::MakeTempFolder(QStringLiteral("from"));
    const QString to = test::MakeTempFolder(QStringLiteral("to"));
    test::AddMedium(*m_db, 1, from);
    test::AddMedium(*m_db, 2, to);
    for (int nr = 1; nr <= 4; ++nr) {
        test::SetColumn(*m_db, nr, "BI_DigiMedium", 1);
        test::SetColumn(*m_db, nr, "BI_DigiFilePict", QStringLiteral("p%1.jpg").arg(nr));
        test::WriteFile(from + QStringLiteral("/p%1.jpg").arg(nr), "jpeg");
    }
    // Builds the operation itself instead of using Run(), because the commit wait has to be set on
    // it.
    const auto run = [this](const QList<int>& pictures, int* waits, bool* busy) {
        CBildChangeValues values;
        values.SetColumn(QStringLiteral("BI_Title"), QStringLiteral("neu"));
        values.SetMedium(2, EFile::Move);
        COpBildChange op(*m_db);
        op.SetValues(values);
        op.SetPictureList(pictures);
        op.SetToday(kToday);
        // Called while the commit is under way. The flag is combined with its old value, so a
        // single call that finds the connection idle or outside a transaction leaves it false for
        // good.
        op.SetCommitWait([this, waits, busy] {
            ++*waits;
            *busy = *busy && m_db->IsBusyElsewhere() && m_db->InTransaction();
        });
        op.Run();
    };

    int waits = 0;
    bool busy = true;
    run({1, 2}, &waits, &busy);
    EXPECT_GE(waits, 1);
    EXPECT_TRUE(busy);
    EXPECT_FALSE(m_db->IsBusyElsewhere());
    // A second connection sees committed data alone, so what it finds cannot come from a
    // transaction that is still open on the first.
    CSqliteDatabase other(m_db->Path());
    EXPECT_EQ(other
                  .QueryValue(QStringLiteral("SELECT group_concat(BI_Nr) FROM Tbl_Bild WHERE BI_Title='neu' "
                                             "AND BI_DigiMedium=2"))
                  .toString(),
              QStringLiteral("1,2"));
    EXPECT_TRUE(QFile::exists(to + QStringLiteral("/p1.jpg")));
    EXPECT_FALSE(QFile::exists(from + QStringLiteral("/p1.jpg")));
    // Half the pictures changed: the search index was filled anew on that thread too.
    const QString found = QStringLiteral(
        "SELECT group_concat(rowid) FROM (SELECT rowid FROM Zv_SearchText WHERE Zv_SearchText MATCH 'neu' "
        "ORDER BY rowid)");
    const QString triggers = QStringLiteral(
        "SELECT COUNT(*) FROM sqlite_master WHERE type = 'trigger' AND name LIKE 'Zv_SearchText_%'");
    EXPECT_EQ(other.QueryValue(found).toString(), QStringLiteral("1,2"));
    // Remembered for the end: the triggers that keep the search index current have to be present
    // in the same number after the refused commit.
    const int indexTriggers = other.QueryValue(triggers).toInt();
    EXPECT_GT(indexTriggers, 0);

    // A check the engine makes only at the commit: a link to nothing written for picture 4.
    m_db->Exec(
        QStringLiteral("CREATE TABLE parent (id INTEGER PRIMARY KEY);"
                       "CREATE TABLE child (p INTEGER REFERENCES parent(id) DEFERRABLE INITIALLY DEFERRED);"
                       "CREATE TRIGGER link_for_4 AFTER UPDATE ON Tbl_Bild WHEN NEW.BI_Nr=4 "
                       "BEGIN INSERT INTO child (p) VALUES (99); END;"
                       "PRAGMA foreign_keys=ON"));
    waits = 0;
    // The link to the missing parent 99 passes while the pictures are written, because the check
    // is deferred. The commit is then the step that fails, after the files have been copied.
    EXPECT_THROW(run({3, 4}, &waits, &busy), CDbException);
    EXPECT_GE(waits, 1);
    // SQLite keeps a transaction open when a commit fails on a deferred key, so the operation has
    // to roll it back itself. Without that, the connection would stay inside it.
    EXPECT_FALSE(m_db->InTransaction());
    for (int nr : {3, 4}) {
        EXPECT_EQ(Value(nr, QStringLiteral("BI_Title")).toString(), QString()) << nr;
        EXPECT_EQ(Value(nr, QStringLiteral("BI_DigiMedium")).toInt(), 1) << nr;
        EXPECT_TRUE(QFile::exists(from + QStringLiteral("/p%1.jpg").arg(nr))) << nr;
        EXPECT_FALSE(QFile::exists(to + QStringLiteral("/p%1.jpg").arg(nr))) << nr;
    }
    EXPECT_EQ(m_db->QueryValue(QStringLiteral("SELECT COUNT(*) FROM child")).toInt(), 0);
    // The index still finds the pictures of the first run and not 3 and 4, so it was taken back
    // together with the rows.
    EXPECT_EQ(m_db->QueryValue(found).toString(), QStringLiteral("1,2"));
    EXPECT_EQ(m_db->QueryValue(triggers).toInt(), indexTriggers);
}

// Adds files to the pictures of the base fixture. Medium 1 is the source and medium 2 the target,
// and the four pictures stand for a normal copy, a missing source, an occupied target name and a
// missing target folder.
class COpBildChangeFilesTest : public COpBildChangeTest {
  protected:
    void SetUp() override {
        // The base has to go first, since it creates the archive and the pictures that the lines
        // below change.
        COpBildChangeTest::SetUp();
        m_from = test::MakeTempFolder(QStringLiteral("Quelle"));
        m_to = test::MakeTempFolder(QStringLiteral("Ziel"));
        test::AddMedium(*m_db, 1, m_from);
        // This folder ends in a slash and the one above does not, so joining a folder and a file
        // has to cope with both forms.
        test::AddMedium(*m_db, 2, m_to + QStringLiteral("/"));
        QDir().mkpath(m_to + QStringLiteral("/Reise"));
        // 1: an ordinary file in a subfolder; 2: its file is missing; 3: the target exists already;
        // 4: its target folder does not exist.
        const char* files[] = {"Reise\\Berg.JPG", "Reise/Fehlt.jpg", "See.jpg", "Neu/Tal.jpg"};
        for (int nr = 1; nr <= 4; ++nr) {
            const QString file = QString::fromLatin1(files[nr - 1]);
            test::SetColumn(*m_db, nr, "BI_DigiMedium", 1);
            test::SetColumn(*m_db, nr, "BI_DigiFilePict", file);
            if (nr != 2) test::WriteFile(OnDisk(m_from, file), "source");
        }
        // A content of its own shows later whether an existing file was overwritten.
        test::WriteFile(m_to + QStringLiteral("/See.jpg"), "old target");
    }

    // Stored paths may use either separator, while the file functions need the slash. The file
    // name is taken by value because replace() changes it in place.
    static QString OnDisk(const QString& folder, QString file) {
        return folder + QLatin1Char('/') + file.replace(QLatin1Char('\\'), QLatin1Char('/'));
    }

    QString m_from;
    QString m_to;
};

TEST_F(COpBildChangeFilesTest, CopyChangesTheMediumOnlyWhereTheCopySucceeded) {
    CBildChangeValues values;
    values.SetMedium(2, EFile::Copy);
    Run(values, {1, 2, 3, 4});

    EXPECT_EQ(test::ReadFile(OnDisk(m_to, QStringLiteral("Reise/Berg.JPG"))), "source");
    EXPECT_TRUE(QFile::exists(OnDisk(m_from, QStringLiteral("Reise/Berg.JPG"))));
    EXPECT_EQ(test::ReadFile(m_to + QStringLiteral("/See.jpg")), "old target");
    EXPECT_FALSE(QFile::exists(m_to + QStringLiteral("/Neu/Tal.jpg")));
    // The medium follows the file: picture 1 was copied and now points to medium 2, while the
    // other three had no copy made and keep medium 1.
    const int media[] = {2, 1, 1, 1};
    for (int nr = 1; nr <= 4; ++nr)
        EXPECT_EQ(Value(nr, QStringLiteral("BI_DigiMedium")).toInt(), media[nr - 1]) << nr;
    // A picture whose copy failed still counts as changed. Only its medium stays as it was; it is
    // not skipped like a picture that is gone.
    EXPECT_EQ(m_changed, 4);
}

TEST_F(COpBildChangeFilesTest, MoveDeletesOnlyTheSourcesThatWereCopied) {
    CBildChangeValues values;
    values.SetMedium(2, EFile::Move);
    Run(values, {1, 2, 3, 4});

    EXPECT_FALSE(QFile::exists(OnDisk(m_from, QStringLiteral("Reise/Berg.JPG"))));
    EXPECT_EQ(test::ReadFile(OnDisk(m_to, QStringLiteral("Reise/Berg.JPG"))), "source");
    // Nothing was copied for pictures 3 and 4, so their sources must stay. Deleting "See.jpg"
    // because a file of that name exists in the target would lose the picture.
    EXPECT_TRUE(QFile::exists(m_from + QStringLiteral("/See.jpg")));
    EXPECT_TRUE(QFile::exists(m_from + QStringLiteral("/Neu/Tal.jpg")));
    EXPECT_EQ(Value(1, QStringLiteral("BI_DigiMedium")).toInt(), 2);
    EXPECT_EQ(Value(3, QStringLiteral("BI_DigiMedium")).toInt(), 1);
}

// Two pictures on different media whose files share a name: the first one in list order gets the copy.
TEST_F(COpBildChangeFilesTest, TheFirstListedPictureGetsASharedTargetName) {
    const QString other = test::MakeTempFolder(QStringLiteral("Andere"));
    test::AddMedium(*m_db, 3, other);
    test::SetColumn(*m_db, 1, "BI_DigiFilePict", QStringLiteral("Tal.jpg"));
    test::SetColumn(*m_db, 4, "BI_DigiMedium", 3);
    test::SetColumn(*m_db, 4, "BI_DigiFilePict", QStringLiteral("Tal.jpg"));
    test::WriteFile(m_from + QStringLiteral("/Tal.jpg"), "one");
    test::WriteFile(other + QStringLiteral("/Tal.jpg"), "four");
    CBildChangeValues values;
    values.SetMedium(2, EFile::Copy);
    // Picture 4 comes first in the list. Handling the pictures by number would copy "one" from
    // picture 1 instead, and the result below would be reversed.
    Run(values, {4, 1});

    EXPECT_EQ(test::ReadFile(m_to + QStringLiteral("/Tal.jpg")), "four");
    EXPECT_EQ(Value(4, QStringLiteral("BI_DigiMedium")).toInt(), 2);
    // For picture 1 the target name is now taken, so its medium stays unchanged like that of any
    // picture without a copy.
    EXPECT_EQ(Value(1, QStringLiteral("BI_DigiMedium")).toInt(), 1);
}

TEST_F(COpBildChangeFilesTest, MoveToTheSameMediumKeepsTheFile) {
    CBildChangeValues values;
    values.SetMedium(1, EFile::Move);
    // Source and target are the same file here. The move must not delete it as a source that has
    // been dealt with, since no second copy exists.
    Run(values, {3});
    EXPECT_EQ(test::ReadFile(m_from + QStringLiteral("/See.jpg")), "source");
    EXPECT_EQ(Value(3, QStringLiteral("BI_DigiMedium")).toInt(), 1);
}

TEST_F(COpBildChangeFilesTest, NoMediumIsWrittenWithoutFileOperationButNotCopiedTo) {
    CBildChangeValues none;
    // Medium 0 stands for no medium. Without a file operation it is written like any other number
    // and takes the picture off its medium.
    none.SetMedium(0, EFile::None);
    Run(none, {1});
    EXPECT_EQ(Value(1, QStringLiteral("BI_DigiMedium")).toInt(), 0);

    CBildChangeValues copy;
    copy.SetMedium(0, EFile::Copy);
    Run(copy, {3});
    // Medium 0 has no folder to copy into, so the copy does not succeed and picture 3 keeps medium
    // 1.
    EXPECT_EQ(Value(3, QStringLiteral("BI_DigiMedium")).toInt(), 1);
}

TEST_F(COpBildChangeFilesTest, PathsLeadingOutOfTheMediumAreSkippedAndReported) {
    // Beside the medium folders lies a file that no bulk change may touch; medium 3 lies one level deeper,
    // so "../outside/IMG.jpg" names another file on it.
    const QString outside = test::MakeTempFolder(QStringLiteral("outside"));
    test::WriteFile(outside + QStringLiteral("/IMG.jpg"), "not ours");
    test::AddMedium(*m_db, 3, m_to + QStringLiteral("/tief"));
    QDir().mkpath(m_to + QStringLiteral("/tief"));
    // Seen from medium 3, "../outside/IMG.jpg" leads into this folder. It has to exist, or a copy
    // would fail for want of a folder and the last check would pass without proving anything.
    QDir().mkpath(m_to + QStringLiteral("/outside"));
    const QString fromOutside = QStringLiteral("../outside/IMG.jpg");
    // One folder down and two up, written with backslashes, so the steps have to be counted with
    // that separator as well.
    const QString upTwice = QStringLiteral("Reise\\..\\..\\x.jpg");
    test::SetColumn(*m_db, 2, "BI_DigiFilePict", fromOutside);
    test::SetColumn(*m_db, 4, "BI_DigiFilePict", upTwice);
    const struct {
        const char* name;
        bool prefix;
        EFile operation;
        QStringList reported;
    } cases[] = {
        {"stored path, move", false, EFile::Move, {fromOutside, upTwice}},
        {"stored path, copy", false, EFile::Copy, {fromOutside, upTwice}},
        {"prefix replaced out of the medium",
         true,
         EFile::None,
         {QStringLiteral("../../src/Berg.JPG"), QStringLiteral("../../src/..\\..\\x.jpg")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows have to come out of each case unchanged, which also gives the next case the
        // same starting point.
        const QString before = RowWithoutChangeDate(1) + RowWithoutChangeDate(2) + RowWithoutChangeDate(4);
        CBildChangeValues values;
        // A plain field is set as well. It must not be written either, since a picture whose path
        // leads outside is skipped as a whole and not just in its file part.
        values.SetColumn(QStringLiteral("BI_Ort2"), QStringLiteral("neu"));
        if (c.prefix) values.SetPathPrefix(QStringLiteral("Reise\\"), QStringLiteral("../../src/"));
        if (c.operation != EFile::None) values.SetMedium(3, c.operation);
        COpBildChange op(*m_db);
        op.SetValues(values);
        // The prefix case needs picture 1, whose path "Reise\Berg.JPG" begins with the searched
        // prefix; that of picture 2 does not. Picture 4 has the prefix and also leads outside as
        // stored, so it fits all three cases.
        op.SetPictureList({c.prefix ? 1 : 2, 4});
        op.SetToday(kToday);
        op.Run();
        // The paths are reported in list order, in the form they would have had after the prefix
        // was replaced.
        EXPECT_EQ(op.FilesLeavingTheMedium(), c.reported);
        EXPECT_EQ(op.SkippedCount(), c.reported.size());
        EXPECT_EQ(RowWithoutChangeDate(1) + RowWithoutChangeDate(2) + RowWithoutChangeDate(4), before);
        EXPECT_EQ(test::ReadFile(outside + QStringLiteral("/IMG.jpg")), "not ours");
        EXPECT_FALSE(QFile::exists(m_to + QStringLiteral("/outside/IMG.jpg")));
    }
}

TEST(PictureFilePath, StoredFilesThatStayInsideTheMediumFolder) {
    const struct {
        const char* stored;
        bool inside;
    } cases[] = {
        {"a/b.jpg", true},    {"/a/b.jpg", true},  {"a/../b.jpg", true},  {"./a.jpg", true},
        {"../a.jpg", false},  {"..", false},       {"a/../../b", false},  {"a\\..\\..\\b", false},
        {"/../a.jpg", false}, {"..a/b.jpg", true}, {"a/..b/c.jpg", true}, {"", true},
    };
    // What counts is how far the path climbs on its way: "a/../b.jpg" returns to the start,
    // "a/../../b" goes one above it. Names such as "..a" are ordinary names, a leading slash still
    // means the medium folder, and an empty path stays inside.
    for (const auto& c : cases)
        EXPECT_EQ(StaysInsideMediumFolder(QString::fromLatin1(c.stored)), c.inside) << c.stored;
}

TEST_F(COpBildChangeFilesTest, PathPrefixIsReplacedBeforeTheCopy) {
    // The new path is looked up on the source medium too, so this file has to exist there. Its
    // content differs from that of "Reise/Berg.JPG" and shows which of the two was copied.
    test::WriteFile(m_from + QStringLiteral("/Archiv/Berg.JPG"), "renamed");
    // The target folder has to exist beforehand, because a copy into a missing folder does not
    // succeed and picture 1 would keep its medium.
    QDir().mkpath(m_to + QStringLiteral("/Archiv"));
    CBildChangeValues values;
    values.SetPathPrefix(QStringLiteral("Reise\\"), QStringLiteral("Archiv/"));
    values.SetMedium(2, EFile::Copy);
    Run(values, {1, 3});

    EXPECT_EQ(Value(1, QStringLiteral("BI_DigiFilePict")).toString(), QStringLiteral("Archiv/Berg.JPG"));
    // "See.jpg" does not begin with the searched prefix, so the replacement leaves it alone.
    EXPECT_EQ(Value(3, QStringLiteral("BI_DigiFilePict")).toString(), QStringLiteral("See.jpg"));
    EXPECT_EQ(test::ReadFile(m_to + QStringLiteral("/Archiv/Berg.JPG")), "renamed");
    EXPECT_EQ(Value(1, QStringLiteral("BI_DigiMedium")).toInt(), 2);
}

}  // namespace
}  // namespace zv
