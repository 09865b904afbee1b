/*
 * Drives the text import wizard through its six pages by clicking its real controls, with a
 * scripted run in place of the import itself. The fixture writes a small semicolon file, keeps
 * settings in a store named after the running test, and shares one helper that leads from the file
 * page to the column mapping. Tests set the fake run's fields first, then open the wizard modally
 * with a script that clicks and checks from inside. What was saved is checked afterwards by
 * loading a fresh settings object from the same store.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <stdexcept>

#include "ArchiveFixture.h"
#include "CAppData.h"
#include "CDiaImport.h"
#include "CDiaImportStep1.h"
#include "CDiaImportStep2.h"
#include "CDiaImportStep3.h"
#include "CDiaImportStep4.h"
#include "CDiaImportStep45.h"
#include "CDiaImportStep5.h"
#include "CFileExportDef.h"
#include "CFileImportDef.h"
#include "CKvImportOption.h"
#include "COptionBildNr.h"
#include "CSettingsStore.h"
#include "CStringTable.h"
#include "DialogDriver.h"
#include "DlgCDiaImportStep1.h"
#include "DlgCDiaImportStep2.h"
#include "DlgCDiaImportStep3.h"
#include "DlgCDiaImportStep4.h"
#include "DlgCDiaImportStep45.h"
#include "DlgCDiaImportStep5.h"
#include "FakePasswordVault.h"
#include "KvPreview.h"
#include "RecordingHub.h"
#include "ScriptedServices.h"
#include "StringIds.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "UserMessages.h"
#include "WinTypes.h"

namespace zv::test {
namespace {

// The button ids double as dialog item ids: the tests pass them to Click to press a button and to
// GetDlgItem to ask whether it is visible or enabled.
constexpr int kNext = CWizardFrame::kNextButton;
constexpr int kBack = CWizardFrame::kBackButton;
// The slot the fixture loads the settings from. Tests that check what was saved must load from the
// same number, or they would read other settings than the wizard's.
constexpr int kImportSettings = 1;

// A run that goes through a number of records and ends with a set result or an error; during runs at
// each record, while the wizard waits for the run.
class CFakeRun : public ITextImportRun {
  public:
    // Three records by default, which gives the counts 3 processed, 2 inserted and 1 updated that
    // the result page is checked against.
    int records = 3;
    int result = kEndOfFile;
    bool throws = false;
    std::function<void(const CCounters&)> during;
    // A pointer, because the wizard gets a copy of this object: a plain counter would be raised in
    // the copy and the test would not see it. Null means that nobody counts.
    int* ran = nullptr;

    // Takes the records one by one, calling during first and step second. A cancel clicked from
    // within during is therefore seen by the step of the same record. A cancelled run returns at
    // once, so neither throws nor result has a say; otherwise throws wins over result, after the
    // last record has been counted.
    int Run(const StepCallback& step) override {
        if (ran) ++*ran;
        CCounters counters;
        for (int i = 0; i < records; ++i) {
            ++counters.processed;
            // Even i counts as inserted, odd i as updated: with three records i = 0 and 2 are
            // inserted and i = 1 is updated, so both counters differ from each other and from the
            // total.
            ++(i % 2 == 0 ? counters.inserted : counters.updated);
            if (during) during(counters);
            if (step(counters)) return kCancelled;
        }
        if (throws) throw std::runtime_error("Der Datenträger ist voll.");
        return result;
    }
};

// The wizard over a text file of the test's HOME, with settings of their own and an empty archive.
class TextImportWizard : public ::testing::Test {
  protected:
    void SetUp() override {
        // The archive path is set before a test opens the wizard, so each test works on an archive
        // made for it alone.
        m_appData.SetDatabasePath(NewArchive());
        // The store carries the name of the running test, so settings saved by one test do not
        // turn up as the starting state of another. It is made here and not as a plain member
        // because that name is asked for at this point.
        m_store = std::make_unique<CSettingsStore>(
            QStringLiteral("TextImport_") +
            QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        m_settings.Load(*m_store, kImportSettings);
        m_file = TestHome() + QStringLiteral("/daten.txt");
        // Four columns, a name line and two records. The tests rely on this shape: four rows on
        // the mapping page, with the names in the first line.
        WriteFile(m_file, "Nummer;Ort;Titel;Stichwort\nA-1;Bern;Haus;Baum\nA-2;Thun;See;Berg\n");
    }

    // Runs the wizard with the fake run; script must end it.
    int Open(const std::function<void(CDiaImport&)>& script) {
        // The factory copies m_run when the wizard asks for a run. Fields may thus still be
        // changed from the script while the wizard is open, as long as that happens before the
        // click that starts the run. Settings and store go in by reference, so changes outlast the
        // wizard and are there for the next Open in the same test.
        CDiaImport wizard(m_settings, *m_store, [this](const CKvImportOption&, const COptionBildNr&) {
            return std::make_unique<CFakeRun>(m_run);
        });
        wizard.SetOptionBildNr(&m_bildNr);
        // The cast holds because the dialog handed to the script is the wizard given to RunModal.
        // The return value is the wizard's dialog result, IDOK or IDCANCEL.
        return RunModal(wizard, [&](CDialogBase& d) { script(static_cast<CDiaImport&>(d)); });
    }

    // From page 1 with the fixture's file through the delimiter page (semicolon, name line) to the mapping.
    void ToMapping(CDiaImport& wizard) {
        wizard.Step1()->SetDlgItemText(DlgCDiaImportStep1::FileName, m_file);
        Click(wizard, kNext);
        Click(*wizard.Step2(), DlgCDiaImportStep2::FieldSemicolon);
        // The key delimiter must differ from the semicolon chosen for the fields, or the page
        // refuses to go on. Comma does not occur in the fixture's file.
        Click(*wizard.Step2(), DlgCDiaImportStep2::KeyComma);
        wizard.Step2()->CheckDlgButton(DlgCDiaImportStep2::FirstLineNames, true);
        Click(wizard, kNext);
        // A failed assertion leaves this helper but not the script that called it. The page index
        // is zero-based, so 2 is the third page.
        ASSERT_EQ(wizard.CurrentPage(), 2);
    }

    static void Select(QTreeWidget* list, int row) {
        // The current item and the selection are two separate states in Qt, and both are set so
        // that the page finds the row whichever it asks for. The row must exist: topLevelItem
        // gives null outside the list.
        list->setCurrentItem(list->topLevelItem(row));
        list->topLevelItem(row)->setSelected(true);
    }
    static void SelectField(CDiaImportStep3& page, const QString& name) {
        auto* fields = page.Item<QTreeWidget>(DlgCDiaImportStep3::DataFields);
        const QList<QTreeWidgetItem*> found = fields->findItems(name, Qt::MatchExactly);
        // Exactly one match is required: a field already given to a column leaves the list, except
        // for one such as "Stichwort" that can go to several columns. Asking for a field that is
        // gone fails here, with its name in the output.
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        fields->setCurrentItem(found.first());
        found.first()->setSelected(true);
    }
    // "<" with the column row and the named field.
    static void Assign(CDiaImportStep3& page, int row, const QString& field) {
        Select(page.Item<QTreeWidget>(DlgCDiaImportStep3::ImportColumns), row);
        SelectField(page, field);
        Click(page, DlgCDiaImportStep3::Assign);
    }
    static QStringList AssignedTo(CDiaImportStep3& page) {
        QStringList shown;
        auto* columns = page.Item<QTreeWidget>(DlgCDiaImportStep3::ImportColumns);
        // On the mapping page text column 0 holds the number counted from 1, column 1 the heading
        // from the file and column 2 the assigned field. An unassigned column yields an empty
        // string, so the list has one entry per file column, in file order.
        for (int i = 0; i < columns->topLevelItemCount(); ++i) shown << columns->topLevelItem(i)->text(2);
        return shown;
    }
    static bool FieldListed(CDiaImportStep3& page, const QString& name) {
        return !page.Item<QTreeWidget>(DlgCDiaImportStep3::DataFields)
                    ->findItems(name, Qt::MatchExactly)
                    .isEmpty();
    }
    static QStringList Headers(QTreeWidget* list) {
        QStringList headers;
        for (int i = 0; i < list->columnCount(); ++i) headers << list->headerItem()->text(i);
        return headers;
    }
    // The control the page's window gives the focus to (the window itself is not active offscreen).
    static bool Focused(CDialogBase& page, int id) {
        // Asking the window works for a page inside the frame and for the frame itself, since
        // window() of a top-level widget is that widget.
        return page.window()->focusWidget() == page.GetDlgItem(id);
    }

    CRecordingHub m_hub;
    CScriptedServices m_services;
    CAppData m_appData{NoVault()};
    // Declared after m_appData because it refers to it: members are built in this order and
    // destroyed in reverse, so the scope ends before the object it points to.
    CAppDataScope m_appDataScope{m_appData};
    std::unique_ptr<CSettingsStore> m_store;
    CKvImportOption m_settings;
    COptionBildNr m_bildNr;
    // The pattern for the run. Tests set its fields; the wizard works with a copy, so nothing the
    // run does to its own fields comes back here except through ran and during.
    CFakeRun m_run;
    QString m_file;
};

TEST_F(TextImportWizard, PagesGoForwardAndBackWithTheirTitlesAndHelpTopics) {
    const int titles[] = {Str::TitleTextImport1, Str::TitleTextImport2, Str::TitleTextImport3,
                          Str::TitleTextImport4, Str::TitleTextImport5, Str::TitleTextImport6};
    QStringList seen;
    std::vector<int> pageTopics;
    std::vector<int> frameTopics;
    const int result = Open([&](CDiaImport& wizard) {
        // Takes down one page: its title, that it alone is visible, and the help topic sent by F1
        // on the page and then on the frame. Both presses send the same message, so the latest
        // entry is read straight after each press.
        const auto visit = [&] {
            seen << wizard.windowTitle();
            for (int i = 0; i < wizard.PageCount(); ++i)
                EXPECT_EQ(wizard.Page(i)->isVisible(), i == wizard.CurrentPage()) << i;
            SaveScreenshot(&wizard, QStringLiteral("CDiaImport-%1").arg(wizard.CurrentPage() + 1));
            QTest::keyClick(wizard.Page(wizard.CurrentPage()), Qt::Key_F1);
            pageTopics.push_back(m_hub.ArgumentsOf(UM_SHOW_HELP).back());
            QTest::keyClick(&wizard, Qt::Key_F1);
            frameTopics.push_back(m_hub.ArgumentsOf(UM_SHOW_HELP).back());
        };
        visit();
        Click(wizard, kBack);
        EXPECT_EQ(wizard.CurrentPage(), 0) << "nothing before page 1";
        ToMapping(wizard);
        visit();
        Assign(*wizard.Step3(), 0, QStringLiteral("Nummer"));
        Click(wizard, kNext);
        visit();
        Click(wizard, kNext);
        visit();
        Click(wizard, kBack);
        EXPECT_EQ(wizard.windowTitle(), LoadString(Str::TitleTextImport4));
        Click(wizard, kNext);
        // The last page is looked at while the run is going, at the first record only. Without
        // that condition the three records would add three visits, and seen would hold seven
        // titles where five are expected.
        m_run.during = [&](const ITextImportRun::CCounters& counters) {
            if (counters.processed == 1) visit();
        };
        Click(wizard, kNext);
        // The click on Next comes back after the run has ended, so the finished state can be
        // checked at once. The following Next closes the wizard with IDOK.
        EXPECT_TRUE(wizard.IsFinished());
        Click(wizard, kNext);
    });
    EXPECT_EQ(result, IDOK);
    // Page 2 was seen on the way (ToMapping); the test looked at 1, 3, 4, 5 and 6.
    QStringList expected;
    for (int i : {0, 2, 3, 4, 5}) expected << LoadString(titles[i]);
    EXPECT_EQ(seen, expected);
    // In the order of the visits, so the second page's topic is absent and 98 belongs to the fifth
    // page. The frame has to answer with the topic of the page it shows.
    EXPECT_EQ(pageTopics, (std::vector<int>{59, 61, 62, 98, 63}));
    EXPECT_EQ(frameTopics, pageTopics);
}

TEST_F(TextImportWizard, PageChecksKeepThePageWithTheirMessageAndFocus) {
    const QString caption = LoadString(Str::CaptionInformation);
    Open([&](CDiaImport& wizard) {
        // Page 1: empty name, missing file.
        for (const auto& [name, message] :
             {std::pair{QString(), Str::MsgEnterFileName},
              std::pair{TestHome() + QStringLiteral("/fehlt.txt"), Str::MsgFileNotFound}}) {
            // Cleared before each try, since the recorder collects the boxes: the comparison with
            // a list of one then proves that this click raised one message and no more.
            m_services.messageBoxes.Clear();
            wizard.Step1()->SetDlgItemText(DlgCDiaImportStep1::FileName, name);
            Click(wizard, kNext);
            EXPECT_EQ(wizard.CurrentPage(), 0);
            EXPECT_EQ(m_services.messageBoxes.Texts(), QStringList{LoadString(message)});
            EXPECT_EQ(m_services.messageBoxes.ShownBoxes().back().caption, caption);
            EXPECT_TRUE(Focused(*wizard.Step1(), DlgCDiaImportStep1::FileName));
        }
        wizard.Step1()->SetDlgItemText(DlgCDiaImportStep1::FileName, m_file);
        Click(wizard, kNext);
        ASSERT_EQ(wizard.CurrentPage(), 1);

        // Page 2: the refusals in order, the focus on the empty own delimiter.
        CDiaImportStep2& page2 = *wizard.Step2();
        // Each row breaks one rule. The comparison is by character and not by button: an own ";"
        // collides with the semicolon button of the key delimiter. The rows also show the order of
        // the qualifier list, index 0 being the double quote and index 1 the apostrophe. A focus
        // of 0 means that the focus is not checked.
        const struct {
            int field;
            QString fieldOwn;
            int key;
            QString keyOwn;
            int qualifier;
            int message;
            int focus;
        } cases[] = {
            {DlgCDiaImportStep2::FieldOwn, "", DlgCDiaImportStep2::KeyComma, "", 0, Str::MsgDelimiterMissing,
             DlgCDiaImportStep2::FieldOwnText},
            {DlgCDiaImportStep2::FieldSemicolon, "", DlgCDiaImportStep2::KeyOwn, "", 0,
             Str::MsgDelimiterMissing, DlgCDiaImportStep2::KeyOwnText},
            {DlgCDiaImportStep2::FieldOwn, ";", DlgCDiaImportStep2::KeySemicolon, "", 0,
             Str::MsgFieldKeyDelimiterSame, 0},
            {DlgCDiaImportStep2::FieldOwn, "\"", DlgCDiaImportStep2::KeyComma, "", 0,
             Str::MsgFieldQualifierSame, 0},
            {DlgCDiaImportStep2::FieldSemicolon, "", DlgCDiaImportStep2::KeyOwn, "'", 1,
             Str::MsgKeyQualifierSame, 0},
        };
        for (const auto& c : cases) {
            m_services.messageBoxes.Clear();
            // Each row sets both buttons, both own texts and the qualifier, so nothing left over
            // from the row before can cause or hide a refusal.
            Click(page2, c.field);
            Click(page2, c.key);
            page2.SetDlgItemText(DlgCDiaImportStep2::FieldOwnText, c.fieldOwn);
            page2.SetDlgItemText(DlgCDiaImportStep2::KeyOwnText, c.keyOwn);
            page2.Item<QComboBox>(DlgCDiaImportStep2::Qualifier)->setCurrentIndex(c.qualifier);
            Click(wizard, kNext);
            EXPECT_EQ(wizard.CurrentPage(), 1);
            EXPECT_EQ(m_services.messageBoxes.Texts(), QStringList{LoadString(c.message)}) << c.message;
            if (c.focus != 0) {
                EXPECT_TRUE(Focused(page2, c.focus)) << c.message;
            }
        }
        // Semicolon with no qualifier passes; the unticked line-break sign is saved all the same.
        Click(page2, DlgCDiaImportStep2::FieldSemicolon);
        Click(page2, DlgCDiaImportStep2::KeyComma);
        // Index 2 is the entry for no qualifier; it is read back below as kQualifierNone.
        page2.Item<QComboBox>(DlgCDiaImportStep2::Qualifier)->setCurrentIndex(2);
        page2.CheckDlgButton(DlgCDiaImportStep2::LineBreakOn, false);
        page2.SetDlgItemText(DlgCDiaImportStep2::LineBreakSign, QStringLiteral("<br>"));
        Click(wizard, kNext);
        EXPECT_EQ(wizard.CurrentPage(), 2);

        // Page 3: Next without an assignment.
        m_services.messageBoxes.Clear();
        Click(wizard, kNext);
        EXPECT_EQ(m_services.messageBoxes.Texts(), QStringList{LoadString(Str::MsgAssignOneColumn)});
        Assign(*wizard.Step3(), 0, QStringLiteral("Nummer"));
        Click(wizard, kNext);
        ASSERT_EQ(wizard.CurrentPage(), 3);

        // Page 4: the first number.
        for (const auto& [text, passes] : {std::pair{"-5", false}, std::pair{"abc", false},
                                           std::pair{"", false}, std::pair{"   ", true}}) {
            m_services.messageBoxes.Clear();
            // The refused texts come first because the one that passes leaves the page. Blanks
            // count as a number not given and are saved as 0, while a wholly empty field is
            // refused just like "-5" and "abc".
            wizard.Step4()->SetDlgItemText(DlgCDiaImportStep4::FirstNumber, QString::fromLatin1(text));
            Click(wizard, kNext);
            EXPECT_EQ(wizard.CurrentPage(), passes ? 4 : 3) << text;
            if (!passes) {
                EXPECT_EQ(m_services.messageBoxes.Texts(),
                          QStringList{LoadString(Str::MsgPositiveWholeNumber)});
                EXPECT_TRUE(Focused(*wizard.Step4(), DlgCDiaImportStep4::FirstNumber));
            }
        }
        Click(wizard, IDCANCEL);
    });
    // Read into a new object, so the values come from the store and not from the wizard's memory.
    // They are there although the wizard was left with Cancel.
    CKvImportOption saved;
    saved.Load(*m_store, kImportSettings);
    EXPECT_EQ(saved.GetFilename(), m_file);
    EXPECT_EQ(saved.GetDelimField(), CKvImportOption::kDelimSemicolon);
    EXPECT_EQ(saved.GetTextDetect(), CKvImportOption::kQualifierNone);
    EXPECT_EQ(saved.GetReplaceCrLf(), 0);
    EXPECT_EQ(saved.GetLineFeedSign(), QStringLiteral("<br>"));
    EXPECT_EQ(saved.GetNumberFirst(), 0);
}

TEST_F(TextImportWizard, BackToTheFirstPageAndOnRebuildsPreviewAndMappingFromTheSavedSettings) {
    Open([&](CDiaImport& wizard) {
        ToMapping(wizard);
        CDiaImportStep3& page3 = *wizard.Step3();
        Assign(page3, 0, QStringLiteral("Nummer"));
        // Column 3 is assigned before column 1 on purpose of the check at the end, where the
        // stored entries stand in column order 0, 1, 3. "Stichwort" is used twice, which works
        // because it stays in the field list after its first assignment.
        Assign(page3, 3, QStringLiteral("Stichwort"));
        Assign(page3, 1, QStringLiteral("Stichwort"));
        Click(wizard, kNext);
        Click(wizard, kNext);
        ASSERT_EQ(wizard.CurrentPage(), 4);
        // Four steps back lead from page index 4 to 0.
        for (int i = 0; i < 4; ++i) Click(wizard, kBack);
        ASSERT_EQ(wizard.CurrentPage(), 0);

        // Another file of the same columns: the preview shows it, the mapping is the stored one.
        const QString other = TestHome() + QStringLiteral("/andere.txt");
        // Same number of columns but other headings, which shows that the mapping is kept by
        // position: "Nr" gets "Nummer" because it is the first column.
        WriteFile(other, "Nr;Wo;Was;Worte\nB-1;Chur;Tal;Fluss\n");
        wizard.Step1()->SetDlgItemText(DlgCDiaImportStep1::FileName, other);
        Click(wizard, kNext);
        auto* preview = wizard.Step2()->Item<QTreeWidget>(DlgCDiaImportStep2::Preview);
        EXPECT_EQ(Headers(preview), (QStringList{"Nr", "Wo", "Was", "Worte"}));
        ASSERT_EQ(preview->topLevelItemCount(), 1);
        EXPECT_EQ(preview->topLevelItem(0)->text(2), QStringLiteral("Tal"));
        SaveScreenshot(&wizard, QStringLiteral("CDiaImport-2"));
        // Unticking the name line shows the first line as data at once.
        Click(*wizard.Step2(), DlgCDiaImportStep2::FirstLineNames);
        // The file has two lines. With the name line ticked, one is heading and one is data;
        // unticked, both are data and the headings become numbered ones, starting at 1. The next
        // click on the box ticks it again before going on.
        EXPECT_EQ(preview->topLevelItemCount(), 2);
        EXPECT_EQ(Headers(preview).first(), LoadString(Str::HeaderColumnN).replace(QLatin1String("%d"), "1"));
        Click(*wizard.Step2(), DlgCDiaImportStep2::FirstLineNames);
        Click(wizard, kNext);
        EXPECT_EQ(AssignedTo(page3), (QStringList{"Nummer", "Stichwort", "", "Stichwort"}));
        EXPECT_EQ(page3.Item<QTreeWidget>(DlgCDiaImportStep3::ImportColumns)->topLevelItem(0)->text(1),
                  QStringLiteral("Nr"));
        EXPECT_FALSE(FieldListed(page3, QStringLiteral("Nummer")));
        EXPECT_TRUE(FieldListed(page3, QStringLiteral("Stichwort")));
        Click(wizard, IDCANCEL);
    });
    CKvImportOption saved;
    saved.Load(*m_store, kImportSettings);
    // Columns are stored counted from 0 and fields by number: 1 is "Nummer" and 16 is "Stichwort".
    // Entry 1 is column 1 and entry 2 is column 3, so the unassigned column 2 takes up no entry.
    EXPECT_EQ(saved.GetAccessTable()->GetField(0), 1);
    EXPECT_EQ(saved.GetAccessTable()->GetColumn(1), 1);
    EXPECT_EQ(saved.GetAccessTable()->GetField(1), 16);
    EXPECT_EQ(saved.GetAccessTable()->GetColumn(2), 3);
    EXPECT_EQ(saved.GetAccessTable()->GetField(2), 16);
}

// The delimiter page names the code page taken and keeps the one chosen; a file whose first record
// has more columns than the preview shows says so; the mapping page says why it shows no column when the
// first record is beyond the reader's bounds.
TEST_F(TextImportWizard, TheDelimiterPageSaysWhatItReadAndTheMappingPageWhyNothing) {
    // "Maß€" in code page 1252, whose last two bytes also form a valid UTF-8 character.
    WriteFile(m_file, "Nummer;Ort\nA-1;Ma\xdf\x80\n");
    Open([&](CDiaImport& wizard) {
        wizard.Step1()->SetDlgItemText(DlgCDiaImportStep1::FileName, m_file);
        Click(wizard, kNext);
        CDiaImportStep2& page2 = *wizard.Step2();
        Click(page2, DlgCDiaImportStep2::FieldSemicolon);
        Click(page2, DlgCDiaImportStep2::KeyComma);
        auto* preview = page2.Item<QTreeWidget>(DlgCDiaImportStep2::Preview);
        const auto note = [&page2] { return page2.GetDlgItemText(DlgCDiaImportStep2::PreviewNote); };
        EXPECT_EQ(note(),
                  LoadString(Str::TextPreviewCodePage)
                      .arg(LoadString(Str::TextCodePageGuessed).arg(LoadString(Str::TextCodePageUtf8))));
        // The name line is not ticked in this test, so row 0 is the heading line of the file and
        // the record stands in row 1. The two last bytes show as one character as long as the file
        // is read as UTF-8.
        EXPECT_EQ(preview->topLevelItem(1)->text(1), QString::fromUtf8("Ma\xdf\x80"));
        auto* codePages = page2.Item<QComboBox>(DlgCDiaImportStep2::CodePage);
        codePages->setCurrentIndex(codePages->findData(CKvImportOption::kCodePage1252));
        // Setting the index from code does not raise activated, which Qt sends for a choice made
        // by the user. It is emitted by hand so that the page reacts as it would to a real choice.
        emit codePages->activated(codePages->currentIndex());
        EXPECT_EQ(note(), LoadString(Str::TextPreviewCodePage).arg(LoadString(Str::TextCodePage1252)));
        // The same bytes now read one by one: 0xDF gives "ß" and 0x80 gives "€", written here in
        // UTF-8. The note no longer carries the wording for a guess.
        EXPECT_EQ(preview->topLevelItem(1)->text(1), QString::fromUtf8("Ma\xc3\x9f\xe2\x82\xac"));
        SaveScreenshot(&wizard, QStringLiteral("CDiaImport-2-codepage"));
        Click(wizard, kNext);
        ASSERT_EQ(wizard.CurrentPage(), 2);

        // Five thousand columns: the preview shows the first hundred and says so; the mapping page says
        // that the first record is beyond the field bound.
        QByteArray wide = "1";
        // Joins the numbers 1 to 5000 with semicolons, which is above both the preview's column
        // limit and the reader's bound of 4096 fields.
        for (int n = 2; n <= 5000; ++n) wide += ";" + QByteArray::number(n);
        WriteFile(m_file, wide + "\n");
        // Back to the file page and on again, because the file was replaced under the same name
        // and the delimiter page has to read it anew.
        Click(wizard, kBack);
        Click(wizard, kBack);
        Click(wizard, kNext);
        EXPECT_EQ(preview->columnCount(), kKvPreviewColumns);
        // Only the end is compared, since the note begins with the code page.
        EXPECT_TRUE(note().endsWith(LoadString(Str::TextPreviewColumnsCut).arg(kKvPreviewColumns)))
            << note().toStdString();
        m_services.messageBoxes.Clear();
        // The delimiter page lets the wide file pass, and the mapping page opens all the same: it
        // reports the reader's message and stays without columns.
        Click(wizard, kNext);
        ASSERT_EQ(wizard.CurrentPage(), 2);
        EXPECT_EQ(
            m_services.messageBoxes.Texts(),
            QStringList{QString::fromUtf8("Die Textdatei kann nicht weiter gelesen werden: Der Datensatz ab "
                                          "Zeile 1 hat mehr als 4.096 Felder.")});
        EXPECT_EQ(wizard.Step3()->Item<QTreeWidget>(DlgCDiaImportStep3::ImportColumns)->topLevelItemCount(),
                  0);
        Click(wizard, IDCANCEL);
    });
    CKvImportOption saved;
    saved.Load(*m_store, kImportSettings);
    EXPECT_EQ(saved.GetCodePage(), CKvImportOption::kCodePage1252);
}

TEST_F(TextImportWizard, MappingPageAssignsAndKeepsDefinitionFiles) {
    const QString zim = TestHome() + QStringLiteral("/zuordnung.zim");
    const QString zex = TestHome() + QStringLiteral("/felder.zex");
    // A definition of the export kind, used further down to show that the mapping page refuses it.
    ASSERT_TRUE(CFileExportDef().WriteDefinition(zex, QStringLiteral("1#3")));
    Open([&](CDiaImport& wizard) {
        ToMapping(wizard);
        CDiaImportStep3& page = *wizard.Step3();
        auto* columns = page.Item<QTreeWidget>(DlgCDiaImportStep3::ImportColumns);
        ASSERT_EQ(columns->topLevelItemCount(), 4);
        EXPECT_EQ(columns->topLevelItem(3)->text(0), QStringLiteral("4"));
        EXPECT_FALSE(FieldListed(page, QStringLiteral("Medium")));

        // "<" without a field, without a column; ">" without a column.
        Click(page, DlgCDiaImportStep3::Assign);
        // Nothing was cleared before this check, so it also holds that the way to the mapping page
        // raised no message.
        EXPECT_EQ(m_services.messageBoxes.Texts(), QStringList{LoadString(Str::MsgSelectDataField)});
        m_services.messageBoxes.Clear();
        SelectField(page, QStringLiteral("Ort"));
        columns->clearSelection();
        Click(page, DlgCDiaImportStep3::Assign);
        Click(page, DlgCDiaImportStep3::Unassign);
        EXPECT_EQ(m_services.messageBoxes.Texts(), (QStringList{LoadString(Str::MsgSelectImportColumn),
                                                                LoadString(Str::MsgSelectImportColumn)}));

        // "Ort" onto the column that carried "Titel, Objekt" returns that field.
        Assign(page, 2, QStringLiteral("Titel, Objekt"));
        EXPECT_FALSE(FieldListed(page, QStringLiteral("Titel, Objekt")));
        Assign(page, 2, QStringLiteral("Ort"));
        EXPECT_TRUE(FieldListed(page, QStringLiteral("Titel, Objekt")));
        EXPECT_FALSE(FieldListed(page, QStringLiteral("Ort")));
        Assign(page, 0, QStringLiteral("Nummer"));

        // Saved as .zim, then ">>", then loaded: both lists come back from the file.
        m_services.fileDialogs.Answer(zim);
        Click(page, DlgCDiaImportStep3::SaveDefinition);
        EXPECT_EQ(m_services.fileDialogs.AskedDialogs().back().kind, QStringLiteral("save"));
        Click(page, DlgCDiaImportStep3::UnassignAll);
        EXPECT_EQ(AssignedTo(page), (QStringList{"", "", "", ""}));
        EXPECT_TRUE(FieldListed(page, QStringLiteral("Ort")));
        // Puts "Ort" on another column than the saved one. After loading it stands on column 2
        // alone, which shows that a definition replaces the mapping and is not merged into it.
        Assign(page, 3, QStringLiteral("Ort"));
        m_services.fileDialogs.Answer(zim);
        Click(page, DlgCDiaImportStep3::LoadDefinition);
        EXPECT_EQ(AssignedTo(page), (QStringList{"Nummer", "", "Ort", ""}));
        EXPECT_FALSE(FieldListed(page, QStringLiteral("Ort")));
        EXPECT_FALSE(FieldListed(page, QStringLiteral("Nummer")));

        // A definition of the other kind is said and changes nothing; a missing file is said.
        m_services.messageBoxes.Clear();
        m_services.fileDialogs.Answer(zex);
        Click(page, DlgCDiaImportStep3::LoadDefinition);
        m_services.fileDialogs.Answer(TestHome() + QStringLiteral("/fehlt.zim"));
        Click(page, DlgCDiaImportStep3::LoadDefinition);
        EXPECT_EQ(m_services.messageBoxes.Texts(), (QStringList{LoadString(Str::MsgDefinitionWrongKind),
                                                                LoadString(Str::MsgFileCannotBeOpened)}));
        EXPECT_EQ(AssignedTo(page), (QStringList{"Nummer", "", "Ort", ""}));

        // A file assigning a column the first record lacks: that entry is not shown.
        CKvImportAccessTable wide;
        // Entry, column from 0, field number: field 3 on column 1 shows up as "Ort" in the second
        // row. The other entry names column 6, while the file has columns 0 to 3.
        wide.SetAt(0, 1, 3);
        wide.SetAt(1, 6, 44);
        QString text;
        wide.ToString(text);
        ASSERT_TRUE(CFileImportDef().WriteDefinition(zim, text));
        m_services.fileDialogs.Answer(zim);
        Click(page, DlgCDiaImportStep3::LoadDefinition);
        EXPECT_EQ(AssignedTo(page), (QStringList{"", "Ort", "", ""}));
        EXPECT_TRUE(FieldListed(page, QStringLiteral("Titel, Objekt")));
        EXPECT_TRUE(FieldListed(page, QStringLiteral("Nummer")));
        Click(wizard, IDCANCEL);
    });
}

TEST_F(TextImportWizard, RunResultsEndTheWizardAsTheySay) {
    const struct {
        const char* what;
        int result;
        bool throws;
        int wizardResult;
        bool finishes;
        QString message;
    } cases[] = {
        {"a normal end says nothing", ITextImportRun::kEndOfFile, false, IDOK, true, QString()},
        {"cut values are said", ITextImportRun::kValuesCut, false, IDOK, true, LoadString(Str::MsgDataCut)},
        {"a file that could not be opened is said, nothing changed", ITextImportRun::kCannotOpen, false,
         IDCANCEL, false, LoadString(Str::MsgFileCannotBeOpened)},
        {"the same for a source already open", ITextImportRun::kAlreadyOpen, false, IDCANCEL, false,
         LoadString(Str::MsgFileCannotBeOpened)},
        {"an error is said with its text", ITextImportRun::kEndOfFile, true, IDOK, true,
         LoadString(Str::MsgErrorOccurred).arg(QStringLiteral("Der Datenträger ist voll."))},
    };
    for (const auto& c : cases) {
        m_services.messageBoxes.Clear();
        // The settings outlive each wizard. Without clearing, the "Nummer" of the case before
        // would still be assigned and gone from the field list, and assigning it again would fail.
        m_settings.GetAccessTable()->Clear();
        m_run.result = c.result;
        m_run.throws = c.throws;
        bool finished = false;
        QStringList visible;
        const int result = Open([&](CDiaImport& wizard) {
            ToMapping(wizard);
            Assign(*wizard.Step3(), 0, QStringLiteral("Nummer"));
            Click(wizard, kNext);
            Click(wizard, kNext);
            Click(wizard, kNext);
            finished = wizard.IsFinished();
            // When the source cannot be opened the wizard has already closed itself with IDCANCEL,
            // so the script must not click any further.
            if (!finished) return;
            for (int id : {int{IDCANCEL}, kBack, kNext})
                if (wizard.GetDlgItem(id)->isVisible()) visible << wizard.GetDlgItemText(id);
            // The counts hold for the failing run too, as the fake throws only after its last
            // record. What was counted up to then stays on show.
            EXPECT_EQ(wizard.Step5()->GetDlgItemText(DlgCDiaImportStep5::CountProcessed),
                      QStringLiteral("3"));
            EXPECT_EQ(wizard.Step5()->GetDlgItemText(DlgCDiaImportStep5::CountInserted), QStringLiteral("2"));
            EXPECT_EQ(wizard.Step5()->GetDlgItemText(DlgCDiaImportStep5::CountUpdated), QStringLiteral("1"));
            EXPECT_TRUE(Focused(wizard, kNext));
            Click(wizard, kBack);
            EXPECT_TRUE(wizard.IsFinished()) << "no way back after the run";
            Click(wizard, kNext);
        });
        EXPECT_EQ(result, c.wizardResult) << c.what;
        EXPECT_EQ(finished, c.finishes) << c.what;
        if (c.finishes) {
            EXPECT_EQ(visible, QStringList{LoadString(Str::ButtonFinish)}) << c.what;
        }
        EXPECT_EQ(m_services.messageBoxes.Texts(),
                  c.message.isEmpty() ? QStringList() : QStringList{c.message})
            << c.what;
    }
}

TEST_F(TextImportWizard, DuringTheRunTheFrameTakesNoInputAndCancelEndsTheRun) {
    m_run.records = 10;
    int ran = 0;
    // The copy given to the wizard keeps this address, so the count reaches the test.
    m_run.ran = &ran;
    std::vector<int> seenRecords;
    const int result = Open([&](CDiaImport& wizard) {
        ToMapping(wizard);
        Assign(*wizard.Step3(), 0, QStringLiteral("Nummer"));
        Click(wizard, kNext);
        Click(wizard, kNext);
        m_run.during = [&](const ITextImportRun::CCounters& counters) {
            seenRecords.push_back(counters.processed);
            for (int id : {int{IDCANCEL}, kBack, kNext})
                EXPECT_FALSE(wizard.GetDlgItem(id)->isEnabled()) << id;
            EXPECT_TRUE(wizard.IsBusy());
            // Esc and the close box are refused while the run goes.
            QTest::keyClick(&wizard, Qt::Key_Escape);
            wizard.close();
            EXPECT_TRUE(wizard.isVisible());
            // Clicked before the step of record 4 is called, so that step already reports the
            // cancel and a fifth record is not begun, though ten are set.
            if (counters.processed == 4) Click(*wizard.Step5(), DlgCDiaImportStep5::CancelRun);
        };
        // No further click follows: after a cancelled run the wizard closes by itself, unlike
        // after a normal end, where Finish has to be pressed.
        Click(wizard, kNext);
    });
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(seenRecords, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(result, IDOK) << "records before the cancel were kept";
    EXPECT_EQ(m_services.messageBoxes.Texts(), QStringList{LoadString(Str::MsgRunCancelledByUser)});
}

TEST_F(TextImportWizard, MediumPageOffersTheMediaAndSavesTheChoice) {
    Open([&](CDiaImport& wizard) {
        ToMapping(wizard);
        Assign(*wizard.Step3(), 0, QStringLiteral("Nummer"));
        Click(wizard, kNext);
        Click(wizard, kNext);
        CDiaImportStep45& page = *wizard.Step45();
        auto* media = page.Item<QComboBox>(DlgCDiaImportStep45::Medium);
        // The entry for no medium stands first. The list and its label are usable only once the
        // box for assigning a medium is ticked, and with fresh settings it starts unticked.
        EXPECT_EQ(media->itemText(0), LoadString(Str::TextNoMedium));
        EXPECT_FALSE(media->isEnabled());
        Click(page, DlgCDiaImportStep45::AssignMedium);
        EXPECT_TRUE(media->isEnabled());
        EXPECT_TRUE(page.GetDlgItem(DlgCDiaImportStep45::MediumLabel)->isEnabled());
        Click(wizard, IDCANCEL);
    });
}

}  // namespace
}  // namespace zv::test
