#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include "CServices.h"
#include "DialogDriver.h"
#include "ScriptedServices.h"
#include "TestFiles.h"
#include "WinTypes.h"

namespace zv {
namespace {

TEST(Services, TableFiltersBecomeQtFilters) {
    // The table form separates names and patterns with | and ends with ||, while Qt wants whole
    // filters joined by ;;. The first case holds two pairs and so gives two filters. The pattern
    // *.* turns into *, because in Qt it would match just names that contain a dot. A name without
    // a pattern gives no filter at all.
    const std::pair<const char*, const char*> cases[] = {
        {"Textdateien (*.txt)|*.txt|Alle Dateien (*.*)|*.*||", "Textdateien (*.txt);;Alle Dateien (*)"},
        {"JPG-Grafikdatei (*.jpg)|*.jpg||", "JPG-Grafikdatei (*.jpg)"},
        {"Ohne Muster|", ""},
        {"", ""}};
    for (const auto& [table, qt] : cases)
        EXPECT_EQ(CFileDialogService::QtFilter(QString::fromUtf8(table)), QString::fromUtf8(qt)) << table;
}

TEST(Services, ScriptedMessageBoxesAnswerAndRecord) {
    test::CScriptedServices services;
    // IDNO is not what an empty queue would give for these buttons (that is IDYES, see below), so
    // this answer must come from the queue.
    services.messageBoxes.Answer(IDNO);
    EXPECT_EQ(ZvMessageBox(nullptr, QStringLiteral("Löschen?"), QStringLiteral("Frage"),
                           MB_YESNO | MB_ICONQUESTION),
              IDNO);
    // Empty queue: the first button answers.
    EXPECT_EQ(ZvMessageBox(nullptr, QStringLiteral("Weiter?"), QStringLiteral("Frage"), MB_YESNO), IDYES);
    EXPECT_EQ(ZvMessageBox(nullptr, QStringLiteral("Fertig."), QStringLiteral("Information"), MB_OK), IDOK);
    // Boxes answered by default are recorded as well: one queued answer, three boxes shown. The
    // check is an ASSERT because the next line reads element 0.
    ASSERT_EQ(services.messageBoxes.ShownBoxes().size(), 3u);
    EXPECT_EQ(services.messageBoxes.ShownBoxes()[0].caption, QStringLiteral("Frage"));
    EXPECT_EQ(
        services.messageBoxes.Texts(),
        (QStringList{QStringLiteral("Löschen?"), QStringLiteral("Weiter?"), QStringLiteral("Fertig.")}));
    // A program box is only intercepted while answers are queued.
    EXPECT_FALSE(
        CServices::MessageBoxes().Intercept(QStringLiteral("CDiaMsgBox"), QStringLiteral("x"), QString()));
    // The queued number comes back unchanged, here 4, where the same kind of call gave a false
    // result while the queue was empty.
    services.messageBoxes.Answer(4);
    EXPECT_EQ(
        CServices::MessageBoxes().Intercept(QStringLiteral("CDiaMsgBox"), QStringLiteral("y"), QString()), 4);
}

TEST(Services, OverrideIsUndoneWhenItEnds) {
    // Services are compared by address, so the test proves that the very same objects are back at
    // the end, whichever ones were in force at the start.
    CMessageBoxService* before = &CServices::MessageBoxes();
    CFontDialogService* fontsBefore = &CServices::FontDialogs();
    CTextQuestionService* questionsBefore = &CServices::TextQuestions();
    {
        test::CScriptedServices services;
        EXPECT_EQ(&CServices::MessageBoxes(), &services.messageBoxes);
        EXPECT_EQ(&CServices::Launcher(), &services.launcher);
        EXPECT_EQ(&CServices::FontDialogs(), &services.fontDialogs);
        EXPECT_EQ(&CServices::ColorDialogs(), &services.colorDialogs);
        EXPECT_EQ(&CServices::PrintDialogs(), &services.printDialogs);
        EXPECT_EQ(&CServices::TextQuestions(), &services.textQuestions);
        {
            // A nested override that names only some services keeps the others.
            test::CScriptedTextQuestions inner;
            // A null argument leaves that service as it is; the text questions are the seventh.
            // The scripted object is declared before the override, so the override ends first and
            // CServices is not left pointing at a destroyed object.
            CServicesOverride only(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &inner);
            EXPECT_EQ(&CServices::TextQuestions(), &inner);
            EXPECT_EQ(&CServices::FontDialogs(), &services.fontDialogs);
        }
        // Overrides nest: the end of the inner one brings back the service of the enclosing
        // override, not the one from before the test.
        EXPECT_EQ(&CServices::TextQuestions(), &services.textQuestions);
    }
    EXPECT_EQ(&CServices::MessageBoxes(), before);
    EXPECT_EQ(&CServices::FontDialogs(), fontsBefore);
    EXPECT_EQ(&CServices::TextQuestions(), questionsBefore);
}

TEST(Services, FileDialogsAndLauncherAreScripted) {
    test::CScriptedServices services;
    // One answer is queued but two questions follow. The file question takes it; the folder
    // question finds the queue empty and gets an empty path, as from a cancelled dialog. Both are
    // recorded, in the order asked.
    services.fileDialogs.Answer(QStringLiteral("/tmp/a.bak"));
    EXPECT_EQ(
        CServices::FileDialogs().GetOpenFileName(nullptr, QStringLiteral("Öffnen"), QStringLiteral("/tmp"),
                                                 QStringLiteral("Sicherungen (*.bak)")),
        QStringLiteral("/tmp/a.bak"));
    EXPECT_TRUE(CServices::FileDialogs()
                    .GetExistingDirectory(nullptr, QStringLiteral("Ordner"), QString())
                    .isEmpty());
    ASSERT_EQ(services.fileDialogs.AskedDialogs().size(), 2u);
    EXPECT_EQ(services.fileDialogs.AskedDialogs()[1].kind, QStringLiteral("folder"));

    // The result set here is what StartProgram returns; a start that fails is still recorded.
    services.launcher.SetResult(false);
    EXPECT_FALSE(
        CServices::Launcher().StartProgram(QStringLiteral("gimp"), {QStringLiteral("/x/bild 1.jpg")}));
    ASSERT_EQ(services.launcher.Calls().size(), 1u);
    // The path contains a space and must stay a single argument, neither split nor quoted.
    EXPECT_EQ(services.launcher.Calls()[0].arguments, QStringList{QStringLiteral("/x/bild 1.jpg")});
}

TEST(Services, FontAndColourQuestionsAreScripted) {
    test::CScriptedServices services;
    QFont chosen(QStringLiteral("DejaVu Serif"), 14);
    chosen.setUnderline(true);
    // The same underlined font is queued twice, so the two answers below can differ just through
    // the effects flag of the call.
    services.fontDialogs.Answer(chosen);
    services.fontDialogs.Answer(chosen);
    const QFont initial(QStringLiteral("DejaVu Sans"), 9);

    const std::optional<QFont> withEffects =
        CServices::FontDialogs().GetFont(nullptr, initial, QStringLiteral("Schriftart"), true);
    ASSERT_TRUE(withEffects);
    EXPECT_EQ(withEffects->family(), QStringLiteral("DejaVu Serif"));
    EXPECT_TRUE(withEffects->underline());
    // Without effects the answer never underlines, as the real dialog offers no such choice.
    const std::optional<QFont> plain = CServices::FontDialogs().GetFont(nullptr, initial, QString(), false);
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->underline());
    // Without effects the underline is dropped, but the rest of the chosen font stays, here its
    // size of 14.
    EXPECT_EQ(plain->pointSize(), 14);
    // An empty queue cancels.
    EXPECT_FALSE(CServices::FontDialogs().GetFont(nullptr, initial, QString(), true));
    ASSERT_EQ(services.fontDialogs.AskedDialogs().size(), 3u);
    EXPECT_EQ(services.fontDialogs.AskedDialogs()[0].initial, initial);
    EXPECT_EQ(services.fontDialogs.AskedDialogs()[0].caption, QStringLiteral("Schriftart"));
    EXPECT_TRUE(services.fontDialogs.AskedDialogs()[0].effects);
    EXPECT_FALSE(services.fontDialogs.AskedDialogs()[1].effects);

