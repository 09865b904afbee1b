#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QItemSelectionModel>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QThread>
#include <algorithm>

#include "CArchiveSchema.h"
#include "CConnectionRegistry.h"
#include "CDbException.h"
#include "CPictureListModel.h"
#include "CPictureListView.h"
#include "CSqliteDatabase.h"
#include "TestFiles.h"

namespace zv {
namespace {

// A list view of model in a small window of its own, shown.
struct ShownList {
    explicit ShownList(CPictureListModel& model) {
        view.SetPictureModel(&model);
        view.setGeometry(0, 0, 300, 240);
        window.resize(300, 240);
        window.show();
    }
    QWidget window;
    CPictureListView view{&window};
};

// A small archive.
class PictureListModelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_path = test::MakeTempFolder(QStringLiteral("list")) + QStringLiteral("/archive.db");
        CSqliteDatabase db(m_path, CSqliteDatabase::OpenMode::ReadWriteCreate);
        db.Exec(QStringLiteral(
            "CREATE TABLE Tbl_Bild (BI_Nr INTEGER PRIMARY KEY, BI_Nummer TEXT COLLATE ZVNOCASE, BI_Date "
            "INTEGER, "
            "BI_Time INTEGER, BI_Ort2 TEXT, BI_Title TEXT, BI_Beschreibung TEXT, BI_Datum TEXT, "
            "BI_DatumCr INTEGER, BI_ImportNew INTEGER DEFAULT 0);"));
    }

    // model on the archive, showing the number column alone.
    void UseNumberColumn(CPictureListModel& model) const {
        model.SetDatabasePath(m_path);
        model.SetColumns({0}, {QStringLiteral("0")});
    }

    void Add(int nr, const QString& number, int date = -1, int time = -1,
             const QString& description = QString()) {
        auto db = CConnectionRegistry::ForPath(m_path);
        CSqliteStatement insert = db->Prepare(QStringLiteral(
            "INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer, BI_Date, BI_Time, BI_Ort2, BI_Title, BI_Beschreibung, "
            "BI_Datum, BI_DatumCr) VALUES (?,?,?,?,?,?,?,?,?)"));
        insert.BindInt(1, nr);
        insert.BindText(2, number);
        insert.BindInt(3, date);
        insert.BindInt(4, time);
        insert.BindText(5, QStringLiteral("Ort %1").arg(nr));
        insert.BindText(6, QStringLiteral("Titel %1").arg(nr));
        insert.BindText(7, description);
        insert.BindText(8, QStringLiteral("Sommer"));
        insert.BindInt(9, 45000);
        insert.Execute();
    }

    // Pictures 1..2500 in one transaction, numbered by their record number ("00001"), or by its remainder
    // of repeat.
    void AddMany(int repeat = 0) {
        auto db = CConnectionRegistry::ForPath(m_path);
        CSqliteTransaction transaction(*db);
        for (int nr = 1; nr <= 2500; ++nr)
            Add(nr, QStringLiteral("%1").arg(repeat > 0 ? nr % repeat : nr, 5, 10, QLatin1Char('0')));
        transaction.Commit();
    }

    void Open(CPictureListModel& model, const std::vector<int>& kinds, const QString& sql) {
        model.SetDatabasePath(m_path);
        QStringList headers;
        for (int kind : kinds) headers << QString::number(kind);
        model.SetColumns(kinds, headers);
        model.RunQuery(sql);
    }

    QString m_path;
};

