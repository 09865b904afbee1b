/*
 * Drives the text export wizard through its own controls and then checks the written file, the
 * stored settings and the message boxes. Open runs a script while the wizard is modal, so checks
 * inside the script see live pages and checks after it see what remains. Answers to message boxes
 * and file dialogs have to be queued before the click that raises them. The last test goes through
 * the command instead, which first asks for the scope and then opens the wizard. The settings
 * belong to the application data, not to the fixture, so a test sets what it depends on.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <vector>

#include "ArchiveTest.h"
#include "CDiaExport.h"
#include "CDiaExportStep1.h"
#include "CDiaExportStep2.h"
#include "CDiaExportStep3.h"
#include "CDiaExportStep4.h"
#include "CDiaExportType.h"
#include "CFileExportDef.h"
#include "CFileImportDef.h"
#include "CKvImportOption.h"
#include "CStringTable.h"
#include "DialogDriver.h"
#include "DlgCDiaExportStep1.h"
#include "DlgCDiaExportStep2.h"
#include "DlgCDiaExportStep3.h"
#include "DlgCDiaExportStep4.h"
#include "DlgCDiaExportType.h"
#include "RecordingHub.h"
#include "StringIds.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "TextExportCommand.h"
#include "UserMessages.h"
#include "WinTypes.h"

namespace zv::test {
namespace {

constexpr int kNext = CWizardFrame::kNextButton;
constexpr int kBack = CWizardFrame::kBackButton;
constexpr int kExportSettings = 0;
// Field numbers as the list items carry them in Qt::UserRole, and as the settings table and the
// definition files store them.
constexpr int kNumberField = 1;
constexpr int kPlaceField = 3;
constexpr int kKeywordField = 16;

// Three pictures in an archive of their own, and the export settings of the application data.
class TextExportWizard : public ArchiveTest {
  protected:
    TextExportWizard() : ArchiveTest(QStringLiteral("textexport.db")) {}
    void SetUp() override {
        ArchiveTest::SetUp();
        Exec(
            QStringLiteral("INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer, BI_Ort2) VALUES "
                           "(1, 'A-1', 'Bern'), (2, 'B-2', 'Thun'), (3, 'C-3', 'Chur')"));
        m_target = TestHome() + QStringLiteral("/export.txt");
        // The application data may still hold a target from another test, so the name starts
        // empty.
        Settings().SetFilename(QString());
    }
    // Returns a reference, so a change made through it alters the application's own settings.
    CKvImportOption& Settings() { return appData.GetExportOption(); }

    // Returns the dialog's result once the wizard has closed. The cast relies on RunModal handing
    // the script the same dialog it was given.
    int Open(const std::vector<qint32>& pictures, const std::function<void(CDiaExport&)>& script) {
        CDiaExport wizard(m_path, Settings(), appData.GetSettingsStore());
        wizard.SetPictureList(pictures);
        return RunModal(wizard, [&](CDialogBase& d) { script(static_cast<CDiaExport&>(d)); });
    }
    // Page 1 with the target, page 2 with semicolons, the double quote and a name line.
    void ToFields(CDiaExport& wizard) {
        wizard.Step1()->SetDlgItemText(DlgCDiaExportStep1::FileName, m_target);
        // If the target already exists, this click asks whether to replace it, so the caller has
        // to queue IDYES beforehand.
        Click(wizard, kNext);
        Click(*wizard.Step2(), DlgCDiaExportStep2::FieldSemicolon);
        Click(*wizard.Step2(), DlgCDiaExportStep2::KeyComma);
        wizard.Step2()->Item<QComboBox>(DlgCDiaExportStep2::Qualifier)->setCurrentIndex(0);
        wizard.Step2()->CheckDlgButton(DlgCDiaExportStep2::FirstLineNames, true);
        Click(wizard, kNext);
        // ASSERT leaves only this helper. The calling script goes on, and its later checks would
        // then fail on the wrong page.
        ASSERT_EQ(wizard.CurrentPage(), 2);
    }
    static QListWidget* Fields(CDiaExport& wizard) {
        return wizard.Step3()->Item<QListWidget>(DlgCDiaExportStep3::Fields);
    }
    // Sets every item, so fields that are not named lose their tick. The order of the argument has
    // no effect, because the list keeps its own.
    static void Tick(CDiaExport& wizard, const std::vector<int>& fields) {
        QListWidget* list = Fields(wizard);
        for (int i = 0; i < list->count(); ++i) {
            const int field = list->item(i)->data(Qt::UserRole).toInt();
            list->item(i)->setCheckState(std::ranges::find(fields, field) != fields.end() ? Qt::Checked
                                                                                          : Qt::Unchecked);
        }
    }
    // Returns the field numbers in list order, whatever order they were ticked in.
    static std::vector<int> Ticked(CDiaExport& wizard) {
        std::vector<int> ticked;
        QListWidget* list = Fields(wizard);
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->checkState() == Qt::Checked)
                ticked.push_back(list->item(i)->data(Qt::UserRole).toInt());
        return ticked;
    }

    // Records the messages the wizard sends, which is how the tests learn the help topic that F1
    // asked for.
    CRecordingHub m_hub;
    QString m_target;
};

TEST_F(TextExportWizard, WritesTheFileAndOffersOnlyFinishAfterTheRun) {
    QStringList titles;
    std::vector<int> topics;
    QStringList visible;
    const int result = Open({3, 1}, [&](CDiaExport& wizard) {
        // Called once on each of the four pages, so the titles and topics collected here must
        // match the expected lists entry by entry.
        const auto look = [&] {
            titles << wizard.windowTitle();
            QTest::keyClick(&wizard, Qt::Key_F1);
            topics.push_back(m_hub.ArgumentsOf(UM_SHOW_HELP).back());
            // Pages count from 0 and the picture names from 1: page 0 is saved as CDiaExport-1,
            // and the cap keeps the last name at CDiaExport-4.
            SaveScreenshot(&wizard,
                           QStringLiteral("CDiaExport-%1").arg(std::min(wizard.CurrentPage(), 3) + 1));
        };
        look();
        wizard.Step1()->SetDlgItemText(DlgCDiaExportStep1::FileName, m_target);
        Click(wizard, kNext);
        look();
        // Back has to work from page 2 before anything is entered there, and the target typed on
        // page 1 must still be good for the second Next.
        Click(wizard, kBack);
        EXPECT_EQ(wizard.CurrentPage(), 0);
        Click(wizard, kNext);
        Click(*wizard.Step2(), DlgCDiaExportStep2::FieldSemicolon);
        Click(*wizard.Step2(), DlgCDiaExportStep2::KeyComma);
        wizard.Step2()->Item<QComboBox>(DlgCDiaExportStep2::Qualifier)->setCurrentIndex(0);
        wizard.Step2()->CheckDlgButton(DlgCDiaExportStep2::FirstLineNames, true);
        Click(wizard, kNext);
        look();
        // Ticked in the other order, written in field order.
        EXPECT_EQ(Fields(wizard)->count(), 53);
        Tick(wizard, {kPlaceField, kNumberField});
        // This Next starts the export. Click comes back only when the run is over, so the page can
        // be checked at once.
        Click(wizard, kNext);
        look();
        EXPECT_TRUE(wizard.IsFinished());
        // Collects the captions of the frame buttons still visible; after the run only the one
        // labelled as Finish may be left. The int{} gives the braced list a single element type,
        // which the loop needs.
        for (int id : {int{IDCANCEL}, kBack, kNext})
            if (wizard.GetDlgItem(id)->isVisible()) visible << wizard.GetDlgItemText(id);
        EXPECT_EQ(wizard.Step4()->GetDlgItemText(DlgCDiaExportStep4::CountProcessed), QStringLiteral("2"));
        EXPECT_EQ(wizard.Step4()->GetDlgItemText(DlgCDiaExportStep4::Messages),
                  LoadString(Str::MsgTextExportDone));
        // Going back after the run must have no effect, as the file is already written.
        Click(wizard, kBack);
        EXPECT_TRUE(wizard.IsFinished());
        // On the finished page Next acts as Finish and closes the wizard with IDOK.
        Click(wizard, kNext);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(visible, QStringList{LoadString(Str::ButtonFinish)});
    EXPECT_EQ(titles, (QStringList{LoadString(Str::TitleTextExport1), LoadString(Str::TitleTextExport2),
                                   LoadString(Str::TitleTextExport3), LoadString(Str::TitleTextExport4)}));
    EXPECT_EQ(topics, (std::vector<int>{69, 70, 71, 72}));
    // The lines follow the picture list {3, 1} and the columns follow the field order, although
    // the place was ticked first. The name line carries no qualifiers.
    EXPECT_EQ(ReadFile(m_target), QByteArray("Nummer;Ort\r\n\"C-3\";\"Chur\"\r\n\"A-1\";\"Bern\"\r\n"));
    CKvImportOption saved;
    // Loaded into a fresh object, so the values come from the settings store and not from memory
    // shared with the wizard.
    saved.Load(appData.GetSettingsStore(), kExportSettings);
    EXPECT_EQ(saved.GetFilename(), m_target);
    EXPECT_EQ(saved.GetAccessTable()->GetField(0), kNumberField);
    EXPECT_EQ(saved.GetAccessTable()->GetField(1), kPlaceField);
    // Two fields were ticked, so the third entry must be the -1 that ends the list.
    EXPECT_EQ(saved.GetAccessTable()->GetField(2), -1);
}

TEST_F(TextExportWizard, PageChecksKeepThePage) {
    WriteFile(m_target, "alt");
    Open({1}, [&](CDiaExport& wizard) {
        // Page 1: an empty name; a file that exists with No, Cancel, then Yes.
        wizard.Step1()->SetDlgItemText(DlgCDiaExportStep1::FileName, QString());
        Click(wizard, kNext);
        EXPECT_EQ(TakeBoxes(), QStringList{LoadString(Str::MsgEnterFileName)});
        // After the refusal the focus is back in the name edit, ready for the missing entry.
        EXPECT_EQ(wizard.focusWidget(), wizard.Step1()->GetDlgItem(DlgCDiaExportStep1::FileName));
        wizard.Step1()->SetDlgItemText(DlgCDiaExportStep1::FileName, m_target);
        const QString ask = LoadString(Str::AskReplaceExportFile).replace(QLatin1String("%s"), m_target);
        // No and Cancel both stay on page 0 and only Yes leads on, so Yes has to be last in the
        // list.
        for (int answer : {int{IDNO}, int{IDCANCEL}, int{IDYES}}) {
            services.messageBoxes.Answer(answer);
            Click(wizard, kNext);
            EXPECT_EQ(TakeBoxes(), QStringList{ask});
            EXPECT_EQ(wizard.CurrentPage(), answer == IDYES ? 1 : 0) << answer;
        }

        // Page 2: the delimiter refusals.
        CDiaExportStep2& page = *wizard.Step2();
        // One refused combination per row. qualifier is an index of the combo box, where 0 is the
        // double quote and 1 the single one. focus names the edit that must get the focus, and 0
        // skips that check.
        const struct {
            int field;
            QString fieldOwn;
            int key;
            QString keyOwn;
            int qualifier;
            int message;
            int focus;
        } cases[] = {
            {DlgCDiaExportStep2::FieldOwn, "", DlgCDiaExportStep2::KeyComma, "", 0, Str::MsgDelimiterMissing,
             DlgCDiaExportStep2::FieldOwnText},
            {DlgCDiaExportStep2::FieldTab, "", DlgCDiaExportStep2::KeyOwn, "", 0, Str::MsgDelimiterMissing,
             DlgCDiaExportStep2::KeyOwnText},
            {DlgCDiaExportStep2::FieldOwn, ";", DlgCDiaExportStep2::KeySemicolon, "", 0,
             Str::MsgFieldKeyDelimiterSame, 0},
            {DlgCDiaExportStep2::FieldOwn, "'", DlgCDiaExportStep2::KeyComma, "", 1,
             Str::MsgFieldQualifierSame, 0},
            {DlgCDiaExportStep2::FieldTab, "", DlgCDiaExportStep2::KeyOwn, "\"", 0, Str::MsgKeyQualifierSame,
             0},
        };
        for (const auto& c : cases) {
            Click(page, c.field);
            Click(page, c.key);
            // Both edits are written in every case, even with an empty text, so that no sign from
            // the case before stays behind.
            page.SetDlgItemText(DlgCDiaExportStep2::FieldOwnText, c.fieldOwn);
            page.SetDlgItemText(DlgCDiaExportStep2::KeyOwnText, c.keyOwn);
            page.Item<QComboBox>(DlgCDiaExportStep2::Qualifier)->setCurrentIndex(c.qualifier);
            Click(wizard, kNext);
            EXPECT_EQ(wizard.CurrentPage(), 1);
            EXPECT_EQ(TakeBoxes(), QStringList{LoadString(c.message)}) << c.message;
            if (c.focus != 0) {
                EXPECT_EQ(wizard.focusWidget(), page.GetDlgItem(c.focus)) << c.message;
            }
        }
        // A blank against a blank and a second sign passes; the sign edit follows "Zeilenvorschübe ...".
        Click(page, DlgCDiaExportStep2::FieldOwn);
        page.SetDlgItemText(DlgCDiaExportStep2::FieldOwnText, QStringLiteral(" x"));
        Click(page, DlgCDiaExportStep2::KeySpace);
        page.Item<QComboBox>(DlgCDiaExportStep2::Qualifier)->setCurrentIndex(2);
        // Cleared first, so the click is sure to tick the box whatever the settings held. Once
        // ticked, breaks become blanks and the edit for the sign is disabled.
        page.CheckDlgButton(DlgCDiaExportStep2::ReplaceCrLf, false);
        Click(page, DlgCDiaExportStep2::ReplaceCrLf);
        EXPECT_FALSE(page.GetDlgItem(DlgCDiaExportStep2::LineBreakSign)->isEnabled());
        Click(wizard, kNext);
        ASSERT_EQ(wizard.CurrentPage(), 2);

        // Page 3: nothing ticked.
        Click(*wizard.Step3(), DlgCDiaExportStep3::UncheckAll);
        Click(wizard, kNext);
        EXPECT_EQ(TakeBoxes(), QStringList{LoadString(Str::MsgTickOneField)});
        EXPECT_EQ(wizard.CurrentPage(), 2);
        Click(*wizard.Step3(), DlgCDiaExportStep3::CheckAll);
        // All 53 items must be ticked, the same number the list holds.
        EXPECT_EQ(Ticked(wizard).size(), 53U);
        Click(wizard, IDCANCEL);
    });
    // The Yes on page 1 only agreed to the replacement. Before the run starts the file is not
    // touched, so a Cancel on page 3 leaves it whole.
    EXPECT_EQ(ReadFile(m_target), QByteArray("alt")) << "nothing written before the run";
}

TEST_F(TextExportWizard, FieldChoicesGoToAndComeFromDefinitionFiles) {
    const QString zex = TestHome() + QStringLiteral("/felder.zex");
    const QString zim = TestHome() + QStringLiteral("/spalten.zim");
    // A valid definition file of the import kind, needed further down to show that the export page
    // turns it away.
    ASSERT_TRUE(CFileImportDef().WriteDefinition(zim, QStringLiteral("|0|1")));
    Open({1}, [&](CDiaExport& wizard) {
        ToFields(wizard);
        Tick(wizard, {kKeywordField, kNumberField, kPlaceField});
        services.fileDialogs.Answer(zex);
        Click(*wizard.Step3(), DlgCDiaExportStep3::SaveDefinition);
        // Clears the ticks before loading; otherwise they would still be right even if the load
        // did nothing.
        Click(*wizard.Step3(), DlgCDiaExportStep3::UncheckAll);
        services.fileDialogs.Answer(zex);
        Click(*wizard.Step3(), DlgCDiaExportStep3::LoadDefinition);
        EXPECT_EQ(Ticked(wizard), (std::vector<int>{kNumberField, kPlaceField, kKeywordField}));

        // The other kind and a missing file are said; the ticks stay.
        services.fileDialogs.Answer(zim);
        // Both failing loads happen before the boxes are taken, so the expected list also fixes
        // their order: wrong kind first, then the missing file.
        Click(*wizard.Step3(), DlgCDiaExportStep3::LoadDefinition);
        services.fileDialogs.Answer(TestHome() + QStringLiteral("/fehlt.zex"));
        Click(*wizard.Step3(), DlgCDiaExportStep3::LoadDefinition);
        EXPECT_EQ(TakeBoxes(), (QStringList{LoadString(Str::MsgDefinitionWrongKind),
                                            LoadString(Str::MsgFileCannotBeOpened)}));
        EXPECT_EQ(Ticked(wizard), (std::vector<int>{kNumberField, kPlaceField, kKeywordField}));

        // Zero and numbers without an item tick nothing.
        ASSERT_TRUE(CFileExportDef().WriteDefinition(zex, QStringLiteral("0#3#999#x")));
        // Of "0#3#999#x" only 3 names a list item. Loading replaces the earlier choice, so the
        // ticks for 1 and 16 have to go.
        services.fileDialogs.Answer(zex);
        Click(*wizard.Step3(), DlgCDiaExportStep3::LoadDefinition);
        EXPECT_EQ(Ticked(wizard), (std::vector<int>{kPlaceField}));
        Click(wizard, IDCANCEL);
    });
    QString text;
    // ReadDefinition returns 0 on success. The text comes back with its unusable parts, so loading
    // it on the page did not rewrite the file.
    ASSERT_EQ(CFileExportDef().ReadDefinition(zex, &text), 0);
    EXPECT_EQ(text, QStringLiteral("0#3#999#x"));
    // Saving checked and saved the page first.
    CKvImportOption saved;
    // Saving the definition had stored the fields 1, 3 and 16, so index 2 holds the keywords.
    // Neither the later loads nor the Cancel changed that.
    saved.Load(appData.GetSettingsStore(), kExportSettings);
    EXPECT_EQ(saved.GetAccessTable()->GetField(2), kKeywordField);
}

TEST_F(TextExportWizard, CancelDuringTheRunKeepsTheOldFile) {
    std::vector<qint32> pictures;
    // Adds pictures 4 to 2000 to the three from SetUp, enough rows for the run to be caught while
    // it is still busy.
    Exec(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 4 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                       "INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer) SELECT i, 'N-' || i FROM n"));
    for (qint32 i = 1; i <= 2000; ++i) pictures.push_back(i);
    WriteFile(m_target, "alt");
    int seenAt = 0;
    const int result = Open(pictures, [&](CDiaExport& wizard) {
        // The target exists, so page 1 asks about replacing it when ToFields clicks Next.
        services.messageBoxes.Answer(IDYES);
        ToFields(wizard);
        Tick(wizard, {kNumberField});
        // The Cancel of the run page, once the run is under way.
        QTimer* poll = new QTimer(&wizard);
        // Runs inside the Click that starts the export, as the run handles events between its
        // steps. The captured locals are therefore still alive when the timer fires.
        QObject::connect(poll, &QTimer::timeout, &wizard, [&] {
            if (!wizard.IsBusy()) return;
            // While the run is busy the frame's buttons are locked, and the run page's own Cancel
            // is the way to stop it.
            for (int id : {int{IDCANCEL}, kBack, kNext}) EXPECT_FALSE(wizard.GetDlgItem(id)->isEnabled());
            seenAt = wizard.Step4()->GetDlgItemText(DlgCDiaExportStep4::CountProcessed).toInt();
            Click(*wizard.Step4(), DlgCDiaExportStep4::CancelRun);
            // Stopped after one hit, so that Cancel is not clicked again on later ticks.
            poll->stop();
        });
        // An interval of 0 fires on each pass of the event loop, which gives the best chance of
        // seeing even a short run.
        poll->start(0);
        Click(wizard, kNext);
        EXPECT_TRUE(wizard.IsFinished());
        EXPECT_EQ(wizard.Step4()->GetDlgItemText(DlgCDiaExportStep4::Messages),
                  LoadString(Str::MsgTextExportCancelled));
        // A cancelled run ends on the finished page as well, so closing it returns IDOK and not
        // IDCANCEL.
        Click(wizard, kNext);
    });
    EXPECT_EQ(result, IDOK);
    // The run reads in time slices between its steps, so a fast machine may have read every row before the
    // first step sees Cancel; the file must stay as it was all the same.
    EXPECT_GT(seenAt, 0);
    EXPECT_LE(seenAt, 2000);
    EXPECT_EQ(ReadFile(m_target), QByteArray("alt"));
}

TEST_F(TextExportWizard, ScopeQuestionTakesMarkedOrAllRows) {
    // The wizard is clicked through without any input here, so the target, delimiters and fields
    // must all come from the settings.
    Settings().SetFilename(m_target);
    const std::vector<qint32> marked{2};
    const std::vector<qint32> all{1, 2, 3};
    const std::vector<qint32> none;
    // One answer to the scope question per row. An empty written means that no file may exist
    // afterwards. The cancelled case and the one without marked rows both return IDCANCEL and
    // differ only in the message box.
    const struct {
        const char* what;
        int scope;  // 0 cancel, else the radio
        const std::vector<qint32>* markedRows;
        int result;
        QStringList boxes;
        QByteArray written;
    } cases[] = {
        {"cancelled", 0, &marked, IDCANCEL, {}, QByteArray()},
        {"marked rows", DlgCDiaExportType::Marked, &marked, IDOK, {}, "\"B-2\"\r\n"},
        {"all rows", DlgCDiaExportType::All, &none, IDOK, {}, "\"A-1\"\r\n\"B-2\"\r\n\"C-3\"\r\n"},
        {"no marked row",
         DlgCDiaExportType::Marked,
         &none,
         IDCANCEL,
         {LoadString(Str::MsgSelectOneEntry)},
         QByteArray()},
    };
    Settings().SetDelimField(CKvImportOption::kDelimSemicolon);
    Settings().SetDelimKey(CKvImportOption::kDelimComma);
    Settings().SetTextDetect(CKvImportOption::kQualifierDouble);
    Settings().SetFirstLineName(0);
    // Removes fields saved by earlier runs, so that each line holds the number alone.
    Settings().GetAccessTable()->Clear();
    Settings().GetAccessTable()->SetAt(0, 1, kNumberField);
    for (const auto& c : cases) {
        // Each case starts without a target. Otherwise page 1 would ask about replacing it, and a
        // file from the case before would spoil the check for existence.
        QFile::remove(m_target);
        // Registered before the command runs, because the command blocks until its dialogs are
        // closed.
        WhenModal([&](CDialogBase& question) {
            SaveScreenshot(&question, QStringLiteral("CDiaExportType"));
            EXPECT_TRUE(question.IsDlgButtonChecked(DlgCDiaExportType::Marked));
            if (c.scope == 0) {
                Click(question, IDCANCEL);
                return;
            }
            Click(question, c.scope);
            if (c.result == IDOK) {
                // The wizard opens only after the scope question is accepted, so its handler has
                // to be in place before that click. Cases that end in IDCANCEL never reach the
                // wizard and register none.
                WhenModalNamed(QStringLiteral("CDiaExport"), [](CDialogBase& wizard) {
                    // Three clicks pass the pages for target, delimiters and fields, the third one
                    // starting the run. The fourth finishes the wizard.
                    for (int i = 0; i < 3; ++i) Click(wizard, kNext);
                    Click(wizard, kNext);
                });
            }
            Click(question, IDOK);
        });
        // The command gets the marked and all rows as functions. In the case "all rows" the marked
        // list is empty, which must not stop the export.
        const int result = RunTextExportCommand(
            nullptr, appData, [&] { return *c.markedRows; }, [&] { return all; });
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_EQ(TakeBoxes(), c.boxes) << c.what;
        if (!c.written.isEmpty()) {
            EXPECT_EQ(ReadFile(m_target), c.written) << c.what;
        }
        EXPECT_EQ(QFile::exists(m_target), !c.written.isEmpty()) << c.what;
    }
}

}  // namespace
}  // namespace zv::test