    // Cancel takes a place in the queue just as an answer does. The three questions below
    // therefore get nothing, then the colour 10, 20, 30, then nothing again because the queue has
    // run out.
    services.colorDialogs.Cancel();
    services.colorDialogs.Answer(QColor(10, 20, 30));
    EXPECT_FALSE(CServices::ColorDialogs().GetColor(nullptr, Qt::red, QStringLiteral("Farbe")));
    EXPECT_EQ(CServices::ColorDialogs().GetColor(nullptr, Qt::blue, QString()), QColor(10, 20, 30));
    EXPECT_FALSE(CServices::ColorDialogs().GetColor(nullptr, Qt::blue, QString()));
    ASSERT_EQ(services.colorDialogs.AskedDialogs().size(), 3u);
    EXPECT_EQ(services.colorDialogs.AskedDialogs()[0].initial, QColor(Qt::red));
    EXPECT_EQ(services.colorDialogs.AskedDialogs()[0].caption, QStringLiteral("Farbe"));
}

TEST(Services, PrintQuestionsAreScriptedAndSetThePrinter) {
    test::CScriptedServices services;
    const QString pdf = test::MakeTempFolder(QStringLiteral("print")) + QStringLiteral("/out.pdf");
    // A print answer is a function that receives the caller's printer and sets on it what a user
    // would choose. It runs during the Print call below, so the path it captures by reference must
    // still exist then.
    services.printDialogs.Answer([&pdf](QPrinter& printer) {
        printer.setOutputFileName(pdf);
        printer.setFromTo(2, 3);
    });
    // Print and Setup draw on one common queue. The first entry goes to Print, the cancel and the
    // plain acceptance to the two Setup calls, and the last Print finds nothing left and counts as
    // cancelled.
    services.printDialogs.Cancel();
    services.printDialogs.Answer();

    QPrinter printer(QPrinter::HighResolution);
    // The pages 1 to 7 are the range offered, recorded as minPage and maxPage; the 2 and 3 read
    // back from the printer are the choice made by the scripted answer.
    ASSERT_TRUE(CServices::PrintDialogs().Print(nullptr, printer, 1, 7));
    EXPECT_EQ(printer.outputFileName(), pdf);
    EXPECT_EQ(printer.fromPage(), 2);
    EXPECT_EQ(printer.toPage(), 3);
    // A cancelled question leaves the printer as it was.
    EXPECT_FALSE(CServices::PrintDialogs().Setup(nullptr, printer));
    EXPECT_EQ(printer.outputFileName(), pdf);
    EXPECT_TRUE(CServices::PrintDialogs().Setup(nullptr, printer));
    EXPECT_FALSE(CServices::PrintDialogs().Print(nullptr, printer, 1, 1));

    const auto& asked = services.printDialogs.AskedDialogs();
    ASSERT_EQ(asked.size(), 4u);
    EXPECT_EQ(asked[0].kind, QStringLiteral("print"));
    EXPECT_EQ(asked[0].minPage, 1);
    EXPECT_EQ(asked[0].maxPage, 7);
    EXPECT_EQ(asked[1].kind, QStringLiteral("setup"));
    EXPECT_EQ(asked[3].kind, QStringLiteral("print"));
}

TEST(Services, TextQuestionsAreScriptedWithTheirMaskAndLimit) {
    test::CScriptedServices services;
    services.textQuestions.Answer(QStringLiteral("geheim-und-viel-zu-lang"));
    services.textQuestions.Cancel();
    // The members are caption, label, initial text, masking and the greatest length. With a limit
    // of 6, the queued "geheim-und-viel-zu-lang" is cut to "geheim", so a scripted answer cannot
    // be longer than the real edit would allow.
    const CTextQuestion password{QStringLiteral("FTP"), QStringLiteral("Passwort:"), QString(), true, 6};
    EXPECT_EQ(CServices::TextQuestions().Ask(nullptr, password), QStringLiteral("geheim"));
    EXPECT_FALSE(CServices::TextQuestions().Ask(
        nullptr, {QStringLiteral("Titel"), QStringLiteral("Name:"), QString(), false, 0}));
    // The queue held one answer and one cancel, so this third question finds it empty and is
    // cancelled too.
    EXPECT_FALSE(CServices::TextQuestions().Ask(nullptr, password));
    const auto& asked = services.textQuestions.AskedQuestions();
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_TRUE(asked[0].masked);
    EXPECT_EQ(asked[0].label, QStringLiteral("Passwort:"));
    EXPECT_FALSE(asked[1].masked);
    EXPECT_EQ(asked[1].caption, QStringLiteral("Titel"));
}

// The real services, driven while their dialogs run offscreen.

void ClickButton(QDialog& dialog, QDialogButtonBox::StandardButton which) {
    // An ASSERT that fails here returns from this helper but not from the test that called it. The
    // button is found by its standard role, so its translated text does not matter.
    auto* box = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->button(which), nullptr);
    box->button(which)->click();
}