TEST_F(PictureListModelTest, ShowsTheRowsOfTheQueryWithTheirCellTexts) {
    Add(1, QStringLiteral("B-2"), 45000, 14 * 3600 + 25 * 60 + 37, QStringLiteral("Zeile 1\r\nZeile 2"));
    Add(2, QStringLiteral("A-1"), -1, 0);
    Add(3, QStringLiteral("C-3"), 0, -1);
    CPictureListModel model;
    Open(model, {0, 1, 2, 5, 6, 7},
         QStringLiteral(
             "SELECT Tbl_Bild.BI_Nr,Tbl_Bild.BI_Nummer FROM Tbl_Bild ORDER BY Tbl_Bild.BI_Nummer;"));
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_FALSE(model.IsFetching());
    EXPECT_EQ(model.RecordNumbers(), (std::vector<qint32>{2, 1, 3}));
    EXPECT_EQ(model.data(model.index(1, 0), Qt::UserRole).toInt(), 1);

    struct Case {
        int row;
        int kind;
        QString text;
    };
    const Case cases[] = {
        {1, 0, "B-2"},        {1, 1, "17.03.2023"}, {1, 2, "14:25:37"}, {1, 5, "Zeile 1  Zeile 2"},
        {1, 6, "Sommer"},     {1, 7, "17.03.2023"}, {0, 1, ""},         {0, 2, ""},
        {2, 1, "01.01.1900"}, {2, 2, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(model.CellText(c.row, c.kind).toStdString(), c.text.toStdString())
            << c.row << "/" << c.kind;
    }
    EXPECT_EQ(model.data(model.index(1, 3)).toString(), QStringLiteral("Zeile 1  Zeile 2"));
}

TEST_F(PictureListModelTest, ReadsOnWithAShortSliceFirstSoThatTheFirstRowsArePaintedFirst) {
    AddMany();
    CPictureListModel model;
    QSignalSpy finished(&model, &CPictureListModel::FetchFinished);
    for (const char* order : {"ASC", "DESC"}) {
        Open(model, {0},
             QStringLiteral("SELECT BI_Nr, BI_Nummer FROM Tbl_Bild ORDER BY BI_Nummer %1;")
                 .arg(QLatin1String(order)));
        const int first = model.rowCount();
        ASSERT_TRUE(model.IsFetching()) << order;
        for (QDeadlineTimer deadline(5000); model.rowCount() == first && !deadline.hasExpired();)
            QCoreApplication::processEvents();
        // Every query's first slice from the event loop is a short one, not one that may read the whole list.
        EXPECT_GT(model.rowCount(), first) << order;
        EXPECT_LE(model.rowCount(), first + 256) << order;
        EXPECT_TRUE(model.IsFetching()) << order;
        ASSERT_TRUE(finished.wait(5000)) << order;
        EXPECT_EQ(model.rowCount(), 2500) << order;
        finished.clear();
    }
}

TEST_F(PictureListModelTest, ReadsALongQueryInSlices) {
    AddMany();
    CPictureListModel model;
    QSignalSpy finished(&model, &CPictureListModel::FetchFinished);
    Open(model, {0}, QStringLiteral("SELECT BI_Nr, BI_Nummer FROM Tbl_Bild ORDER BY BI_Nummer DESC;"));
    // The first rows are there at once; the rest comes from the event loop.
    EXPECT_GT(model.rowCount(), 0);
    EXPECT_LT(model.rowCount(), 2500);
    EXPECT_TRUE(model.IsFetching());
    EXPECT_EQ(model.CellText(0, 0), QStringLiteral("02500"));
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_EQ(model.rowCount(), 2500);
    EXPECT_EQ(model.CellText(2499, 0), QStringLiteral("00001"));
    EXPECT_EQ(model.CellText(1300, 0), QStringLiteral("01200"));

    // A search reads a running query on as far as it needs, to its end when nothing matches.
    Open(model, {0}, QStringLiteral("SELECT BI_Nr, BI_Nummer FROM Tbl_Bild ORDER BY BI_Nummer DESC;"));
    ASSERT_TRUE(model.IsFetching());
    EXPECT_EQ(model.FindFirstRowOf({7, 2}), 2493);
    EXPECT_EQ(model.FindFirstRowOf({2600}), -1);
    EXPECT_FALSE(model.IsFetching());
    EXPECT_EQ(model.rowCount(), 2500);
    EXPECT_EQ(model.FindFirstRowOf({}), -1);
}

// The last rows are shown before the rows above them are read; the list ends as a full read makes it.
TEST_F(PictureListModelTest, ShowsTheLastRowsBeforeTheRest) {
    // Numbers repeat, so that only the record number keeps equal rows in one order.
    AddMany(700);
    const QString sql =
        QStringLiteral("SELECT BI_Nr FROM Tbl_Bild WHERE BI_Nr > 10 ORDER BY BI_Nummer, BI_Nr;");
    const QString count =
        QStringLiteral("SELECT COUNT(*) FROM (SELECT BI_Nr FROM Tbl_Bild WHERE BI_Nr > 10);");
    const QString reversed =
        QStringLiteral("SELECT BI_Nr FROM Tbl_Bild WHERE BI_Nr > 10 ORDER BY BI_Nummer DESC, BI_Nr DESC;");
    CPictureListModel whole;
    Open(whole, {0}, sql);
    whole.FetchAll();
    ASSERT_EQ(whole.rowCount(), 2490);

    CPictureListModel model;
    UseNumberColumn(model);
    model.RunQuery(sql, count, reversed);
    ASSERT_TRUE(model.IsFetching());
    const int firstRead = static_cast<int>(model.RecordNumbers().size());
    model.ReadLast();
    ASSERT_EQ(model.rowCount(), 2490);
    EXPECT_TRUE(model.IsFetching());
    EXPECT_EQ(model.RecordNumbers()[2489], whole.RecordNumbers()[2489]);
    EXPECT_EQ(model.CellText(2489, 0), whole.CellText(2489, 0));
    EXPECT_EQ(model.RecordNumbers()[firstRead + 1], -1);  // not read yet
    EXPECT_EQ(model.FindRow(-1), -1);
    // Asking for a row between reads on as far as it.
    EXPECT_EQ(model.RecordNumber(1200), whole.RecordNumbers()[1200]);
    EXPECT_EQ(model.CellText(1200, 0), whole.CellText(1200, 0));
    EXPECT_EQ(model.FindFirstRowOf({whole.RecordNumbers()[2000]}), 2000);
    QSignalSpy finished(&model, &CPictureListModel::FetchFinished);
    if (model.IsFetching()) {
        ASSERT_TRUE(finished.wait(5000));
    }
    EXPECT_EQ(model.RecordNumbers(), whole.RecordNumbers());

    // Rows removed while the rows between are still unread keep every other row in its place.
    model.RunQuery(sql, count, reversed);
    model.ReadLast();
    model.RemoveRows({0, 2489});
    std::vector<qint32> expected(whole.RecordNumbers().begin() + 1, whole.RecordNumbers().end() - 1);
    EXPECT_EQ(model.RecordNumbers(), expected);

    // Without the count and reversed form, or with forms that fail, the query is read to its end.
    for (const QString& badCount : {QString(), QStringLiteral("SELECT COUNT(*) FROM Tbl_Missing;")}) {
        model.RunQuery(sql, badCount, badCount.isEmpty() ? QString() : reversed);
        model.ReadLast();
        EXPECT_FALSE(model.IsFetching());
        EXPECT_EQ(model.RecordNumbers(), whole.RecordNumbers());
    }
}

// The count of a query serves its other sorts only while the archive stays as it was: after rows were
// added or removed (committed elsewhere), the last rows are those of the archive as it is now.
TEST_F(PictureListModelTest, TheLastRowsFollowChangesOfTheArchive) {
    auto db = CConnectionRegistry::ForPath(m_path);
    AddMany(700);
    const QString count = QStringLiteral("SELECT COUNT(*) FROM (SELECT BI_Nr FROM Tbl_Bild);");
    auto sorted = [](const char* direction) {
        return QStringLiteral("SELECT BI_Nr FROM Tbl_Bild ORDER BY BI_Nummer %1, BI_Nr %1;")
            .arg(QLatin1String(direction));
    };
    CPictureListModel model;
    UseNumberColumn(model);
    struct Change {
        const char* sql;
        int rows;
    };
    const Change changes[] = {
        {"INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer) SELECT BI_Nr + 5000, 'zz' FROM Tbl_Bild WHERE BI_Nr <= 300",
         2800},
        {"DELETE FROM Tbl_Bild WHERE BI_Nr > 5000 OR BI_Nr % 7 = 0", 2143},
    };
    for (const Change& change : changes) {
        // Counted once in each direction, then read to the end: each a count the next query could take.
        for (const char* direction : {"ASC", "DESC"}) {
            model.RunQuery(sorted(direction), count,
                           sorted(direction == QLatin1String("ASC") ? "DESC" : "ASC"));
            model.ReadLast();
        }
        model.FetchAll();
        db->Exec(QString::fromLatin1(change.sql));

        CPictureListModel whole;
        Open(whole, {0}, sorted("ASC"));
        whole.FetchAll();
        ASSERT_EQ(whole.rowCount(), change.rows);
        model.RunQuery(sorted("ASC"), count, sorted("DESC"));
        ASSERT_TRUE(model.IsFetching());
        model.ReadLast();
        ASSERT_EQ(model.rowCount(), change.rows) << change.sql;
        EXPECT_EQ(model.RecordNumbers().back(), whole.RecordNumbers().back()) << change.sql;
        model.FetchAll();
        EXPECT_EQ(model.RecordNumbers(), whole.RecordNumbers()) << change.sql;

        // Counted now: the next sort has all its rows from the first slice on, the unread ones empty,
        // and its last rows and the rows between read as a full read gives them.
        model.RunQuery(sorted("ASC"), count, sorted("DESC"));
        const int firstRead = static_cast<int>(model.RecordNumbers().size());
        for (int i = 0; i < 100 && model.rowCount() == firstRead; ++i) QCoreApplication::processEvents();
        ASSERT_EQ(model.rowCount(), change.rows) << change.sql;
        ASSERT_TRUE(model.IsFetching());
        EXPECT_EQ(model.RecordNumbers().back(), -1);
        model.ReadLast();
        EXPECT_EQ(model.RecordNumbers().back(), whole.RecordNumbers().back()) << change.sql;
        EXPECT_EQ(model.CellText(change.rows - 1, 0), whole.CellText(change.rows - 1, 0)) << change.sql;
        EXPECT_EQ(model.RecordNumber(change.rows / 2), whole.RecordNumbers()[change.rows / 2]) << change.sql;
        QSignalSpy finished(&model, &CPictureListModel::FetchFinished);
        if (model.IsFetching()) {
            ASSERT_TRUE(finished.wait(5000));
        }
        EXPECT_EQ(model.RecordNumbers(), whole.RecordNumbers()) << change.sql;
    }
}

TEST_F(PictureListModelTest, RowsAddedRemovedAndRefreshedKeepTheirTexts) {
    for (int nr = 1; nr <= 600; ++nr) Add(nr, QStringLiteral("N%1").arg(nr), 45000);
    CPictureListModel model;
    Open(model, {0, 1}, QStringLiteral("SELECT BI_Nr FROM Tbl_Bild WHERE BI_Nr <= 599 ORDER BY BI_Nr;"));
    model.FetchAll();
    ASSERT_EQ(model.rowCount(), 599);
    EXPECT_EQ(model.CellText(300, 0), QStringLiteral("N301"));

    // Removing a row moves the texts of every row below it up, across blocks.
    model.RemoveRows({10});
    EXPECT_EQ(model.CellText(10, 0), QStringLiteral("N12"));
    EXPECT_EQ(model.CellText(300, 0), QStringLiteral("N302"));
    EXPECT_EQ(model.FindRow(11), -1);
    EXPECT_EQ(model.FindRow(12), 10);

    // A row added from a record shows its date as every other row does.
    model.AppendRow(600);
    EXPECT_EQ(model.FindRow(600), 598);
    EXPECT_EQ(model.CellText(598, 0), QStringLiteral("N600"));
    EXPECT_EQ(model.CellText(598, 1), QStringLiteral("17.03.2023"));
    EXPECT_EQ(model.CellText(597, 1), QStringLiteral("17.03.2023"));

    // A changed record shows its new texts after a refresh.
    EXPECT_EQ(model.CellText(1, 0), QStringLiteral("N2"));
    CConnectionRegistry::ForPath(m_path)->Exec(
        QStringLiteral("UPDATE Tbl_Bild SET BI_Nummer='X' WHERE BI_Nr=2"));
    EXPECT_EQ(model.CellText(1, 0), QStringLiteral("N2"));
    model.RefreshRow(1);
    EXPECT_EQ(model.CellText(1, 0), QStringLiteral("X"));

    // Rows apart, in any order and twice, with one out of range: the others keep their order and texts.
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy laidOut(&model, &QAbstractItemModel::layoutChanged);
    model.RemoveRows({300, 20, 21, 900, 20, 22, 0});
    // Rows apart go in one change (a view lays its rows out once), not one per run of neighbouring rows.
    EXPECT_EQ(removed.count() + laidOut.count(), 1);
    EXPECT_EQ(model.rowCount(), 594);
    EXPECT_EQ(model.CellText(0, 0), QStringLiteral("X"));
    EXPECT_EQ(model.CellText(19, 0), QStringLiteral("N25"));
    EXPECT_EQ(model.CellText(296, 0), QStringLiteral("N303"));
    EXPECT_EQ(model.RecordNumbers()[19], 25);
    // Every row is found by its record number after the rows moved up; removed ones are found no more.
    for (int row = 0; row < model.rowCount(); ++row)
        ASSERT_EQ(model.FindRow(model.RecordNumbers()[static_cast<size_t>(row)]), row);
    for (int removedNumber : {1, 11, 23, 302}) EXPECT_EQ(model.FindRow(removedNumber), -1) << removedNumber;
    // A record number far beyond the length of the list is found too.
    model.AppendRow(2000000000);
    EXPECT_EQ(model.FindRow(2000000000), model.rowCount() - 1);
    EXPECT_EQ(model.FindRow(25), 19);
    EXPECT_EQ(model.FindFirstRowOf({2000000000, 303}), 296);
}

TEST_F(PictureListModelTest, ANewQueryReplacesTheRows) {
    Add(1, QStringLiteral("1"));
    Add(2, QStringLiteral("2"));
    CPictureListModel model;
    Open(model, {0}, QStringLiteral("SELECT BI_Nr FROM Tbl_Bild ORDER BY BI_Nr;"));
    EXPECT_EQ(model.rowCount(), 2);
    model.RunQuery(QStringLiteral("SELECT BI_Nr FROM Tbl_Bild WHERE BI_Nr = 2 ORDER BY BI_Nr;"));
    EXPECT_EQ(model.RecordNumbers(), (std::vector<qint32>{2}));
    model.Clear();
    EXPECT_EQ(model.rowCount(), 0);
}

// Marks given for a query still being read reach rows read later, also rows between the first ones and the
// last ones read ahead; a step of the user's drops the marks still to come.
TEST_F(PictureListModelTest, MarksReachRowsReadLater) {
    AddMany();
    const QString sql = QStringLiteral("SELECT BI_Nr FROM Tbl_Bild ORDER BY BI_Nummer DESC, BI_Nr DESC;");
    const QString count = QStringLiteral("SELECT COUNT(*) FROM Tbl_Bild;");
    const QString reversed = QStringLiteral("SELECT BI_Nr FROM Tbl_Bild ORDER BY BI_Nummer, BI_Nr;");
    CPictureListModel model;
    UseNumberColumn(model);
    CPictureListView view;
    view.SetPictureModel(&model);
    const auto marked = [&view, &model] {
        std::vector<qint32> numbers;
        for (int row : view.SelectedRows())
            numbers.push_back(model.RecordNumbers()[static_cast<size_t>(row)]);
        return numbers;
    };
    struct Case {
        const char* name;
        bool lastRowsFirst;
        bool userSteps;
        std::vector<qint32> expected;  // by row
        int aloneRow = -1;             // a row then selected alone (as a jump selects it)
    };
    const Case cases[] = {
        {"read in slices", false, false, {2499, 2400, 1200, 3}},
        {"last rows read ahead", true, false, {2499, 2400, 1200, 3}},
        {"the user steps", false, true, {2499}},
        {"a row selected alone", false, false, {2500}, 0},
        {"the last row selected alone", true, false, {1}, 2499},
    };
    for (const Case& c : cases) {
        model.RunQuery(sql, count, reversed);
        ASSERT_TRUE(model.IsFetching()) << c.name;
        if (c.lastRowsFirst) model.ReadLast();
        view.MarkRecords({3, 1200, 2400, 2499, 9999});
        if (c.userSteps) emit view.SelectionStepped();
        if (c.aloneRow >= 0) view.SelectItem(c.aloneRow, true);
        QSignalSpy finished(&model, &CPictureListModel::FetchFinished);
        if (model.IsFetching()) {
            ASSERT_TRUE(finished.wait(5000)) << c.name;
        }
        EXPECT_EQ(marked(), c.expected) << c.name;
    }
}

// Rows added ahead of the reading by a jump to the end leave the shown list as it was: its marks, current
// row and scrolling, with no added row taken into the selection, also when every row read is marked or the
// marks lie far apart. The view knows every row (the end can be scrolled to) and what it shows on screen is
// what it paints anew.
TEST_F(PictureListModelTest, RowsAddedAheadKeepTheShownListAsItWas) {
    CConnectionRegistry::ForPath(m_path)->Exec(
        QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 30000) "
                       "INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer) SELECT x, printf('%05d', x) FROM n;"));
    const QString sql = QStringLiteral("SELECT BI_Nr FROM Tbl_Bild ORDER BY BI_Nummer DESC;");
    const QString count = QStringLiteral("SELECT COUNT(*) FROM Tbl_Bild;");
    const QString reversed = QStringLiteral("SELECT BI_Nr FROM Tbl_Bild ORDER BY BI_Nummer;");
    CPictureListModel model;
    UseNumberColumn(model);
    ShownList shown(model);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown.window));
    QWidget& window = shown.window;
    CPictureListView& view = shown.view;
    struct Case {
        const char* name;
        int readRows;           // rows read before the jump
        std::vector<int> rows;  // marked, the last one current; empty: every row read
        int scrolledTo;         // the row scrolled to the top
        bool dragged = false;   // every row read marked as a drag of the mouse marks them
    };
    const Case cases[] = {
        {"two marks", 64, {3, 40}, 30},    {"one row", 64, {63}, 50},
        {"every row read", 64, {}, 0},     {"marks far apart", 6000, {2, 5500}, 5000},
        {"nothing marked", 6000, {-1}, 0}, {"every row read by a drag", 2000, {}, 0, true},
    };
    for (const Case& c : cases) {
        model.RunQuery(sql, count, reversed);
        model.ReadOn(c.readRows - model.rowCount());
        ASSERT_EQ(model.rowCount(), c.readRows) << c.name;
        QItemSelectionModel& selection = *view.selectionModel();
        if (c.dragged) {
            selection.select(
                QItemSelection(model.index(0, 0), model.index(c.readRows - 1, 0)),
                QItemSelectionModel::Select | QItemSelectionModel::Current | QItemSelectionModel::Rows);
        } else if (c.rows.empty()) {
            view.selectAll();
        } else if (c.rows.back() >= 0) {
            for (int row : c.rows) view.SelectItem(row, false);
        }
        view.verticalScrollBar()->setValue(c.scrolledTo * view.rowHeight(0));
        QCoreApplication::processEvents();
        const std::vector<int> marked = view.SelectedRows();
        const QModelIndex current = view.currentIndex();
        const int scrolled = view.verticalScrollBar()->value();

        model.ReadLast();
        ASSERT_EQ(model.rowCount(), 30000) << c.name;
        EXPECT_TRUE(model.IsFetching()) << c.name;
        EXPECT_EQ(view.SelectedRows(), marked) << c.name;
        EXPECT_EQ(view.currentIndex(), current) << c.name;
        EXPECT_EQ(view.verticalScrollBar()->value(), scrolled) << c.name;
        EXPECT_EQ(selection.isRowSelected(c.readRows, QModelIndex()), false) << c.name;
        // The view lays the rows out from the event loop, and then paints them.
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        const auto shows = [&window, &c](const char* when) {
            const QImage shown = window.screen()->grabWindow(window.winId()).toImage();
            const QImage anew = window.grab().toImage();
            EXPECT_EQ(shown.convertToFormat(anew.format()), anew) << c.name << " " << when;
        };
        shows("after the jump");

        view.scrollToBottom();
        QCoreApplication::processEvents();
        EXPECT_EQ(view.rowAt(view.viewport()->height() - 1), 29999) << c.name;
        EXPECT_EQ(view.indexAt(QPoint(2, view.viewport()->height() - 1)).data().toString(),
                  QStringLiteral("00001"))
            << c.name;
        shows("at the end");
        view.clearSelection();
    }
}

