#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <functional>
#include <memory>

#include "CAppData.h"
#include "CArchiveSchema.h"
#include "CConnectionRegistry.h"
#include "CDbException.h"
#include "CDiaCalendar.h"
#include "CDiaPictDetAllg.h"
#include "CDiaPictDetAllg2.h"
#include "CDiaPictDetDigital.h"
#include "CDiaPictDetTech.h"
#include "CDialogBase.h"
#include "CErrorBoundary.h"
#include "CFormBild.h"
#include "CKeywordListPanel.h"
#include "CKeywordTreePanel.h"
#include "CMainFrame.h"
#include "CPictureListModel.h"
#include "CPictureListView.h"
#include "CRecBild.h"
#include "CSqliteDatabase.h"
#include "CStringTable.h"
#include "CaseFolding.h"
#include "CommandIds.h"
#include "DialogDriver.h"
#include "DlgCDiaKeywordTreeSelect.h"
#include "DlgCDiaPictDetAllg.h"
#include "DlgCDiaPictDetAllg2.h"
#include "DlgCDiaPictDetDigital.h"
#include "DlgCDiaStichwortBildNr.h"
#include "DlgCDiaSucheBildNr.h"
#include "DlgCFormBild.h"
#include "ItemDrawingChecks.h"
#include "LookScope.h"
#include "MainWindowCommands.h"
#include "MetaFileBuilder.h"
#include "PictureFields.h"
#include "PictureNavigation.h"
#include "PictureWindowArchive.h"
#include "RecordingHub.h"
#include "ScriptedServices.h"
#include "StringIds.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "UserMessages.h"
#include "WinTypes.h"

namespace zv {
namespace {

// A fixture archive of five pictures with keywords and objects, and the picture window over it.
class FormBildTest : public test::PictureWindowTest {
  protected:
    void SetUp() override {
        OpenArchive(QStringLiteral("form"));
        m_db->Exec(QStringLiteral(
            "INSERT INTO Tbl_Objekt (OB_Nummer, OB_Name, OB_Typ, OB_Parent) VALUES (1, 'Leica', 4, 0), "
            "(2, 'Nikon', 4, 0), (3, 'Schweiz', 18, 0), (4, 'Bern', 19, 3), (5, 'Dia', 10, 0);"
            "INSERT INTO Tbl_Stichwort (ST_Nummer, ST_Name) VALUES (1, 'Berg'), (2, 'See'), (40000, 'Alpen');"
            "INSERT INTO Tbl_Medium (ME_Nr, ME_Name, ME_Path) VALUES (1, 'Platte', '/media/bilder');"));
        const char* numbers[] = {"B-2", "A-1", "E-5", "C-3", "D-4"};
        for (int nr = 1; nr <= 5; ++nr) {
            m_db->Exec(QStringLiteral("INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer, BI_Title, BI_Date, BI_Time, "
                                      "BI_Blende, BI_Verschlusszeit, BI_Korrektur) "
                                      "VALUES (%1, '%2', 'Titel %1', 45000, 52537, 5.66, 16000, -0.333)")
                           .arg(nr)
                           .arg(QLatin1String(numbers[nr - 1])));
        }
        m_db->Exec(QStringLiteral(
            "INSERT INTO Tbl_LnkBildStichwort (LBS_BildNr, LBS_StichwortNr) VALUES (1, 1), (5, 2);"
            "INSERT INTO Tbl_LnkBildStichwortTree (LBST_NrBild, LBST_NrContent) VALUES (5, 9);"));
        m_form = std::make_unique<CFormBild>(*m_appData);
        m_form->resize(900, 700);
        m_form->show();
        m_form->activateWindow();
        QApplication::setActiveWindow(m_form.get());
    }

    void TearDown() override {
        m_form.reset();
        m_scope.reset();
    }

    // Loads frame with the main window's commands, lets extra add windows, and opens the picture window
    // through it; null when it did not open.
    CFormBild* OpenThroughFrame(CMainFrame& frame, const std::function<void(CMainFrame&)>& extra = {}) {
        if (!frame.LoadFrame()) return nullptr;
        RegisterMainWindowCommands(frame, *m_appData);
        if (extra) extra(frame);
        if (!frame.OpenWindow(WindowKind::Picture)) return nullptr;
        return qobject_cast<CFormBild*>(frame.Windows().View(WindowKind::Picture));
    }

    template <class T>
    T* Control(int id) const {
        return qobject_cast<T*>(m_form->GetDlgItem(id));
    }
    template <class T>
    T* PageControl(CPictDetPage& page, int id) const {
        return page.Item<T>(id);
    }
    void Click(int id) { Control<QPushButton>(id)->click(); }
    QString Field(int id) const { return Control<QLineEdit>(id)->text(); }
    void Type(QLineEdit* edit, const QString& text) {
        edit->clear();
        edit->insert(text);
    }
    std::vector<qint32> Rows() const { return m_form->GetPictureListCtrl()->PictureModel()->RecordNumbers(); }
    // Adds count pictures numbered "P-00001" on (record numbers from 101), each further column set to its
    // SQL expression of the picture's index i.
    void AddNumberedPictures(int count, const std::vector<std::pair<QString, QString>>& columns = {}) {
        QString names = QStringLiteral("BI_Nr, BI_Nummer");
        QString values = QStringLiteral("100 + i, printf('P-%05d', i)");
        for (const auto& column : columns) {
            names += QStringLiteral(", ") + column.first;
            values += QStringLiteral(", ") + column.second;
        }
        m_db->Exec(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                           "INSERT INTO Tbl_Bild (%2) SELECT %3 FROM n;")
                .arg(count)
                .arg(names, values));
    }