TEST(QtServices, FontDialogAnswersTheChosenFontAndHidesEffectsWhenAsked) {
    CQtFontDialogService fonts;
    const QFont initial(QStringLiteral("DejaVu Sans"), 11);
    for (const bool effects : {true, false}) {
        // The handler has to be registered before GetFont, which does not return until the dialog
        // is closed. The class name given here is also what makes the cast to QFontDialog valid.
        test::WhenQtDialog("QFontDialog", [effects](QDialog& d) {
            auto& dialog = static_cast<QFontDialog&>(d);
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Schriftart"));
            // The underline and strike-out boxes are shown only with effects.
            const auto boxes = dialog.findChildren<QCheckBox*>();
            ASSERT_FALSE(boxes.isEmpty());
            bool effectsShown = false;
            // isVisibleTo also takes hidden parents up to the dialog into account, so a box inside
            // a hidden group counts as hidden. One visible box is enough for the effects to count
            // as shown.
            for (QCheckBox* box : boxes) effectsShown = effectsShown || box->isVisibleTo(&dialog);
            EXPECT_EQ(effectsShown, effects);
            QFont font = dialog.currentFont();
            font.setPointSize(17);
            // Strike-out is set in both passes, even where its box is hidden. The service must
            // then drop it, which is why the answer is expected to have it just when effects is
            // true.
            font.setStrikeOut(true);
            dialog.setCurrentFont(font);
            ClickButton(dialog, QDialogButtonBox::Ok);
        });
        const std::optional<QFont> font =
            fonts.GetFont(nullptr, initial, QStringLiteral("Schriftart"), effects);
        ASSERT_TRUE(font) << effects;
        EXPECT_EQ(font->pointSize(), 17);
        EXPECT_EQ(font->strikeOut(), effects);
    }
    test::WhenQtDialog("QFontDialog", [](QDialog& d) { ClickButton(d, QDialogButtonBox::Cancel); });
    EXPECT_FALSE(fonts.GetFont(nullptr, initial, QString(), true));
}