// What a shown list has on screen after a step, and the list painted anew: the same pixels after near
// steps, jumps farther than a page both ways, a jump of exactly a page, steps that keep other rows marked,
// a horizontal scroll back to the first column, in both layout directions; the rows stepped to are
// selected and current.
TEST_F(PictureListModelTest, AStepShowsWhatTheListPaintedAnewShows) {
    AddMany();
    CPictureListModel model;
    Open(model, {0, 4, 5, 3}, QStringLiteral("SELECT BI_Nr FROM Tbl_Bild ORDER BY BI_Nummer;"));
    model.FetchAll();
    ShownList shown(model);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown.window));
    QWidget& window = shown.window;
    CPictureListView& view = shown.view;
    const int page = view.viewport()->height() / view.rowHeight(0);
    ASSERT_GT(page, 3);
    struct Step {
        int row;
        bool exclusive;
        int scrollRight;  // pixels the columns are scrolled to the right before the step
    };
    const Step steps[] = {{2, true, 0},         {1200, true, 0},      {1203, true, 0},  {1204, false, 0},
                          {10, true, 0},        {10 + page, true, 0}, {2499, true, 60}, {0, true, 0},
                          {2 * page, false, 0}, {1800, false, 0},     {1700, true, 40}};
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        window.setLayoutDirection(direction);
        for (const Step& step : steps) {
            view.horizontalScrollBar()->setValue(step.scrollRight);
            QCoreApplication::processEvents();
            const std::vector<int> before = view.SelectedRows();
            view.SelectItem(step.row, step.exclusive);
            view.EnsureSelectedVisible();
            QCoreApplication::processEvents();  // the repaints the step asked for, and only those
            const QImage shown = window.screen()->grabWindow(window.winId()).toImage();
            const QImage anew = window.grab().toImage();
            EXPECT_EQ(shown.convertToFormat(anew.format()), anew) << direction << " row " << step.row;
            EXPECT_EQ(view.GetSelectedItem(), step.row) << step.row;
            const QModelIndex current = view.currentIndex();
            EXPECT_TRUE(view.viewport()->rect().contains(view.visualRect(current).topLeft())) << step.row;
            std::vector<int> expected = step.exclusive ? std::vector<int>{} : before;
            if (std::find(expected.begin(), expected.end(), step.row) == expected.end())
                expected.push_back(step.row);
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(view.SelectedRows(), expected) << step.row;
        }
    }
    // Repaints held back by someone else stay held back after a jump.
    view.viewport()->setUpdatesEnabled(false);
    view.SelectItem(5, true);
    view.SelectItem(2000, true);
    EXPECT_FALSE(view.viewport()->updatesEnabled());
    view.viewport()->setUpdatesEnabled(true);
}

