/*
 * Drives the three statistics dialogs through the main frame's commands and checks the keyword
 * tree's path walk and picture count directly. The fixture fills a small archive and registers the
 * search commands on a loaded frame. RunStatistics runs a command and hands its modal dialog to
 * the test's script, which clicks, reads the lists through Rows and has to close the dialog.
 * Answers to message boxes and file dialogs are queued before the click that needs them, and the
 * boxes shown are compared in order after the command has returned.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QRegularExpression>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <cstring>

#include "CDialogBase.h"
#include "CKeywordStatistics.h"
#include "CMainFrame.h"
#include "CommandIds.h"
#include "DialogDriver.h"
#include "DlgCDiaStatisticKeywordTree.h"
#include "DlgCDiaStatistikOver.h"
#include "DlgCDiaStatistikStichwort.h"
#include "FolderHelpers.h"
#include "KeywordPath.h"
#include "LookScope.h"
#include "SearchCommands.h"
#include "SearchFixture.h"
#include "SystemReason.h"
#include "TestFiles.h"
#include "WinTypes.h"

namespace zv {
namespace {

// The main frame with the search library's registration over an archive of three pictures: picture 1
// carries keywords 1 and 2, picture 2 keyword 1, picture 3 none; keyword 3 "Viel" has 40000 links.
// The keyword tree: "Natur" (keyword 1) > "Texte" (text) > "See" (keyword 2), and "Nur Text" (text).
class StatisticsTest : public test::SearchTest {
  protected:
    void SetUp() override {
        SearchTest::SetUp();
        Exec(QStringLiteral(
            "INSERT INTO Tbl_Stichwort (ST_Nummer, ST_Name) VALUES (1, 'Berg'), (2, 'See'), (3, 'Viel'), "
            "(4, 'Allein')"));
        Exec(QStringLiteral("INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer) VALUES (1, 'A'), (2, 'B'), (3, 'C')"));
        Exec(QStringLiteral(
            "INSERT INTO Tbl_LnkBildStichwort (LBS_BildNr, LBS_StichwortNr) VALUES (1, 1), (1, 2), (2, 1)"));
        // The recursion starts at 100 and ends with 40099, which gives 40000 links. Tbl_Bild holds
        // no picture with these numbers, so a count of link rows sees 40000 where a count of
        // existing pictures sees 0.
        Exec(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 100 UNION ALL SELECT i + 1 FROM n WHERE i < 40099) "
            "INSERT INTO Tbl_LnkBildStichwort (LBS_BildNr, LBS_StichwortNr) SELECT i, 3 FROM n"));
        // A KT_NrStichwort of -1 marks a text entry without a keyword. The first row is named
        // 'Natur' but links keyword 1, and the dialog is expected to show the keyword's name
        // 'Berg' instead.
        Exec(QStringLiteral(
            "INSERT INTO Tbl_KeywordTree (KT_Nr, KT_NrParent, KT_Level, KT_SortID, KT_Name, KT_NrStichwort) "
            "VALUES (1, 0, 1, 1, 'Natur', 1), (2, 1, 2, 2, 'Texte', -1), (3, 2, 3, 3, 'See', 2), "
            "(4, 0, 1, 4, 'Nur Text', -1)"));
        m_frame = std::make_unique<CMainFrame>(appData.GetSettingsStore(),
                                               test::MakeTempFolder(QStringLiteral("program")));
        ASSERT_TRUE(m_frame->LoadFrame());
        RegisterSearchCommands(*m_frame, appData);
    }
    void TearDown() override { m_frame.reset(); }

    // Runs the command; script drives its dialog.
    void RunStatistics(int command, const char* dialog, const std::function<void(CDialogBase&)>& script) {
        // The handler has to be in place before RunCommand, which returns after the modal dialog
        // has closed; a script that leaves the dialog open would hold the test there. The flag
        // catches a command that shows no dialog, as the checks inside script would then be
        // skipped unnoticed.
        bool opened = false;
        test::WhenModalNamed(QString::fromLatin1(dialog), [&](CDialogBase& d) {
            opened = true;
            script(d);
        });
        EXPECT_TRUE(m_frame->IsCommandEnabled(command));
        m_frame->RunCommand(command);
        EXPECT_TRUE(opened);
    }
    // Gives one string per item, its columns joined by a tab. The iterator goes depth first, so
    // children follow their parent in the same flat list and the nesting is lost.
    static QStringList Rows(QTreeWidget* list) {
        QStringList rows;
        for (QTreeWidgetItemIterator it(list); *it; ++it) {
            QStringList columns;
            for (int c = 0; c < list->columnCount(); ++c) columns << (*it)->text(c);
            rows << columns.join(QLatin1Char('\t'));
        }
        return rows;
    }

    // Declared before m_frame and so destroyed after it: the look outlasts the frame.
    test::LookScope m_look;  // the frame gives the whole application its look
    std::unique_ptr<CMainFrame> m_frame;
};

// Link rows count as stored, with or without a picture: the 3 of the small archive and the 40000
// of "Viel" make 40003.
TEST_F(StatisticsTest, OverviewCountsSevenTables) {
    Exec(QStringLiteral("INSERT INTO Tbl_Filter VALUES (1, 'P')"));
    RunStatistics(Cmd::StatisticsOverview, "CDiaStatistikOver", [](CDialogBase& d) {
        EXPECT_EQ(Rows(d.Item<QTreeWidget>(DlgCDiaStatistikOver::Counts)),
                  (QStringList{"Berichtvorlagen\t0", "Bilder\t3", "Filter\t1", "Links Bild-Stichwort\t40003",
                               "Medium\t0", "Objekte\t0", "Stichworte\t4"}));
        test::Click(d, DlgCDiaStatistikOver::Close);
    });
}

TEST_F(StatisticsTest, KeywordCountsSortAndDeleteWithLinks) {
    RunStatistics(Cmd::StatisticsKeywords, "CDiaStatistikStichwort", [&](CDialogBase& d) {
        auto* list = d.Item<QTreeWidget>(DlgCDiaStatistikStichwort::Keywords);
        EXPECT_EQ(Rows(list), (QStringList{"Allein\t0", "Berg\t2", "See\t1", "Viel\t40000"}));
        // Both columns in view: the counts and their header fit, and nothing lies past the list's right edge.
        QHeaderView* header = list->header();
        EXPECT_LE(header->sectionPosition(1) + header->sectionSize(1), list->viewport()->width());
        EXPECT_GE(header->sectionSize(1), list->fontMetrics().horizontalAdvance(QStringLiteral("40000")));
        EXPECT_GE(header->sectionSize(1), list->fontMetrics().horizontalAdvance(list->headerItem()->text(1)));
        EXPECT_GE(header->sectionSize(0), header->sectionSize(1));
        // Emits the header's signal without a mouse event. The first click on another column sorts
        // it ascending, the next one on the same column turns the order round.
        const auto click = [list](int column) { emit list->header()->sectionClicked(column); };
        click(1);
        EXPECT_EQ(Rows(list), (QStringList{"Allein\t0", "See\t1", "Berg\t2", "Viel\t40000"}));
        click(1);
        EXPECT_EQ(Rows(list), (QStringList{"Viel\t40000", "Berg\t2", "See\t1", "Allein\t0"}));
        click(0);
        EXPECT_EQ(Rows(list), (QStringList{"Allein\t0", "Berg\t2", "See\t1", "Viel\t40000"}));
        click(0);
        EXPECT_EQ(Rows(list), (QStringList{"Viel\t40000", "See\t1", "Berg\t2", "Allein\t0"}));

        // No row is marked yet, so this click brings the request to mark a keyword. With the names
        // descending, row 2 is then "Berg" in Viel, See, Berg, Allein.
        test::Click(d, DlgCDiaStatistikStichwort::Delete);
        list->setCurrentItem(list->topLevelItem(2));
        services.messageBoxes.Answer(IDNO);
        test::Click(d, DlgCDiaStatistikStichwort::Delete);
        EXPECT_EQ(list->topLevelItemCount(), 4);
        services.messageBoxes.Answer(IDYES);
        test::Click(d, DlgCDiaStatistikStichwort::Delete);
        EXPECT_EQ(Rows(list), (QStringList{"Viel\t40000", "See\t1", "Allein\t0"}));
        click(1);
        EXPECT_EQ(Rows(list), (QStringList{"Allein\t0", "See\t1", "Viel\t40000"}));
        test::Click(d, IDCANCEL);
    });
    EXPECT_EQ(TakeBoxes(),
              (QStringList{QStringLiteral("Markieren Sie bitte in der Liste ein Stichwort !"),
                           QStringLiteral("Wollen Sie das Stichwort 'Berg' wirklich löschen ?"),
                           QStringLiteral("Wollen Sie das Stichwort 'Berg' wirklich löschen ?")}));
    EXPECT_EQ(Text(QStringLiteral("SELECT COUNT(*) FROM Tbl_Stichwort WHERE ST_Nummer = 1")),
              QStringLiteral("0"));
    EXPECT_EQ(Text(QStringLiteral("SELECT COUNT(*) FROM Tbl_LnkBildStichwort WHERE LBS_StichwortNr = 1")),
              QStringLiteral("0"));
    // The deletion takes the two links of "Berg" from the 40003; the 40000 of "Viel" and the one
    // of "See" stay.
    EXPECT_EQ(Text(QStringLiteral("SELECT COUNT(*) FROM Tbl_LnkBildStichwort")), QStringLiteral("40001"));
}

TEST_F(StatisticsTest, TreeCountsAndExport) {
    const QString folder = test::MakeTempFolder(QStringLiteral("export"));
    const QString path = folder + QStringLiteral("/baum.txt");
    // The answers are used in order, one per export below: before the calculation, after it, into
    // a missing folder, and the one that is cancelled.
    services.fileDialogs.Answer(path);
    services.fileDialogs.Answer(path);
    services.fileDialogs.Answer(folder + QStringLiteral("/fehlt/baum.txt"));
    services.fileDialogs.Answer(path);
    // Equal numbers of line feeds and CR LF pairs mean that no bare line feed occurs. The split
    // leaves an empty piece after the final line end, which is dropped.
    const auto readLines = [&path] {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
        EXPECT_EQ(text.count(QLatin1Char('\n')), text.count(QStringLiteral("\r\n")));
        QStringList lines = text.split(QStringLiteral("\r\n"));
        lines.removeLast();
        return lines;
    };
    const QStringList header = {
        QStringLiteral("Statistik Stichwortbaum / Themenverzeichnis"),
        QString(),
        QString(),
        QStringLiteral("Zahl in Klammern: Anzahl der Bilder, welche dem Eintrag zugeordnet wurden."),
        QString(),
        QStringLiteral("Hierarchie")};
    // The date line changes with the clock, so its form is checked and the line then emptied,
    // which makes it equal to the empty third entry of header.
    const auto withoutDate = [](QStringList lines) {
        EXPECT_TRUE(
            QRegularExpression(QStringLiteral("^Datum/Zeit: \\d\\d\\.\\d\\d\\.\\d{4} / \\d\\d:\\d\\d$"))
                .match(lines.value(2))
                .hasMatch())
            << lines.value(2).toStdString();
        lines[2].clear();
        return lines;
    };

    RunStatistics(Cmd::StatisticsKeywordTree, "CDiaStatisticKeywordTree", [&](CDialogBase& d) {
        namespace D = DlgCDiaStatisticKeywordTree;
        // Before any calculation the entries are written as they are named.
        test::Click(d, D::Export);
        // Each level puts one more "  |" before the name, so "See" on level 3 has three. The
        // closing line counts the entries written, without the tree's root.
        EXPECT_EQ(withoutDate(readLines()), (header + QStringList{"  |Berg", "  |  |Texte", "  |  |  |See",
                                                                  "  |Nur Text", "", "Anzahl Einträge: 4"}));
        test::Click(d, D::Calculate);
        // A second calculation has to replace the counts: "Berg (2)" is expected below, with no
        // second number behind the first.
        test::Click(d, D::Calculate);
        EXPECT_TRUE(d.GetDlgItem(D::Close)->isEnabled());
        test::Click(d, D::Export);
        // An entry counts the existing pictures that carry all keywords on its path. "Texte" has
        // "Berg" above it and gets pictures 1 and 2; "See" needs both keywords, which leaves
        // picture 1; "Nur Text" has no keyword on its path, so all 3 pictures count.
        EXPECT_EQ(withoutDate(readLines()),
                  (header + QStringList{"  |Berg (2)", "  |  |Texte (2)", "  |  |  |See (1)",
                                        "  |Nur Text (3)", "", "Anzahl Einträge: 4"}));
        test::Click(d, D::Export);  // a folder that does not exist

        // A cancel in the progress window ends the entries after the current one; the closing lines stay.
        QTimer::singleShot(0, [] {
            // The timer is set before the click because the click returns after the export has
            // ended. It fires from the event loop that runs during the export, when the progress
            // window is up and can be found by its object name.
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (widget->objectName() == QStringLiteral("CDiaStatus1Break") && widget->isVisible())
                    qobject_cast<QDialog*>(widget)->reject();
        });
        test::Click(d, D::Export);
        EXPECT_EQ(withoutDate(readLines()), (header + QStringList{"  |Berg (2)", "", "Anzahl Einträge: 1"}));
        EXPECT_TRUE(d.GetDlgItem(D::Export)->isEnabled());
        test::Click(d, IDCANCEL);
    });
    EXPECT_EQ(
        TakeBoxes(),
        (QStringList{QStringLiteral("Der Export wurde erfolgreich durchgeführt."),
                     QStringLiteral("Die Operation wurde erfolgreich abgeschlossen."),
                     QStringLiteral("Die Operation wurde erfolgreich abgeschlossen."),
                     QStringLiteral("Der Export wurde erfolgreich durchgeführt."),
                     QStringLiteral("Die Datei konnte nicht erzeugt werden.\n") +
                         FileNotWrittenText(folder + QStringLiteral("/fehlt/baum.txt"), SystemReason(ENOENT)),
                     QStringLiteral("Der Export wurde vom Benutzer abgebrochen.")}));
}

// A cancel in the progress window of "Statistik berechnen" leaves the counts taken so far, says so (786)
// and gives the controls back; the next calculation counts every entry once.
TEST_F(StatisticsTest, TreeCountCancelKeepsTheCountsSoFar) {
    RunStatistics(Cmd::StatisticsKeywordTree, "CDiaStatisticKeywordTree", [&](CDialogBase& d) {
        namespace D = DlgCDiaStatisticKeywordTree;
        auto* tree = d.Item<QTreeWidget>(D::Tree);
        QTimer::singleShot(0, [] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (widget->objectName() == QStringLiteral("CDiaStatus1Break") && widget->isVisible())
                    qobject_cast<QDialog*>(widget)->reject();
        });
        test::Click(d, D::Calculate);
        // The cancel arrives during the first entry: "Berg" has its count, the entries after it
        // keep their bare names. "Inhalt" is the root row, which has no count after a full
        // calculation either.
        EXPECT_EQ(Rows(tree), (QStringList{"Inhalt", "Berg (2)", "Texte", "See", "Nur Text"}));
        for (const int id : {D::Calculate, D::Export, D::Close})
            EXPECT_TRUE(d.GetDlgItem(id)->isEnabled()) << id;
        test::Click(d, D::Calculate);
        EXPECT_EQ(Rows(tree), (QStringList{"Inhalt", "Berg (2)", "Texte (2)", "See (1)", "Nur Text (3)"}));
        test::Click(d, IDCANCEL);
    });
    EXPECT_EQ(TakeBoxes(), (QStringList{QStringLiteral("Die Operation wurde vom Benutzer abgebrochen!"),
                                        QStringLiteral("Die Operation wurde erfolgreich abgeschlossen.")}));
}

// A cycle in stored tree rows ends the walk up after its last step; counts take only existing pictures.
TEST_F(StatisticsTest, PathWalksStopOnACycle) {
    // Rows 10 and 11 name one another as parent, so a walk upwards meets no root.
    Exec(QStringLiteral(
        "INSERT INTO Tbl_KeywordTree (KT_Nr, KT_NrParent, KT_Level, KT_SortID, KT_Name, KT_NrStichwort) "
        "VALUES (10, 11, 1, 5, 'a', 1), (11, 10, 1, 6, 'b', 2)"));
    // The start row and kMaxKeywordPathSteps steps yield one keyword each, repeats included: 1, 2,
    // 1, 2 and so on. The repeats do not change the count below, where picture 1 alone carries
    // both keywords.
    EXPECT_EQ(PathKeywords(m_path, 10).size(), static_cast<size_t>(kMaxKeywordPathSteps + 1));
    EXPECT_EQ(CountPicturesWithKeywords(m_path, PathKeywords(m_path, 10)), 1);
    EXPECT_EQ(CountPicturesWithKeywords(m_path, {3}), 0);  // links to pictures the archive lacks
}

}  // namespace
}  // namespace zv