TEST(QtServices, ColorDialogStartsAtTheColourAndAnswersTheChosenOne) {
    CQtColorDialogService colors;
    test::WhenQtDialog("QColorDialog", [](QDialog& d) {
        auto& dialog = static_cast<QColorDialog&>(d);
        // The colour passed to GetColor must already be selected when the dialog opens; the
        // handler then replaces it, so the result cannot be the initial colour.
        EXPECT_EQ(dialog.currentColor(), QColor(200, 100, 50));
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Farbe"));
        dialog.setCurrentColor(QColor(1, 2, 3));
        ClickButton(dialog, QDialogButtonBox::Ok);
    });
    EXPECT_EQ(colors.GetColor(nullptr, QColor(200, 100, 50), QStringLiteral("Farbe")), QColor(1, 2, 3));
    test::WhenQtDialog("QColorDialog", [](QDialog& d) { ClickButton(d, QDialogButtonBox::Cancel); });
    EXPECT_FALSE(colors.GetColor(nullptr, Qt::white, QString()));
}

TEST(QtServices, TextQuestionMasksAndLimitsItsEdit) {
    CQtTextQuestionService questions;
    struct Case {
        bool masked;
        QLineEdit::EchoMode echo;
    };
    for (const Case& c : {Case{true, QLineEdit::Password}, Case{false, QLineEdit::Normal}}) {
        // The handler runs inside Ask below, within the same pass of the loop, so the reference to
        // the case is still valid.
        test::WhenQtDialog("QInputDialog", [&c](QDialog& d) {
            auto* edit = d.findChild<QLineEdit*>();
            ASSERT_NE(edit, nullptr);
            EXPECT_EQ(edit->echoMode(), c.echo);
            EXPECT_EQ(edit->maxLength(), 8);
            EXPECT_EQ(edit->text(), QStringLiteral("vorher"));
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Anmeldung"));
            QStringList buttons;
            for (QAbstractButton* b : d.findChild<QDialogButtonBox*>()->buttons()) buttons << b->text();
            // The order of the buttons in the box depends on the style and platform, so they are
            // sorted before the comparison.
            buttons.sort();
            EXPECT_EQ(buttons, (QStringList{QStringLiteral("Abbrechen"), QStringLiteral("OK")}));
            // QLineEdit cuts text that is set to its maximum length: with a limit of 8, "ein sehr
            // langes Passwort" becomes "ein sehr", which is what Ask must return.
            edit->setText(QStringLiteral("ein sehr langes Passwort"));
            ClickButton(d, QDialogButtonBox::Ok);
        });
        const CTextQuestion question{QStringLiteral("Anmeldung"), QStringLiteral("Passwort:"),
                                     QStringLiteral("vorher"), c.masked, 8};
        EXPECT_EQ(questions.Ask(nullptr, question), QStringLiteral("ein sehr")) << c.masked;
    }
    test::WhenQtDialog("QInputDialog", [](QDialog& d) { ClickButton(d, QDialogButtonBox::Cancel); });
    EXPECT_FALSE(
        questions.Ask(nullptr, {QStringLiteral("Anmeldung"), QStringLiteral("Name:"), QString(), false, 0}));
}