// A new current row opens an editor only where the cells can be edited: never in the picture list, as
// the view's edit triggers ask in a list whose cells can be edited.
TEST_F(PictureListModelTest, ANewCurrentRowOpensAnEditorOnlyInEditableCells) {
    AddMany();
    CPictureListModel model;
    Open(model, {0, 4}, QStringLiteral("SELECT BI_Nr FROM Tbl_Bild ORDER BY BI_Nummer;"));
    CPictureListView view;
    view.setEditTriggers(QAbstractItemView::CurrentChanged);
    view.SetPictureModel(&model);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // An editor is a child of the viewport.
    const auto editors = [&view] { return view.viewport()->findChildren<QWidget*>().size(); };
    view.SelectItem(5, true);
    EXPECT_EQ(editors(), 0);
    EXPECT_EQ(view.GetSelectedItem(), 5);

    QStandardItemModel editable(4, 2);
    view.setModel(&editable);
    view.selectionModel()->setCurrentIndex(editable.index(2, 1), QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(editors(), 1);
}

// Widths never saved fit the first rows as soon as they are read, not rows far down a long list; a column
// never narrows and the last one is left to fill the rest.
TEST_F(PictureListModelTest, ColumnsFitTheFirstRowsOfALongList) {
    auto db = CConnectionRegistry::ForPath(m_path);
    AddMany();
    const QString shown = QStringLiteral("Ein Titel in der zweiten Zeile");
    const QString farDown =
        QStringLiteral("Ein viel längerer Titel weit unten in der Liste, den niemand sieht");
    db->Exec(QStringLiteral("UPDATE Tbl_Bild SET BI_Title = '%1' WHERE BI_Nr = 2;").arg(shown));
    db->Exec(QStringLiteral("UPDATE Tbl_Bild SET BI_Title = '%1' WHERE BI_Nr = 900;").arg(farDown));
    db->Exec(QStringLiteral("UPDATE Tbl_Bild SET BI_Ort2 = '%1' WHERE BI_Nr = 1;").arg(farDown));

    CPictureListModel model;
    model.SetDatabasePath(m_path);
    model.SetColumns({0, 4, 3}, {QStringLiteral("0"), QStringLiteral("4"), QStringLiteral("3")});
    CPictureListView view;
    view.SetPictureModel(&model);
    view.setColumnWidth(0, 400);
    view.setColumnWidth(1, 20);
    view.FitColumnsAfterFetch(true);
    model.RunQuery(QStringLiteral("SELECT BI_Nr FROM Tbl_Bild ORDER BY BI_Nummer;"));
    ASSERT_TRUE(model.IsFetching());

    const QFontMetrics metrics = view.fontMetrics();
    EXPECT_EQ(view.columnWidth(0), 400);
    EXPECT_GE(view.columnWidth(1), metrics.horizontalAdvance(shown));
    EXPECT_LT(view.columnWidth(1), metrics.horizontalAdvance(farDown));
    EXPECT_LT(view.columnWidth(2), metrics.horizontalAdvance(farDown));

    // Fitted once: the end of the reading and the next query leave the widths as they are.
    view.setColumnWidth(1, 40);
    const int narrowed = view.columnWidth(1);
    QSignalSpy finished(&model, &CPictureListModel::FetchFinished);
    ASSERT_TRUE(finished.wait(5000));
    model.RunQuery(QStringLiteral("SELECT BI_Nr FROM Tbl_Bild ORDER BY BI_Nummer;"));
    EXPECT_EQ(view.columnWidth(1), narrowed);
}

// A long list read to its end finds its rows through an index of its record numbers: the same rows as a
// scan, the first of two rows of one picture, none for a picture not listed; rows removed or added and a
// new query drop the index, and the next search builds it again.
TEST_F(PictureListModelTest, ALongListFindsItsRowsThroughItsIndex) {
    constexpr int kRows = 60000;
    CConnectionRegistry::ForPath(m_path)->Exec(
        QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < %1) "
                       "INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer) SELECT x, printf('%05d', x) FROM n;")
            .arg(kRows));
    CPictureListModel model;
    // Every thousandth picture a second time, further down.
    Open(model, {0},
         QStringLiteral("SELECT BI_Nr FROM (SELECT BI_Nr, BI_Nummer, 0 AS k FROM Tbl_Bild UNION ALL "
                        "SELECT BI_Nr, BI_Nummer, 1 FROM Tbl_Bild WHERE BI_Nr % 1000 = 0) "
                        "ORDER BY k, BI_Nummer DESC;"));
    model.FetchAll();
    ASSERT_EQ(model.rowCount(), kRows + kRows / 1000);
    ASSERT_TRUE(model.HasRowIndex());

    // The rows as a plain scan finds them.
    const auto scanned = [&model](qint32 number) {
        const std::vector<qint32>& numbers = model.RecordNumbers();
        const auto it = std::find(numbers.begin(), numbers.end(), number);
        return it == numbers.end() ? -1 : static_cast<int>(it - numbers.begin());
    };
    const auto check = [&](const char* when) {
        for (const int number : {kRows, 1, 12345, 3000, 59000, kRows + 1, -1, 0}) {
            EXPECT_EQ(model.FindRow(number), scanned(number)) << when << " " << number;
            EXPECT_EQ(model.FindFirstRowOf({number}), scanned(number)) << when << " " << number;
        }
        EXPECT_EQ(model.FindFirstRowOf({5, 12345, kRows + 7}), scanned(12345)) << when;
    };
    EXPECT_EQ(model.FindRow(kRows), 0);
    EXPECT_EQ(model.FindRow(12345), kRows - 12345);
    check("indexed");

    // The first rows removed: the rows below move up, the first picture is found further down.
    model.RemoveRows({0, 1});
    EXPECT_FALSE(model.HasRowIndex());
    EXPECT_EQ(model.FindRow(kRows), kRows - 2);
    EXPECT_EQ(model.FindRow(12345), kRows - 12345 - 2);
    check("after removing");
    EXPECT_TRUE(model.HasRowIndex());
    check("indexed again");

    model.AppendRow(kRows + 1);
    EXPECT_FALSE(model.HasRowIndex());
    EXPECT_EQ(model.FindRow(kRows + 1), model.rowCount() - 1);
    EXPECT_TRUE(model.HasRowIndex());

    // Numbers spread far apart are not indexed, and found all the same.
    Open(model, {0}, QStringLiteral("SELECT BI_Nr * 1000 FROM Tbl_Bild ORDER BY BI_Nr DESC;"));
    model.FetchAll();
    EXPECT_FALSE(model.HasRowIndex());
    EXPECT_EQ(model.FindRow(12345000), kRows - 12345);
    EXPECT_EQ(model.FindFirstRowOf({1000, 12345000}), kRows - 12345);
    EXPECT_EQ(model.FindRow(12345), -1);

    Open(model, {0}, QStringLiteral("SELECT BI_Nr FROM Tbl_Bild WHERE BI_Nr <= 10 ORDER BY BI_Nr;"));
    EXPECT_FALSE(model.HasRowIndex());
    EXPECT_EQ(model.FindRow(kRows), -1);
    EXPECT_EQ(model.FindRow(10), 9);
}