    test::CScriptedServices m_services;
    test::CRecordingHub m_hub;
    std::unique_ptr<CFormBild> m_form;
};

TEST_F(FormBildTest, RunsTheBaseQueryWithTheColumnsAndTheSort) {
    m_form->UpdateList(0);
    EXPECT_EQ(m_form->GetLastSql().toStdString(),
              "SELECT Tbl_Bild.BI_Nr,Tbl_Bild.BI_Nummer,Tbl_Bild.BI_Date,Tbl_Bild.BI_Ort2,Tbl_Bild.BI_Title  "
              "FROM Tbl_Bild ORDER BY Tbl_Bild.BI_Nummer;");
    EXPECT_EQ(Rows(), (std::vector<qint32>{2, 1, 4, 5, 3}));
    EXPECT_EQ(Control<QLabel>(1474)->text(), QStringLiteral("Anzahl: 0 / 5 / 5"));

    // The same query again reads nothing: a picture added meanwhile does not show.
    m_db->Exec(QStringLiteral("INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer) VALUES (6, '0-0')"));
    m_form->UpdateList(0);
    EXPECT_EQ(Rows().size(), 5u);

    // A click on the number header sorts the other way, and the list is read again.
    emit m_form->GetPictureListCtrl()->HeaderClicked(0);
    EXPECT_TRUE(m_form->GetLastSql().endsWith(QStringLiteral("ORDER BY Tbl_Bild.BI_Nummer DESC;")));
    EXPECT_EQ(Rows(), (std::vector<qint32>{3, 5, 4, 1, 2, 6}));

    // A search result becomes the base query.
    m_form->SetSearchSql(QStringLiteral("SELECT %s FROM Tbl_Bild WHERE Tbl_Bild.BI_Nr IN (1, 3) "), 1, 0);
    EXPECT_EQ(Rows(), (std::vector<qint32>{3, 1}));
    // The new-pictures filter shows the pictures of the latest import, and gives the search back.
    m_db->Exec(QStringLiteral("UPDATE Tbl_Bild SET BI_ImportNew = 1 WHERE BI_Nr = 4"));
    Control<QCheckBox>(1586)->click();
    EXPECT_EQ(Rows(), (std::vector<qint32>{4}));
    EXPECT_TRUE(Control<QPushButton>(1644)->isEnabled());
    Click(DlgCFormBild::ReleaseAll);
    EXPECT_TRUE(Rows().empty());
    Control<QCheckBox>(1586)->click();
    EXPECT_EQ(Rows(), (std::vector<qint32>{3, 1}));
}

// A table too long to be read before the first paint shows its first rows at once; the rest follows from
// the event loop, in order, and the count label counts them all when the reading ends.
TEST_F(FormBildTest, ALongListShowsItsFirstRowsAndReadsTheRestBetweenEvents) {
    constexpr int kMore = 20000;
    AddNumberedPictures(kMore);
    constexpr int kAll = kMore + 5;
    m_form->UpdateList(0);
    CPictureListModel& model = *m_form->GetPictureListCtrl()->PictureModel();
    const std::vector<qint32> first = Rows();
    ASSERT_GE(first.size(), 6u);
    EXPECT_EQ(std::vector<qint32>(first.begin(), first.begin() + 6),
              (std::vector<qint32>{2, 1, 4, 5, 3, 101}));
    for (QDeadlineTimer deadline(30000); model.IsFetching() && !deadline.hasExpired();)
        QCoreApplication::processEvents();
    ASSERT_FALSE(model.IsFetching());
    const std::vector<qint32> all = Rows();
    ASSERT_EQ(all.size(), static_cast<size_t>(kAll));
    EXPECT_EQ(all.back(), 100 + kMore);
    EXPECT_TRUE(std::is_sorted(all.begin() + 5, all.end()));
    EXPECT_EQ(Control<QLabel>(1474)->text(), QStringLiteral("Anzahl: 0 / %1 / %1").arg(kAll));
}

// A jump to the last row of a long list still being read shows the sort's last rows at once, as a whole
// read gives them (equal places keep one order both ways), and makes the last picture current, selected
// alone: the picture marked before the sort does not join it when the reading reaches its row. The reading
// then fills in the rows between, and a go to number finds a row among them. Counted by the list's own
// count, or by the count of the sort before while the archive stays as it was.
TEST_F(FormBildTest, AJumpToTheEndOfAListBeingReadShowsItsLastRowsInEverySort) {
    constexpr int kMore = 20000;
    constexpr int kAll = kMore + 5;
    AddNumberedPictures(
        kMore, {{QStringLiteral("BI_Ort2"),
                 QStringLiteral("CASE i % 3 WHEN 0 THEN 'Zürich' WHEN 1 THEN 'ZÜRICH' ELSE 'Ölten' END")},
                {QStringLiteral("BI_Date"), QStringLiteral("40000 + i % 50")},
                {QStringLiteral("BI_Title"), QStringLiteral("printf('T%d', i % 7)")}});
    const struct {
        int position;       // of the header clicked
        const char* order;  // the order a whole read gives
        bool slicedFirst;   // the list's first slice from the event loop ran before the jump
    } sorts[] = {
        {0, "BI_Nummer DESC, BI_Nr DESC", false},
        {2, "BI_Ort2, BI_Nr", false},
        {2, "BI_Ort2 DESC, BI_Nr DESC", true},
        {1, "BI_Date, BI_Nr", false},
        {3, "BI_Title, BI_Nr", true},
    };
    m_form->UpdateList(0);
    CPictureListView* list = m_form->GetPictureListCtrl();
    CPictureListModel& model = *list->PictureModel();
    for (const auto& sort : sorts) {
        SCOPED_TRACE(sort.order);
        std::vector<qint32> expected;
        QStringList numbers;
        CSqliteStatement select = m_db->Prepare(
            QStringLiteral("SELECT BI_Nr, BI_Nummer FROM Tbl_Bild ORDER BY ") + QLatin1String(sort.order));
        while (select.Step()) {
            expected.push_back(static_cast<qint32>(select.ColumnInt64(0)));
            numbers << select.ColumnText(1);
        }
        ASSERT_EQ(expected.size(), static_cast<size_t>(kAll));

        emit list->HeaderClicked(sort.position);
        if (sort.slicedFirst) {
            for (QDeadlineTimer deadline(5000); model.rowCount() < kAll && !deadline.hasExpired();)
                QCoreApplication::processEvents();
        }
        ASSERT_TRUE(model.IsFetching());
        m_form->OnUserMessage(CUserMessage{UM_NAV_LAST, kNavTargetPictureWindow, 0});
        EXPECT_TRUE(model.IsFetching());  // the rows above the last ones are not read for the jump
        ASSERT_EQ(model.rowCount(), kAll);
        EXPECT_EQ(list->GetSelectedItem(), kAll - 1);
        EXPECT_EQ(m_form->GetCurrentPicture(), expected.back());
        EXPECT_EQ(Field(1000), numbers.back());
        const std::vector<qint32> shown = Rows();
        EXPECT_EQ(std::vector<qint32>(shown.end() - 40, shown.end()),
                  std::vector<qint32>(expected.end() - 40, expected.end()));
        EXPECT_EQ(model.CellText(kAll - 1, 0), Field(1000));

        for (QDeadlineTimer deadline(30000); model.IsFetching() && !deadline.hasExpired();)
            QCoreApplication::processEvents();
        ASSERT_FALSE(model.IsFetching());
        EXPECT_EQ(Rows(), expected);
        EXPECT_EQ(list->GetSelectedItem(), kAll - 1);
        EXPECT_EQ(m_form->GetCurrentPicture(), expected.back());
        EXPECT_EQ(Control<QLabel>(1474)->text(), QStringLiteral("Anzahl: 1 / %1 / %1").arg(kAll));

        const size_t middle = expected.size() / 2;
        m_form->GoToNumber(numbers[static_cast<qsizetype>(middle)]);
        EXPECT_EQ(list->GetSelectedItem(), static_cast<int>(middle));
        EXPECT_EQ(m_form->GetCurrentPicture(), expected[middle]);
    }
}

// A search by one character of a long archive: the window goes on answering while the hits are looked for
// (nothing is read before the event loop turns); then the list holds every hit in the sort's order with the
// first hit current, and a sort of the hits, read the same way, keeps the marked pictures and the current
// one.
TEST_F(FormBildTest, AOneCharacterSearchOfALongArchiveKeepsRowsMarksAndTheCurrentPicture) {
    constexpr int kMore = 20000;
    AddNumberedPictures(
        kMore, {{QStringLiteral("BI_Ort2"),
                 QStringLiteral("CASE i % 3 WHEN 0 THEN 'Zürich' WHEN 1 THEN 'Bern' ELSE 'ÜBACH' END")},
                {QStringLiteral("BI_Title"), QStringLiteral("printf('T%d', i % 7)")}});
    const qint64 stored = m_db->QueryValue(QStringLiteral("SELECT COUNT(*) FROM Tbl_Bild")).toLongLong();
    const auto hits = [this](const char* order) {
        std::vector<qint32> rows;
        CSqliteStatement select = m_db->Prepare(
            QStringLiteral("SELECT BI_Nr FROM Tbl_Bild WHERE BI_Ort2 LIKE '%ü%' OR BI_Nummer LIKE '%ü%' OR "
                           "BI_Title LIKE '%ü%' OR BI_Beschreibung LIKE '%ü%' ORDER BY ") +
            QLatin1String(order));
        while (select.Step()) rows.push_back(static_cast<qint32>(select.ColumnInt64(0)));
        return rows;
    };
    m_form->UpdateList(0);
    CPictureListView* list = m_form->GetPictureListCtrl();
    CPictureListModel& model = *list->PictureModel();
    const auto readToTheEnd = [&model] {
        for (QDeadlineTimer deadline(30000); model.IsFetching() && !deadline.hasExpired();)
            QCoreApplication::processEvents();
    };
    readToTheEnd();

    Control<QLineEdit>(DlgCFormBild::SearchTerm)->setText(QStringLiteral("ü"));
    Click(DlgCFormBild::ButtonSuchen);
    EXPECT_TRUE(model.IsFetching());
    EXPECT_EQ(model.rowCount(), 0);
    readToTheEnd();
    ASSERT_FALSE(model.IsFetching());
    const std::vector<qint32> byNumber = hits("BI_Nummer, BI_Nr");
    ASSERT_GT(byNumber.size(), 10000U);
    EXPECT_EQ(Rows(), byNumber);
    EXPECT_EQ(m_form->GetCurrentPicture(), byNumber.front());
    EXPECT_EQ(list->GetSelectedItem(), 0);
    EXPECT_EQ(Control<QLabel>(1474)->text(),
              QStringLiteral("Anzahl: 1 / %1 / %2").arg(byNumber.size()).arg(stored));

    const qint32 current = byNumber[500];
    const qint32 marked = byNumber[9000];
    m_form->SelectPicture(current);
    list->SelectItem(model.FindRow(marked), false);
    list->SelectItem(model.FindRow(current), false);  // the current row again
    emit list->HeaderClicked(2);
    EXPECT_TRUE(model.IsFetching());
    readToTheEnd();
    ASSERT_FALSE(model.IsFetching());
    EXPECT_EQ(Rows(), hits("BI_Ort2, BI_Nr"));
    EXPECT_EQ(m_form->GetCurrentPicture(), current);
    ASSERT_GE(list->GetSelectedItem(), 0);
    EXPECT_EQ(model.RecordNumber(list->GetSelectedItem()), current);
    std::vector<qint32> marks = m_form->GetMarkedPictureNumbers();
    std::sort(marks.begin(), marks.end());
    EXPECT_EQ(marks, (std::vector<qint32>{std::min(current, marked), std::max(current, marked)}));
}

// The first jump to the end after a new filter (a search, the new pictures), whose rows were never counted:
// the filter's last rows at once while the rest is still read, the list and its view knowing every row, the
// last picture current and selected alone; then the reading fills in the rows between with the selection
// kept, the count label counts them, and a go to number finds a row among them.
TEST_F(FormBildTest, TheFirstJumpToTheEndAfterANewFilterShowsItsLastRows) {
    constexpr int kMore = 40000;
    AddNumberedPictures(kMore, {{QStringLiteral("BI_ImportNew"), QStringLiteral("i % 3 > 0")}});
    const qint64 stored = m_db->QueryValue(QStringLiteral("SELECT COUNT(*) FROM Tbl_Bild")).toLongLong();
    const struct {
        const char* name;
        const char* where;  // the rows the filter lists
        bool newPictures;   // the new-pictures filter, else a search
    } filters[] = {
        {"search", "BI_Nr >= 10000", false},
        {"new pictures", "BI_ImportNew = 1", true},
    };
    m_form->UpdateList(0);
    m_form->Navigate(static_cast<int>(NavigationType::First));
    CPictureListView* list = m_form->GetPictureListCtrl();
    CPictureListModel& model = *list->PictureModel();
    auto* newPictures = Control<QCheckBox>(DlgCFormBild::NewPictures);
    for (const auto& filter : filters) {
        SCOPED_TRACE(filter.name);
        std::vector<qint32> expected;
        QStringList numbers;
        CSqliteStatement select =
            m_db->Prepare(QStringLiteral("SELECT BI_Nr, BI_Nummer FROM Tbl_Bild WHERE %1 ORDER BY BI_Nummer")
                              .arg(QLatin1String(filter.where)));
        while (select.Step()) {
            expected.push_back(static_cast<qint32>(select.ColumnInt64(0)));
            numbers << select.ColumnText(1);
        }
        const int rows = static_cast<int>(expected.size());
        ASSERT_GT(rows, 16384);  // more than a list reads before its first paint

        if (filter.newPictures) {
            newPictures->click();
        } else {
            m_form->SetSearchSql(
                QStringLiteral("SELECT %s FROM Tbl_Bild WHERE Tbl_Bild.%1 ").arg(QLatin1String(filter.where)),
                1, 0);
        }
        ASSERT_TRUE(model.IsFetching());
        m_form->OnUserMessage(CUserMessage{UM_NAV_LAST, kNavTargetPictureWindow, 0});
        EXPECT_TRUE(model.IsFetching());
        ASSERT_EQ(model.rowCount(), rows);
        EXPECT_EQ(list->verticalHeader()->count(), rows);
        EXPECT_EQ(list->GetSelectedItem(), rows - 1);
        EXPECT_EQ(list->SelectedCount(), 1);
        EXPECT_EQ(m_form->GetCurrentPicture(), expected.back());
        EXPECT_EQ(Field(1000), numbers.back());
        EXPECT_EQ(list->rowAt(list->viewport()->height() - 1), rows - 1);

        for (QDeadlineTimer deadline(30000); model.IsFetching() && !deadline.hasExpired();)
            QCoreApplication::processEvents();
        ASSERT_FALSE(model.IsFetching());
        EXPECT_EQ(Rows(), expected);
        EXPECT_EQ(list->GetSelectedItem(), rows - 1);
        EXPECT_EQ(list->SelectedCount(), 1);
        EXPECT_EQ(Control<QLabel>(1474)->text(), QStringLiteral("Anzahl: 1 / %1 / %2").arg(rows).arg(stored));

        const int middle = rows / 2;
        m_form->GoToNumber(numbers[middle]);
        EXPECT_EQ(list->GetSelectedItem(), middle);
        EXPECT_EQ(m_form->GetCurrentPicture(), expected[static_cast<size_t>(middle)]);
        if (newPictures->isChecked()) newPictures->click();
    }
}

// A go to number while the list is still being read shows the picture at once, without reading the rows
// above its row; the row is marked alone when the reading reaches it. A picture the list does not hold is
// shown at once without a row, and a row read already is marked at once.
TEST_F(FormBildTest, GoToNumberWhileTheListIsReadShowsThePictureAtOnce) {
    AddNumberedPictures(40000);
    CPictureListView* list = m_form->GetPictureListCtrl();
    CPictureListModel& model = *list->PictureModel();
    const auto isRead = [&model](qint32 picture) {
        return std::find(model.RecordNumbers().begin(), model.RecordNumbers().end(), picture) !=
               model.RecordNumbers().end();
    };
    const auto readToTheEnd = [&model] {
        for (QDeadlineTimer deadline(30000); model.IsFetching() && !deadline.hasExpired();)
            QCoreApplication::processEvents();
        ASSERT_FALSE(model.IsFetching());
    };
    for (const int first : {10000, 10001}) {
        SCOPED_TRACE(first);
        std::vector<qint32> expected;
        QStringList numbers;
        CSqliteStatement select = m_db->Prepare(
            QStringLiteral("SELECT BI_Nr, BI_Nummer FROM Tbl_Bild WHERE BI_Nr >= %1 ORDER BY BI_Nummer")
                .arg(first));
        while (select.Step()) {
            expected.push_back(static_cast<qint32>(select.ColumnInt64(0)));
            numbers << select.ColumnText(1);
        }
        const int far = static_cast<int>(expected.size()) - 10;
        m_form->SetSearchSql(QStringLiteral("SELECT %s FROM Tbl_Bild WHERE Tbl_Bild.BI_Nr >= %1 ").arg(first),
                             1, 0);
        ASSERT_TRUE(model.IsFetching());
        ASSERT_FALSE(isRead(expected[static_cast<size_t>(far)]));

        // Not in the list: shown at once without a row, and told why no row is marked.
        const qsizetype boxes = m_services.messageBoxes.Texts().size();
        m_form->GoToNumber(QStringLiteral("P-00050"));
        ASSERT_EQ(m_services.messageBoxes.Texts().size(), boxes + 1);
        EXPECT_EQ(m_services.messageBoxes.Texts().back(), LoadString(Str::MsgPictureNotInSelection));
        EXPECT_EQ(m_form->GetCurrentPicture(),
                  m_db->QueryValue(QStringLiteral("SELECT BI_Nr FROM Tbl_Bild WHERE BI_Nummer = 'P-00050'"))
                      .toInt());
        EXPECT_EQ(Field(DlgCFormBild::Number), QStringLiteral("P-00050"));
        EXPECT_EQ(list->SelectedCount(), 0);

        m_form->GoToNumber(numbers[far]);
        EXPECT_TRUE(model.IsFetching());
        EXPECT_FALSE(isRead(expected[static_cast<size_t>(far)]));  // the rows above were not read for it
        EXPECT_EQ(m_form->GetCurrentPicture(), expected[static_cast<size_t>(far)]);
        EXPECT_EQ(Field(DlgCFormBild::Number), numbers[far]);
        EXPECT_EQ(list->SelectedCount(), 0);
        readToTheEnd();
        EXPECT_EQ(Rows(), expected);
        EXPECT_EQ(list->GetSelectedItem(), far);
        EXPECT_EQ(list->SelectedCount(), 1);
        EXPECT_EQ(m_form->GetCurrentPicture(), expected[static_cast<size_t>(far)]);
        EXPECT_EQ(Field(DlgCFormBild::Number), numbers[far]);
    }

    // A row read already is marked at once while the rest is still read.
    m_form->SetSearchSql(QStringLiteral("SELECT %s FROM Tbl_Bild WHERE Tbl_Bild.BI_Nr >= 10000 "), 1, 0);
    ASSERT_TRUE(model.IsFetching());
    m_form->GoToNumber(QStringLiteral("P-09905"));
    EXPECT_TRUE(model.IsFetching());
    EXPECT_EQ(list->GetSelectedItem(), 5);
    EXPECT_EQ(m_form->GetCurrentPicture(), 10005);
    // So is one of the last rows, read ahead by a jump to the end.
    m_form->OnUserMessage(CUserMessage{UM_NAV_LAST, kNavTargetPictureWindow, 0});
    ASSERT_TRUE(model.IsFetching());
    m_form->GoToNumber(QStringLiteral("P-39999"));
    EXPECT_TRUE(model.IsFetching());
    EXPECT_EQ(list->GetSelectedItem(), model.rowCount() - 2);
    EXPECT_EQ(m_form->GetCurrentPicture(), 40099);
}

TEST_F(FormBildTest, NavigatesTheList) {
    m_form->UpdateList(0);
    struct Step {
        int message;
        int row;  // expected current picture's row afterwards
    };
    const Step steps[] = {
        {UM_NAV_NEXT, 0},       {UM_NAV_NEXT10, 4}, {UM_NAV_PREVIOUS, 3},
        {UM_NAV_PREVIOUS10, 0}, {UM_NAV_LAST, 4},   {UM_NAV_FIRST, 0},
    };
    for (const Step& step : steps) {
        m_form->OnUserMessage(CUserMessage{step.message, kNavTargetPictureWindow, 0});
        EXPECT_EQ(m_form->GetPictureListCtrl()->GetSelectedItem(), step.row) << step.message;
        EXPECT_EQ(m_form->GetCurrentPicture(), Rows()[static_cast<size_t>(step.row)]);
    }
    EXPECT_EQ(Field(1000), QStringLiteral("A-1"));
    EXPECT_EQ(Field(1020), QStringLiteral("14:35:37"));

    m_form->GoToNumber(QStringLiteral("C-3"));
    EXPECT_EQ(m_form->GetCurrentPicture(), 4);
    m_form->OnUserMessage(CUserMessage{UM_NAV_FIRST, kNavTargetPictureWindow, 0});
    m_services.messageBoxes.Clear();
    m_form->GoToNumber(QStringLiteral("c-3"));  // letter case aside, as the archive compares numbers
    EXPECT_TRUE(m_services.messageBoxes.Texts().isEmpty());
    EXPECT_EQ(m_form->GetCurrentPicture(), 4);

    // Other windows post the message without a number: the user is asked for one.
    QString dialog;
    test::WhenModal([&dialog](CDialogBase& d) {
        dialog = d.objectName();
        d.SetDlgItemText(DlgCDiaSucheBildNr::Number, QStringLiteral("A-1"));
        d.Item<QPushButton>(IDOK)->click();
    });
    m_form->OnUserMessage(CUserMessage{UM_NAV_BY_NUMBER, kNavTargetPictureWindow, 0});
    EXPECT_EQ(dialog, QStringLiteral("CDiaSucheBildNr"));
    EXPECT_EQ(m_form->GetCurrentPicture(), Rows()[0]);
}

// Go to number: numbers compare as the archive's collation does (letter case aside); among equal ones
// the exact spelling is taken first.
TEST_F(FormBildTest, GoToNumberComparesAsTheArchiveWithTheExactSpellingFirst) {
    m_db->Exec(QStringLiteral("INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer) VALUES (6, 'a-1')"));
    m_form->UpdateList(0);
    const struct {
        const char* number;
        int picture;
    } cases[] = {{"a-1", 6}, {"A-1", 2}, {"d-4", 5}, {"B-2", 1}, {"c-3", 4}};
    m_services.messageBoxes.Clear();
    for (const auto& c : cases) {
        m_form->GoToNumber(QString::fromLatin1(c.number));
        EXPECT_EQ(m_form->GetCurrentPicture(), c.picture) << c.number;
        EXPECT_EQ(m_form->GetPictureListCtrl()->GetSelectedItemData(), c.picture) << c.number;
    }
    EXPECT_TRUE(m_services.messageBoxes.Texts().isEmpty());
}

// The list paints its rows under one read transaction that ends with the paint: a write after it
// commits at once, and the row's next paint after a refresh shows it.
TEST_F(FormBildTest, PaintingTheListLeavesNoTransactionOpen) {
    m_form->UpdateList(0);
    CPictureListView* list = m_form->GetPictureListCtrl();
    list->viewport()->grab();
    EXPECT_FALSE(m_db->InTransaction());
    m_db->Exec(QStringLiteral("UPDATE Tbl_Bild SET BI_Title = 'Neu' WHERE BI_Nr = 2"));
    const CSqliteDatabase other(m_db->Path());
    EXPECT_EQ(other.QueryValue(QStringLiteral("SELECT BI_Title FROM Tbl_Bild WHERE BI_Nr = 2")).toString(),
              QStringLiteral("Neu"));
    ASSERT_EQ(Rows().front(), 2);
    list->PictureModel()->RefreshRow(0);
    list->viewport()->grab();
    EXPECT_EQ(list->PictureModel()->CellText(0, 4), QStringLiteral("Neu"));
    EXPECT_FALSE(m_db->InTransaction());

    // With the archive's connection closed (its file about to be replaced), a paint of rows read
    // before opens none.
    CConnectionRegistry::Close(m_db->Path());
    list->viewport()->grab();
    EXPECT_EQ(CConnectionRegistry::Existing(m_db->Path()), nullptr);
}

// A picture gone from the archive, a number not in the list and an archive without pictures each tell
// the user their own message.
TEST_F(FormBildTest, NavigationTellsAMissingPictureFromAnEmptyArchive) {
    m_form->UpdateList(0);
    m_db->Exec(QStringLiteral("DELETE FROM Tbl_Bild WHERE BI_Nr = 1"));  // B-2, the second row
    m_services.messageBoxes.Clear();
    m_form->OnUserMessage(CUserMessage{UM_NAV_FIRST, kNavTargetPictureWindow, 0});
    EXPECT_EQ(Field(1000), QStringLiteral("A-1"));
    m_form->OnUserMessage(CUserMessage{UM_NAV_NEXT, kNavTargetPictureWindow, 0});
    m_form->GoToNumber(QStringLiteral("B-2"));
    m_db->Exec(QStringLiteral("DELETE FROM Tbl_Bild"));
    m_form->GoToNumber(QStringLiteral("A-1"));
    m_form->OnUserMessage(CUserMessage{UM_NAV_PREVIOUS, kNavTargetPictureWindow, 0});
    EXPECT_EQ(m_services.messageBoxes.Texts(),
              (QStringList{LoadString(774), LoadString(Str::MsgPictureNotInSelection), LoadString(145),
                           LoadString(145)}));
    EXPECT_FALSE(m_db->InTransaction());
}

// The window's fields, whose panels are copied or stretched from panels drawn before, look as the plain
// style draws them: on opening, and with a picture shown.
TEST_F(FormBildTest, TheFieldsLookAsThePlainStyleDrawsThem) {
    const auto drawn = [this] {
        QImage image(m_form->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        m_form->render(&image);
        return image;
    };
    const std::unique_ptr<QStyle> plain(QStyleFactory::create(m_form->style()->name()));
    ASSERT_TRUE(plain);
    const QList<QLineEdit*> edits = m_form->findChildren<QLineEdit*>();
    for (const bool showPicture : {false, true}) {
        SCOPED_TRACE(showPicture ? "picture shown" : "opened");
        if (showPicture) {
            m_form->UpdateList(0);
            m_form->OnUserMessage(CUserMessage{UM_NAV_FIRST, kNavTargetPictureWindow, 0});
        }
        std::vector<QStyle*> styles;
        for (QLineEdit* edit : edits) styles.push_back(edit->style());
        const QImage ours = drawn();
        for (QLineEdit* edit : edits) edit->setStyle(plain.get());
        EXPECT_EQ(ours, drawn());
        for (size_t i = 0; i < styles.size(); ++i) edits[static_cast<qsizetype>(i)]->setStyle(styles[i]);
    }
}

// A window opened on an archive without pictures, or on one whose picture table cannot be read, opens
// without a word; a move in it tells that there are no pictures, or fails with the record's reason.
TEST_F(FormBildTest, AWindowOpensSilentlyOnAnEmptyOrBrokenArchive) {
    m_form.reset();
    m_db->Exec(QStringLiteral("DELETE FROM Tbl_Bild"));
    m_services.messageBoxes.Clear();
    {
        CFormBild empty(*m_appData);
        EXPECT_TRUE(m_services.messageBoxes.Texts().isEmpty());
        empty.OnUserMessage(CUserMessage{UM_NAV_FIRST, kNavTargetPictureWindow, 0});
        EXPECT_EQ(m_services.messageBoxes.Texts(), QStringList{LoadString(145)});
    }
    m_db->Exec(QStringLiteral("DROP TABLE Tbl_Bild"));
    m_services.messageBoxes.Clear();
    CFormBild broken(*m_appData);
    EXPECT_TRUE(m_services.messageBoxes.Texts().isEmpty());
    try {
        broken.OnUserMessage(CUserMessage{UM_NAV_FIRST, kNavTargetPictureWindow, 0});
        ADD_FAILURE() << "a move over a missing picture table went through";
    } catch (const CDbException& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Die Tabelle 'Tbl_Bild' gibt es in der Datenbank nicht."));
    }
}

// Records, with every message box, whether the archive's connection held a transaction as it showed: a
// modal message must not hold the archive's snapshot.
class CBoxesSeeingTransactions : public test::CScriptedMessageBoxes {
  public:
    explicit CBoxesSeeingTransactions(const CSqliteDatabase& db) : m_db(db) {}
    int Show(QWidget* parent, const QString& text, const QString& caption, unsigned type) override {
        if (m_db.InTransaction()) shownInTransaction << text;
        return CScriptedMessageBoxes::Show(parent, text, caption, type);
    }
    QStringList shownInTransaction;

  private:
    const CSqliteDatabase& m_db;
};

// What a go to number is watched by: its messages, and the general page's title and keyword list.
struct CGoToWatch {
    CGoToWatch(CFormBild& form, const CSqliteDatabase& db)
        : boxes(db),
          shown(&boxes, nullptr, nullptr),
          keywords(form.PageGeneral().Item<QListWidget>(DlgCDiaPictDetAllg::PictureKeywords)),
          title(form.PageGeneral().Item<QLineEdit>(DlgCDiaPictDetAllg::Title)) {}
    CBoxesSeeingTransactions boxes;
    const CServicesOverride shown;
    QListWidget* keywords;
    QLineEdit* title;
};

// A go to number shows the picture found with its fields, keywords and tree checks, or tells why none
// was found; either way no transaction is open while a message shows or after the move.
TEST_F(FormBildTest, GoToNumberShowsThePictureOrTellsWhyWithNoTransactionOpen) {
    m_db->Exec(QStringLiteral(
        "INSERT INTO Tbl_KeywordTree (KT_Nr, KT_NrParent, KT_Level, KT_SortID, KT_Name, KT_NrStichwort) "
        "VALUES (8, 0, 1, 1, 'Land', -1), (9, 0, 1, 2, 'Stadt', -1);"
        "INSERT INTO Tbl_LnkBildStichwort (LBS_BildNr, LBS_StichwortNr) VALUES (5, 40000);"
        "INSERT INTO Tbl_LnkBildStichwortTree (LBST_NrBild, LBST_NrContent) VALUES (1, 8), (2, 8), (2, 9)"));
    m_form->ReloadKeywordTree();
    m_form->UpdateList(0);
    CGoToWatch watch(*m_form, *m_db);
    CBoxesSeeingTransactions& boxes = watch.boxes;
    QListWidget* keywords = watch.keywords;
    QLineEdit* title = watch.title;
    const auto keywordTexts = [keywords] {
        QStringList texts;
        for (int i = 0; i < keywords->count(); ++i) texts << keywords->item(i)->text();
        return texts;
    };
    constexpr int kNotListed = Str::MsgPictureNotInSelection;
    const struct {
        const char* change;  // made behind the window's back before the move
        const char* number;
        int picture;  // the current picture afterwards
        int message;  // 0 for none
        const char* title;
        QStringList keywords;
        QList<int> nodes;
    } cases[] = {
        {"", "D-4", 5, 0, "Titel 5", {"Alpen", "See"}, {9}},
        {"", "A-1", 2, 0, "Titel 2", {}, {8, 9}},
        {"", "B-2", 1, 0, "Titel 1", {"Berg"}, {8}},
        {"UPDATE Tbl_Bild SET BI_Title = 'Neu' WHERE BI_Nr = 2", "A-1", 2, 0, "Neu", {}, {8, 9}},
        {"", "b-2", 1, 0, "Titel 1", {"Berg"}, {8}},
        {"", "a-1", 2, 0, "Neu", {}, {8, 9}},
        {"DELETE FROM Tbl_Bild WHERE BI_Nr = 4", "C-3", 2, kNotListed, "Neu", {}, {8, 9}},
        // A picture the list leaves out is shown all the same; the message says why no row is marked.
        {"INSERT INTO Tbl_Bild (BI_Nummer, BI_Title) VALUES ('F-6', 'Titel 6')",
         "F-6",
         6,
         kNotListed,
         "Titel 6",
         {},
         {}},
        {"DELETE FROM Tbl_Bild", "B-2", 6, 145, "Titel 6", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        if (*c.change) m_db->Exec(QString::fromLatin1(c.change));
        boxes.Clear();
        m_form->GoToNumber(QString::fromLatin1(c.number));
        EXPECT_EQ(boxes.Texts(), c.message ? QStringList{LoadString(c.message)} : QStringList{});
        EXPECT_TRUE(boxes.shownInTransaction.isEmpty());
        EXPECT_FALSE(m_db->InTransaction());
        // A picture not found leaves the one shown before as it was.
        EXPECT_EQ(m_form->GetCurrentPicture(), c.picture);
        EXPECT_EQ(title->text(), QLatin1String(c.title));
        EXPECT_FALSE(m_form->IsModified());
        if (c.message) continue;
        EXPECT_EQ(Field(DlgCFormBild::Number).compare(QLatin1String(c.number), Qt::CaseInsensitive), 0);
        EXPECT_EQ(keywordTexts(), c.keywords);
        QList<int> nodes = m_form->KeywordTreePanel().CheckedNodes();
        std::sort(nodes.begin(), nodes.end());
        EXPECT_EQ(nodes, c.nodes);
    }
}

// A go to number saves the changes the user agrees to keep, leaves a new picture or a form without a
// picture, and shows the picture it finds as stored; no message shows inside a transaction.
TEST_F(FormBildTest, GoToNumberAfterEditsANewPictureAndNoPicture) {
    m_form->UpdateList(0);
    CGoToWatch watch(*m_form, *m_db);
    CBoxesSeeingTransactions& boxes = watch.boxes;
    QListWidget* keywords = watch.keywords;
    QLineEdit* title = watch.title;
    const auto shows = [&](int picture, const char* number, const QString& titleText, int keywordCount) {
        EXPECT_EQ(m_form->GetCurrentPicture(), picture);
        EXPECT_EQ(Field(DlgCFormBild::Number), QLatin1String(number));
        EXPECT_EQ(title->text(), titleText);
        EXPECT_EQ(keywords->count(), keywordCount);
        EXPECT_FALSE(m_form->IsModified());
        EXPECT_FALSE(m_db->InTransaction());
        EXPECT_TRUE(boxes.shownInTransaction.isEmpty()) << boxes.shownInTransaction.join('|').toStdString();
    };

    // An edit kept on the way to another picture is stored and shown when the picture is shown again.
    m_form->GoToNumber(QStringLiteral("B-2"));
    Type(title, QStringLiteral("Geändert"));
    ASSERT_TRUE(m_form->IsModified());
    boxes.Answer(IDYES);
    m_form->GoToNumber(QStringLiteral("A-1"));
    EXPECT_EQ(boxes.Texts(), QStringList{LoadString(Str::AskSaveChanges)});
    shows(2, "A-1", QStringLiteral("Titel 2"), 0);
    m_form->GoToNumber(QStringLiteral("B-2"));
    shows(1, "B-2", QStringLiteral("Geändert"), 1);

    // A new picture dropped on the way shows the stored picture in every field.
    Click(DlgCFormBild::NewButton);
    Type(title, QStringLiteral("Neu"));
    boxes.Clear();
    boxes.Answer(IDNO);
    m_form->GoToNumber(QStringLiteral("D-4"));
    EXPECT_EQ(boxes.Texts(), QStringList{LoadString(Str::AskSaveChanges)});
    shows(5, "D-4", QStringLiteral("Titel 5"), 1);
    EXPECT_EQ(m_db->QueryValue(QStringLiteral("SELECT COUNT(*) FROM Tbl_Bild")).toInt(), 5);

    // From no picture (the shown one deleted).
    boxes.Answer(IDYES);
    Click(DlgCFormBild::DeleteButton);
    ASSERT_EQ(m_form->GetCurrentPicture(), -1);
    ASSERT_TRUE(Field(DlgCFormBild::Number).isEmpty());
    boxes.Clear();
    m_form->GoToNumber(QStringLiteral("C-3"));
    EXPECT_TRUE(boxes.Texts().isEmpty());
    shows(4, "C-3", QStringLiteral("Titel 4"), 0);
}

// Sorting by a column runs on its index, in the order of the case-folding collation (umlauts included).
TEST_F(FormBildTest, SortsPlacesWithUmlautsInTheCollationOrder) {
    const QStringList places = {QStringLiteral("Zürich"), QStringLiteral("ärmel"), QStringLiteral("Äschi"),
                                QStringLiteral("Arm"), QStringLiteral("öl")};
    for (int nr = 1; nr <= 5; ++nr) {
        CSqliteStatement update =
            m_db->Prepare(QStringLiteral("UPDATE Tbl_Bild SET BI_Ort2 = ? WHERE BI_Nr = ?"));
        update.BindText(1, places[nr - 1]);
        update.BindInt(2, nr);
        update.Execute();
    }
    std::vector<qint32> expected = {1, 2, 3, 4, 5};
    std::stable_sort(expected.begin(), expected.end(), [&places](qint32 a, qint32 b) {
        return CompareCaseFolded(places[a - 1], places[b - 1]) < 0;
    });
    m_form->UpdateList(0);
    for (int position : {1, 2, 3}) {
        emit m_form->GetPictureListCtrl()->HeaderClicked(position);
        CSqliteStatement plan = m_db->Prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + m_form->GetLastSql());
        while (plan.Step())
            EXPECT_FALSE(plan.ColumnText(3).contains(QStringLiteral("TEMP B-TREE"))) << position;
    }
    emit m_form->GetPictureListCtrl()->HeaderClicked(2);
    EXPECT_EQ(Rows(), expected);
    emit m_form->GetPictureListCtrl()->HeaderClicked(2);
    std::reverse(expected.begin(), expected.end());
    EXPECT_EQ(Rows(), expected);
}

// After a sort, the current picture's row is selected when the reading of the list reaches it; a click or a
// key step in the list, or a new query, before that leaves the selection to them.
TEST_F(FormBildTest, ASortSelectsTheCurrentRowWhenTheReadingReachesIt) {
    m_form.reset();
    {
        // More pictures than a list reads before its first paint: the rest is read from the event loop.
        CSqliteTransaction transaction(*m_db);
        CSqliteStatement insert =
            m_db->Prepare(QStringLiteral("INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer) VALUES (?, ?)"));
        for (int nr = 6; nr < 20006; ++nr) {
            insert.BindInt(1, nr);
            insert.BindText(2, QStringLiteral("N-%1").arg(nr, 5, 10, QLatin1Char('0')));
            insert.Execute();
            insert.Reset();
        }
        transaction.Commit();
    }
    enum class Before { Nothing, Click, Key, NewQuery };
    for (const Before before : {Before::Nothing, Before::Click, Before::Key, Before::NewQuery}) {
        const auto name = static_cast<int>(before);
        CFormBild form(*m_appData);
        form.resize(900, 700);
        form.show();
        CPictureListView* list = form.GetPictureListCtrl();
        CPictureListModel& model = *list->PictureModel();
        const auto readAll = [&model] {
            const QDeadlineTimer deadline(20000);
            while (model.IsFetching() && !deadline.hasExpired()) QCoreApplication::processEvents();
        };
        form.UpdateList(0);
        readAll();
        // "A-1" comes first by number, and last in the other order.
        form.SelectPicture(2);
        ASSERT_EQ(list->GetSelectedItem(), 0) << name;
        emit list->HeaderClicked(0);
        ASSERT_TRUE(model.IsFetching()) << name;
        EXPECT_LT(list->GetSelectedItem(), 0) << name;  // its row is not read yet
        EXPECT_EQ(form.GetCurrentPicture(), 2) << name;
        switch (before) {
            case Before::Nothing:
                break;
            case Before::Click:
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                  list->visualRect(model.index(3, 0)).center());
                break;
            case Before::Key:
                list->setFocus();
                QTest::keyClick(list, Qt::Key_Down);
                break;
            case Before::NewQuery:
                form.SetSearchSql(QString(), 0, 1);
                break;
        }
        ASSERT_TRUE(model.IsFetching()) << name;
        const int stepped = list->GetSelectedItem();
        readAll();
        ASSERT_FALSE(model.IsFetching()) << name;
        switch (before) {
            case Before::Nothing:
                EXPECT_EQ(list->GetSelectedItem(), model.rowCount() - 1) << name;
                EXPECT_EQ(form.GetCurrentPicture(), 2) << name;
                EXPECT_EQ(qobject_cast<QLineEdit*>(form.GetDlgItem(DlgCFormBild::Number))->text(),
                          QStringLiteral("A-1"));
                break;
            case Before::Click:
            case Before::Key:
                ASSERT_GE(stepped, 0) << name;
                EXPECT_LT(stepped, model.rowCount() - 1) << name;
                EXPECT_EQ(list->GetSelectedItem(), stepped) << name;
                EXPECT_EQ(form.GetMarkedPictureNumbers(), std::vector<qint32>{model.RecordNumber(stepped)})
                    << name;
                EXPECT_EQ(form.GetCurrentPicture(), model.RecordNumber(stepped)) << name;
                break;
            case Before::NewQuery:
                EXPECT_LT(list->GetSelectedItem(), 0) << name;
                EXPECT_EQ(form.GetCurrentPicture(), -1) << name;
                EXPECT_TRUE(
                    qobject_cast<QLineEdit*>(form.GetDlgItem(DlgCFormBild::Number))->text().isEmpty());
                break;
        }
    }
}

// A picture number holds up to 20 characters: the field shows each of them whole, also numbers cut from
// long file names, in capitals.
TEST_F(FormBildTest, TheNumberFieldShowsTwentyCharactersWhole) {
    auto* number = Control<QLineEdit>(DlgCFormBild::Number);
    QStyleOptionFrame option;
    option.initFrom(number);
    option.rect = number->rect();
    option.lineWidth =
        number->hasFrame() ? number->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, number) : 0;
    const QMargins margins = number->textMargins();
    // Qt's line edit keeps two pixels free on each side of its text.
    const int room = number->style()->subElementRect(QStyle::SE_LineEditContents, &option, number).width() -
                     margins.left() - margins.right() - 4;
    for (const char* text : {"2024-05-12_HOCHZEIT_", "2024-05-12_Hochzeit_", "IMG_20240512_WEDDING"}) {
        ASSERT_EQ(qstrlen(text), 20u);
        EXPECT_LE(number->fontMetrics().horizontalAdvance(QString::fromLatin1(text)), room) << text;
    }
}

