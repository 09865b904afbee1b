/*
 * Runs the commands of the picture window as a user would and checks what they leave behind:
 * message boxes caught by the scripted services, messages recorded by a hub, rows in the archive
 * and texts in the fields. Every test gets its own archive and medium folder from the fixture. A
 * modal dialog holds up the command that opens it, so the code that operates it is registered
 * before the command runs, and for a dialog behind another dialog inside the first handler.
 * Answers to message boxes are queued beforehand for the same reason.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "CAppData.h"
#include "CArchiveSchema.h"
#include "CConnectionRegistry.h"
#include "CDataDefault.h"
#include "CDiaExportLanViewer.h"
#include "CDiaFolderCdrom.h"
#include "CDiaHTML.h"
#include "CDiaPictDetAllg.h"
#include "CDiaPictDetAllg2.h"
#include "CDiaPictDetDigital.h"
#include "CDiaPictDetTech.h"
#include "CDiaWeb.h"
#include "CDiaWebTransfer.h"
#include "CDialogBase.h"
#include "CFormBild.h"
#include "CFormFolder.h"
#include "CKvImportOption.h"
#include "CMainFrame.h"
#include "CPictureFormCommands.h"
#include "CPictureListModel.h"
#include "CPictureListView.h"
#include "CSqliteDatabase.h"
#include "CStringTable.h"
#include "CWizardFrame.h"
#include "CommandIds.h"
#include "DialogDriver.h"
#include "DlgCDiaBildChangeAllg.h"
#include "DlgCDiaBildChangeType.h"
#include "DlgCDiaExportType.h"
#include "DlgCDiaMetaReread.h"
#include "DlgCDiaPictDetAllg2.h"
#include "DlgCFormBild.h"
#include "FakePasswordVault.h"
#include "FolderHelpers.h"
#include "ImageCopyCommandCases.h"
#include "LookScope.h"
#include "MainWindowCommands.h"
#include "MetaFileBuilder.h"
#include "PictureWindowArchive.h"
#include "RecordingHub.h"
#include "ScriptedServices.h"
#include "StringIds.h"
#include "SystemReason.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "TextExportCommandCases.h"
#include "UserMessages.h"
#include "WinTypes.h"

namespace zv {
namespace {

// An archive of five pictures, listed by number in another order than their record numbers (A-1 is
// record 2), with a storage medium, a country with a state and an empty picture folder "Urlaub".
class PictureFormCommandsTest : public ::testing::Test {
  protected:
    // The application data comes first because the scope, the archive helper and later the window
    // are all built on it.
    void SetUp() override {
        m_appData = std::make_unique<CAppData>(std::make_unique<test::FakePasswordVault>());
        m_appScope = std::make_unique<CAppDataScope>(*m_appData);
        m_mediumFolder = test::MakeTempFolder(QStringLiteral("medium"));
        m_db = test::CreatePictureWindowArchive(*m_appData, QStringLiteral("commands"));
        // Both states, 4 and 6, name country 3 as their parent. Folder 1 is the target of the
        // transfers below; its links start empty.
        m_db->Exec(QStringLiteral(
            "INSERT INTO Tbl_Objekt (OB_Nummer, OB_Name, OB_Typ, OB_Parent) VALUES (3, 'Schweiz', 18, 0), "
            "(4, 'Bern', 19, 3), (6, 'Genf', 19, 3);"
            "INSERT INTO Tbl_Folder (FO_Nr, FO_Name) VALUES (0, 'Main'), (1, 'Urlaub');"));
        // The path is bound rather than pasted into the statement, so a quote in the temporary
        // folder's name could not break the SQL.
        CSqliteStatement medium = m_db->Prepare(
            QStringLiteral("INSERT INTO Tbl_Medium (ME_Nr, ME_Name, ME_Path) VALUES (1, 'Platte', ?)"));
        medium.BindText(1, m_mediumFolder);
        medium.Execute();
        // Indexed by record number minus one. Sorted by picture number, rows 0 to 4 are the
        // records 2, 1, 4, 5, 3, so a test that confuses row, record number and picture number
        // fails.
        const char* numbers[] = {"B-2", "A-1", "E-5", "C-3", "D-4"};
        for (int nr = 1; nr <= 5; ++nr) {
            // The first arg() replaces every %1, which puts the record number into the key, the
            // title and the file name at once; the second fills %2 with the picture number.
            m_db->Exec(
                QStringLiteral("INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer, BI_Title, BI_Ort2, BI_DigiMedium, "
                               "BI_DigiFilePict) VALUES (%1, '%2', 'Titel %1', 'Bern', 1, 'bild%1.jpg')")
                    .arg(nr)
                    .arg(QLatin1String(numbers[nr - 1])));
            // One byte is enough for a file that must merely exist. It is no readable image, which
            // the metadata import test relies on.
            test::WriteFile(m_mediumFolder + QStringLiteral("/bild%1.jpg").arg(nr), "x");
        }
    }
    void TearDown() override {
        // The window holds on to the application data, so it goes first, then the scope; the data
        // itself is destroyed later with the fixture's members.
        m_form.reset();
        m_appScope.reset();
    }

    // The picture window on its own, its messages going to the recording hub.
    CFormBild& OpenForm() {
        // A second call in the same test replaces the window: the new one is built first, then the
        // old one is destroyed. References from an earlier call are invalid from then on, so loops
        // fetch the form anew for each case.
        m_form = std::make_unique<CFormBild>(*m_appData);
        m_form->resize(900, 700);
        m_form->UpdateList(0);
        m_form->show();
        return *m_form;
    }
    void ShowNoRows(CFormBild& form) {
        // Record numbers start at 1, so the condition matches nothing and the list becomes empty
        // while the archive keeps its five pictures.
        form.SetSearchSql(QStringLiteral("SELECT %s FROM Tbl_Bild WHERE Tbl_Bild.BI_Nr < 0 "), 0, 1);
    }
    static void Mark(CFormBild& form, const std::vector<int>& rows) {
        // SelectItem adds to the marking, as the cases with two rows show, so the old marking has
        // to go first. Rows count from 0, and an empty vector leaves nothing marked.
        form.GetPictureListCtrl()->clearSelection();
        for (int row : rows) form.GetPictureListCtrl()->SelectItem(row, false);
    }
    static QLineEdit* Edit(CDialogBase& page, int id) { return page.Item<QLineEdit>(id); }
    // For fields that sit on the form itself and not on one of its pages. The result is null when
    // the id is unknown or belongs to another kind of control.
    static QLineEdit* FormEdit(CFormBild& form, int id) {
        return qobject_cast<QLineEdit*>(form.GetDlgItem(id));
    }
    // The picture numbers linked to a folder, in the order the links were made.
    QStringList FolderContent(int folder) {
        // A picture linked twice appears twice. Sorting by the link's own number keeps the order
        // of insertion, which the transfer tests compare.
        CSqliteStatement query = m_db->Prepare(QStringLiteral(
            "SELECT b.BI_Nummer FROM Tbl_LnkBildFolder l JOIN Tbl_Bild b ON b.BI_Nr = l.LBF_NrBild "
            "WHERE l.LBF_NrFolder = ? ORDER BY l.LBF_Nr"));
        query.BindInt(1, folder);
        QStringList numbers;
        while (query.Step()) numbers << query.ColumnText(0);
        return numbers;
    }

    // Members are destroyed in reverse order, so the services and the hub, declared first, outlive
    // the window, the archive handle and the application data.
    test::CScriptedServices m_services;
    test::CRecordingHub m_hub;
    std::unique_ptr<CAppData> m_appData;
    std::unique_ptr<CAppDataScope> m_appScope;
    std::shared_ptr<CSqliteDatabase> m_db;
    QString m_mediumFolder;
    std::unique_ptr<CFormBild> m_form;
};

TEST_F(PictureFormCommandsTest, RefusalsComeBeforeTheFolderAndTheQuestion) {
    struct Case {
        const char* name;
        bool emptyList;
        std::vector<int> marked;
        int command;
        int message;
    };
    // The expected messages give the order of the checks: first whether there are rows, then
    // whether a folder is selected. An empty list is therefore answered with 649 or 624 although
    // the folder window is closed as well, and 573 appears only once rows are there.
    const Case cases[] = {
        {"nothing marked", false, {}, Cmd::InsertMarkedIntoFolder, 574},
        {"empty list before the folder", true, {}, Cmd::InsertListIntoFolder, 649},
        {"empty list before the bulk change", true, {}, Cmd::BulkChange, 624},
        {"folder window closed, marked", false, {1}, Cmd::InsertMarkedIntoFolder, 573},
        {"folder window closed, all", false, {}, Cmd::InsertListIntoFolder, 573},
    };
    for (const Case& c : cases) {
        CFormBild& form = OpenForm();
        if (c.emptyList) ShowNoRows(form);
        Mark(form, c.marked);
        // Boxes and sent messages of the previous case must be gone, or the counts below would
        // include them.
        m_services.messageBoxes.Clear();
        m_hub.sent.clear();
        EXPECT_TRUE(form.OnCommand(c.command)) << c.name;
        // ASSERT, because the next line reads element 0.
        ASSERT_EQ(m_services.messageBoxes.ShownBoxes().size(), 1u) << c.name;
        const auto& box = m_services.messageBoxes.ShownBoxes()[0];
        EXPECT_EQ(box.text, LoadString(c.message)) << c.name;
        EXPECT_EQ(box.caption, QStringLiteral("Information")) << c.name;
        EXPECT_EQ(box.type, unsigned(MB_OK | MB_ICONINFORMATION)) << c.name;
        // The folder is asked for only in the cases that end with 573. The others must stop before
        // that query, and none may send pictures.
        EXPECT_EQ(m_hub.CountOf(UM_QUERY_FOLDER_SELECTED), c.message == 573 ? 1 : 0) << c.name;
        EXPECT_EQ(m_hub.CountOf(UM_ADD_PICTURES_TO_FOLDER), 0) << c.name;
    }
    // The two blanks before "selektiert" belong to the expected text; merging them breaks the
    // comparison.
    EXPECT_EQ(
        LoadString(Str::MsgSelectFolderFirst),
        QStringLiteral("Das Fenster 'Bildordner' muss geöffnet und darin ein Bildordner  selektiert sein !"));
}

// A hub whose folder window has a folder selected.
class FolderHub : public test::CRecordingHub {
  public:
    // The base class still records every message, which keeps ArgumentsOf and CountOf working; its
    // return value is dropped. Answering 1 to the folder query is what lets a transfer go on.
    qintptr SendUserMessage(const CUserMessage& message) override {
        test::CRecordingHub::SendUserMessage(message);
        return message.message == UM_QUERY_FOLDER_SELECTED ? 1 : 0;
    }
};

TEST_F(PictureFormCommandsTest, TheTransferSkipsRowsWithoutAPictureAndAsksOnlyWhenTold) {
    // Created after the fixture's own hub, and the messages are expected at this one.
    FolderHub hub;
    // -1 marks a row without a picture and is left out. The rest keeps its order, 7 before 3, and
    // is not sorted. The second argument switches the question on or off.
    EXPECT_TRUE(CPictureFormCommands::TransferToFolder({7, -1, 3}, false, nullptr));
    EXPECT_EQ(hub.ArgumentsOf(UM_ADD_PICTURES_TO_FOLDER), (std::vector<int>{7, 3}));
    EXPECT_TRUE(m_services.messageBoxes.ShownBoxes().empty());

    hub.sent.clear();
    m_services.messageBoxes.Answer(IDNO);
    // After No the transfer reports false and sends nothing, even though a folder is selected.
    EXPECT_FALSE(CPictureFormCommands::TransferToFolder({7}, true, nullptr));
    ASSERT_EQ(m_services.messageBoxes.ShownBoxes().size(), 1u);
    EXPECT_EQ(m_services.messageBoxes.ShownBoxes()[0].caption, QStringLiteral("Frage"));
    // Masked, so that icon or default button bits in the type do not matter.
    EXPECT_EQ(m_services.messageBoxes.ShownBoxes()[0].type & MB_YESNO, unsigned(MB_YESNO));
    EXPECT_EQ(hub.CountOf(UM_ADD_PICTURES_TO_FOLDER), 0);
}

// The main frame with the picture window and the folder window: the pictures reach the selected folder.
TEST_F(PictureFormCommandsTest, TheFolderWindowReceivesThePicturesInListOrder) {
    test::LookScope look;  // the frame gives the whole application its look
    CMainFrame frame(m_appData->GetSettingsStore(), test::MakeTempFolder(QStringLiteral("program")));
    ASSERT_TRUE(frame.LoadFrame());
    RegisterMainWindowCommands(frame, *m_appData);
    frame.resize(1280, 1024);
    frame.show();
    ASSERT_TRUE(frame.OpenWindow(WindowKind::Picture));
    auto* form = qobject_cast<CFormBild*>(frame.Windows().View(WindowKind::Picture));
    ASSERT_NE(form, nullptr);
    // Loads all rows at once, so that row 3 can be marked and the whole list handed over below.
    form->GetPictureListCtrl()->PictureModel()->FetchAll();

    // Closed folder window.
    Mark(*form, {0, 3});
    form->OnCommand(Cmd::InsertMarkedIntoFolder);
    EXPECT_EQ(m_services.messageBoxes.Texts(), QStringList{LoadString(Str::MsgSelectFolderFirst)});

    frame.RunCommand(Cmd::FilePictureFolder);
    auto* folder = qobject_cast<CFormFolder*>(frame.Windows().View(WindowKind::Folder));
    ASSERT_NE(folder, nullptr);
    // The folder window opens with "Urlaub" already selected; all transfers below go there.
    ASSERT_EQ(folder->GetCurrentFolder(), 1);
    // Brings the picture window up again after the folder window was opened, before the frame is
    // asked about the picture commands.
    ASSERT_TRUE(frame.OpenWindow(WindowKind::Picture));
    bool enabled = false;
    for (int command :
         {Cmd::InsertMarkedIntoFolder, Cmd::InsertListIntoFolder, Cmd::BulkChange, Cmd::CheckImageFiles,
          Cmd::LoadDefaults, Cmd::SaveDefaults, Cmd::ImportMetadata, Cmd::CreateThumbnails,
          Cmd::ExportPictureDataText, Cmd::ExportLanViewer, Cmd::CopyImageFiles, Cmd::WebTransfer})
        EXPECT_TRUE(frame.IsCommandEnabled(command)) << command;
    // The marked rows A-1 and D-4, without a question.
    m_services.messageBoxes.Clear();
    Mark(*form, {0, 3});
    frame.RunCommand(Cmd::InsertMarkedIntoFolder);
    EXPECT_TRUE(m_services.messageBoxes.ShownBoxes().empty());
    EXPECT_EQ(FolderContent(1), (QStringList{"A-1", "D-4"}));
    // The open folder window must show the new links by itself; nothing here tells it to reload.
    EXPECT_EQ(folder->GetList()->topLevelItemCount(), 2);

    // All rows only after Yes.
    m_services.messageBoxes.Answer(IDNO);
    frame.RunCommand(Cmd::InsertListIntoFolder);
    EXPECT_EQ(m_services.messageBoxes.Texts(), QStringList{LoadString(Str::AskInsertListIntoFolder)});
    // No leaves the two pictures from before.
    EXPECT_EQ(FolderContent(1).size(), 2);
    m_services.messageBoxes.Answer(IDYES);
    frame.RunCommand(Cmd::InsertListIntoFolder);
    // Yes appends all five rows after the two existing links. A-1 and D-4 are now there twice,
    // since the transfer does not filter out pictures the folder already holds.
    EXPECT_EQ(FolderContent(1), (QStringList{"A-1", "D-4", "A-1", "B-2", "C-3", "D-4", "E-5"}));
    QStringList shown;
    for (int i = 0; i < folder->GetList()->topLevelItemCount(); ++i)
        shown << folder->GetList()->topLevelItem(i)->text(0);
    EXPECT_EQ(shown, (QStringList{"A-1", "D-4", "A-1", "B-2", "C-3", "D-4", "E-5"}));

    // The CD-ROM export: the picture window hands its rows with the general content tree, the folder
    // window its rows (a picture listed twice stays twice) with the shown folder's tree.
    const auto recordNumbers = [this](const QStringList& numbers) {
        // Keeps order and repetitions of the given numbers. An unknown number becomes -1, so it
        // shows up in the comparison instead of shortening the list.
        std::vector<qint32> result;
        for (const QString& number : numbers) {
            CSqliteStatement query =
                m_db->Prepare(QStringLiteral("SELECT BI_Nr FROM Tbl_Bild WHERE BI_Nummer = ?"));
            query.BindText(1, number);
            result.push_back(query.Step() ? query.ColumnInt(0) : -1);
        }
        return result;
    };
    // Both windows are addressed through their common base, so one loop serves both. The folder's
    // rows are read here, after the transfers: the records 2, 5, 2, 1, 4, 5, 3.
    const struct {
        const char* name;
        CCommandTarget* window;
        std::vector<qint32> pictures;
        int contentFolder;
    } exports[] = {
        {"picture window", form, recordNumbers({"A-1", "B-2", "C-3", "D-4", "E-5"}), 0},
        {"folder window", folder, recordNumbers(FolderContent(1)), 1},
    };
    for (const auto& e : exports) {
        SCOPED_TRACE(e.name);
        EXPECT_TRUE(e.window->HandlesCommand(Cmd::ExportCdRomViewer, &enabled));
        EXPECT_TRUE(enabled);
        // The expectations inside the handler count only if it runs. Without this flag a command
        // that opens no dialog at all would pass.
        bool opened = false;
        test::WhenModal([&](CDialogBase& dialog) {
            auto* cdrom = qobject_cast<CDiaFolderCdrom*>(&dialog);
            ASSERT_NE(cdrom, nullptr);
            opened = true;
            EXPECT_EQ(cdrom->GetPictureList(), e.pictures);
            EXPECT_EQ(cdrom->GetContentFolder(), e.contentFolder);
            test::Click(dialog, IDCANCEL);
        });
        EXPECT_TRUE(e.window->OnCommand(Cmd::ExportCdRomViewer));
        EXPECT_TRUE(opened);

        // The LAN export: the same rows, but the topics always come from the general content tree.
        EXPECT_TRUE(e.window->HandlesCommand(Cmd::ExportLanViewer, &enabled));
        EXPECT_TRUE(enabled);
        opened = false;
        test::WhenModal([&](CDialogBase& dialog) {
            auto* lan = qobject_cast<CDiaExportLanViewer*>(&dialog);
            ASSERT_NE(lan, nullptr);
            opened = true;
            EXPECT_EQ(lan->GetPictureList(), e.pictures);
            EXPECT_EQ(lan->GetContentFolder(), 0);
            test::Click(dialog, IDCANCEL);
        });
        EXPECT_TRUE(e.window->OnCommand(Cmd::ExportLanViewer));
        EXPECT_TRUE(opened);
    }

    // The web transfer: both windows ask which rows and hand all of them, in row order, to the wizard.
    for (const auto& e : exports) {
        SCOPED_TRACE(e.name);
        EXPECT_TRUE(e.window->HandlesCommand(Cmd::WebTransfer, &enabled));
        EXPECT_TRUE(enabled);
        // Stays without a value if the wizard does not open, which tells that case apart from a
        // wizard that received an empty list.
        std::optional<std::vector<qint32>> handed;
        test::WhenModal([&](CDialogBase& choice) {
            // Registered inside the first handler and before OK is clicked there, because that
            // click leads on to the wizard.
            test::WhenModal([&](CDialogBase& dialog) {
                auto* wizard = qobject_cast<CDiaWeb*>(&dialog);
                ASSERT_NE(wizard, nullptr);
                handed = wizard->TransferPage()->GetPictureList();
                test::Click(dialog, IDCANCEL);
            });
            choice.Item<QRadioButton>(DlgCDiaBildChangeType::RadioAll)->setChecked(true);
            choice.Item<QPushButton>(IDOK)->click();
        });
        EXPECT_TRUE(e.window->OnCommand(Cmd::WebTransfer));
        EXPECT_EQ(handed, std::optional(e.pictures));
    }

    // The web gallery: marked or all rows of either window, asked first, in the rows' order.
    Mark(*form, {3, 1});
    // The rows were marked as 3 and then 1, but B-2 in row 1 is expected before D-4 in row 3: the
    // list's order decides, not the order of marking. The scope is the id of the radio button to
    // choose.
    const struct {
        const char* name;
        CCommandTarget* window;
        int scope;
        std::vector<qint32> pictures;
    } galleries[] = {
        {"picture window, marked rows", form, DlgCDiaBildChangeType::RadioMarked,
         recordNumbers({"B-2", "D-4"})},
        {"picture window, all rows", form, DlgCDiaBildChangeType::RadioAll,
         recordNumbers({"A-1", "B-2", "C-3", "D-4", "E-5"})},
        {"folder window, all rows", folder, DlgCDiaBildChangeType::RadioAll, recordNumbers(FolderContent(1))},
    };
    for (const auto& g : galleries) {
        SCOPED_TRACE(g.name);
        EXPECT_TRUE(g.window->HandlesCommand(Cmd::WebGallery, &enabled));
        EXPECT_TRUE(enabled);
        bool opened = false;
        test::WhenModal([&](CDialogBase& choice) {
            // The question about the rows carries the title of string 730 when the gallery asks
            // it, whichever window it comes from.
            EXPECT_EQ(choice.windowTitle(), LoadString(730));
            test::WhenModalNamed(QStringLiteral("CDiaHTML"), [&](CDialogBase& dialog) {
                auto* wizard = qobject_cast<CDiaHTML*>(&dialog);
                ASSERT_NE(wizard, nullptr);
                opened = true;
                EXPECT_EQ(wizard->GetPictureList(), g.pictures);
                test::Click(dialog, IDCANCEL);
            });
            choice.Item<QRadioButton>(g.scope)->setChecked(true);
            choice.Item<QPushButton>(IDOK)->click();
        });
        EXPECT_TRUE(g.window->OnCommand(Cmd::WebGallery));
        EXPECT_TRUE(opened);
    }
    // "Marked" without a marked row says so and makes no gallery.
    folder->GetList()->clearSelection();
    // Only the folder window's list was cleared. The command is given to that window, so its own
    // rows decide, whatever is marked in the picture window.
    m_services.messageBoxes.Clear();
    test::WhenModal([](CDialogBase& choice) {
        choice.Item<QRadioButton>(DlgCDiaBildChangeType::RadioMarked)->setChecked(true);
        choice.Item<QPushButton>(IDOK)->click();
    });
    EXPECT_TRUE(folder->OnCommand(Cmd::WebGallery));
    EXPECT_EQ(m_services.messageBoxes.Texts(), QStringList{LoadString(Str::MsgSelectOneEntry)});
}

TEST_F(PictureFormCommandsTest, BulkChangeRereadsRowsAndPictureOnlyAfterAChange) {
    struct Case {
        const char* name;
        int apply;  // the answer to "apply the changes?"
        QString place;
    };
    const Case cases[] = {
        {"OK without change", IDNO, QStringLiteral("Bern")},
        {"OK with change", IDYES, QStringLiteral("Genf")},
    };
    for (const Case& c : cases) {
        // The previous case leaves other titles behind, so every case starts again from "Titel"
        // and the record number.
        m_db->Exec(QStringLiteral("UPDATE Tbl_Bild SET BI_Title = 'Titel ' || BI_Nr"));
        CFormBild& form = OpenForm();
        form.Navigate(5);  // the first row, A-1
        ASSERT_EQ(form.GetCurrentPicture(), 2);
        const CPictureListModel& model = *form.GetPictureListCtrl()->PictureModel();
        // Looks up the position of the title column by its kind, 4, instead of assuming a fixed
        // place. If the kind were missing, the index would lie past the last column and the next
        // assertion would fail.
        const int titleColumn =
            static_cast<int>(std::find(model.ColumnKinds().begin(), model.ColumnKinds().end(), 4) -
                             model.ColumnKinds().begin());
        ASSERT_EQ(model.index(0, titleColumn).data().toString(), QStringLiteral("Titel 2"));
        // A title changed behind the window's back shows only when the picture is read again.
        m_db->Exec(QStringLiteral("UPDATE Tbl_Bild SET BI_Title = 'Neu', BI_Ort2 = 'Bern'"));
        // Emptied right before the command, so that the check at the end sees only what the bulk
        // change itself posted.
        m_hub.posted.clear();
        test::WhenModal([this, &c](CDialogBase& choice) {
            // Two dialogs follow each other: the choice of rows, then the change dialog. The
            // handler for the second has to wait before the first is confirmed.
            test::WhenModalNamed(QStringLiteral("CDiaBildChange"), [this, &c](CDialogBase& dialog) {
                auto* general = dialog.findChild<CDialogBase*>(QStringLiteral("CDiaBildChangeAllg"));
                ASSERT_NE(general, nullptr);
                // The place is changed only with its check box ticked, so both the tick and the
                // text are set.
                general->Item<QCheckBox>(DlgCDiaBildChangeAllg::CheckOrt)->setChecked(true);
                general->SetDlgItemText(DlgCDiaBildChangeAllg::Place, QStringLiteral("Genf"));
                // The question appears during the click on OK, so its answer has to be queued
                // before it.
                m_services.messageBoxes.Answer(c.apply);
                dialog.Item<QPushButton>(IDOK)->click();
            });
            choice.Item<QRadioButton>(DlgCDiaBildChangeType::RadioAll)->setChecked(true);
            choice.Item<QPushButton>(IDOK)->click();
        });
        form.OnCommand(Cmd::BulkChange);
        // After No the archive already says "Neu", but list and field must go on showing "Titel
        // 2", which proves that nothing was read again. After Yes both show "Neu", though the
        // dialog changed only the place.
        const bool reread = c.apply == IDYES;
        EXPECT_EQ(Edit(form.PageGeneral(), 1450)->text(), reread ? "Neu" : "Titel 2") << c.name;
        EXPECT_EQ(Edit(form.PageGeneral(), 1456)->text(), c.place) << c.name;
        EXPECT_EQ(model.index(0, titleColumn).data().toString(), reread ? "Neu" : "Titel 2") << c.name;
        // Something is posted exactly when the archive was changed.
        EXPECT_EQ(m_hub.posted.empty(), !reread) << c.name;
    }
}

// Unlike the bulk change, which answers an empty list with a message, the import shows neither a
// box nor a dialog.
TEST_F(PictureFormCommandsTest, MetadataImportOnAnEmptyListEndsSilently) {
    CFormBild& form = OpenForm();
    ShowNoRows(form);
    m_services.messageBoxes.Clear();
    form.OnCommand(Cmd::ImportMetadata);
    EXPECT_TRUE(m_services.messageBoxes.ShownBoxes().empty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(PictureFormCommandsTest, MetadataImportRereadsRowsAndPicture) {
    test::CameraMeta meta;
    // IPTC data set 5 is the object name, which the import is expected to store as the title.
    meta.iptc = {{5, "Seeblick"}};
    // Replaces the one-byte file of record 2, the picture A-1, by a real JPEG of 16 x 16 pixels.
    // It is the only file of the five with metadata to read.
    test::WriteFile(m_mediumFolder + QStringLiteral("/bild2.jpg"),
                    test::BuildCameraJpeg(meta, test::TestPixels(16, 16)));
    CFormBild& form = OpenForm();
    form.Navigate(5);  // the first row, A-1
    ASSERT_EQ(form.GetCurrentPicture(), 2);
    const CPictureListModel& model = *form.GetPictureListCtrl()->PictureModel();
    const int titleColumn = static_cast<int>(
        std::find(model.ColumnKinds().begin(), model.ColumnKinds().end(), 4) - model.ColumnKinds().begin());
    QStringList log;
    test::WhenModal([&log](CDialogBase& choice) {
        test::WhenModalNamed(QStringLiteral("CDiaMetaReread"), [&log](CDialogBase& dialog) {
            // Everything is switched off first and then the title alone is ticked, so no other
            // field can change. The title is ticked in the XMP list although the test file carries
            // it as IPTC.
            test::Click(dialog, DlgCDiaMetaReread::ExifNone);
            test::Click(dialog, DlgCDiaMetaReread::XmpNone);
            dialog.Item<QListWidget>(DlgCDiaMetaReread::ListXmp)
                ->item(1)
                ->setCheckState(Qt::Checked);  // title
            // The import runs while the dialog stays open, so the log has to be read here, before
            // Cancel closes it.
            test::Click(dialog, DlgCDiaMetaReread::Import);
            auto* list = dialog.Item<QListWidget>(DlgCDiaMetaReread::Log);
            for (int i = 0; i < list->count(); ++i) log << list->item(i)->text();
            test::Click(dialog, IDCANCEL);
        });
        choice.Item<QRadioButton>(DlgCDiaBildChangeType::RadioAll)->setChecked(true);
        choice.Item<QPushButton>(IDOK)->click();
    });
    form.OnCommand(Cmd::ImportMetadata);
    // The other files are no pictures.
    EXPECT_EQ(log.size(), 4);
    // Field and list row both show the imported title without a further Navigate, so the command
    // read them again. Row 1, whose file could not be read, keeps its old title.
    EXPECT_EQ(Edit(form.PageGeneral(), 1450)->text(), "Seeblick");
    EXPECT_EQ(model.index(0, titleColumn).data().toString(), "Seeblick");
    EXPECT_EQ(model.index(1, titleColumn).data().toString(), "Titel 1");
}

TEST_F(PictureFormCommandsTest, BulkChangeFirstSavesOrDropsTheEditsOfTheCurrentPicture) {
    struct Case {
        const char* name;
        int answer;
        const char* stored;
    };
    // Yes writes the typed title to record 2. No throws it away, and the field returns to the
    // stored title.
    const Case cases[] = {{"saved", IDYES, "Bearbeitet"}, {"dropped", IDNO, "Titel 2"}};
    for (const Case& c : cases) {
        m_db->Exec(QStringLiteral("UPDATE Tbl_Bild SET BI_Title = 'Titel ' || BI_Nr"));
        CFormBild& form = OpenForm();
        form.Navigate(5);
        Edit(form.PageGeneral(), 1450)->setText(QStringLiteral("Bearbeitet"));
        ASSERT_TRUE(form.IsModified());
        m_services.messageBoxes.Clear();
        m_services.messageBoxes.Answer(c.answer);
        // The choice of rows is cancelled at once, so any change found below comes from the
        // question about saving and not from the bulk change.
        test::WhenModalNamed(QStringLiteral("CDiaBildChangeType"),
                             [](CDialogBase& choice) { choice.Item<QPushButton>(IDCANCEL)->click(); });
        form.OnCommand(Cmd::BulkChange);
        // This question is the only box: it is asked before the rows are chosen, so that the bulk
        // change does not meet unsaved edits.
        EXPECT_EQ(m_services.messageBoxes.Texts(), QStringList{LoadString(Str::AskSaveChanges)}) << c.name;
        // Archive and field are compared with the same text, because after either answer the two
        // must agree.
        EXPECT_EQ(
            m_db->QueryValue(QStringLiteral("SELECT BI_Title FROM Tbl_Bild WHERE BI_Nr = 2")).toString(),
            QLatin1String(c.stored))
            << c.name;
        EXPECT_EQ(Edit(form.PageGeneral(), 1450)->text(), QLatin1String(c.stored)) << c.name;
        EXPECT_FALSE(form.IsModified()) << c.name;
    }
}

TEST_F(PictureFormCommandsTest, DefaultValuesGoThroughTheirFileAndLoadAsAnEditOfThePicture) {
    CFormBild& form = OpenForm();
    form.Navigate(5);
    CDiaPictDetAllg& general = form.PageGeneral();
    CDiaPictDetAllg2& general2 = form.PageGeneral2();
    CDiaPictDetTech& tech = form.PageTech();
    CDiaPictDetDigital& digital = form.PageDigital();

    // One field of each kind.
    struct Field {
        QLineEdit* edit;
        QString text;
    };
    // Each text is written exactly as the window formats it, for example 408,50 and not 408,5,
    // because the same texts are compared again after the values have gone through numbers and the
    // file.
    const std::vector<Field> fields = {
        {FormEdit(form, DlgCDiaBildChangeAllg::Date), QStringLiteral("24.12.2023")},
        {FormEdit(form, DlgCDiaBildChangeAllg::Time), QStringLiteral("14:25:37")},
        {FormEdit(form, 1021), QStringLiteral("Winter 2023")},
        {Edit(general, 1456), QStringLiteral("Zürich")},
        {Edit(general, 1907), QStringLiteral("8,54169312")},
        {Edit(general, 1572), QStringLiteral("408,50")},
        {Edit(general2, 1711), QStringLiteral("Schrank 3")},
        {Edit(tech, 1477), QStringLiteral("5,6")},
        {Edit(tech, 1744), QStringLiteral("0,004")},
        {Edit(tech, 1520), QStringLiteral("-0,33")},
        {Edit(tech, 1521), QStringLiteral("400")},
        {Edit(digital, 1571), QStringLiteral("6000")},
    };
    for (const Field& f : fields) {
        // The lookup yields null for a wrong id; the test ends here instead of crashing in
        // setText.
        ASSERT_NE(f.edit, nullptr) << f.text.toStdString();
        f.edit->setText(f.text);
    }
    auto* country = general.Item<QComboBox>(DlgCDiaBildChangeAllg::Country);
    // The country is chosen before the state, since state 6 is stored as a child of country 3.
    country->setCurrentIndex(country->findData(3));
    auto* state = general.Item<QComboBox>(DlgCDiaBildChangeAllg::State);
    state->setCurrentIndex(state->findData(6));
    general2.Item<QCheckBox>(DlgCDiaPictDetAllg2::CheckModelReleased)->setChecked(true);
    ASSERT_TRUE(form.IsModified());

    // The values are taken from the fields as they stand, although the picture itself has not been
    // saved. No box appears.
    EXPECT_TRUE(form.OnCommand(Cmd::SaveDefaults));
    EXPECT_TRUE(m_services.messageBoxes.ShownBoxes().empty());
    // Read into an object of its own, so the checks see what the file holds and not what the
    // application keeps in memory.
    CDataDefault stored;
    stored.Read(m_appData->GetDataDefaultFile());
    EXPECT_EQ(stored.GetOrt2(), QStringLiteral("Zürich"));
    EXPECT_EQ(stored.GetStandort(), QStringLiteral("Schrank 3"));
    // This field was not filled in, and it comes back empty.
    EXPECT_EQ(stored.GetFilmnummer(), QString());
    // Stored as seconds since midnight: 14:25:37 is 51937.
    EXPECT_EQ(stored.GetTime(), 14 * 3600 + 25 * 60 + 37);
    EXPECT_EQ(stored.GetCountry(), 3);
    EXPECT_EQ(stored.GetState(), 6);
    EXPECT_TRUE(stored.GetModel());
    EXPECT_DOUBLE_EQ(stored.GetKorrektur(), -0.33);
    EXPECT_EQ(stored.GetISO(), 400);

    // Another picture, unmodified: loading shows the stored values as an edit that can be saved.
    m_services.messageBoxes.Answer(IDNO);  // drop the edits
    form.Navigate(1);
    // A precondition: the picture must be unmodified here, so that the modified state checked
    // further down can come only from loading the defaults.
    ASSERT_FALSE(form.IsModified());
    m_appData->GetDataDefault() = CDataDefault();  // only the file counts
    EXPECT_TRUE(form.OnCommand(Cmd::LoadDefaults));
    for (const Field& f : fields) EXPECT_EQ(f.edit->text(), f.text);
    // The boxes are compared by their data, the record number of the entry, not by its position in
    // the list.
    EXPECT_EQ(state->currentData().toInt(), 6);
    EXPECT_EQ(country->currentData().toInt(), 3);
    EXPECT_TRUE(general2.Item<QCheckBox>(DlgCDiaPictDetAllg2::CheckModelReleased)->isChecked());
    // Loading changes the fields but does not save the picture; the user still decides, so the
    // save button has to be available.
    EXPECT_TRUE(form.IsModified());
    EXPECT_TRUE(form.GetDlgItem(DlgCFormBild::SaveButton)->isEnabled());

    // An empty date is stored as unset and loads as an empty field; a modified picture stays modified.
    FormEdit(form, DlgCDiaBildChangeAllg::Date)->clear();
    form.OnCommand(Cmd::SaveDefaults);
    stored.Read(m_appData->GetDataDefaultFile());
    // -1 is the unset day, the same value that FormatPictureDate turns into an empty text.
    EXPECT_EQ(stored.GetDate(), -1);
    // Puts a date into the field first. Otherwise it would be empty anyway, and the check could
    // not show that loading clears a field whose default is unset.
    FormEdit(form, DlgCDiaBildChangeAllg::Date)->setText(QStringLiteral("01.01.2000"));
    ASSERT_TRUE(form.IsModified());
    form.OnCommand(Cmd::LoadDefaults);
    EXPECT_EQ(FormEdit(form, DlgCDiaBildChangeAllg::Date)->text(), QString());
    EXPECT_TRUE(form.IsModified());
}

TEST_F(PictureFormCommandsTest, DefaultsThatCannotBeWrittenAreSaid) {
    CFormBild& form = OpenForm();
    const QString file = m_appData->GetDataDefaultFile();
    ASSERT_TRUE(QDir().mkpath(file));  // a folder in the file's place
    form.OnCommand(Cmd::SaveDefaults);
    // The file and the system's reason are named; nothing is left beside it.
    EXPECT_EQ(m_services.messageBoxes.Texts(),
              QStringList{QStringLiteral("Die Vorgabewerte konnten nicht gespeichert werden:\n") +
                          FileNotWrittenText(file, SystemReason(EISDIR))});
    // The pattern with the asterisk matches the name itself and any name that begins with it, such
    // as a temporary file next to it. Only the folder may be found.
    EXPECT_EQ(QDir(QFileInfo(file).absolutePath()).entryList({QFileInfo(file).fileName() + QLatin1Char('*')}),
              QStringList{QFileInfo(file).fileName()});
}

TEST_F(PictureFormCommandsTest, HelpOpensThePageOfThePictureWindow) {
    CFormBild& form = OpenForm();
    // Drops what opening the window has sent, so that the help request is looked at alone.
    m_hub.sent.clear();
    EXPECT_TRUE(form.OnCommand(Cmd::Help));
    // The message carries 1 as the page of the picture window.
    EXPECT_EQ(m_hub.ArgumentsOf(UM_SHOW_HELP), std::vector<int>{1});
}

TEST_F(PictureFormCommandsTest, TheImageCheckNamesEachMissingFileInListOrder) {
    CFormBild& form = OpenForm();
    const QString header = QStringLiteral("Folgende Bilder wurden nicht gefunden:");
    // All five files exist, and the box still appears, with the header alone and no name below it.
    form.OnCommand(Cmd::CheckImageFiles);
    ASSERT_EQ(m_services.messageBoxes.ShownBoxes().size(), 1u);
    EXPECT_EQ(m_services.messageBoxes.ShownBoxes()[0].text, header);
    EXPECT_EQ(m_services.messageBoxes.ShownBoxes()[0].caption, LoadString(Str::AppTitle));
    EXPECT_EQ(m_services.messageBoxes.ShownBoxes()[0].type, unsigned(MB_OK));

    // Record 3 is E-5 and record 2 is A-1. They are removed in this order, yet the message names
    // A-1 first, because the check follows the list.
    for (int nr : {3, 2}) QFile::remove(m_mediumFolder + QStringLiteral("/bild%1.jpg").arg(nr));
    m_services.messageBoxes.Clear();
    form.OnCommand(Cmd::CheckImageFiles);
    EXPECT_EQ(m_services.messageBoxes.Texts(), QStringList{header + QStringLiteral("\nA-1\nE-5")});
}

// "Bilddaten in Textdatei...": the marked rows or all rows, in the list's order, reach the export wizard;
// the marked scope without a marked row is refused.
TEST_F(PictureFormCommandsTest, TextExportTakesMarkedOrAllRowsInListOrder) {
    const QString target = test::TestHome() + QStringLiteral("/export.txt");
    // Sets up an export of the picture number alone, in double quotes. That is why each expected
    // line below consists of one quoted number, closed by carriage return and line feed.
    test::SetNumberExport(m_appData->GetExportOption(), target, CKvImportOption::kQualifierDouble);
    CFormBild& form = OpenForm();
    // All rows have to be loaded before row 3 can be marked.
    form.GetPictureListCtrl()->PictureModel()->FetchAll();
    bool enabled = false;
    EXPECT_TRUE(CPictureFormCommands::Handles(Cmd::ExportPictureDataText, &enabled));
    EXPECT_TRUE(enabled);
    // Rows marked as 3 and 0 are written as A-1 and D-4, in list order. "All rows" ignores that
    // only row 1 is marked. Without a marked row the message appears and no output is expected.
    test::CheckTextExportCases(
        {{"marked rows", DlgCDiaExportType::Marked, {3, 0}, {}, "\"A-1\"\r\n\"D-4\"\r\n"},
         {"all rows",
          DlgCDiaExportType::All,
          {1},
          {},
          "\"A-1\"\r\n\"B-2\"\r\n\"C-3\"\r\n\"D-4\"\r\n\"E-5\"\r\n"},
         {"no marked row",
          DlgCDiaExportType::Marked,
          {},
          {LoadString(Str::MsgSelectOneEntry)},
          QByteArray()}},
        target, m_services.messageBoxes, [&form](const std::vector<int>& rows) { Mark(form, rows); },
        [&form] { form.OnCommand(Cmd::ExportPictureDataText); });
}

// "Bilddateien kopieren...": the marked rows or all rows, in the list's order, reach the image copy dialog;
// an empty list and the marked scope without a marked row are refused.
TEST_F(PictureFormCommandsTest, ImageCopyTakesMarkedOrAllRowsInListOrder) {
    CFormBild& form = OpenForm();
    form.GetPictureListCtrl()->PictureModel()->FetchAll();
    bool enabled = false;
    EXPECT_TRUE(CPictureFormCommands::Handles(Cmd::CopyImageFiles, &enabled));
    EXPECT_TRUE(enabled);
    // The shared checker does not know this window. It marks rows and starts the command only
    // through these two functions, which hold a reference to the form and are valid as long as it
    // is not reopened.
    const auto mark = [&form](const std::vector<int>& rows) { Mark(form, rows); };
    const auto run = [&form] { form.OnCommand(Cmd::CopyImageFiles); };
    // A-1 is record 2, B-2 record 1, C-3 record 4, D-4 record 5, E-5 record 3.
    test::CheckImageCopyCommandCases(
        {{"marked rows", DlgCDiaBildChangeType::RadioMarked, {3, 0}, {}, {2, 5}},
         {"all rows", DlgCDiaBildChangeType::RadioAll, {1}, {}, {2, 1, 4, 5, 3}},
         {"no marked row", DlgCDiaBildChangeType::RadioMarked, {}, {LoadString(Str::MsgSelectOneEntry)}, {}},
         {"question cancelled", IDCANCEL, {1}, {}, {}}},
        m_services.messageBoxes, mark, run);
    // Emptied last, since the cases before need the rows. An empty list gives the same message as
    // a missing marking, and the case names no scope button, only 0.
    ShowNoRows(form);
    test::CheckImageCopyCommandCases({{"empty list", 0, {}, {LoadString(Str::MsgSelectOneEntry)}, {}}},
                                     m_services.messageBoxes, mark, run);
}

}  // namespace
}  // namespace zv