// A filtered list shows exactly the rows the ordered statement gives: found by ranges of record numbers or
// by one statement, few found (sorted by themselves) or many (kept while the order is walked), numbers far
// apart, none found, either direction.
TEST_F(PictureListModelTest, AFilteredListShowsTheRowsOfTheOrderedStatement) {
    {
        auto db = CConnectionRegistry::ForPath(m_path);
        CSqliteTransaction transaction(*db);
        const char* const places[] = {"Zürich", "Bern", "Überlingen", "Köln", "Basel"};
        CSqliteStatement insert = db->Prepare(
            QStringLiteral("INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer, BI_Ort2, BI_Title) VALUES (?,?,?,?)"));
        // Record numbers with gaps, numbers repeating so that the record number decides among equals.
        for (int nr = 1; nr <= 12000; ++nr) {
            insert.Reset();
            insert.BindInt(1, qint64{nr} * 2);
            insert.BindText(2, QStringLiteral("N%1").arg((nr * 7919) % 5000, 5, 10, QLatin1Char('0')));
            insert.BindText(3, QString::fromUtf8(places[nr % 5]));
            insert.BindText(4, QStringLiteral("Titel %1").arg(nr % 1000));
            insert.Execute();
        }
        transaction.Commit();
    }
    const QString byNumber = QStringLiteral("Tbl_Bild.BI_Nummer, Tbl_Bild.BI_Nr");
    const QString byNumberDown = QStringLiteral("Tbl_Bild.BI_Nummer DESC, Tbl_Bild.BI_Nr DESC");
    const QString byPlace = QStringLiteral("Tbl_Bild.BI_Ort2, Tbl_Bild.BI_Nr");
    struct Case {
        const char* name;
        QString filter;
        bool inRanges;
        QString orderBy;
        bool farApart;  // a picture with a record number far above the others
    };
    const QString umlaut = QStringLiteral("SELECT BI_Nr FROM Tbl_Bild WHERE BI_Ort2 LIKE '%ü%'");
    const QString rare = QStringLiteral("SELECT BI_Nr FROM Tbl_Bild WHERE BI_Title LIKE '%titel 17%'");
    // Each number twice: the filter's own statement need not give them once.
    const QString twice = QStringLiteral(
        "SELECT Tbl_Bild.BI_Nr FROM Tbl_Bild, (SELECT 1 UNION ALL SELECT 2) WHERE BI_Ort2 LIKE '%ö%'");
    const Case cases[] = {
        {"many by ranges", umlaut, true, byNumber, false},
        {"many by ranges, down", umlaut, true, byNumberDown, false},
        {"many by one statement", umlaut, false, byPlace, false},
        {"few by ranges", rare, true, byNumberDown, false},
        {"none", QStringLiteral("SELECT BI_Nr FROM Tbl_Bild WHERE BI_Title LIKE '%xyz%'"), true, byNumber,
         false},
        {"given twice", twice, false, byNumber, false},
        {"many, far apart", umlaut, true, byNumber, true},
        // The range joins a condition in one bracket; brackets and quotes inside texts do not count.
        {"one bracket",
         QStringLiteral(
             "SELECT DISTINCT Tbl_Bild.BI_Nr FROM Tbl_Bild WHERE ((Tbl_Bild.BI_Ort2 LIKE '%ü%') OR "
             "(Tbl_Bild.BI_Title LIKE '%(%') OR Tbl_Bild.BI_Ort2 = 'it''s (') "),
         true, byPlace, false},
        {"a bracket and more",
         QStringLiteral(
             "SELECT DISTINCT Tbl_Bild.BI_Nr FROM Tbl_Bild WHERE (Tbl_Bild.BI_Title LIKE '%17)%') OR "
             "Tbl_Bild.BI_Ort2 LIKE '%ö%' OR (Tbl_Bild.BI_Title LIKE '%titel 17%')"),
         true, byNumber, false},
        {"few, far apart", rare, false, byPlace, true},
    };
    CPictureListModel model;
    UseNumberColumn(model);
    QSignalSpy finished(&model, &CPictureListModel::FetchFinished);
    for (const Case& c : cases) {
        if (c.farApart) {
            Add(1 << 30, QStringLiteral("N00000"));
            CConnectionRegistry::ForPath(m_path)->Exec(
                QStringLiteral(
                    "UPDATE Tbl_Bild SET BI_Ort2 = 'Zürich', BI_Title = 'Titel 17' WHERE BI_Nr = %1")
                    .arg(1 << 30));
        }
        std::vector<qint32> expected;
        CSqliteStatement reference = CConnectionRegistry::ForPath(m_path)->Prepare(
            QStringLiteral("SELECT BI_Nr FROM Tbl_Bild WHERE BI_Nr IN (%1) ORDER BY %2")
                .arg(c.filter, c.orderBy));
        while (reference.Step()) expected.push_back(static_cast<qint32>(reference.ColumnInt64(0)));
        ASSERT_EQ(expected.empty(), QString::fromLatin1(c.name) == QLatin1String("none")) << c.name;

        finished.clear();
        model.RunFilteredQuery(c.filter, c.inRanges, c.orderBy);
        // Nothing is read before the event loop turns.
        EXPECT_EQ(model.rowCount(), 0) << c.name;
        EXPECT_TRUE(model.IsFetching()) << c.name;
        ASSERT_TRUE(finished.wait(10000)) << c.name;
        EXPECT_FALSE(model.IsFetching()) << c.name;
        EXPECT_EQ(model.RecordNumbers(), expected) << c.name;
        if (!expected.empty()) {
            EXPECT_EQ(model.FindRow(expected.back()), static_cast<int>(expected.size()) - 1) << c.name;
        }

        // Read to its end at once from the middle of its reading.
        model.RunFilteredQuery(c.filter, c.inRanges, c.orderBy);
        QCoreApplication::processEvents();
        model.FetchAll();
        EXPECT_FALSE(model.IsFetching()) << c.name;
        EXPECT_EQ(model.RecordNumbers(), expected) << c.name;
        if (c.farApart)
            CConnectionRegistry::ForPath(m_path)->Exec(
                QStringLiteral("DELETE FROM Tbl_Bild WHERE BI_Nr = %1").arg(1 << 30));
    }
}

