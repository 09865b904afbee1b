/*
 * Drives the viewer's quick search and its keyword picker as a user would, with scripts that run
 * inside the modal dialogs. The first fixture loads a small in-memory export and checks what the
 * dialogs leave in the options and in the settings store. The second writes the same export to a
 * temporary folder and runs the command through the main frame, so that search, progress window
 * and refilled list are covered together. A script has to be registered before the call that opens
 * its dialog, because that call returns only once the dialog is closed.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QTemporaryDir>

#include "CDiaKeyword.h"
#include "CDiaSearchBase.h"
#include "CDiaStatus.h"
#include "CMainFrame.h"
#include "CSettingsStore.h"
#include "CViewBildLst.h"
#include "CZvData.h"
#include "DialogChecks.h"
#include "DialogDriver.h"
#include "LookScope.h"
#include "ScriptedServices.h"
#include "TestEnvironment.h"
#include "ViewerCommandIds.h"
#include "ViewerDlgCDiaKeyword.h"
#include "ViewerDlgCDiaSearchBase.h"
#include "ViewerExport.h"
#include "WinTypes.h"

namespace zv::viewer {
namespace {

using fixture::ViewerExport;

// The records are chosen so that "berg" is found in two ways: in the place text of picture 1, and
// on picture 2 only through the link from picture 2 to keyword 2. Picture 3 matches neither way.
// "Wald" and "Waldrand" share a prefix, and "See Berg" holds "Berg" away from its start, which the
// picker test needs. Changing a name here shifts the expected rows and selections below.
ViewerExport KeywordExport() {
    ViewerExport data;
    data.pictures = {ViewerExport::Pic(1, "1", "a.jpg", "Am Berg"),
                     ViewerExport::Pic(2, "2", "b.jpg", "Hafen"),
                     ViewerExport::Pic(3, "3", "c.jpg", "Seeufer")};
    data.keywords = {{1, "Wald"}, {2, "Berg"}, {3, "See Berg"}, {4, "Äpfel"}, {5, "Waldrand"}};
    data.links = {{2, 2}};
    return data;
}

// Reads from the store and not from the options, so a test can tell a value that was saved from
// one that only changed in memory. Numbers come back as text, hence the comparisons with "0".
QString Setting(const CSettingsStore& store, const char* key) {
    return store.GetString(QStringLiteral("Misc"), QString::fromLatin1(key));
}

class ViewerSearchDialogs : public ::testing::Test {
  protected:
    // A failed ASSERT here ends the setup and GoogleTest then skips the test body, so no test runs
    // on data that did not load. The buffer works on bytes without copying them, so bytes is
    // declared first and outlives it.
    void SetUp() override {
        QByteArray bytes = KeywordExport().Bytes();
        QBuffer buffer(&bytes);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        ASSERT_EQ(m_data.Load(buffer, nullptr, m_store), 0);
    }
    // Opens the quick-search dialog, runs script in it and answers what DoModal answered.
    int RunSearchDialog(const std::function<void(CDialogBase&)>& script) {
        // Each call builds a new dialog on the same options and store, so a second call in one
        // test starts from what the first one left behind.
        CDiaSearchBase dialog(m_data, m_data.GetOptions(), m_store);
        return test::RunModal(dialog, script);
    }

    test::CScriptedServices m_services;
    CSettingsStore m_store{QStringLiteral("ZvView")};
    CZvData m_data;
};

TEST_F(ViewerSearchDialogs, ShowsTheOptionsAndKeepsThemOnOk) {
    // A reference to the options inside m_data, not a copy: the checks after the dialog closes
    // read what OK wrote there.
    COptions& options = m_data.GetOptions();
    options.SetSearchText(QStringLiteral("Berg"));
    // Relation 1 stands for the Or button and 0 for And, as the button checks below show.
    options.SetRelation(1);
    options.SetUseResult(1);
    const int result = RunSearchDialog([](CDialogBase& d) {
        test::ExpectControlsInside(d);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Schnellsuche"));
        EXPECT_EQ(d.GetDlgItemText(DlgCDiaSearchBase::SearchText), QStringLiteral("Berg"));
        EXPECT_EQ(d.Item<QLineEdit>(DlgCDiaSearchBase::SearchText)->maxLength(), 100);
        EXPECT_FALSE(d.IsDlgButtonChecked(DlgCDiaSearchBase::RelationAnd));
        EXPECT_TRUE(d.IsDlgButtonChecked(DlgCDiaSearchBase::RelationOr));
        EXPECT_TRUE(d.IsDlgButtonChecked(DlgCDiaSearchBase::UseResult));
        test::SaveScreenshot(&d, QStringLiteral("ZvView-CDiaSearchBase"));
        d.SetDlgItemText(DlgCDiaSearchBase::SearchText, QStringLiteral("see wald"));
        test::Click(d, DlgCDiaSearchBase::RelationAnd);
        // The box came up checked, so this one click clears it and OK stores 0.
        test::Click(d, DlgCDiaSearchBase::UseResult);
        test::Click(d, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(options.GetSearchText(), QStringLiteral("see wald"));
    EXPECT_EQ(options.GetRelation(), 0);
    EXPECT_EQ(options.GetUseResult(), 0);
    EXPECT_EQ(Setting(m_store, "SearchText"), QStringLiteral("see wald"));
    EXPECT_EQ(Setting(m_store, "Relation"), QStringLiteral("0"));
    EXPECT_EQ(Setting(m_store, "UseResult"), QStringLiteral("0"));

    // Cancel keeps the options and the profile as they were; an empty text is accepted on OK.
    RunSearchDialog([](CDialogBase& d) {
        // And is checked because the first run's OK left relation 0 in the options; the 1 set at
        // the start of the test is gone.
        EXPECT_TRUE(d.IsDlgButtonChecked(DlgCDiaSearchBase::RelationAnd));
        d.SetDlgItemText(DlgCDiaSearchBase::SearchText, QStringLiteral("anders"));
        test::Click(d, IDCANCEL);
    });
    EXPECT_EQ(options.GetSearchText(), QStringLiteral("see wald"));
    EXPECT_EQ(Setting(m_store, "SearchText"), QStringLiteral("see wald"));
    RunSearchDialog([](CDialogBase& d) {
        d.SetDlgItemText(DlgCDiaSearchBase::SearchText, QString());
        test::Click(d, IDOK);
    });
    EXPECT_EQ(Setting(m_store, "SearchText"), QString());
}

TEST_F(ViewerSearchDialogs, ResetEmptiesOnlyTheText) {
    m_data.GetOptions().SetSearchText(QStringLiteral("Berg"));
    RunSearchDialog([](CDialogBase& d) {
        // Both controls are moved off their starting state before Reset is clicked. Clicked
        // afterwards, they would pass even if Reset had put them back.
        test::Click(d, DlgCDiaSearchBase::RelationOr);
        test::Click(d, DlgCDiaSearchBase::UseResult);
        test::Click(d, DlgCDiaSearchBase::Reset);
        EXPECT_TRUE(d.GetDlgItemText(DlgCDiaSearchBase::SearchText).isEmpty());
        EXPECT_TRUE(d.IsDlgButtonChecked(DlgCDiaSearchBase::RelationOr));
        EXPECT_FALSE(d.IsDlgButtonChecked(DlgCDiaSearchBase::RelationAnd));
        EXPECT_TRUE(d.IsDlgButtonChecked(DlgCDiaSearchBase::UseResult));
        test::Click(d, IDOK);
    });
    EXPECT_TRUE(m_data.GetOptions().GetSearchText().isEmpty());
    EXPECT_EQ(m_data.GetOptions().GetRelation(), 1);
    EXPECT_EQ(m_data.GetOptions().GetUseResult(), 1);
}

TEST_F(ViewerSearchDialogs, KeywordsAppendThePickedName) {
    m_data.GetOptions().SetSearchText(QStringLiteral("see"));
    // Registers the script for the picker first and clicks Keywords second, as the click blocks
    // until the picker is closed. The script runs inside that click, nested in the script of the
    // search dialog, and takes its values by copy.
    const auto pick = [](CDialogBase& d, const QString& typed, int button) {
        test::WhenModal([typed, button](CDialogBase& keywords) {
            EXPECT_EQ(keywords.objectName(), QStringLiteral("CDiaKeyword"));
            keywords.SetDlgItemText(DlgCDiaKeyword::Name, typed);
            test::Click(keywords, button);
        });
        test::Click(d, DlgCDiaSearchBase::Keywords);
    };
    RunSearchDialog([&pick](CDialogBase& d) {
        test::Click(d, DlgCDiaSearchBase::RelationOr);
        pick(d, QStringLiteral("wa"), IDOK);
        // "wa" fits both WALD and WALDRAND and the first in the list wins. The result is the old
        // text, one blank and the name: "see" becomes "see WALD".
        EXPECT_EQ(d.GetDlgItemText(DlgCDiaSearchBase::SearchText), QStringLiteral("see WALD"));
        EXPECT_TRUE(d.IsDlgButtonChecked(DlgCDiaSearchBase::RelationOr));  // taken before the append
        pick(d, QStringLiteral("berg"), IDCANCEL);
        // Cancel leaves the text untouched, without even the blank that OK adds.
        EXPECT_EQ(d.GetDlgItemText(DlgCDiaSearchBase::SearchText), QStringLiteral("see WALD"));
        pick(d, QStringLiteral("xyz"), IDOK);  // nothing picked: the blank still comes
        EXPECT_EQ(d.GetDlgItemText(DlgCDiaSearchBase::SearchText), QStringLiteral("see WALD "));
        test::Click(d, IDOK);
    });
    EXPECT_EQ(m_data.GetOptions().GetSearchText(), QStringLiteral("see WALD "));
}

TEST_F(ViewerSearchDialogs, KeywordPickerSelectsByPrefix) {
    CDiaKeyword dialog(m_data);
    const int result = test::RunModal(dialog, [](CDialogBase& d) {
        test::ExpectControlsInside(d);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Auswahl Stichwort & Alias"));
        auto* list = d.Item<QListWidget>(DlgCDiaKeyword::Keywords);
        QStringList names;
        // The export holds the names in mixed case and out of order, so this list also checks that
        // they arrive in upper case.
        for (int row = 0; row < list->count(); ++row) names << list->item(row)->text();
        // Sorted as the user reads them: "Ä" with "A".
        EXPECT_EQ(names, QStringList({"ÄPFEL", "BERG", "SEE BERG", "WALD", "WALDRAND"}));
        EXPECT_EQ(d.Item<QLineEdit>(DlgCDiaKeyword::Name)->maxLength(), 100);
        const struct {
            QString typed;
            QString selected;
        } steps[] = {
            {"w", "WALD"}, {"waldr", "WALDRAND"}, {"  See ", "SEE BERG"}, {"x", ""},     {"b", "BERG"},
            {"", ""},      {"ä", "ÄPFEL"},        {"berg", "BERG"},       {"bergx", ""},
        };
        // The steps share one dialog, so each also tests the change from the selection before it:
        // "x" must clear SEE BERG, and "bergx" must clear BERG. The match starts at the beginning
        // of the name and ignores case and leading blanks, so "  See " finds SEE BERG while "berg"
        // finds BERG and not SEE BERG.
        for (const auto& step : steps) {
            d.SetDlgItemText(DlgCDiaKeyword::Name, step.typed);
            const QList<QListWidgetItem*> selected = list->selectedItems();
            // first() must not be called on an empty list. The null string used instead compares
            // equal to the empty text in the table.
            EXPECT_EQ(selected.isEmpty() ? QString() : selected.first()->text(), step.selected)
                << step.typed.toStdString();
        }
        d.SetDlgItemText(DlgCDiaKeyword::Name, QStringLiteral("wa"));
        test::SaveScreenshot(&d, QStringLiteral("ZvView-CDiaKeyword"));
        test::Click(d, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.GetResult(), QStringLiteral("WALD"));

    // A double click picks the entry clicked.
    CDiaKeyword again(m_data);
    EXPECT_EQ(test::RunModal(again,
                             [](CDialogBase& d) {
                                 auto* list = d.Item<QListWidget>(DlgCDiaKeyword::Keywords);
                                 list->setCurrentRow(2);
                                 // The signal is emitted directly, without mouse events, so the
                                 // row is made current beforehand. Row 2 is SEE BERG in the sorted
                                 // list, and the handler has to close the dialog with IDOK or
                                 // RunModal would not return.
                                 emit list->itemDoubleClicked(list->item(2));
                             }),
              IDOK);
    EXPECT_EQ(again.GetResult(), QStringLiteral("SEE BERG"));
}

// Watches the search's progress window come up: its caption and whether the frame took input then.
class CProgressWatch : public QObject {
  public:
    // A filter on the application sees the events of other objects too. The progress window is
    // created within the command, so the test has no pointer on which to install a filter.
    CProgressWatch(const CMainFrame& frame) : m_frame(frame) { qApp->installEventFilter(this); }
    ~CProgressWatch() override { qApp->removeEventFilter(this); }
    CProgressWatch(const CProgressWatch&) = delete;
    CProgressWatch& operator=(const CProgressWatch&) = delete;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && qobject_cast<CDiaStatus*>(watched)) {
            captions << static_cast<QWidget*>(watched)->windowTitle();
            // Read at the moment of the Show event, so the frame must be disabled before the
            // progress window appears. One enabled part, menu bar or central widget, is enough to
            // count as taking input.
            frameTookInput = m_frame.menuBar()->isEnabled() || m_frame.centralWidget()->isEnabled();
        }
        // The event is only observed; returning true would keep it from its receiver.
        return false;
    }

    // One entry for each Show event, so comparing with a one-element list also proves that the
    // window came up exactly once.
    QStringList captions;
    // Starts as true so that the test fails if no progress window is ever shown.
    bool frameTookInput = true;

  private:
    const CMainFrame& m_frame;
};

class ViewerQuickSearchCommand : public ::testing::Test {
  protected:
    ViewerQuickSearchCommand() {
        m_folder = QDir(m_dir.path()).filePath(QStringLiteral("ZvView"));
        const ViewerExport data = KeywordExport();
        data.WriteTo(m_folder);
        // Each picture record gets a real 40 by 30 JPEG under pics/, so the frame finds a file
        // behind every row.
        for (const auto& picture : data.pictures)
            fixture::WriteJpeg(QDir(m_folder).filePath(QStringLiteral("pics/") + picture.file), 40, 30,
                               0x336699);
    }
    // Collects column 0 from top to bottom, so a comparison checks both which pictures are listed
    // and their order.
    QStringList Numbers(const CMainFrame& frame) const {
        const CViewBildLst& list = *frame.ListView();
        QStringList cells;
        for (int row = 0; row < list.Model().rowCount(); ++row)
            cells << list.Model().data(list.Model().index(row, 0)).toString();
        return cells;
    }

    test::LookScope m_look;
    test::CScriptedServices m_services;
    QTemporaryDir m_dir;
    QString m_folder;
    CSettingsStore m_store{QStringLiteral("ZvView")};
};

TEST_F(ViewerQuickSearchCommand, MarksThePicturesAndRefillsTheList) {
    CMainFrame frame(m_store, m_folder);
    frame.resize(1000, 700);
    ASSERT_TRUE(frame.Action(Cmd::QuickSearch)->isEnabled());
    EXPECT_EQ(Numbers(frame), QStringList({"1", "2", "3"}));
    {
        // The block ends the watch after the first search; its destructor takes the filter off
        // again.
        CProgressWatch watch(frame);
        test::WhenModal([](CDialogBase& d) {
            d.SetDlgItemText(DlgCDiaSearchBase::SearchText, QStringLiteral("berg"));
            test::Click(d, IDOK);
        });
        frame.RunCommand(Cmd::QuickSearch);
        EXPECT_EQ(watch.captions, QStringList{"Bilder suchen..."});
        EXPECT_FALSE(watch.frameTookInput);
    }
    // Picture 1 by its place, picture 2 by the keyword BERG.
    EXPECT_EQ(Numbers(frame), QStringList({"1", "2"}));
    EXPECT_TRUE(frame.menuBar()->isEnabled());
    EXPECT_TRUE(frame.centralWidget()->isEnabled());
    EXPECT_EQ(frame.ListView()->CurrentRow(), 0);

    // Within that result picture 3 stays out; Cancel searches nothing.
    test::WhenModal([](CDialogBase& d) {
        d.SetDlgItemText(DlgCDiaSearchBase::SearchText, QStringLiteral("seeufer"));
        test::Click(d, DlgCDiaSearchBase::UseResult);
        test::Click(d, IDOK);
    });
    frame.RunCommand(Cmd::QuickSearch);
    // "seeufer" stands only in picture 3, and the earlier result holds pictures 1 and 2, so the
    // overlap is empty. The list has to be emptied and must not keep the old rows.
    EXPECT_TRUE(Numbers(frame).isEmpty());
    test::WhenModal([](CDialogBase& d) {
        d.SetDlgItemText(DlgCDiaSearchBase::SearchText, QString());
        test::Click(d, DlgCDiaSearchBase::UseResult);
        test::Click(d, IDCANCEL);
    });
    frame.RunCommand(Cmd::QuickSearch);
    EXPECT_TRUE(Numbers(frame).isEmpty());
    // The cancelled dialog had changed the text as well, so the stored value must still be that of
    // the last OK.
    EXPECT_EQ(m_store.GetString(QStringLiteral("Misc"), QStringLiteral("SearchText")),
              QStringLiteral("seeufer"));
}

TEST_F(ViewerQuickSearchCommand, F1ShowsTheSearchPage) {
    CMainFrame frame(m_store, m_folder);
    test::WhenModal([](CDialogBase& d) {
        // sendEvent delivers at once and does not take ownership, so the event can live on the
        // stack, and the key is handled before Cancel closes the dialog.
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QCoreApplication::sendEvent(&d, &f1);
        test::Click(d, IDCANCEL);
    });
    frame.RunCommand(Cmd::QuickSearch);
    // ASSERT and not EXPECT, because the next line reads element 0.
    ASSERT_EQ(m_services.messageBoxes.ShownBoxes().size(), 1U);
    EXPECT_TRUE(m_services.messageBoxes.ShownBoxes()[0].text.contains(QStringLiteral("bild_search.html")));
}

}  // namespace
}  // namespace zv::viewer