TEST(QtServices, PrintDialogOffersThePagesAndSetUpAnswers) {
    CQtPrintDialogService print;
    QPrinter printer;
    // Output to a PDF file in a temporary folder means that the test does not depend on an
    // installed printer.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(test::MakeTempFolder(QStringLiteral("pdf")) + QStringLiteral("/a.pdf"));
    test::WhenQtDialog("QPrintDialog", [](QDialog& d) {
        auto& dialog = static_cast<QPrintDialog&>(d);
        // The last two arguments of Print arrive as the lowest and highest page the dialog offers,
        // here 2 and 9.
        EXPECT_EQ(dialog.minPage(), 2);
        EXPECT_EQ(dialog.maxPage(), 9);
        dialog.reject();
    });
    EXPECT_FALSE(print.Print(nullptr, printer, 2, 9));
    // The dialog is accepted directly, so no button has to be found. The true and false results
    // that follow mirror accept and reject.
    test::WhenQtDialog("QPrintDialog", [](QDialog& d) { d.accept(); });
    EXPECT_TRUE(print.Print(nullptr, printer, 1, 1));
    test::WhenQtDialog("QPageSetupDialog", [](QDialog& d) { d.accept(); });
    EXPECT_TRUE(print.Setup(nullptr, printer));
    test::WhenQtDialog("QPageSetupDialog", [](QDialog& d) { d.reject(); });
    EXPECT_FALSE(print.Setup(nullptr, printer));
}

}  // namespace
}  // namespace zv