// The list is read in one state of the archive: pictures added and removed meanwhile change it only when
// it is read again.
TEST_F(PictureListModelTest, AFilteredListIsReadInOneStateOfTheArchive) {
    AddMany();
    CPictureListModel model;
    UseNumberColumn(model);
    QSignalSpy finished(&model, &CPictureListModel::FetchFinished);
    const QString filter = QStringLiteral("SELECT BI_Nr FROM Tbl_Bild WHERE BI_Nummer LIKE '%1%'");
    model.RunFilteredQuery(filter, true, QStringLiteral("Tbl_Bild.BI_Nr"));
    QCoreApplication::processEvents();
    auto db = CConnectionRegistry::ForPath(m_path);
    db->Exec(QStringLiteral("DELETE FROM Tbl_Bild WHERE BI_Nr IN (1, 2491)"));
    Add(3001, QStringLiteral("1-neu"));
    ASSERT_TRUE(finished.wait(10000));
    const std::vector<qint32>& rows = model.RecordNumbers();
    EXPECT_EQ(rows.front(), 1);
    EXPECT_NE(std::find(rows.begin(), rows.end(), 2491), rows.end());
    EXPECT_EQ(std::find(rows.begin(), rows.end(), 3001), rows.end());
    model.RunFilteredQuery(filter, true, QStringLiteral("Tbl_Bild.BI_Nr"));
    model.FetchAll();
    EXPECT_EQ(model.RecordNumbers().front(), 10);
    EXPECT_EQ(model.RecordNumbers().back(), 3001);
}