// The new-pictures filter lists the pictures of the latest import by its partial index; releasing them
// all empties it.
TEST_F(FormBildTest, NewPicturesFilterAndRelease) {
    m_db->Exec(QStringLiteral("UPDATE Tbl_Bild SET BI_ImportNew = 1 WHERE BI_Nr IN (2, 4)"));
    m_form->UpdateList(0);
    Control<QCheckBox>(1586)->click();
    EXPECT_EQ(Rows(), (std::vector<qint32>{2, 4}));
    EXPECT_TRUE(Control<QPushButton>(1644)->isEnabled());
    CSqliteStatement plan = m_db->Prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + m_form->GetLastSql());
    QString steps;
    while (plan.Step()) steps += plan.ColumnText(3);
    EXPECT_TRUE(steps.contains(QStringLiteral("Tbl_Bild__KeyNew"))) << steps.toStdString();

    Click(1644);
    EXPECT_EQ(
        m_db->QueryValue(QStringLiteral("SELECT COUNT(*) FROM Tbl_Bild WHERE BI_ImportNew <> 0")).toInt(), 0);
    EXPECT_TRUE(Rows().empty());
    Control<QCheckBox>(1586)->click();
    EXPECT_EQ(Rows().size(), 5u);
}

// The count label: marked rows counted from overlapping selection ranges, listed rows, pictures in the
// archive (counted again after a picture was added).
TEST_F(FormBildTest, CountLabelCountsMarkedListedAndStoredPictures) {
    m_form->UpdateList(0);
    CPictureListView* list = m_form->GetPictureListCtrl();
    QItemSelectionModel* selection = list->selectionModel();
    const auto rows = [list](int top, int bottom) {
        return QItemSelection(list->model()->index(top, 0), list->model()->index(bottom, 0));
    };
    selection->select(rows(0, 2), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    selection->select(rows(1, 3), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(list->SelectedCount(), static_cast<int>(list->SelectedRows().size()));
    m_form->UpdateCountLabel();
    EXPECT_EQ(Control<QLabel>(1474)->text(), QStringLiteral("Anzahl: 4 / 5 / 5"));

    list->clearSelection();
    Click(1235);
    Type(Control<QLineEdit>(1000), QStringLiteral("F-6"));
    Click(57603);
    EXPECT_EQ(Control<QLabel>(1474)->text(), QStringLiteral("Anzahl: 1 / 6 / 6"));
}

TEST_F(FormBildTest, EditsEveryPageAndReadsItBack) {
    m_form->UpdateList(0);
    m_form->SelectPicture(3);
    ASSERT_EQ(m_form->GetCurrentPicture(), 3);
    EXPECT_FALSE(Control<QPushButton>(Cmd::FileSave)->isEnabled());

    CDiaPictDetAllg& general = m_form->PageGeneral();
    Type(PageControl<QLineEdit>(general, 1456), QStringLiteral("Grindelwald"));
    PageControl<QComboBox>(general, 1905)->setCurrentIndex(1);             // Schweiz
    PageControl<QComboBox>(general, 1904)->setCurrentIndex(1);             // Bern
    Type(PageControl<QLineEdit>(general, 1908), QStringLiteral("46,62"));  // the decimal comma
    PageControl<QPlainTextEdit>(general, 1457)->setPlainText(QStringLiteral("Eiger\r\nNordwand\r\n\r\n"));
    auto* allKeywords = PageControl<QListView>(general, 1910);
    allKeywords->setCurrentIndex(allKeywords->model()->index(0, 0));  // Alpen
    PageControl<QPushButton>(general, 1576)->click();
    EXPECT_TRUE(Control<QPushButton>(Cmd::FileSave)->isEnabled());

    CDiaPictDetAllg2& general2 = m_form->PageGeneral2();
    PageControl<QComboBox>(general2, 1476)->setCurrentIndex(1);
    Type(PageControl<QLineEdit>(general2, 1450), QStringLiteral("M. Muster"));
    PageControl<QCheckBox>(general2, 1471)->click();

    CDiaPictDetTech& tech = m_form->PageTech();
    PageControl<QComboBox>(tech, 1472)->setCurrentIndex(2);  // Nikon (sorted)
    Type(PageControl<QLineEdit>(tech, 1521), QStringLiteral("51200"));

    CDiaPictDetDigital& digital = m_form->PageDigital();
    PageControl<QComboBox>(digital, 1574)->setCurrentIndex(1);
    Type(PageControl<QLineEdit>(digital, 1573), QStringLiteral("Reise/Eiger.JPG"));
    Type(PageControl<QLineEdit>(digital, 1571), QStringLiteral(" 4000 "));
    Type(PageControl<QLineEdit>(digital, 1572), QStringLiteral("3000"));

    Click(Cmd::FileSave);
    EXPECT_TRUE(m_services.messageBoxes.Texts().isEmpty())
        << m_services.messageBoxes.Texts().join("|").toStdString();
    EXPECT_FALSE(Control<QPushButton>(Cmd::FileSave)->isEnabled());

    CRecBild record(m_appData->GetDatabasePath());
    record.Open();
    ASSERT_TRUE(record.SeekNr(3));
    EXPECT_EQ(record.BI_Ort2, QStringLiteral("Grindelwald"));
    EXPECT_EQ(record.BI_Country, 3);
    EXPECT_EQ(record.BI_State, 4);
    EXPECT_DOUBLE_EQ(record.BI_PlaceCoordY, 46.62);
    EXPECT_EQ(record.BI_PlaceCoordX, -10000000000.0);
    EXPECT_EQ(record.BI_Beschreibung, QStringLiteral("Eiger\r\nNordwand"));
    EXPECT_EQ(record.BI_AufnahmeArt, 5);
    EXPECT_EQ(record.BI_Creator, QStringLiteral("M. Muster"));
    EXPECT_TRUE(record.BI_Model);
    EXPECT_EQ(record.BI_Kamera, 2);
    EXPECT_EQ(record.BI_ISO, 51200);
    EXPECT_EQ(record.BI_DigiMedium, 1);
    EXPECT_EQ(record.BI_DigiFilePict, QStringLiteral("Reise/Eiger.JPG"));
    EXPECT_EQ(record.BI_DigiPixBreite, 4000);
    EXPECT_EQ(record.BI_DigiPixHoehe, 3000);
    // Untouched values keep their stored precision: seconds, fast shutter, aperture, correction.
    EXPECT_EQ(record.BI_Time, 52537);
    EXPECT_EQ(record.BI_Verschlusszeit, 16000);
    EXPECT_EQ(record.BI_Blende, 5.66);
    EXPECT_EQ(record.BI_Korrektur, -0.333);
    EXPECT_GT(record.BI_DatumMod, 0);
    EXPECT_EQ(m_db->QueryValue(
                      QStringLiteral("SELECT LBS_StichwortNr FROM Tbl_LnkBildStichwort WHERE LBS_BildNr = 3"))
                  .toInt(),
              40000);
    // A hidden page is filled with the picture when it is asked for again.
    m_form->SelectPicture(3);
    EXPECT_EQ(PageControl<QLineEdit>(m_form->PageDigital(), 1450)->text(), QStringLiteral("12,0"));
    EXPECT_EQ(PageControl<QLineEdit>(m_form->PageDigital(), 1571)->text(), QStringLiteral("4000"));
}

// A page shows the current picture when it is shown, also after it showed an earlier one while hidden;
// saving writes only what the pages show of this picture, never a hidden page's earlier picture.
TEST_F(FormBildTest, HiddenPagesFollowTheCurrentPictureAndSaveNothingOfAnother) {
    m_db->Exec(QStringLiteral("UPDATE Tbl_Bild SET BI_Creator = 'Urheber ' || BI_Nr, BI_ISO = 100 * BI_Nr"));
    m_form->UpdateList(0);
    m_form->SelectPicture(4);
    m_form->SelectTab(1);
    EXPECT_EQ(PageControl<QLineEdit>(m_form->PageGeneral2(), 1450)->text(), QStringLiteral("Urheber 4"));
    m_form->SelectTab(0);

    m_form->SelectPicture(5);
    Type(PageControl<QLineEdit>(m_form->PageGeneral(), 1450), QStringLiteral("Neu"));
    Click(DlgCFormBild::SaveButton);
    EXPECT_TRUE(m_services.messageBoxes.Texts().isEmpty())
        << m_services.messageBoxes.Texts().join("|").toStdString();
    CRecBild record(m_appData->GetDatabasePath());
    record.Open();
    ASSERT_TRUE(record.SeekNr(5));
    EXPECT_EQ(record.BI_Title, QStringLiteral("Neu"));
    EXPECT_EQ(record.BI_Creator, QStringLiteral("Urheber 5"));
    EXPECT_EQ(record.BI_ISO, 500);

    m_form->SelectTab(1);
    EXPECT_EQ(PageControl<QLineEdit>(m_form->PageGeneral2(), 1450)->text(), QStringLiteral("Urheber 5"));
    m_form->SelectTab(2);
    EXPECT_EQ(PageControl<QLineEdit>(m_form->PageTech(), 1521)->text(), QStringLiteral("500"));
}

// The pages take the text lengths and object types of their fields from the picture field table.
TEST_F(FormBildTest, PagesTakeLengthsAndObjectTypesFromTheFieldTable) {
    using F = EPictureField;
    CPictDetPage& general = m_form->PageGeneral();
    CPictDetPage& general2 = m_form->PageGeneral2();
    struct LimitCase {
        CPictDetPage& page;
        int id;
        F field;
    };
    const LimitCase limits[] = {
        {general, 1456, F::Place},
        {general, 1450, F::Title},
        {general2, 1913, F::DocumentName},
        {general2, 1711, F::Storage},
        {general2, 1450, F::Creator},
        {general2, 1452, F::CopyrightUrl},
        {m_form->PageDigital(), 1573, F::ImageFile},
    };
    for (const LimitCase& c : limits) {
        EXPECT_EQ(PageControl<QLineEdit>(c.page, c.id)->maxLength(), PictureFields::Get(c.field).textLimit)
            << c.id;
    }
    EXPECT_EQ(PageControl<QLineEdit>(general2, 1711)->maxLength(), 30);

    struct ListCase {
        CPictDetPage& page;
        int id;
        QStringList entries;
    };
    const ListCase lists[] = {
        {m_form->PageTech(), 1472, {QString(), QStringLiteral("Leica"), QStringLiteral("Nikon")}},
        {general2, 1476, {QString(), QStringLiteral("Dia")}},
        {general, 1905, {QString(), QStringLiteral("Schweiz")}},
    };
    for (const ListCase& c : lists) {
        auto* combo = PageControl<QComboBox>(c.page, c.id);
        QStringList entries;
        for (int i = 0; i < combo->count(); ++i) entries << combo->itemText(i);
        EXPECT_EQ(entries, c.entries) << c.id;
    }

    // A multi-line text is cut to its column's length when it is saved.
    m_form->UpdateList(0);
    m_form->SelectPicture(2);
    PageControl<QPlainTextEdit>(m_form->PageGeneral2(), 1451)->setPlainText(QString(300, QLatin1Char('c')));
    Click(DlgCFormBild::SaveButton);
    CRecBild record(m_appData->GetDatabasePath());
    record.Open();
    ASSERT_TRUE(record.SeekNr(2));
    EXPECT_EQ(record.BI_CopyrightInfo.size(), PictureFields::Get(F::CopyrightInfo).textLimit);
}

TEST_F(FormBildTest, RefusesBadInputWithItsMessageTabAndFocus) {
    m_form->UpdateList(0);
    m_form->SelectPicture(1);
    struct Case {
        int tab;
        int control;
        QString text;
        int message;
        int focusTab;  // the number field stays visible on every tab
    };
    const Case cases[] = {
        {-1, 1000, "", 238, 0},      {-1, 1000, "a-1", 399, 1},   {-1, 1450, "32.13.2020", 841, 0},
        {-1, 1020, "25:61", 842, 0}, {0, 1907, "12,5.1", 884, 0}, {2, 1477, " 5.6", 342, 2},
        {2, 1475, "40000", 341, 2},  {3, 1571, "12 34", 341, 3},
    };
    for (const Case& c : cases) {
        m_form->SelectPicture(1);
        m_form->OnUserMessage(CUserMessage{UM_QUERY_SAVE_PICTURE, 0, 0});
        m_form->LoadPicture();
        m_form->SelectTab(1);
        QLineEdit* edit = c.tab < 0
                              ? Control<QLineEdit>(c.control)
                              : (c.tab == 0   ? PageControl<QLineEdit>(m_form->PageGeneral(), c.control)
                                 : c.tab == 2 ? PageControl<QLineEdit>(m_form->PageTech(), c.control)
                                              : PageControl<QLineEdit>(m_form->PageDigital(), c.control));
        Type(edit, c.text);
        m_services.messageBoxes.Clear();
        EXPECT_EQ(m_form->ValidateInput(), 0) << c.control;
        ASSERT_FALSE(m_services.messageBoxes.Texts().isEmpty()) << c.control;
        EXPECT_EQ(m_services.messageBoxes.Texts().front(), LoadString(c.message)) << c.control;
        EXPECT_EQ(m_form->CurrentTab(), c.focusTab) << c.control;
        EXPECT_EQ(QApplication::focusWidget(), edit) << c.control;
        m_services.messageBoxes.Answer(IDNO);
        m_form->AskSaveChanges(0);
    }
}

TEST_F(FormBildTest, NewPictureDeleteAndRotation) {
    m_form->UpdateList(0);
    m_form->SelectPicture(1);
    // Rotation: codes follow the main frame's turn commands, and the picture counts as changed.
    m_form->OnUserMessage({UM_ROTATE_FLIP, 1, 0});
    EXPECT_EQ(m_form->GetRotation(), 1);
    m_form->OnUserMessage({UM_ROTATE_FLIP, 4, 0});
    EXPECT_EQ(m_form->GetFlip(), 1);
    EXPECT_EQ(m_form->GetRotation(), 3);
    EXPECT_TRUE(m_form->IsModified());
    Click(Cmd::FileSave);
    EXPECT_EQ(m_db->QueryValue(
                      QStringLiteral("SELECT BI_DigiRotate * 10 + BI_DigiFlip FROM Tbl_Bild WHERE BI_Nr = 1"))
                  .toInt(),
              31);

    // Delete the highest picture, 5, with its links.
    m_form->SelectPicture(5);
    m_services.messageBoxes.Answer(IDYES);
    Click(DlgCFormBild::DeleteButton);
    EXPECT_EQ(m_services.messageBoxes.Texts().back(), LoadString(Str::AskDeleteMarkedPicture));
    EXPECT_EQ(m_db->QueryValue(QStringLiteral("SELECT COUNT(*) FROM Tbl_Bild WHERE BI_Nr = 5")).toInt(), 0);
    EXPECT_EQ(
        m_db->QueryValue(QStringLiteral("SELECT COUNT(*) FROM Tbl_LnkBildStichwort WHERE LBS_BildNr = 5"))
            .toInt(),
        0);
    EXPECT_EQ(Rows().size(), 4u);
    EXPECT_EQ(m_form->GetCurrentPicture(), -1);

    // A new picture gets the freed number 5 and none of the old picture's links.
    m_appData->GetDataField().SetDelStichwort(1);
    m_appData->GetOptionBildNr().SetNull(1);
    m_appData->GetOptionBildNr().SetLen(6);
    Click(DlgCFormBild::NewButton);
    Type(Control<QLineEdit>(1000), QStringLiteral("42"));
    Type(PageControl<QLineEdit>(m_form->PageGeneral(), 1450), QStringLiteral("Neu"));
    Click(Cmd::FileSave);
    EXPECT_EQ(Field(1000), QStringLiteral("000042"));
    const int added = m_form->GetCurrentPicture();
    EXPECT_EQ(added, 5);
    EXPECT_EQ(Rows().back(), 5);
    EXPECT_EQ(
        m_db->QueryValue(QStringLiteral("SELECT BI_Nummer || BI_ImportNew FROM Tbl_Bild WHERE BI_Nr = 5"))
            .toString(),
        QStringLiteral("0000421"));
    for (const char* links :
         {"Tbl_LnkBildStichwort WHERE LBS_BildNr = 5", "Tbl_LnkBildStichwortTree WHERE LBST_NrBild = 5"}) {
        EXPECT_EQ(m_db->QueryValue(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(links)).toInt(), 0)
            << links;
    }

    // A second new picture with the same number is refused.
    Click(DlgCFormBild::NewButton);
    Type(Control<QLineEdit>(1000), QStringLiteral("42"));
    m_services.messageBoxes.Clear();
    Click(Cmd::FileSave);
    EXPECT_EQ(m_services.messageBoxes.Texts(), QStringList{LoadString(Str::MsgNumberExists)});
    test::SaveScreenshot(m_form.get(), QStringLiteral("CFormBild"));
}

// A new picture with a camera file turned by its EXIF orientation stands upright with the format of the
// size as shown.
TEST_F(FormBildTest, ANewPictureStandsAsItsCameraFileSays) {
    const QString folder = test::MakeTempFolder(QStringLiteral("camera"));
    test::CameraMeta meta;
    meta.orientation = 6;
    const QString file = folder + QStringLiteral("/IMG_0001.JPG");
    test::WriteFile(file, test::BuildCameraJpeg(meta, test::TestPixels(64, 48)));
    m_form->UpdateList(0);
    Click(DlgCFormBild::NewButton);
    Type(Control<QLineEdit>(DlgCFormBild::Number), QStringLiteral("N-1"));
    Type(PageControl<QLineEdit>(m_form->PageDigital(), DlgCDiaPictDetDigital::File), file);
    Click(Cmd::FileSave);
    EXPECT_EQ(m_form->GetRotation(), 1);
    EXPECT_EQ(
        m_db->QueryValue(QStringLiteral("SELECT BI_DigiRotate || '/' || BI_DigiFlip || '/' || BI_Format "
                                        "FROM Tbl_Bild WHERE BI_Nr = %1")
                             .arg(m_form->GetCurrentPicture()))
            .toString(),
        QStringLiteral("1/0/0"));
}

// "Neu" starts upright: a new picture does not take over the turn of the picture shown before it, and the
// user's turn of the new picture is what it is saved with.
TEST_F(FormBildTest, ANewPictureStartsUprightWhateverWasShownBefore) {
    m_db->Exec(QStringLiteral("UPDATE Tbl_Bild SET BI_DigiRotate = 3, BI_DigiFlip = 1 WHERE BI_Nr = 1"));
    const struct {
        const char* number;
        int turns;  // steps of 90 degrees the user turns the new picture before saving
        const char* saved;
    } cases[] = {{"N-1", 0, "0/0"}, {"N-2", 1, "1/0"}, {"N-3", 2, "2/0"}};
    for (const auto& c : cases) {
        m_form->UpdateList(0);
        m_form->SelectPicture(1);
        ASSERT_EQ(m_form->GetRotation(), 3) << c.number;
        ASSERT_EQ(m_form->GetFlip(), 1) << c.number;
        Click(DlgCFormBild::NewButton);
        EXPECT_EQ(m_form->GetRotation(), 0) << c.number;
        EXPECT_EQ(m_form->GetFlip(), 0) << c.number;
        Type(Control<QLineEdit>(DlgCFormBild::Number), QString::fromLatin1(c.number));
        for (int turn = 0; turn < c.turns; ++turn) m_form->OnUserMessage({UM_ROTATE_FLIP, 1, 0});
        Click(Cmd::FileSave);
        ASSERT_GT(m_form->GetCurrentPicture(), 5) << c.number;
        EXPECT_EQ(m_db->QueryValue(QStringLiteral("SELECT BI_DigiRotate || '/' || BI_DigiFlip FROM Tbl_Bild "
                                                  "WHERE BI_Nr = %1")
                                       .arg(m_form->GetCurrentPicture()))
                      .toString(),
                  QString::fromLatin1(c.saved))
            << c.number;
    }
}

// Marked rows apart from each other go in one command: the rows between them stay in their order, each
// folder link of a deleted picture is reported, and a refused delete leaves every row and record.
TEST_F(FormBildTest, DeletesTheMarkedPictures) {
    m_db->Exec(
        QStringLiteral("INSERT INTO Tbl_LnkBildFolder (LBF_Nr, LBF_NrFolder, LBF_NrBild) VALUES "
                       "(11, 1, 4), (12, 2, 4), (13, 1, 1);"
                       "CREATE TRIGGER refuse BEFORE DELETE ON Tbl_Bild WHEN old.BI_Nr = 1 "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    m_form->UpdateList(0);
    ASSERT_EQ(Rows(), (std::vector<qint32>{2, 1, 4, 5, 3}));
    CPictureListView* list = m_form->GetPictureListCtrl();
    m_form->SelectPicture(3);
    for (int row : {0, 2}) list->SelectItem(row, false);
    m_services.messageBoxes.Answer(IDYES);
    Click(1234);
    ASSERT_FALSE(m_services.messageBoxes.Texts().isEmpty());
    EXPECT_EQ(m_services.messageBoxes.Texts().back(),
              LoadString(Str::AskDeleteMarkedPictures).replace(QStringLiteral("%d"), "3"));
    EXPECT_EQ(Rows(), (std::vector<qint32>{1, 5}));
    EXPECT_EQ(m_db->QueryValue(QStringLiteral("SELECT group_concat(BI_Nr) FROM Tbl_Bild")).toString(),
              QStringLiteral("1,5"));
    EXPECT_EQ(
        m_db->QueryValue(QStringLiteral("SELECT group_concat(LBF_Nr) FROM Tbl_LnkBildFolder")).toString(),
        QStringLiteral("13"));
    // All links in one message: the folder window drops its rows in one pass.
    std::vector<int> reported;
    int messages = 0;
    for (const CUserMessage& m : m_hub.sent) {
        if (m.message != UM_PICTURE_DELETED) continue;
        ++messages;
        for (const QVariant& link : m.wParam.toList()) reported.push_back(link.toInt());
    }
    EXPECT_EQ(messages, 1);
    EXPECT_EQ(reported, (std::vector<int>{11, 12}));
    EXPECT_EQ(Control<QLabel>(1474)->text(), QStringLiteral("Anzahl: 0 / 2 / 2"));

    m_form->SelectPicture(1);
    list->SelectItem(1, false);
    m_services.messageBoxes.Answer(IDYES);
    EXPECT_THROW(m_form->DeleteMarkedPictures(), CDbException);
    EXPECT_EQ(Rows(), (std::vector<qint32>{1, 5}));
    EXPECT_EQ(m_db->QueryValue(QStringLiteral("SELECT COUNT(*) FROM Tbl_Bild")).toInt(), 2);
}

TEST_F(FormBildTest, TheFormShowsTheSelectedPictureOrNothing) {
    m_form->UpdateList(0);
    CPictureListView* list = m_form->GetPictureListCtrl();
    auto* title = PageControl<QLineEdit>(m_form->PageGeneral(), DlgCDiaPictDetAllg::Title);
    const auto shows = [&](const char* number, const char* titleText) {
        EXPECT_EQ(Field(DlgCFormBild::Number), QLatin1String(number));
        EXPECT_EQ(title->text(), QLatin1String(titleText));
    };
    m_form->Navigate(static_cast<int>(NavigationType::First));
    shows("A-1", "Titel 2");

    // Ctrl+End selects the last picture and shows it.
    list->setFocus();
    QTest::keyClick(list, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(list->GetSelectedItem(), 4);
    shows("E-5", "Titel 3");

    // A deleted picture leaves an empty form.
    m_services.messageBoxes.Answer(IDYES);
    Click(DlgCFormBild::DeleteButton);
    EXPECT_EQ(Rows(), (std::vector<qint32>{2, 1, 4, 5}));
    EXPECT_EQ(m_form->GetCurrentPicture(), -1);
    shows("", "");

    // "Neu" does not offer the number of the picture shown before.
    m_form->Navigate(static_cast<int>(NavigationType::First));
    shows("A-1", "Titel 2");
    Click(DlgCFormBild::NewButton);
    EXPECT_NE(Field(DlgCFormBild::Number), QStringLiteral("A-1"));
    if (m_form->IsModified()) m_services.messageBoxes.Answer(IDNO);

    // No selection, no picture.
    m_form->Navigate(static_cast<int>(NavigationType::First));
    list->clearSelection();
    emit list->SelectionStepped();
    shows("", "");

    // The new-pictures filter over no new pictures: an empty list, an empty form and nothing to release.
    Control<QCheckBox>(DlgCFormBild::NewPictures)->click();
    EXPECT_TRUE(Rows().empty());
    shows("", "");
    EXPECT_FALSE(Control<QPushButton>(DlgCFormBild::Release)->isEnabled());
    EXPECT_FALSE(Control<QPushButton>(DlgCFormBild::ReleaseAll)->isEnabled());
}

// A move shows the stored texts as set by the program, also where they equal what the fields held: the
// user's dropped edits leave no undo, cursor place or modified flag behind.
TEST_F(FormBildTest, AMoveShowsTheStoredTextsInFreshFields) {
    m_db->Exec(
        QStringLiteral("UPDATE Tbl_Bild SET BI_Beschreibung = 'Am See', BI_Ort2 = 'Bern' WHERE BI_Nr <= 2;"
                       "UPDATE Tbl_Bild SET BI_Beschreibung = 'Im Tal' WHERE BI_Nr = 3"));
    m_form->UpdateList(0);
    CDiaPictDetAllg& page = m_form->PageGeneral();
    auto* description = PageControl<QPlainTextEdit>(page, DlgCDiaPictDetAllg::Description);
    auto* place = PageControl<QLineEdit>(page, DlgCDiaPictDetAllg::Place);
    auto* title = PageControl<QLineEdit>(page, DlgCDiaPictDetAllg::Title);
    const auto showsFresh = [&](const char* descriptionText, const char* placeText, const char* titleText) {
        EXPECT_EQ(description->toPlainText(), QLatin1String(descriptionText));
        EXPECT_FALSE(description->document()->isModified());
        EXPECT_FALSE(description->document()->isUndoAvailable());
        EXPECT_EQ(description->textCursor().position(), 0);
        EXPECT_EQ(place->text(), QLatin1String(placeText));
        EXPECT_FALSE(place->isModified());
        EXPECT_FALSE(place->isUndoAvailable());
        EXPECT_EQ(place->cursorPosition(), place->text().size());
        EXPECT_EQ(title->text(), QLatin1String(titleText));
        EXPECT_FALSE(m_form->IsModified());
    };
    m_form->GoToNumber(QStringLiteral("B-2"));
    showsFresh("Am See", "Bern", "Titel 1");
    EXPECT_FALSE(m_db->InTransaction());

    // Edits that end on the stored texts with the cursor where a move puts it, dropped on the move to a
    // picture with the same texts.
    QTest::keyClicks(description, QStringLiteral("x"));
    QTest::keyClick(description, Qt::Key_Backspace);
    place->setFocus();
    QTest::keyClicks(place, QStringLiteral("x"));
    QTest::keyClick(place, Qt::Key_Backspace);
    ASSERT_TRUE(m_form->IsModified());
    m_services.messageBoxes.Answer(IDNO);
    m_form->GoToNumber(QStringLiteral("A-1"));
    ASSERT_EQ(m_form->GetCurrentPicture(), 2);
    showsFresh("Am See", "Bern", "Titel 2");

    // Another picture, and a user's edit after the move is one edit that undoes to the stored text.
    m_form->GoToNumber(QStringLiteral("E-5"));
    showsFresh("Im Tal", "", "Titel 3");
    description->moveCursor(QTextCursor::End);
    QTest::keyClicks(description, QStringLiteral(" und Berg"));
    EXPECT_EQ(description->toPlainText(), QStringLiteral("Im Tal und Berg"));
    EXPECT_TRUE(m_form->IsModified());
    description->undo();
    EXPECT_EQ(description->toPlainText(), QStringLiteral("Im Tal"));
    EXPECT_FALSE(description->document()->isUndoAvailable());
}

TEST_F(FormBildTest, DatesAndTimesHaveOneFormEverywhere) {
    // 45000 is 17 March 2023; picture 2 has a time without seconds (the list's times: the model's test).
    m_db->Exec(QStringLiteral("UPDATE Tbl_Bild SET BI_Time = 52500 WHERE BI_Nr = 2"));
    m_form->UpdateList(0);
    m_form->Navigate(static_cast<int>(NavigationType::First));
    CPictureListModel& model = *m_form->GetPictureListCtrl()->PictureModel();
    ASSERT_EQ(m_form->GetCurrentPicture(), 2);
    const int row = model.FindRow(2);
    EXPECT_EQ(Field(DlgCFormBild::Date), QStringLiteral("17.03.2023"));
    EXPECT_EQ(model.CellText(row, 1), Field(DlgCFormBild::Date));
    EXPECT_EQ(Field(DlgCFormBild::Time), QStringLiteral("14:35"));

    // Rows read again after a bulk change keep the form.
    m_db->Exec(QStringLiteral("UPDATE Tbl_Bild SET BI_Date = 45157"));
    m_form->RefreshAllRows();
    EXPECT_EQ(model.CellText(row, 1), QStringLiteral("21.08.2023"));

    // So does a date picked in the calendar.
    test::WhenModal([](CDialogBase& calendar) {
        static_cast<CDiaCalendar&>(calendar).SetDayNumber(45158);
        calendar.EndDialog(IDOK);
    });
    Click(DlgCFormBild::CalendarButton);
    EXPECT_EQ(Field(DlgCFormBild::Date), QStringLiteral("22.08.2023"));
}

TEST_F(FormBildTest, AFailedSaveIsShownAndLeavesTheWindowUsable) {
    // The program's caption, as the main frame gives it to the error boundary.
    const CErrorLogScope program({}, LoadString(Str::AppTitle));
    m_form->UpdateList(0);
    m_form->SelectPicture(3);
    Type(PageControl<QLineEdit>(m_form->PageGeneral(), 1456), QStringLiteral("Grindelwald"));
    ASSERT_TRUE(Control<QPushButton>(57603)->isEnabled());
    m_db->Exec(
        QStringLiteral("CREATE TRIGGER FailSave BEFORE UPDATE ON Tbl_Bild "
                       "BEGIN SELECT RAISE(ABORT, 'Datenträger voll'); END"));
    Click(57603);
    ASSERT_EQ(m_services.messageBoxes.ShownBoxes().size(), 1u);
    // The engine's text stands below the program's sentence.
    EXPECT_TRUE(
        m_services.messageBoxes.ShownBoxes()[0].text.endsWith(QStringLiteral("\n\nDatenträger voll")));
    EXPECT_EQ(m_services.messageBoxes.ShownBoxes()[0].caption, QStringLiteral("Zelvoria4"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(m_form->GetPictureListCtrl()->isEnabled());
    EXPECT_TRUE(Control<QPushButton>(57603)->isEnabled());  // the change is still there to save
    EXPECT_TRUE(m_db->QueryValue(QStringLiteral("SELECT BI_Ort2 FROM Tbl_Bild WHERE BI_Nr = 3"))
                    .toString()
                    .isEmpty());

    m_db->Exec(QStringLiteral("DROP TRIGGER FailSave"));
    Click(57603);
    EXPECT_FALSE(Control<QPushButton>(57603)->isEnabled());
    EXPECT_EQ(m_db->QueryValue(QStringLiteral("SELECT BI_Ort2 FROM Tbl_Bild WHERE BI_Nr = 3")).toString(),
              QStringLiteral("Grindelwald"));
}

// The window opens on the first picture of its list, and after an import on the first new picture: never
// on an empty, greyed form.
TEST_F(FormBildTest, OpenedAndAfterAnImportTheFirstPictureIsCurrent) {
    m_form.reset();
    test::LookScope look;
    CMainFrame frame(m_appData->GetSettingsStore(), test::MakeTempFolder(QStringLiteral("program")));
    CFormBild* form = OpenThroughFrame(frame);
    ASSERT_NE(form, nullptr);
    const std::vector<qint32> rows = form->GetPictureListCtrl()->PictureModel()->RecordNumbers();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(form->GetCurrentPicture(), rows[0]);
    auto* number = qobject_cast<QLineEdit*>(form->GetDlgItem(DlgCFormBild::Number));
    EXPECT_TRUE(number->isEnabled());

    m_db->Exec(QStringLiteral("UPDATE Tbl_Bild SET BI_ImportNew = 1 WHERE BI_Nr IN (3, 5)"));
    frame.SendUserMessage(CUserMessage{UM_SHOW_NEW_PICTURES, 0, 0});
    const std::vector<qint32> imported = form->GetPictureListCtrl()->PictureModel()->RecordNumbers();
    ASSERT_EQ(imported.size(), 2u);
    EXPECT_EQ(form->GetCurrentPicture(), imported[0]);
    EXPECT_EQ(
        number->text(),
        m_db->QueryValue(QStringLiteral("SELECT BI_Nummer FROM Tbl_Bild WHERE BI_Nr = %1").arg(imported[0]))
            .toString());
    EXPECT_TRUE(number->isEnabled());
}

TEST_F(FormBildTest, TheMainFrameOpensTheWindowAndShowsSearchResults) {
    m_form.reset();
    test::LookScope look;  // the frame gives the whole application its look
    CMainFrame frame(m_appData->GetSettingsStore(), test::MakeTempFolder(QStringLiteral("program")));
    CFormBild* form = OpenThroughFrame(frame);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->GetPictureListCtrl()->PictureModel()->rowCount(), 5);

    frame.SendUserMessage(CUserMessage{
        UM_SHOW_SEARCH_RESULT, QStringLiteral("SELECT %s FROM Tbl_Bild WHERE Tbl_Bild.BI_Nr = 2 "), 0});
    EXPECT_EQ(form->GetPictureListCtrl()->PictureModel()->RecordNumbers(), (std::vector<qint32>{2}));
    // The first hit is current at once: its fields are filled and open for typing.
    EXPECT_EQ(form->GetCurrentPicture(), 2);
    auto* number = qobject_cast<QLineEdit*>(form->GetDlgItem(DlgCFormBild::Number));
    EXPECT_FALSE(number->text().isEmpty());
    EXPECT_TRUE(number->isEnabled());
    frame.SendUserMessage(CUserMessage{UM_NAV_FIRST, kNavTargetPictureWindow, 0});
    EXPECT_EQ(form->GetCurrentPicture(), 2);
    // A search without hits leaves none current.
    frame.SendUserMessage(CUserMessage{
        UM_SHOW_SEARCH_RESULT, QStringLiteral("SELECT %s FROM Tbl_Bild WHERE Tbl_Bild.BI_Nr = 99 "), 0});
    EXPECT_EQ(form->GetCurrentPicture(), -1);
}

}  // namespace
}  // namespace zv

namespace zv {
namespace {

TEST_F(FormBildTest, TheDigitalPagesMediaButtonOpensTheMediaListAndListsANewMedium) {
    m_form->UpdateList(0);
    m_form->SelectPicture(3);
    CDiaPictDetDigital& digital = m_form->PageDigital();
    auto* media = PageControl<QComboBox>(digital, 1574);
    const int before = media->count();
    const QString folder = test::MakeTempFolder(QStringLiteral("neu"));
    test::WhenModalNamed(QStringLiteral("CDiaMediumOver"), [&](CDialogBase& list) {
        test::WhenModalNamed(QStringLiteral("CDiaMedium"), [&](CDialogBase& medium) {
            medium.SetDlgItemText(1424, QStringLiteral("Stick"));
            medium.SetDlgItemText(1425, folder);
            test::Click(medium, IDOK);
        });
        test::Click(list, 1576);
        list.EndDialog(IDCANCEL);
    });
    ASSERT_TRUE(PageControl<QPushButton>(digital, 1760)->isEnabled());
    PageControl<QPushButton>(digital, 1760)->click();
    EXPECT_TRUE(m_services.messageBoxes.Texts().isEmpty())
        << m_services.messageBoxes.Texts().join("|").toStdString();
    ASSERT_EQ(media->count(), before + 1);
    EXPECT_NE(media->findText(QStringLiteral("Stick")), -1);
}

TEST_F(FormBildTest, KeywordsFromTheTreeAndFromAnotherPicture) {
    m_db->Exec(QStringLiteral(
        "INSERT INTO Tbl_KeywordTree (KT_Nr, KT_NrParent, KT_Level, KT_SortID, KT_Name, KT_NrStichwort) "
        "VALUES (1, 0, 1, 2, 'Alpen', 40000), (2, 1, 2, 3, 'Region', -1), (3, 2, 3, 4, 'Berg', 1)"));
    m_form->UpdateList(0);
    m_form->SelectPicture(3);
    CDiaPictDetAllg& general = m_form->PageGeneral();
    auto* picked = PageControl<QListWidget>(general, DlgCDiaPictDetAllg::PictureKeywords);
    auto texts = [picked] {
        QStringList result;
        for (int i = 0; i < picked->count(); ++i) result << picked->item(i)->text();
        return result;
    };
    ASSERT_TRUE(PageControl<QPushButton>(general, DlgCDiaPictDetAllg::ButtonH)->isEnabled());
    test::WhenModal([](CDialogBase& chooser) {
        auto* tree = chooser.Item<QTreeWidget>(DlgCDiaKeywordTreeSelect::Tree);
        const QDeadlineTimer deadline(5000);
        while (tree->topLevelItemCount() == 0 && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toInt() == 3) tree->setCurrentItem(*it);
        test::Click(chooser, DlgCDiaKeywordTreeSelect::Ok);
    });
    PageControl<QPushButton>(general, DlgCDiaPictDetAllg::ButtonH)->click();
    EXPECT_EQ(texts(), (QStringList{"Alpen", "Berg"}));
    EXPECT_TRUE(Control<QPushButton>(Cmd::FileSave)->isEnabled());

    test::WhenModal([](CDialogBase& other) {
        other.SetDlgItemText(DlgCDiaStichwortBildNr::Number, QStringLiteral("D-4"));  // picture 5
        test::Click(other, IDOK);
    });
    PageControl<QPushButton>(general, DlgCDiaPictDetAllg::ButtonB)->click();
    EXPECT_EQ(texts(), (QStringList{"Alpen", "Berg", "See"}));
}

// The description page shows a picture's keywords and all keywords exactly as Qt's own item drawing does,
// after a move and with a keyword of the picture selected.
TEST_F(FormBildTest, TheKeywordListsLookAsQtDrawsThem) {
    m_db->Exec(
        QStringLiteral("INSERT INTO Tbl_LnkBildStichwort (LBS_BildNr, LBS_StichwortNr) VALUES (3, 40000), "
                       "(3, 2), (3, 1)"));
    m_form->UpdateList(0);
    m_form->GoToNumber(QStringLiteral("E-5"));
    CDiaPictDetAllg& general = m_form->PageGeneral();
    auto* picked = PageControl<QListWidget>(general, DlgCDiaPictDetAllg::PictureKeywords);
    auto* all = PageControl<QListView>(general, DlgCDiaPictDetAllg::Keywords);
    ASSERT_EQ(picked->count(), 3);
    const auto looksAsQtDrawsIt = [&](const char* state) {
        SCOPED_TRACE(state);
        test::ExpectItemsAsQtDrawsThem(general, {picked, all});
    };
    looksAsQtDrawsIt("moved");
    picked->setFocus();
    picked->setCurrentRow(1);
    looksAsQtDrawsIt("selected");
}

}  // namespace
}  // namespace zv

namespace zv {
namespace {

// The current picture and the marked rows are the same pictures after a header sort and after a change of
// look, and the form still shows the current one.
TEST_F(FormBildTest, TheSelectionOutlivesASortAndAChangeOfLook) {
    m_form.reset();
    test::LookScope look;  // the frame gives the whole application its look
    CMainFrame frame(m_appData->GetSettingsStore(), test::MakeTempFolder(QStringLiteral("program")));
    CFormBild* form = OpenThroughFrame(frame);
    ASSERT_NE(form, nullptr);
    CPictureListView* list = form->GetPictureListCtrl();
    CPictureListModel& model = *list->PictureModel();
    ASSERT_EQ(model.RecordNumbers(), (std::vector<qint32>{2, 1, 4, 5, 3}));
    form->SelectPicture(4);
    list->SelectItem(model.FindRow(3), false);
    list->SelectItem(model.FindRow(4), false);  // the current row again
    const auto expectKept = [&](const char* after) {
        EXPECT_EQ(form->GetCurrentPicture(), 4) << after;
        ASSERT_GE(list->GetSelectedItem(), 0) << after;
        EXPECT_EQ(model.RecordNumber(list->GetSelectedItem()), 4) << after;
        std::vector<qint32> marked = form->GetMarkedPictureNumbers();
        std::sort(marked.begin(), marked.end());
        EXPECT_EQ(marked, (std::vector<qint32>{3, 4})) << after;
        EXPECT_EQ(qobject_cast<QLineEdit*>(form->GetDlgItem(DlgCFormBild::Number))->text(),
                  QStringLiteral("C-3"))
            << after;
    };
    emit list->HeaderClicked(0);
    ASSERT_EQ(model.RecordNumbers(), (std::vector<qint32>{3, 5, 4, 1, 2}));
    expectKept("sort");
    frame.RunCommand(Cmd::LookOffice2003);
    expectKept("look");
    frame.RunCommand(Cmd::LookBlack);
    expectKept("second look");
}

}  // namespace
}  // namespace zv

namespace zv {
namespace {

// The keyword buttons of the general page open the keyword window: disabled while no library offers one.
TEST_F(FormBildTest, KeywordWindowButtonsNeedTheKeywordWindow) {
    m_form.reset();
    for (const bool offered : {false, true}) {
        test::LookScope look;  // the frame gives the whole application its look
        CMainFrame frame(m_appData->GetSettingsStore(), test::MakeTempFolder(QStringLiteral("program")));
        CFormBild* form = OpenThroughFrame(frame, [offered](CMainFrame& f) {
            if (offered) f.AddWindow({.kind = WindowKind::Keyword, .create = [] { return new QWidget; }});
        });
        ASSERT_NE(form, nullptr);
        form->SelectPicture(1);
        for (int id : {DlgCDiaPictDetAllg::KeywordNew, DlgCDiaPictDetAllg::KeywordShow})
            EXPECT_EQ(PageControl<QPushButton>(form->PageGeneral(), id)->isEnabled(), offered) << id;
        EXPECT_TRUE(PageControl<QPushButton>(form->PageGeneral(), DlgCDiaPictDetAllg::ButtonH)->isEnabled());
    }
}

// "Öffnen" of a document that nothing opens says where the document is.
TEST_F(FormBildTest, ADocumentNothingOpensIsNamed) {
    const QString document = test::MakeTempFolder(QStringLiteral("doc")) + QStringLiteral("/brief.xyz");
    test::WriteFile(document, "x");
    m_form->UpdateList(0);
    m_form->SelectPicture(1);
    CDiaPictDetAllg2& page = m_form->PageGeneral2();
    page.SetDlgItemText(DlgCDiaPictDetAllg2::Document, document);
    for (const bool opens : {true, false}) {
        m_services.launcher.SetResult(opens);
        m_services.messageBoxes.Clear();
        PageControl<QPushButton>(page, DlgCDiaPictDetAllg2::ButtonOeffnen)->click();
        EXPECT_EQ(m_services.launcher.Calls().back().arguments, QStringList{document});
        EXPECT_EQ(m_services.messageBoxes.Texts().size(), opens ? 0 : 1);
        if (!opens) {
            EXPECT_TRUE(m_services.messageBoxes.Texts().first().endsWith(document));
        }
    }
}

}  // namespace
}  // namespace zv
