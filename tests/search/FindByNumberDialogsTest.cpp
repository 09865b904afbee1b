#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "CArchiveSchema.h"
#include "CConnectionRegistry.h"
#include "CDiaSucheBild2.h"
#include "CDiaSucheBildNr.h"
#include "CSqliteDatabase.h"
#include "CStringTable.h"
#include "DialogDriver.h"
#include "DlgCDiaSucheBild2.h"
#include "DlgCDiaSucheBildNr.h"
#include "ScriptedServices.h"
#include "StringIds.h"
#include "TestFiles.h"
#include "WinTypes.h"

namespace zv {
namespace {

// Both dialogs share the number field's id.
static_assert(int{DlgCDiaSucheBildNr::Number} == int{DlgCDiaSucheBild2::Number});
constexpr int kNumber = DlgCDiaSucheBildNr::Number;

// Types the text, presses OK and, when the dialog refused and stayed open, closes it with Cancel.
// Returns the messages shown and whether OK was taken.
struct Outcome {
    QStringList messages;
    bool accepted = false;
};
Outcome TypeAndConfirm(CDialogBase& dialog, test::CScriptedServices& services, const QString& text) {
    services.messageBoxes.Clear();
    Outcome outcome;
    const int result = test::RunModal(dialog, [&](CDialogBase& d) {
        EXPECT_EQ(d.Item<QLineEdit>(kNumber)->maxLength(), 20);
        d.SetDlgItemText(kNumber, text);
        d.Item<QPushButton>(IDOK)->click();
        if (d.isVisible()) {
            EXPECT_EQ(d.focusWidget(), d.Item<QLineEdit>(kNumber));
            d.Item<QPushButton>(IDCANCEL)->click();
        }
    });
    outcome.messages = services.messageBoxes.Texts();
    outcome.accepted = result == IDOK;
    return outcome;
}

// The picture window's dialog accepts only a number some picture has (found without regard to case, as
// the number index compares); the folder window's accepts any text that is not empty.
TEST(FindByNumberDialogs, RefuseWhatTheirWindowCannotUse) {
    test::CScriptedServices services;
    const QString path = test::MakeTempFolder(QStringLiteral("find")) + QStringLiteral("/find.db");
    CArchiveSchema::CreateDatabase(path);
    CConnectionRegistry::ForPath(path)->Exec(
        QStringLiteral("INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer) VALUES (1, 'A-1'), (2, 'B-2')"));
    const struct {
        const char* text;
        QStringList pictureWindow;  // messages; empty: accepted
        QStringList folderWindow;
    } cases[] = {
        {"", {LoadString(Str::MsgPictureNumberMissing)}, {LoadString(Str::MsgFolderNumberMissing)}},
        {"Z-9", {LoadString(Str::MsgPictureNumberNotFound)}, {}},
        {"B-2", {}, {}},
        {"b-2", {}, {}},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        CDiaSucheBildNr picture(path);
        const Outcome first = TypeAndConfirm(picture, services, text);
        EXPECT_EQ(first.messages, c.pictureWindow) << c.text;
        EXPECT_EQ(first.accepted, c.pictureWindow.isEmpty()) << c.text;
        if (first.accepted) {
            EXPECT_EQ(picture.GetNumber(), text);
        }

        CDiaSucheBild2 folder;
        const Outcome second = TypeAndConfirm(folder, services, text);
        EXPECT_EQ(second.messages, c.folderWindow) << c.text;
        EXPECT_EQ(second.accepted, c.folderWindow.isEmpty()) << c.text;
        if (second.accepted) {
            EXPECT_EQ(folder.GetNumber(), text);
        }
    }
    CConnectionRegistry::Close(path);
}

TEST(FindByNumberDialogs, FolderWindowsDialogShowsThePresetNumber) {
    test::CScriptedServices services;
    CDiaSucheBild2 dialog;
    dialog.SetNumber(QStringLiteral("X-7"));
    QString shown;
    QString caption;
    test::RunModal(dialog, [&](CDialogBase& d) {
        shown = d.GetDlgItemText(kNumber);
        caption = d.windowTitle();
        d.Item<QPushButton>(IDCANCEL)->click();
    });
    EXPECT_EQ(shown, QStringLiteral("X-7"));
    EXPECT_EQ(caption, QString::fromUtf8("Suche Bild über Nummer"));
    EXPECT_EQ(dialog.GetNumber(), QStringLiteral("X-7"));
}

}  // namespace
}  // namespace zv