// With more hits than are sorted by themselves, the order is walked on a second connection (by ranges
// after its share of them, far apart here so that there are many): both connections read the state of the
// archive the query began in.
TEST_F(PictureListModelTest, AWalkBesideTheFilterReadsTheSameStateOfTheArchive) {
    const auto record = [](int nr) { return nr * 64; };
    {
        auto db = CConnectionRegistry::ForPath(m_path);
        CSqliteTransaction transaction(*db);
        for (int nr = 1; nr <= 6000; ++nr)
            Add(record(nr), QStringLiteral("%1").arg(6000 - nr, 5, 10, QLatin1Char('0')));
        transaction.Commit();
    }
    CPictureListModel model;
    UseNumberColumn(model);
    QSignalSpy finished(&model, &CPictureListModel::FetchFinished);
    const QString filter = QStringLiteral("SELECT BI_Nr FROM Tbl_Bild WHERE BI_Title LIKE 'titel %'");
    const QString byNumber = QStringLiteral("Tbl_Bild.BI_Nummer, Tbl_Bild.BI_Nr");
    for (const bool inRanges : {true, false}) {
        finished.clear();
        model.RunFilteredQuery(filter, inRanges, byNumber);
        auto db = CConnectionRegistry::ForPath(m_path);
        db->Exec(
            QStringLiteral("DELETE FROM Tbl_Bild WHERE BI_Nr IN (%1, %2)").arg(record(1)).arg(record(6000)));
        db->Exec(QStringLiteral("UPDATE Tbl_Bild SET BI_Nummer = '99999' WHERE BI_Nr = %1").arg(record(2)));
        Add(record(6001), QStringLiteral("00000"));
        ASSERT_TRUE(finished.wait(10000));
        std::vector<qint32> expected;
        for (int nr = 6000; nr >= 1; --nr) expected.push_back(record(nr));
        EXPECT_EQ(model.RecordNumbers(), expected) << inRanges;
        // Read again: the archive as it is now.
        model.RunFilteredQuery(filter, inRanges, byNumber);
        model.FetchAll();
        expected = {record(6001)};
        for (int nr = 5999; nr >= 3; --nr) expected.push_back(record(nr));
        expected.push_back(record(2));
        EXPECT_EQ(model.RecordNumbers(), expected) << inRanges;
        // As before, for the next round.
        db->Exec(QStringLiteral("DELETE FROM Tbl_Bild WHERE BI_Nr = %1").arg(record(6001)));
        db->Exec(QStringLiteral("UPDATE Tbl_Bild SET BI_Nummer = '05998' WHERE BI_Nr = %1").arg(record(2)));
        Add(record(1), QStringLiteral("05999"));
        Add(record(6000), QStringLiteral("00000"));
    }
}

// A filtered list is read on a thread of its own: a reading given up for another query, or for an empty
// list, shows nothing of its rows later, and an engine error while it reads is raised to whoever waits for
// the rows, the list then ready for the next query.
TEST_F(PictureListModelTest, AFilteredReadingGivenUpOrFailedShowsNoneOfItsRows) {
    AddMany();
    const QString ones = QStringLiteral("SELECT BI_Nr FROM Tbl_Bild WHERE BI_Nummer LIKE '%1%'");
    const QString twos = QStringLiteral("SELECT BI_Nr FROM Tbl_Bild WHERE BI_Nummer LIKE '%22%'");
    std::vector<qint32> expected;
    for (int nr = 1; nr <= 2500; ++nr) {
        if (QStringLiteral("%1").arg(nr, 5, 10, QLatin1Char('0')).contains(QStringLiteral("22")))
            expected.push_back(nr);
    }
    const QString byNumber = QStringLiteral("Tbl_Bild.BI_Nr");
    CPictureListModel model;
    UseNumberColumn(model);
    QSignalSpy finished(&model, &CPictureListModel::FetchFinished);

    // Another query while the first is read: only its rows, also once the first one's end has come through.
    model.RunFilteredQuery(ones, true, byNumber);
    model.RunFilteredQuery(twos, false, byNumber);
    ASSERT_TRUE(finished.wait(10000));
    for (QDeadlineTimer settle(200); !settle.hasExpired();) QCoreApplication::processEvents();
    EXPECT_EQ(model.RecordNumbers(), expected);
    EXPECT_EQ(finished.count(), 1);

    // Emptied while read: stays empty.
    finished.clear();
    model.RunFilteredQuery(ones, true, byNumber);
    model.Clear();
    for (QDeadlineTimer settle(200); !settle.hasExpired();) QCoreApplication::processEvents();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_FALSE(model.IsFetching());
    EXPECT_EQ(finished.count(), 0);

    // An error of the engine met while reading (an escape of two characters) reaches the caller.
    const QString failing =
        QStringLiteral("SELECT BI_Nr FROM Tbl_Bild WHERE BI_Nummer LIKE '%1%' ESCAPE 'ab'");
    model.RunFilteredQuery(failing, true, byNumber);
    EXPECT_THROW(model.FetchAll(), CDbException);
    EXPECT_FALSE(model.IsFetching());
    EXPECT_EQ(model.rowCount(), 0);
    model.RunFilteredQuery(twos, true, byNumber);
    model.FetchAll();
    EXPECT_EQ(model.RecordNumbers(), expected);

    // A list given up while its filter reads: its thread ends with it.
    {
        CPictureListModel gone;
        UseNumberColumn(gone);
        gone.RunFilteredQuery(ones, false, byNumber);
    }
}

