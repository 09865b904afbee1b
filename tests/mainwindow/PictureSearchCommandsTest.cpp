/*
 * Runs the search commands of the main frame and the search field of the picture window on a small
 * archive, from the command to the rows listed. SetUp fills the archive before the frame is
 * created and its commands are registered. A modal dialog holds up the command that opens it, so
 * each test hands its answers to WhenModal first and then starts the command. Results are read as
 * record numbers from the model of the picture list.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <memory>

#include "CAppData.h"
#include "CDialogBase.h"
#include "CFormBild.h"
#include "CMainFrame.h"
#include "CPictureListModel.h"
#include "CPictureListView.h"
#include "CSqliteDatabase.h"
#include "CWindowManager.h"
#include "CommandIds.h"
#include "DialogDriver.h"
#include "DlgCDiaImageNoFile.h"
#include "DlgCDiaKeywordTreeSelect.h"
#include "DlgCDiaSucheBildNr.h"
#include "DlgCFormBild.h"
#include "LookScope.h"
#include "MainWindowCommands.h"
#include "PictureWindowArchive.h"
#include "ScriptedServices.h"
#include "TestFiles.h"
#include "WinTypes.h"

namespace zv {
namespace {

// Three pictures: Wald (node 2 under Natur) on picture 1; picture 2's file exists on medium 1.
class PictureSearchCommandsTest : public test::PictureWindowTest {
  protected:
    void SetUp() override {
        OpenArchive(QStringLiteral("searchcommands"));
        const QString folder = test::MakeTempFolder(QStringLiteral("medium"));
        QFile file(folder + QStringLiteral("/b.jpg"));
        // Opening for writing creates b.jpg, and an empty file is enough for it to exist. c.jpg is
        // never created, and medium 2 points to a folder that is not there, so pictures 1 and 3
        // are the ones without a file.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Picture 1 has both keywords, picture 3 only Natur. A search for Wald that also took in
        // the parent node would therefore list 3 as well. %1 becomes the folder of medium 1.
        m_db->Exec(QStringLiteral(R"(
INSERT INTO Tbl_Medium (ME_Nr, ME_Name, ME_Path) VALUES (1, 'Platte', '%1'), (2, 'Stick', '/nowhere');
INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer, BI_Title, BI_DigiMedium, BI_DigiFilePict) VALUES
  (1, 'A-1', 'Hafen am Meer', 2, 'a.jpg'), (2, 'A-2', 'Berge', 1, 'b.jpg'), (3, 'A-3', 'Meerblick', 1, 'c.jpg');
INSERT INTO Tbl_Stichwort (ST_Nummer, ST_Name) VALUES (10, 'Natur'), (11, 'Wald');
INSERT INTO Tbl_KeywordTree (KT_Nr, KT_NrParent, KT_Level, KT_Name, KT_NrStichwort) VALUES
  (1, 0, 1, 'Natur', 10), (2, 1, 2, 'Wald', 11);
INSERT INTO Tbl_LnkBildStichwort (LBS_BildNr, LBS_StichwortNr, LBS_Typ) VALUES (1, 10, 1), (1, 11, 1), (3, 10, 1);
)")
                       .arg(folder));
        m_frame = std::make_unique<CMainFrame>(m_appData->GetSettingsStore(),
                                               test::MakeTempFolder(QStringLiteral("program")));
        ASSERT_TRUE(m_frame->LoadFrame());
        RegisterMainWindowCommands(*m_frame, *m_appData);
    }
    // The frame goes first, so its windows are destroyed while the application data scope is still
    // in place.
    void TearDown() override {
        m_frame.reset();
        m_scope.reset();
    }
    // Null while no picture window is open, so tests that rely on a command to open it check this
    // before they call Listed.
    CFormBild* Form() const { return qobject_cast<CFormBild*>(m_frame->Windows().View(WindowKind::Picture)); }
    std::vector<qint32> Listed() const {
        return Form()->GetPictureListCtrl()->PictureModel()->RecordNumbers();
    }

    test::CScriptedServices m_services;
    test::LookScope m_look;  // the frame gives the whole application its look
    std::unique_ptr<CMainFrame> m_frame;
};

TEST_F(PictureSearchCommandsTest, HierarchicalSearchFillsThePictureWindow) {
    test::WhenModal([](CDialogBase& chooser) {
        auto* tree = chooser.Item<QTreeWidget>(DlgCDiaKeywordTreeSelect::Tree);
        // The tree may still be empty when the dialog appears. Events are processed until the
        // first node arrives, for at most five seconds, so a tree that stays empty fails the test
        // and does not hang it.
        const QDeadlineTimer deadline(5000);
        while (tree->topLevelItemCount() == 0 && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toInt() == 2) tree->setCurrentItem(*it);
        test::Click(chooser, DlgCDiaKeywordTreeSelect::Ok);
    });
    m_frame->RunCommand(Cmd::HierarchicalSearch);
    ASSERT_NE(Form(), nullptr);
    EXPECT_EQ(Listed(), std::vector<qint32>{1});
}

TEST_F(PictureSearchCommandsTest, MissingFileSearchListsThePicturesWithoutFile) {
    // Index 0 of the medium box is Platte, where only c.jpg is missing, and index 1 is Stick,
    // where a.jpg is. With all media the index has no effect.
    const struct {
        bool oneMedium;
        int mediumIndex;
        std::vector<qint32> listed;
    } cases[] = {{false, 0, {1, 3}}, {true, 0, {3}}, {true, 1, {1}}};
    for (const auto& c : cases) {
        // Capturing c by reference is fine: the dialog is answered inside RunCommand, within the
        // same pass of the loop.
        test::WhenModal([&c](CDialogBase& d) {
            d.Item<QAbstractButton>(c.oneMedium ? DlgCDiaImageNoFile::OneMedium
                                                : DlgCDiaImageNoFile::AllMedia)
                ->click();
            d.Item<QComboBox>(DlgCDiaImageNoFile::Medium)->setCurrentIndex(c.mediumIndex);
            test::Click(d, IDOK);
        });
        m_frame->RunCommand(Cmd::MissingFileSearch);
        ASSERT_NE(Form(), nullptr);
        auto listed = Listed();
        // Only which pictures are listed matters here, not their order.
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(listed, c.listed) << c.oneMedium << c.mediumIndex;
    }
}

// The search field: Enter searches (it does not save), the text matched as typed; 32781 asks for a number.
TEST_F(PictureSearchCommandsTest, SearchFieldAndFindByNumber) {
    ASSERT_TRUE(m_frame->OpenWindow(WindowKind::Picture));
    CFormBild* form = Form();
    form->show();
    // A widget gets the keyboard focus only in the active window, so this comes before setFocus.
    QApplication::setActiveWindow(form);
    auto* term = qobject_cast<QLineEdit*>(form->GetDlgItem(DlgCFormBild::SearchTerm));
    term->setFocus();
    // Finds "Hafen am Meer" as well as "Meerblick": neither case nor the blanks around the term
    // count.
    QTest::keyClicks(term, QStringLiteral(" MEER "));
    QTest::keyClick(term, Qt::Key_Return);
    EXPECT_EQ(Listed(), (std::vector<qint32>{1, 3}));
    EXPECT_FALSE(form->IsModified());
    // As a LIKE wildcard this would match all three titles. Taken as a plain character it matches
    // none.
    term->setText(QStringLiteral("%"));
    qobject_cast<QAbstractButton*>(form->GetDlgItem(DlgCFormBild::ButtonSuchen))->click();
    EXPECT_TRUE(Listed().empty());

    // The last search left the list empty. An empty query brings back all pictures, so that A-3 is
    // there to be found.
    form->SetSearchSql(QString(), 0, 1);
    test::WhenModal([](CDialogBase& d) {
        d.SetDlgItemText(DlgCDiaSucheBildNr::Number, QStringLiteral("A-3"));
        test::Click(d, IDOK);
    });
    EXPECT_TRUE(form->OnCommand(Cmd::NavToNumber));
    EXPECT_EQ(form->GetCurrentPicture(), 3);
}

}  // namespace
}  // namespace zv
