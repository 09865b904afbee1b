/*
 * Checks dialogs written as text, from the parser to the finished window. Parse() turns the text
 * into a CDialogTemplate with a list of controls; a CDialogBase takes that template and is asked
 * for its widgets by id once Create() has run. Expected pixel positions are worked out from
 * CDialogBuilder::BaseUnits(), so they hold for whatever font the machine provides. Two texts are
 * shared between tests: kSample gives a dialog of fixed size, kGrowing one whose controls follow
 * the window.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <stdexcept>

#include "CAnchorLayout.h"
#include "CDialogBase.h"
#include "CDialogBuilder.h"
#include "DialogDriver.h"
#include "TestEnvironment.h"
#include "WinTypes.h"

namespace zv {
namespace {

// A raw string, so the backslashes reach the parser as written and it has to resolve \" and \n
// itself. GROUP on 1010 and 1030 splits the four radio buttons into two pairs.
const char* kSample = R"(# a sample
DIALOG 300 "Probe \"eins\"" 200 100
FONT 8 "MS Sans Serif"
STYLE MODALFRAME CAPTION
DEFPUSHBUTTON 1 "OK" 10 80 50 14
PUSHBUTTON 2 "Abbrechen" 70 80 50 14
PUSHBUTTON 1001:More "Mehr..." 130 80 50 14
RADIOBUTTON 1010 "Eins" 10 10 50 10 GROUP
RADIOBUTTON 1011 "Zwei" 10 22 50 10
CHECKBOX 1020 "Prüfen" 10 40 60 10
RADIOBUTTON 1030 "Drei" 100 10 50 10 GROUP
RADIOBUTTON 1031 "Vier" 100 22 50 10
EDITTEXT 1040:Edit "" 100 40 60 12 DISABLED
LTEXT -1 "Statisch" 10 60 60 8
LTEXT 1050 "Zwei\nZeilen, ein \\ und \\n" 70 60 60 16
)";

// Ends itself with the id of the command it receives, so a test can read from the modal result
// which button was pressed.
class CSampleDialog : public CDialogBase {
  public:
    explicit CSampleDialog(QWidget* parent = nullptr)
        : CDialogBase(CDialogTemplate::Parse(kSample, "sample"), parent) {}
    int initCalls = 0;
    QList<int> commands;

  protected:
    // Writes to control 1040 although the template disables it: DISABLED keeps the user out, not
    // the program. The counter shows whether Create() runs this more than once.
    bool OnInitDialog() override {
        ++initCalls;
        SetDlgItemText(1040, QStringLiteral("gesetzt"));
        return true;
    }
    void OnCommand(int id) override {
        commands << id;
        EndDialog(id);
    }
};

TEST(DialogTemplate, ParsesHeaderAndControls) {
    const CDialogTemplate t = CDialogTemplate::Parse(kSample, "sample");
    EXPECT_EQ(t.id, 300);
    EXPECT_EQ(t.caption, QStringLiteral("Probe \"eins\""));
    EXPECT_EQ(t.cx, 200);
    EXPECT_EQ(t.cy, 100);
    EXPECT_EQ(t.fontPoints, 8);
    // The eleven control lines count, the LTEXT with id -1 among them; the comment line and the
    // DIALOG, FONT and STYLE lines do not.
    ASSERT_EQ(t.controls.size(), 11u);
    // "\n" is a line break; an escaped backslash stays one.
    EXPECT_EQ(t.Find(1050)->text, QStringLiteral("Zwei\nZeilen, ein \\ und \\n"));
    const CControlTemplate* edit = t.Find(1040);
    // An assertion, because the lines below dereference the pointer and would crash on a control
    // that was not found.
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->kind, QStringLiteral("EDITTEXT"));
    EXPECT_TRUE(edit->Has(QStringLiteral("DISABLED")));
    EXPECT_EQ(t.Find(1020)->text, QStringLiteral("Prüfen"));
    ASSERT_NE(t.Find(1001), nullptr);  // "id:Name" keeps the id
    EXPECT_EQ(t.Find(1001)->text, QStringLiteral("Mehr..."));
}

// Malformed text has to throw rather than give a half-read template. The entries about controls
// begin with a valid DIALOG line, so that the control line alone can be the cause of the
// exception.
TEST(DialogTemplate, RejectsMalformedText) {
    const char* bad[] = {
        "PUSHBUTTON 1 \"OK\" 1 2 3 4",                              // no DIALOG line
        "DIALOG 1 \"x\" 10\n",                                      // short header
        "DIALOG 1 \"x\" 10 10\nPUSHBUTTON 1 \"OK\" 1 2 3",          // short control
        "DIALOG 1 \"x\" 10 10\nPUSHBUTTON a \"OK\" 1 2 3 4",        // id not a number
        "DIALOG 1 \"x\" 10 10\nPUSHBUTTON :A \"OK\" 1 2 3 4",       // a name without id
        "DIALOG 1 \"x 10 10",                                       // open quote
        "DIALOG 1 \"x\" 10 10\nLISTBOX 1 \"\" 1 2 3 4 GROW:100",    // one share only
        "DIALOG 1 \"x\" 10 10\nLISTBOX 1 \"\" 1 2 3 4 MOVE:0,101",  // more than the whole
        "DIALOG 1 \"x\" 10 10\nLISTBOX 1 \"\" 1 2 3 4 GROW:-5,0",   // a negative share
        "DIALOG 1 \"x\" 10 10\nLISTBOX 1 \"\" 1 2 3 4 MOVE:a,b",    // not numbers
    };
    for (const char* text : bad) {
        EXPECT_THROW(CDialogTemplate::Parse(QString::fromUtf8(text), "bad"), std::runtime_error) << text;
    }
    // A name without a template is reported by the same exception type as a syntax error, so a
    // caller needs one handler for both.
    EXPECT_THROW(CDialogTemplate::Load(QStringLiteral("NoSuchDialog")), std::runtime_error);
    // The archive manager's own progress window, not the viewer's template of the same name.
    EXPECT_EQ(CDialogTemplate::Load(QStringLiteral("CDiaStatus")).id, 142);
}

TEST(DialogTemplate, ControlsSitWhereTheDialogUnitsSay) {
    CSampleDialog dialog;
    ASSERT_TRUE(dialog.Create());
    const QSize units = CDialogBuilder::BaseUnits(dialog.font());
    ASSERT_GT(units.width(), 2);
    // Guards against a font without usable metrics: with units near zero the geometry below would
    // shrink to almost nothing and the comparison would prove little.
    ASSERT_GT(units.height(), 8);
    auto* more = dialog.Item<QPushButton>(1001);
    ASSERT_NE(more, nullptr);
    // Horizontal dialog units are quarters of the base width, vertical ones eighths of the base
    // height. The product is formed before the division, and the rest is cut off. With base units
    // of 6 x 13 the button lies at 130 * 6 / 4 = 195 and 80 * 13 / 8 = 130, and measures 75 x 22
    // (182 / 8 = 22.75).
    EXPECT_EQ(more->geometry(), QRect(130 * units.width() / 4, 80 * units.height() / 8,
                                      50 * units.width() / 4, 14 * units.height() / 8));
    EXPECT_EQ(dialog.size(), QSize(200 * units.width() / 4, 100 * units.height() / 8));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Probe \"eins\""));
    // The object name is the number even where the template adds a name, here "1001:More".
    EXPECT_EQ(more->objectName(), QStringLiteral("1001"));
    EXPECT_FALSE(dialog.GetDlgItem(1040)->isEnabled());
    EXPECT_EQ(dialog.GetDlgItemText(1040), QStringLiteral("gesetzt"));
    // The sample does hold a control with id -1, but that id marks texts nobody addresses, so the
    // lookup must not return it.
    EXPECT_EQ(dialog.GetDlgItem(-1), nullptr);
    EXPECT_EQ(dialog.initCalls, 1);
    test::SaveScreenshot(&dialog, QStringLiteral("SampleDialog"));
}

TEST(DialogTemplate, BaseUnitsFollowEachFont) {
    // Windows' rule: half the average width of the 52 letters, rounded, and the line height.
    const auto measured = [](const QFont& font) {
        const QFontMetrics metrics(font);
        const int letters =
            metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
        // The width of 52 letters divided by 26 is twice the average; adding 1 before halving
        // rounds it. A width of 338 gives 13, then 14 / 2 = 7 for an average of 6.5; a width of
        // 312 gives 12, then 13 / 2 = 6.
        return QSize((letters / 26 + 1) / 2, metrics.height());
    };
    QFont small(QStringLiteral("MS Sans Serif"), 8);
    QFont large(QStringLiteral("MS Sans Serif"), 20);
    // Same family and size as the small font, so units remembered by those two alone would be
    // wrong for one of them.
    QFont bold = small;
    bold.setBold(true);
    // Each font asked twice and in turn: a font never gets the units of another one asked before it.
    for (int round = 0; round < 2; ++round) {
        for (const QFont& font : {small, large, bold}) {
            EXPECT_EQ(CDialogBuilder::BaseUnits(font), measured(font)) << font.key().toStdString();
        }
    }
    // Makes sure the fonts really differ in size; if both fell back to the same metrics, the loop
    // above could not notice a mix-up.
    EXPECT_GT(CDialogBuilder::BaseUnits(large).height(), CDialogBuilder::BaseUnits(small).height());
}

TEST(DialogTemplate, RadioGroupsAreIndependent) {
    CSampleDialog dialog;
    dialog.Create();
    // One button is checked in each pair. Qt treats radio buttons with the same parent as one
    // exclusive set unless they are grouped, and then checking 1031 would already have cleared
    // 1010.
    dialog.CheckDlgButton(1010, true);
    dialog.CheckDlgButton(1031, true);
    // The click must clear 1010, its partner, and leave 1031 in the other pair alone.
    dialog.Item<QRadioButton>(1011)->click();
    EXPECT_FALSE(dialog.IsDlgButtonChecked(1010));
    EXPECT_TRUE(dialog.IsDlgButtonChecked(1011));
    EXPECT_TRUE(dialog.IsDlgButtonChecked(1031));
}

TEST(DialogTemplate, MnemonicOfAStaticTextLeadsToTheNextControl) {
    const char* text = R"(DIALOG 301 "Probe" 100 60
LTEXT 1 "Name &Verzeichnis" 5 5 80 8
LTEXT 2 "Fisch && Fleisch" 5 15 80 8
EDITTEXT 3 "" 5 25 80 12
LTEXT 4 "Ohne" 5 40 80 8
EDITTEXT 5 "" 5 45 80 12
)";
    CDialogBase dialog(CDialogTemplate::Parse(QString::fromUtf8(text), "mnemonic"));
    dialog.Create();
    // The buddy is control 3 and not the text that follows directly: static texts in between are
    // skipped.
    EXPECT_EQ(dialog.Item<QLabel>(1)->buddy(), dialog.GetDlgItem(3));
    // "&&" stands for a literal ampersand, so this text has no mnemonic and gets no buddy,
    // although an edit comes next.
    EXPECT_EQ(dialog.Item<QLabel>(2)->buddy(), nullptr);
    EXPECT_EQ(dialog.Item<QLabel>(4)->buddy(), nullptr);
}

// A list that fills the dialog, two lists sharing the height of a column, buttons kept at their edges.
const char* kGrowing = R"(DIALOG 302 "Wachsen" 200 100
STYLE MODALFRAME CAPTION THICKFRAME
LISTBOX 1:Fill "" 5 5 100 70 READONLY GROW:100,100
LISTBOX 2:Upper "" 110 5 85 40 MOVE:100,0 GROW:0,50
LISTBOX 3:Lower "" 110 50 85 25 MOVE:100,50 GROW:0,50
PUSHBUTTON 4:Corner "OK" 145 80 50 14 MOVE:100,100
PUSHBUTTON 5:Middle "Mitte" 75 80 50 14 MOVE:50,100
LTEXT 6:Still "Fest" 5 85 40 8
)";

TEST(DialogTemplate, ReadsHowControlsFollowTheWindow) {
    const CDialogTemplate t = CDialogTemplate::Parse(kGrowing, "growing");
    // THICKFRAME stands in the style of kGrowing and is absent from that of kSample.
    EXPECT_TRUE(t.IsResizable());
    EXPECT_FALSE(CDialogTemplate::Parse(kSample, "sample").IsResizable());
    // The four numbers are the two of MOVE followed by the two of GROW, in percent; a word that is
    // left out counts as zeros. Control 1 has GROW:100,100 alone and reads {0, 0, 100, 100}.
    EXPECT_EQ(t.Find(1)->follow, (CControlFollow{0, 0, 100, 100}));
    EXPECT_EQ(t.Find(3)->follow, (CControlFollow{100, 50, 0, 50}));
    EXPECT_TRUE(t.Find(6)->follow.IsFixed());
    // The follow words are not flags; the other flags stay.
    EXPECT_EQ(t.Find(1)->flags, QStringList{QStringLiteral("READONLY")});
}

// Place() works on plain rectangles, so the arithmetic is tested without a window. The extra size
// is the new size minus the base size, taken as zero where the window is smaller, for width and
// height separately. In the fourth case it is 100 x 100: half of it moves x from 10 to 60 and
// raises the height from 50 to 100. In the last it is 50 x 0, so x becomes 60 and the width 150.
TEST(DialogTemplate, PlacesAControlByItsShareOfTheExtraSize) {
    const QRect base(10, 20, 100, 50);
    const QSize baseSize(200, 100);
    struct Case {
        CControlFollow follow;
        QSize size;
        QRect expected;
    } cases[] = {
        {{0, 0, 0, 0}, {400, 300}, base},                     // stays
        {{0, 0, 100, 100}, {400, 300}, {10, 20, 300, 250}},   // fills
        {{100, 100, 0, 0}, {400, 300}, {210, 220, 100, 50}},  // kept at the corner
        {{50, 0, 0, 50}, {300, 200}, {60, 20, 100, 100}},     // half of the extra size
        {{0, 0, 100, 100}, {150, 80}, base},                  // smaller: the window scrolls
        {{100, 0, 100, 0}, {250, 90}, {60, 20, 150, 50}},     // wider only
    };
    for (const Case& c : cases)
        EXPECT_EQ(CAnchorLayout::Place(base, c.follow, baseSize, c.size), c.expected)
            << c.size.width() << "x" << c.size.height();
}

TEST(DialogTemplate, ResizableDialogGrowsFromItsTemplateSize) {
    CDialogBase dialog(CDialogTemplate::Parse(kGrowing, "growing"));
    ASSERT_TRUE(dialog.Create());
    const QSize base = dialog.size();
    // The template size is also the smallest size, so controls are not squeezed below their
    // template geometry.
    EXPECT_EQ(dialog.minimumSize(), base);
    EXPECT_GT(dialog.maximumWidth(), base.width());
    // Indexed by control id from 1 to 6; slot 0 stays unused.
    QRect before[7];
    for (int id = 1; id <= 6; ++id) before[id] = dialog.GetDlgItem(id)->geometry();
    dialog.show();
    dialog.resize(base + QSize(100, 60));
    QApplication::processEvents();
    EXPECT_EQ(dialog.GetDlgItem(1)->geometry(), before[1].adjusted(0, 0, 100, 60));
    // The two lists share the 60 extra pixels of height: the upper grows by 30, the lower moves
    // down by 30 and grows by 30. The gap between them stays the same.
    EXPECT_EQ(dialog.GetDlgItem(2)->geometry(), before[2].translated(100, 0).adjusted(0, 0, 0, 30));
    EXPECT_EQ(dialog.GetDlgItem(3)->geometry(), before[3].translated(100, 30).adjusted(0, 0, 0, 30));
    EXPECT_EQ(dialog.GetDlgItem(4)->geometry(), before[4].translated(100, 60));
    EXPECT_EQ(dialog.GetDlgItem(5)->geometry(), before[5].translated(50, 60));
    EXPECT_EQ(dialog.GetDlgItem(6)->geometry(), before[6]);
    // A control moved by code follows from its new place.
    dialog.MoveDlgItem(4, QRect(100, 80, 40, 14));
    // MoveDlgItem() takes dialog units and a place that refers to the template size, not to the
    // present window. As the window is already 100 x 60 larger, the button appears shifted by that
    // much at once.
    const QRect moved = dialog.DialogUnitsToPixels(QRect(100, 80, 40, 14));
    EXPECT_EQ(dialog.GetDlgItem(4)->geometry(), moved.translated(100, 60));
    dialog.resize(base + QSize(120, 60));
    QApplication::processEvents();
    EXPECT_EQ(dialog.GetDlgItem(4)->geometry(), moved.translated(120, 60));
    // Back at its template size, every control is where the template puts it.
    dialog.resize(base);
    QApplication::processEvents();
    // Control 4 is left out, because MoveDlgItem() has replaced its template position.
    for (int id : {1, 2, 3, 5}) EXPECT_EQ(dialog.GetDlgItem(id)->geometry(), before[id]) << id;
    // A dialog without THICKFRAME keeps its size.
    CSampleDialog fixed;
    fixed.Create();
    // Equal minimum and maximum sizes are what keeps the window from being resized.
    EXPECT_EQ(fixed.minimumSize(), fixed.maximumSize());
}

// A dialog taller than the screen shows its controls in a scroll area no larger than the screen; the
// control with the focus is scrolled into view. Dialogs that fit, and pages laid into other windows, hold
// their controls themselves.
TEST(DialogTemplate, ADialogTallerThanTheScreenScrolls) {
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    // The template is 2000 dialog units high; with a line height of 13 pixels that is 2000 * 13 /
    // 8 = 3250. The bottom controls start at 1980 and still end inside it. %3 occurs twice and one
    // arg() call fills both places.
    const auto tall = [](const char* style) {
        return CDialogTemplate::Parse(QStringLiteral(R"(DIALOG 303 "Lang" 150 %1
STYLE %2
EDITTEXT 1:Top "" 5 5 80 12
EDITTEXT 2:Bottom "" 5 %3 80 12
PUSHBUTTON 3:Done "OK" 90 %3 50 14
)")
                                          .arg(2000)
                                          .arg(QLatin1String(style))
                                          .arg(1980),
                                      "tall");
    };
    CDialogBase dialog(tall("MODALFRAME CAPTION"));
    ASSERT_TRUE(dialog.Create());
    dialog.show();
    QApplication::processEvents();
    EXPECT_LE(dialog.height(), screen.height());
    QWidget* bottom = dialog.GetDlgItem(2);
    ASSERT_NE(bottom->parentWidget(), &dialog);
    auto* scroll = dialog.findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    const auto inView = [&](QWidget* w) {
        // The whole control must lie within the viewport, not just a part of it. mapTo() takes the
        // current scroll position into account.
        return scroll->viewport()->rect().contains(
            QRect(w->mapTo(scroll->viewport(), QPoint(0, 0)), w->size()));
    };
    // Out of view at first; otherwise the check after GotoDlgCtrl() would pass without any
    // scrolling.
    EXPECT_FALSE(inView(bottom));
    dialog.GotoDlgCtrl(2);
    QApplication::processEvents();
    EXPECT_TRUE(inView(bottom));
    // The controls still lie where the template puts them, on the scrolled content.
    EXPECT_EQ(bottom->geometry(), dialog.DialogUnitsToPixels(QRect(5, 1980, 80, 12)));

    // Same height, but with the CHILD style the controls stay direct children of the page.
    CDialogBase page(tall("CHILD"));
    page.Create();
    EXPECT_EQ(page.GetDlgItem(2)->parentWidget(), &page);
    CSampleDialog small;
    small.Create();
    EXPECT_EQ(small.findChild<QScrollArea*>(), nullptr);
}

// Buttons 1 and 2 come back as IDOK and IDCANCEL, and 1001 as its own id, because OnCommand()
// passes the id on to EndDialog(). A new dialog is made for each case, so no result is carried
// over.
TEST(DialogTemplate, DoModalReturnsTheButtonThatEndedIt) {
    struct Case {
        int button;
        int expected;
    };
    for (const Case c : {Case{1, IDOK}, Case{2, IDCANCEL}, Case{1001, 1001}}) {
        CSampleDialog dialog;
        const int result =
            test::RunModal(dialog, [&](CDialogBase& d) { d.Item<QPushButton>(c.button)->click(); });
        EXPECT_EQ(result, c.expected) << c.button;
    }
    CSampleDialog escaped;
    // QDialog calls reject() on Escape; the result must equal that of the cancel button although
    // no command was sent.
    EXPECT_EQ(test::RunModal(escaped, [](CDialogBase& d) { d.reject(); }), IDCANCEL);
}

}  // namespace
}  // namespace zv