// The list opens its connection as soon as it knows the file: a file that comes only afterwards, or never,
// is found, or its error told, by the query.
TEST_F(PictureListModelTest, TheQueryFindsAnArchiveMadeAfterThePathWasSet) {
    const QString later = test::MakeTempFolder(QStringLiteral("later")) + QStringLiteral("/archive.db");
    const QString sql = QStringLiteral("SELECT Tbl_Bild.BI_Nr FROM Tbl_Bild ORDER BY Tbl_Bild.BI_Nr;");
    CPictureListModel missing;
    missing.SetDatabasePath(later + QStringLiteral(".none"));
    EXPECT_THROW(missing.RunQuery(sql), CDbException);

    CPictureListModel model;
    model.SetDatabasePath(later);
    QThread::msleep(50);  // the connection opened aside has failed by now
    ASSERT_TRUE(QFile::copy(m_path, later));
    Add(7, QStringLiteral("G-7"));  // in the first archive only
    model.RunQuery(sql);
    EXPECT_EQ(model.rowCount(), 0);
    CSqliteDatabase(later, CSqliteDatabase::OpenMode::ReadWrite)
        .Exec(QStringLiteral("INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer) VALUES (3, 'C-3')"));
    model.RunQuery(sql);
    EXPECT_EQ(model.RecordNumbers(), std::vector<qint32>{3});
}

// Marked rows deleted from a long list go at once: the rows left keep their order, their marks (also of a
// marked range that lost its first or last row) and the current row, and the view paints what it shows.
TEST_F(PictureListModelTest, ScatteredRowsRemovedKeepTheShownList) {
    CConnectionRegistry::ForPath(m_path)->Exec(
        QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 20000) "
                       "INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer) SELECT x, printf('%05d', x) FROM n;"));
    const QString sql = QStringLiteral("SELECT BI_Nr FROM Tbl_Bild ORDER BY BI_Nummer DESC;");
    CPictureListModel model;
    UseNumberColumn(model);
    ShownList shown(model);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown.window));
    CPictureListView& view = shown.view;
    QItemSelectionModel& selection = *view.selectionModel();
    const auto numbersOf = [&model](const std::vector<int>& rows) {
        std::vector<qint32> numbers;
        numbers.reserve(rows.size());
        for (int row : rows) numbers.push_back(model.RecordNumbers()[static_cast<size_t>(row)]);
        return numbers;
    };
    struct Case {
        const char* name;
        std::vector<int> marked;    // single rows marked
        std::pair<int, int> range;  // a range of rows marked as a drag marks them; {0, -1}: none
        int current;
        std::vector<int> removed;
    };
    std::vector<int> thousandApart;
    for (int row = 7; row < 20000; row += 19) thousandApart.push_back(row);
    const Case cases[] = {
        {"marks between removed rows", {3, 50, 19990}, {0, -1}, 50, {0, 2, 4, 49, 51, 19999}},
        {"marked rows removed with others", {10, 11, 400}, {0, -1}, 400, {11, 12, 399, 401}},
        {"a range that lost its ends", {}, {100, 200}, 150, {99, 100, 140, 200, 201}},
        {"the current row removed", {5, 6}, {0, -1}, 6, {1, 6, 9}},
        {"a thousand rows apart", {8, 9000, 19997}, {300, 330}, 9000, thousandApart},
    };
    for (const Case& c : cases) {
        model.RunQuery(sql);
        model.FetchAll();
        ASSERT_EQ(model.rowCount(), 20000) << c.name;
        view.clearSelection();
        for (int row : c.marked) view.SelectItem(row, false);
        if (c.range.second >= c.range.first)
            selection.select(QItemSelection(model.index(c.range.first, 0), model.index(c.range.second, 0)),
                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
        selection.setCurrentIndex(model.index(c.current, 0), QItemSelectionModel::NoUpdate);
        std::vector<qint32> rowsLeft = model.RecordNumbers();
        std::vector<qint32> marksLeft = numbersOf(view.SelectedRows());
        for (auto it = c.removed.rbegin(); it != c.removed.rend(); ++it) {
            std::erase(marksLeft, rowsLeft[static_cast<size_t>(*it)]);
            rowsLeft.erase(rowsLeft.begin() + *it);
        }
        const bool currentRemoved = std::count(c.removed.begin(), c.removed.end(), c.current) > 0;
        const qint32 currentNumber = model.RecordNumbers()[static_cast<size_t>(c.current)];

        std::vector<int> removed = c.removed;
        std::reverse(removed.begin(), removed.end());
        model.RemoveRows(removed);
        EXPECT_EQ(model.RecordNumbers(), rowsLeft) << c.name;
        EXPECT_EQ(numbersOf(view.SelectedRows()), marksLeft) << c.name;
        if (currentRemoved) {
            EXPECT_FALSE(view.currentIndex().isValid()) << c.name;
        } else {
            ASSERT_TRUE(view.currentIndex().isValid()) << c.name;
            EXPECT_EQ(view.currentIndex().data(Qt::UserRole).toInt(), currentNumber) << c.name;
        }
        // Every row left is found by its number, its texts moved with it.
        for (int row : {0, 1, model.rowCount() / 2, model.rowCount() - 1}) {
            EXPECT_EQ(model.FindRow(rowsLeft[static_cast<size_t>(row)]), row) << c.name;
            EXPECT_EQ(model.CellText(row, 0),
                      QStringLiteral("%1").arg(rowsLeft[static_cast<size_t>(row)], 5, 10, QLatin1Char('0')))
                << c.name;
        }
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        const QImage onScreen = shown.window.screen()->grabWindow(shown.window.winId()).toImage();
        const QImage anew = shown.window.grab().toImage();
        EXPECT_EQ(onScreen.convertToFormat(anew.format()), anew) << c.name;
    }
}

// While a run commits on another thread on the connection the list reads its texts from, a paint shows the
// rows it has and reads none (the connection is not this thread's then); the rest come with a later paint,
// as committed.
TEST_F(PictureListModelTest, APaintDuringACommitElsewhereReadsNoRowAndALaterOneDoes) {
    for (int nr = 1; nr <= 200; ++nr) Add(nr, QStringLiteral("N%1").arg(nr));
    CPictureListModel model;
    Open(model, {0}, QStringLiteral("SELECT BI_Nr FROM Tbl_Bild ORDER BY BI_Nr;"));
    model.FetchAll();
    ASSERT_EQ(model.rowCount(), 200);
    const ShownList shown(model);
    shown.view.viewport()->repaint();
    ASSERT_EQ(model.CellText(0, 0), QStringLiteral("N1"));

    auto db = CConnectionRegistry::ForPath(m_path);
    QStringList duringCommit;
    {
        CSqliteTransaction transaction(*db);
        db->Exec(QStringLiteral("UPDATE Tbl_Bild SET BI_Nummer = 'X' || BI_Nr"));
        transaction.Commit([&] {
            shown.view.viewport()->repaint();
            duringCommit = QStringList{model.CellText(0, 0), model.CellText(150, 0)};
        });
    }
    // The row read before keeps its text until refreshed; the one never read waits.
    EXPECT_EQ(duringCommit, (QStringList{QStringLiteral("N1"), QString()}));
    EXPECT_EQ(model.CellText(150, 0), QStringLiteral("X151"));
    model.RefreshRow(0);
    EXPECT_EQ(model.CellText(0, 0), QStringLiteral("X1"));
    shown.view.viewport()->repaint();
    EXPECT_FALSE(db->InTransaction());
}

}  // namespace
}  // namespace zv
