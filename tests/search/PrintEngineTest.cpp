// The print engine's layout on a fake surface with fixed metrics: 10 device units per mm, characters 10
// units wide, texts as high as their font (see CFakePrintSurface and CScriptedPrintSource).
#include <gtest/gtest.h>

#include <QDateTime>

#include "CGdPictureImaging.h"
#include "CLstBase.h"
#include "FakePrintSurface.h"
#include "PrintDriver.h"
#include "ScriptedPrintSource.h"
#include "TestFiles.h"

namespace zv::test {
namespace {

using Call = CFakePrintSurface::Call;
using Kind = CFakePrintSurface::Kind;
using Pages = std::vector<std::vector<Call>>;

// Left, top, right and bottom edges of the fake page with the default margins (15, 10, 15, 10 mm).
constexpr int kLeft = 150, kTop = 100, kRight = 1950, kBottom = 2870;

// Each test scripts a source, prints it with Print and checks the recorded drawing calls against
// coordinates worked out by hand. The surface belongs to the fixture, so a resolution set with
// SetDpi stays in force for later cases of the same test. Tests with several cases declare a local
// source that hides the fixture's, so that no titles or records carry over from the case before.
class PrintEngineTest : public ::testing::Test {
  protected:
    // Runs the page loop from..to and returns the calls of each printed page.
    Pages Print(int from = 1, int to = 0xFFFF) { return Print(source, from, to); }
    // A new engine is built for each call, so one source can be printed several times within a
    // test. The callback stores the calls of a finished page when the loop moves on to the next
    // one, which leaves the last page to be stored after the loop.
    Pages Print(CScriptedPrintSource& from_source, int from = 1, int to = 0xFFFF) {
        CLstBase engine(m_imaging);
        // The fixed clock makes the date and time tokens predictable; FooterTokens expects exactly
        // this moment.
        engine.SetClock([] { return QDateTime(QDate(2024, 3, 7), QTime(9, 5)); });
        engine.BuildLayout(from_source);
        Pages pages;
        // Cleared after the layout is built, so the first page holds nothing from an earlier Print
        // or from building the layout.
        surface.calls.clear();
        const int printed = RunPageLoop(surface, engine, from, to, [&] {
            pages.push_back(surface.calls);
            surface.calls.clear();
        });
        // The last page is copied without clearing the surface. After Print returns, surface.Of
        // therefore sees the last page only, which is enough for the tests that use it because
        // they assert a single page first. The check for printed pages keeps an empty job from
        // gaining a page.
        if (printed > 0) pages.push_back(surface.calls);
        EXPECT_EQ(static_cast<int>(pages.size()), printed);
        return pages;
    }

    // Keeps the drawing order, which the tests comparing whole sequences of texts rely on.
    static std::vector<Call> TextsOf(const std::vector<Call>& page) {
        std::vector<Call> texts;
        for (const Call& call : page)
            if (call.kind == Kind::Text) texts.push_back(call);
        return texts;
    }
    // Matches the whole text, so "r1" does not find "r10", and returns the first hit. The pointer
    // refers into the given page and is valid only while that vector lives unchanged; null means
    // the text was not drawn.
    static const Call* FindText(const std::vector<Call>& page, const QString& text) {
        for (const Call& call : page)
            if (call.kind == Kind::Text && call.text == text) return &call;
        return nullptr;
    }

    // One line of one field (type 1) per record, the given texts as records.
    static void OneFieldRecords(CScriptedPrintSource& source, const QStringList& texts, int width = 100) {
        // The lines are replaced but the records below are appended, so a source that already has
        // records keeps them. With characters 10 units wide, the default width of 100 mm holds 100
        // characters.
        source.lines = {{{.type = 1, .start = 0, .width = width, .heading = QStringLiteral("H")}}};
        for (const QString& text : texts) source.records.push_back({.texts = {{1, text}}});
    }

    CFakePrintSurface surface;
    CScriptedPrintSource source;

    CGdPictureImaging m_imaging;
};

TEST_F(PrintEngineTest, PageGeometryFollowsResolution) {
    struct Case {
        int dpi;
        int footerHeight;  // the footer font (8 at 96 dpi) scaled
        int rulePen;       // weight 2
    };
    // The footer font scales as 8 x dpi / 96, so 600 dpi gives 50. The rule then lies 5 x 50 / 4 =
    // 62 units above the bottom edge, at 2808, against 2860 at 96 dpi. The edges stay the same in
    // both cases because the fake page has 10 units per mm at either resolution.
    for (const Case& c : {Case{96, 8, 1}, Case{600, 50, 8}}) {
        SCOPED_TRACE(c.dpi);
        CScriptedPrintSource source;
        surface.SetDpi(c.dpi);
        source.footerLeft = QStringLiteral("L");
        source.footerCenter = QStringLiteral("C");
        source.footerRight = QStringLiteral("R");
        source.lines = {{{.type = 1, .start = 0, .width = 40, .heading = QStringLiteral("A")},
                         {.type = 2, .start = 42, .width = 30, .heading = QStringLiteral("B")}}};
        source.records = {{.texts = {{1, QStringLiteral("one")}, {2, QStringLiteral("two")}}}};
        const Pages pages = Print(source);
        ASSERT_EQ(pages.size(), 1u);
        const std::vector<Call>& page = pages[0];
        // Footers sit with their bottom on the bottom edge: left, centred and right.
        const Call* left = FindText(page, QStringLiteral("L"));
        const Call* center = FindText(page, QStringLiteral("C"));
        const Call* right = FindText(page, QStringLiteral("R"));
        ASSERT_TRUE(left && center && right);
        EXPECT_EQ(std::make_tuple(left->x, left->y, left->edge, left->align),
                  std::make_tuple(kLeft, kBottom, TextEdge::Bottom, TextAlign::Left));
        // The centre is that of the printable width, (150 + 1950) / 2 = 1050.
        EXPECT_EQ(std::make_tuple(center->x, center->align),
                  std::make_tuple((kLeft + kRight) / 2, TextAlign::Center));
        EXPECT_EQ(std::make_tuple(right->x, right->align), std::make_tuple(kRight, TextAlign::Right));
        // The footer rule 5/4 footer heights above the bottom edge, weight 2 as dpi / 75.
        const std::vector<Call> rules = surface.Of(Kind::Rule);
        ASSERT_FALSE(rules.empty());
        // The footer rule has to be the very last call of the page; anything drawn after it makes
        // the following checks fail.
        const Call& footerRule = page.back();
        EXPECT_EQ(footerRule.kind, Kind::Rule);
        EXPECT_EQ(std::make_tuple(footerRule.x, footerRule.x2, footerRule.y, footerRule.penWidth),
                  std::make_tuple(kLeft, kRight, kBottom - 5 * c.footerHeight / 4, c.rulePen));
        // Field starts: 0 at the left edge, 42 mm at 420 units, whatever the dpi.
        const Call* one = FindText(page, QStringLiteral("one"));
        const Call* two = FindText(page, QStringLiteral("two"));
        ASSERT_TRUE(one && two);
        EXPECT_EQ(one->x, kLeft);
        EXPECT_EQ(two->x, kLeft + 420);
        EXPECT_EQ(one->y, two->y);
    }
}

TEST_F(PrintEngineTest, TitleBlockAndColumnTitlesPlaceTheFirstRecord) {
    struct Case {
        QString title, subtitle;
        int recordY;
    };
    // Title 20, subtitle 16, column titles 12 high: the titles take 12 + 12/4 + 12/4 below the title block.
    const Case cases[] = {
        {QStringLiteral("T"), QString(), kTop + 2 * 20 + 18},
        {QStringLiteral("T"), QStringLiteral("S"), kTop + 20 + 16 + 24 + 18},
        {QString(), QStringLiteral("S"), kTop + 16 + 24 + 18},
        {QString(), QString(), kTop + 18},
    };
    // A title alone takes twice its height, so the record lands at 100 + 40 + 18 = 158. With a
    // subtitle the title takes its height only once and 24 units follow the subtitle: 100 + 20 +
    // 16 + 24 + 18 = 178. With neither, the column titles start at the top edge and the record at
    // 118.
    for (const Case& c : cases) {
        SCOPED_TRACE((c.title + "/" + c.subtitle).toStdString());
        CScriptedPrintSource source;
        source.title = c.title;
        source.subtitle = c.subtitle;
        OneFieldRecords(source, {QStringLiteral("rec")});
        const Pages pages = Print(source);
        ASSERT_EQ(pages.size(), 1u);
        const Call* record = FindText(pages[0], QStringLiteral("rec"));
        ASSERT_TRUE(record);
        EXPECT_EQ(record->y, c.recordY);
        if (!c.title.isEmpty()) {
            const Call* title = FindText(pages[0], c.title);
            ASSERT_TRUE(title);
            EXPECT_EQ(std::make_tuple(title->x, title->y, title->fontHeight),
                      std::make_tuple(kLeft, kTop, 20));
        }
    }
}

TEST_F(PrintEngineTest, LineWithoutFieldsDoesNotMoveTheNextLine) {
    // The separator rule gives the test a second way to see where a record ends, besides the
    // position of the next record.
    source.separator = true;
    source.lines = {{{.type = 1, .width = 50, .heading = QStringLiteral("A")}},
                    {},
                    {{.type = 2, .width = 50, .heading = QStringLiteral("B")}}};
    source.records = {{.texts = {{1, QStringLiteral("first")}, {2, QStringLiteral("second")}}},
                      {.texts = {{1, QStringLiteral("third")}, {2, QStringLiteral("fourth")}}}};
    const Pages pages = Print();
    ASSERT_EQ(pages.size(), 1u);
    // Three lines of column titles (12 each) and the rule: the records start at 100 + 36 + 3 + 3.
    const int firstY = kTop + 36 + 6;
    // The line without fields counts among the column titles, 3 x 12 = 36, but takes no height
    // within a record. The first record therefore starts at 142 and its second text at 152, not
    // 162.
    const Call* first = FindText(pages[0], QStringLiteral("first"));
    const Call* second = FindText(pages[0], QStringLiteral("second"));
    const Call* third = FindText(pages[0], QStringLiteral("third"));
    ASSERT_TRUE(first && second && third);
    EXPECT_EQ(first->y, firstY);
    EXPECT_EQ(second->y, firstY + 10);
    // The separator a quarter line below the record, the next record another quarter lower.
    EXPECT_EQ(third->y, firstY + 20 + 2 + 2);
    // The rule under the column titles is drawn first, so index 1 is the separator after the first
    // record: 142 + 20 + 2 = 164. A quarter line is 10 / 4 = 2 in whole numbers.
    const auto rules = surface.Of(Kind::Rule);
    ASSERT_GE(rules.size(), 2u);
    EXPECT_EQ(rules[1].y, firstY + 20 + 2);
    EXPECT_EQ(rules[1].penWidth, 0);  // weight 1 at 96 dpi
}

// Columns that reach past the right margin (15 mm) are measured before a job, so that the user hears of
// them; a start below 1 is the page's left edge, and only the table layout places fields by their start.
TEST_F(PrintEngineTest, ColumnsPastTheRightMarginAreMeasured) {
    using Field = CScriptedPrintSource::Field;
    // The overhang is the furthest start + width among all fields of all lines, less the page
    // width without its 15 mm right margin, and never below zero. On a 210 mm page the limit is
    // 195: a field from 200 with width 50 ends at 250 and gives 55. On a 297 mm page the limit is
    // 282, so the same field fits. A start of -40 counts as 0, which makes a width of 200 reach 5
    // mm too far.
    const struct {
        const char* name;
        int layout;
        std::vector<std::vector<Field>> lines;
        int pageWidthMm;
        int overhang;
    } cases[] = {
        {"fits to the margin", 0, {{{.start = 15, .width = 180}}}, 210, 0},
        {"one mm past", 0, {{{.start = 15, .width = 181}}}, 210, 1},
        {"widest of several lines",
         0,
         {{{.start = 15, .width = 50}, {.start = 70, .width = 60}}, {{.start = 200, .width = 50}}},
         210,
         55},
        {"the same on a landscape page", 0, {{{.start = 200, .width = 50}}}, 297, 0},
        {"a start below 1 is the left edge", 0, {{{.start = -40, .width = 200}}}, 210, 5},
        {"no lines", 0, {}, 210, 0},
        {"form layout", 1, {{{.start = 15, .width = 400}}}, 210, 0},
        {"picture layout", 2, {{{.start = 15, .width = 400}}}, 210, 0},
    };
    for (const auto& c : cases) {
        CScriptedPrintSource wide;
        wide.layout = c.layout;
        wide.lines = c.lines;
        CLstBase engine(m_imaging);
        // Measuring needs the built layout and a page width, but no surface and no page loop, so
        // it can run before a job starts.
        engine.BuildLayout(wide);
        EXPECT_EQ(engine.ColumnOverhangMm(c.pageWidthMm), c.overhang) << c.name;
    }
    // Before a layout is built there is nothing to measure.
    EXPECT_EQ(CLstBase(m_imaging).ColumnOverhangMm(100), 0);
}

// Each field takes a line of its own here, with its heading as a label on the left and its value
// beside it. The fields' start and width are left unset because the value column follows from the
// label width.
TEST_F(PrintEngineTest, FormLayoutPutsValuesBesideTheLabelWidth) {
    // Label width = (W x column-title height x 5 / hs) / 2 = (2100 x 12 x 5 / 210) / 2 = 300.
    source.layout = 1;
    source.lines = {
        {{.type = 1, .heading = QStringLiteral("Name")}, {.type = 2, .heading = QStringLiteral("Ort")}}};
    source.records = {{.texts = {{1, QStringLiteral("Anna")}, {2, QStringLiteral("Bern")}}}};
    const Pages pages = Print();
    ASSERT_EQ(pages.size(), 1u);
    const Call* label = FindText(pages[0], QStringLiteral("Name"));
    const Call* value = FindText(pages[0], QStringLiteral("Anna"));
    const Call* nextValue = FindText(pages[0], QStringLiteral("Bern"));
    ASSERT_TRUE(label && value && nextValue);
    EXPECT_EQ(label->x, kLeft);
    // The value column starts at 150 + 300 = 450 for each field, however short its label is.
    EXPECT_EQ(value->x, kLeft + 300);
    EXPECT_EQ(label->y, value->y);
    EXPECT_EQ(nextValue->y, value->y + 10);
}

TEST_F(PrintEngineTest, GridCellsAndGapFollowResolution) {
    struct Case {
        int dpi;
        int gap;   // dpi x 30 / 254
        int cell;  // (1800 - 2 gaps) / 3
        int lineHeight;
    };
    // All divisions drop the remainder. At 96 dpi the gap is 2880 / 254 = 11 and the cell (1800 -
    // 22) / 3 = 592; at 600 dpi they are 18000 / 254 = 70 and (1800 - 140) / 3 = 553. Rounding up
    // instead would shift the captions.
    for (const Case& c : {Case{96, 11, 592, 10}, Case{600, 70, 553, 62}}) {
        SCOPED_TRACE(c.dpi);
        CScriptedPrintSource source;
        surface.SetDpi(c.dpi);
        source.layout = 2;
        // Four pictures are the fewest that start a second row of three. Their files do not exist,
        // so the test also shows that a missing picture keeps its cell and its caption.
        for (const char* caption : {"1", "2", "3", "4"})
            source.records.push_back({.picture = QStringLiteral("/nonexistent.jpg"), .caption = caption});
        const Pages pages = Print(source);
        ASSERT_EQ(pages.size(), 1u);
        // Captions centred under their squares; the fourth picture starts the next row.
        for (int i = 0; i < 3; ++i) {
            // At 96 dpi the caption centres are 446, 1049 and 1652, each 603 units (cell and gap)
            // from the last, and the captions lie a quarter line below the square at 100 + 592 + 2
            // = 694.
            const Call* caption = FindText(pages[0], QString::number(i + 1));
            ASSERT_TRUE(caption);
            EXPECT_EQ(caption->x, kLeft + i * (c.cell + c.gap) + c.cell / 2);
            EXPECT_EQ(caption->y, kTop + c.cell + c.lineHeight / 4);
            EXPECT_EQ(caption->align, TextAlign::Center);
        }
        const Call* fourth = FindText(pages[0], QStringLiteral("4"));
        ASSERT_TRUE(fourth);
        // A row is one cell and two line heights high. At 96 dpi the second row starts at 100 +
        // 592 + 20 = 712 and its caption lies at 712 + 592 + 2 = 1306.
        EXPECT_EQ(fourth->y, kTop + c.cell + 2 * c.lineHeight + c.cell + c.lineHeight / 4);
        // A picture that cannot be loaded leaves its square empty.
        EXPECT_TRUE(surface.Of(Kind::Image).empty());
    }
}

TEST_F(PrintEngineTest, WrappedText) {
    struct Case {
        const char* name;
        QString text;
        int widthMm;
        bool singleLine;
        QStringList lines;  // drawn one line height apart
    };
    // A width in mm is also the number of characters that fit, as a character is 10 units wide. In
    // the first case "aa bb " takes 6 of 7 and "cc" would make 8, so it wraps. The blank that ends
    // a piece stays with it in the drawn text, while blanks at the end of the whole text are
    // removed.
    const Case cases[] = {
        {"words fill the line, the last piece wraps",
         QStringLiteral("aa bb cc"),
         7,
         false,
         {QStringLiteral("aa bb "), QStringLiteral("cc")}},
        {"single line drops what does not fit", QStringLiteral("aa bb"), 4, true, {QStringLiteral("aa ")}},
        {"CR LF breaks the line",
         QStringLiteral("one\r\ntwo"),
         20,
         false,
         {QStringLiteral("one"), QStringLiteral("two")}},
        {"CR LF in single line: the first piece only",
         QStringLiteral("one\r\ntwo"),
         20,
         true,
         {QStringLiteral("one")}},
        {"a piece before CR LF that does not fit goes alone",
         QStringLiteral("aa bbbb\r\ncc"),
         5,
         false,
         {QStringLiteral("aa "), QStringLiteral("bbbb"), QStringLiteral("cc")}},
        {"a last piece wider than the column is shortened",
         QStringLiteral("abcdefghij"),
         5,
         false,
         {QStringLiteral("abcde")}},
        {"trailing blanks are dropped", QStringLiteral("aa   "), 20, false, {QStringLiteral("aa")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CScriptedPrintSource source;
        source.singleLine = c.singleLine;
        // The second record "next" marks where the first one ended, so a wrong line count shows up
        // in its position.
        OneFieldRecords(source, {c.text, QStringLiteral("next")}, c.widthMm);
        const Pages pages = Print(source);
        ASSERT_EQ(pages.size(), 1u);
        std::vector<Call> texts = TextsOf(pages[0]);
        // Column title "H" first; then the record's lines, then "next".
        texts.erase(texts.begin());
        // Guards the indexing below. More texts than expected are not let through either: a
        // surplus line would stand where "next" is required.
        ASSERT_GE(texts.size(), static_cast<std::size_t>(c.lines.size()) + 1);
        const int firstY = texts[0].y;
        for (qsizetype i = 0; i < c.lines.size(); ++i) {
            EXPECT_EQ(texts[static_cast<std::size_t>(i)].text, c.lines[i]);
            EXPECT_EQ(texts[static_cast<std::size_t>(i)].y, firstY + 10 * static_cast<int>(i));
        }
        const Call& next = texts[static_cast<std::size_t>(c.lines.size())];
        EXPECT_EQ(next.text, QStringLiteral("next"));
        // The record after n lines starts n x 10 units lower plus a quarter line of 2, for example
        // 22 units below the first text when it wrapped into two lines.
        EXPECT_EQ(next.y, firstY + 10 * static_cast<int>(c.lines.size()) + 2);
    }
}

TEST_F(PrintEngineTest, ColumnTitlesAreClippedAndTabbed) {
    struct Case {
        const char* name;
        QString heading;
        int widthMm;
        std::vector<std::pair<QString, int>> drawn;  // text and its x from the left edge
    };
    // At 254 dpi one mm is 10 units for "#L" as for the page.
    const Case cases[] = {
        {"fits", QStringLiteral("abc"), 5, {{QStringLiteral("abc"), 0}}},
        {"too wide: shortened, the last fitting character dropped",
         QStringLiteral("abcdefgh"),
         5,
         {{QStringLiteral("abc"), 0}}},
        {"fewer than three characters left: nothing", QStringLiteral("abcdef"), 3, {}},
        {"two characters wide: nothing", QStringLiteral("abcd"), 2, {}},
        {"#L030 puts the rest 30 mm right",
         QStringLiteral("Name#L030Ort"),
         100,
         {{QStringLiteral("Name"), 0}, {QStringLiteral("Ort"), 300}}},
        {"#L marks add up",
         QStringLiteral("aaa#L010bbb#L020ccc"),
         100,
         {{QStringLiteral("aaa"), 0}, {QStringLiteral("bbb"), 100}, {QStringLiteral("ccc"), 300}}},
        {"#B steps by width / n",
         QStringLiteral("aaa#B002bbb#B004ccc"),
         100,
         {{QStringLiteral("aaa"), 0}, {QStringLiteral("bbb"), 500}, {QStringLiteral("ccc"), 750}}},
        {"#B000 adds nothing",
         QStringLiteral("aaa#B000bbb"),
         100,
         {{QStringLiteral("aaa"), 0}, {QStringLiteral("bbb"), 0}}},
        {"#B without digits adds nothing",
         QStringLiteral("aaa#Bxyzbbb"),
         100,
         {{QStringLiteral("aaa"), 0}, {QStringLiteral("bbb"), 0}}},
    };
    // Headings are cut more tightly than record texts: in a 5 mm column ten characters of a record
    // keep five (see WrappedText), while a heading that is too wide keeps three. Marks set
    // positions from the left edge of the column and not from the end of the text before them, so
    // after "aaa", 30 units wide, #L010 places "bbb" at 100. #B divides the column width: 1000 / 2
    // = 500, then 1000 / 4 = 250 more gives 750.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CScriptedPrintSource source;
        surface.SetDpi(254);
        source.lines = {{{.type = 1, .start = 0, .width = c.widthMm, .heading = c.heading}}};
        // One record without texts. Without a record the column titles would not be printed at all
        // (see NoFirstRecordPrintsTitleAndFooterOnce), and a record with texts would add to the
        // list compared below.
        source.records = {{}};
        const Pages pages = Print(source);
        ASSERT_EQ(pages.size(), 1u);
        std::vector<std::pair<QString, int>> drawn;
        // All texts of the page are collected, so an unexpected extra piece fails the comparison
        // as well as a missing one.
        for (const Call& call : TextsOf(pages[0])) drawn.emplace_back(call.text, call.x - kLeft);
        EXPECT_EQ(drawn, c.drawn);
    }
}

// #N gives the page number and #T the source's page value, here 0, which is printed as a digit and
// not left out. #D and #Z give the date and time of the clock set in Print; the hour has no
// leading zero.
TEST_F(PrintEngineTest, FooterTokens) {
    source.footerLeft = QStringLiteral("#N Seite #T");
    source.footerCenter = QStringLiteral("#D #Z");
    source.footerRight = QStringLiteral("Logo #B");
    source.pageValue = 0;
    OneFieldRecords(source, {QStringLiteral("r")});
    const Pages pages = Print();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(FindText(pages[0], QStringLiteral("1 Seite 0")));
    EXPECT_TRUE(FindText(pages[0], QStringLiteral("07.03.2024 9:05")));
    // A footer holding the bitmap token is not printed at all.
    for (const Call& call : TextsOf(pages[0])) EXPECT_FALSE(call.text.contains(QStringLiteral("Logo")));
}

// Records of 50 text lines (502 units with the quarter line): five fit on each page.
QStringList TallRecords(int count) {
    // Each record starts with its own label r0, r1 and so on, on a separate line before the fifty
    // lines of "x". The label lets FindText tell which records a page holds, as the other lines
    // are all alike.
    QStringList lines;
    for (int i = 0; i < 50; ++i) lines << QStringLiteral("x");
    QStringList records;
    for (int i = 0; i < count; ++i)
        records << QStringLiteral("r%1\r\n").arg(i) + lines.join(QStringLiteral("\r\n"));
    return records;
}

// The breaks must come out the same whether or not the pages before were printed; otherwise
// reprinting a range would repeat or lose records. Five records a page give 5, 5, 5 and 3 for the
// 18, so page three holds r10 to r14.
TEST_F(PrintEngineTest, PageBreaksDoNotDependOnTheFirstPage) {
    source.title = QStringLiteral("Titel");
    source.footerRight = QStringLiteral("Seite #N");
    OneFieldRecords(source, TallRecords(18));
    const Pages whole = Print();
    ASSERT_EQ(whole.size(), 4u);
    EXPECT_TRUE(FindText(whole[0], QStringLiteral("r0")));
    EXPECT_TRUE(FindText(whole[1], QStringLiteral("r5")));

    // Pages one and two are laid out but leave no calls behind: any would land in the first stored
    // page and break the comparison with whole[2]. The page number still counts them, hence "Seite
    // 3".
    const Pages fromThree = Print(3, 0xFFFF);
    ASSERT_EQ(fromThree.size(), 2u);
    EXPECT_EQ(fromThree[0], whole[2]);
    EXPECT_EQ(fromThree[1], whole[3]);
    EXPECT_TRUE(FindText(fromThree[0], QStringLiteral("Seite 3")));

    // The same page with an upper limit too: the job ends after it although records are left.
    const Pages pageThree = Print(3, 3);
    ASSERT_EQ(pageThree.size(), 1u);
    EXPECT_EQ(pageThree[0], whole[2]);
}

TEST_F(PrintEngineTest, PageHeaderOnEveryPage) {
    source.pageHeader = true;
    source.headerLeft = QStringLiteral("Kopf #N");
    // Eight records split into five and three, so the header is checked on a first and on a
    // following page.
    OneFieldRecords(source, TallRecords(8));
    const Pages pages = Print();
    ASSERT_EQ(pages.size(), 2u);
    for (std::size_t p = 0; p < pages.size(); ++p) {
        // Header font 8: the text a quarter height below the top, its rule 5/4 lower, the columns 2 heights
        // below.
        const Call* header = FindText(pages[p], QStringLiteral("Kopf %1").arg(p + 1));
        ASSERT_TRUE(header);
        EXPECT_EQ(header->y, kTop + 2);
        const Call* heading = FindText(pages[p], QStringLiteral("H"));
        ASSERT_TRUE(heading);
        // In numbers: header text at 102, its rule 5 x 8 / 4 = 10 lower at 112, and the column
        // titles 2 x 8 = 16 below that at 128.
        EXPECT_EQ(heading->y, kTop + 2 + 10 + 16);
        // The first rule of the page is the one under the header, since the rules of the column
        // titles and the footer are drawn later.
        const auto rule = std::find_if(pages[p].begin(), pages[p].end(),
                                       [](const Call& call) { return call.kind == Kind::Rule; });
        ASSERT_NE(rule, pages[p].end());
        EXPECT_EQ(rule->y, kTop + 2 + 10);
    }
}

TEST_F(PrintEngineTest, ToPageStopsTheJob) {
    OneFieldRecords(source, TallRecords(18));
    const Pages pages = Print(1, 2);
    EXPECT_EQ(pages.size(), 2u);
    // Two pages of five records end with r9; r10 would open the third page, which is not printed.
    EXPECT_TRUE(FindText(pages[1], QStringLiteral("r9")));
    EXPECT_FALSE(FindText(pages[1], QStringLiteral("r10")));
}

TEST_F(PrintEngineTest, NoFirstRecordPrintsTitleAndFooterOnce) {
    source.title = QStringLiteral("Titel");
    source.footerLeft = QStringLiteral("Fuss");
    // The line has a heading although there is no record, to show that the column titles are left
    // out in that case.
    source.lines = {{{.type = 1, .heading = QStringLiteral("Spalte")}}};
    const Pages pages = Print();
    ASSERT_EQ(pages.size(), 1u);
    std::vector<QString> texts;
    for (const Call& call : TextsOf(pages[0])) texts.push_back(call.text);
    // Compares the full list in drawing order, so neither "Spalte" nor any further text may
    // appear.
    EXPECT_EQ(texts, (std::vector<QString>{QStringLiteral("Titel"), QStringLiteral("Fuss")}));
}

TEST_F(PrintEngineTest, RecordTallerThanAPageIsClippedOnItsOwnPage) {
    struct Case {
        QString title;
        std::vector<std::vector<QString>> firstTextsOfPages;
    };
    // With a title the first page has less room: the record moves to the next, empty page.
    const Case cases[] = {
        {QString(), {{QStringLiteral("huge")}, {QStringLiteral("small1"), QStringLiteral("small2")}}},
        {QStringLiteral("T"),
         {{}, {QStringLiteral("huge")}, {QStringLiteral("small1"), QStringLiteral("small2")}}},
    };
    // A record too tall for the remaining room first moves to a page without other content and is
    // clipped only if it does not fit there either. The part cut off is not continued: the small
    // records follow on the next page. With the title, page one therefore carries no record and
    // the job has three pages instead of two.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        CScriptedPrintSource source;
        source.title = c.title;
        // 401 lines of 10 units make 4010, well over the 2770 between the top and bottom edges.
        QStringList huge{QStringLiteral("huge")};
        for (int i = 0; i < 400; ++i) huge << QStringLiteral("y");
        OneFieldRecords(
            source, {huge.join(QStringLiteral("\r\n")), QStringLiteral("small1"), QStringLiteral("small2")});
        const Pages pages = Print(source);
        ASSERT_EQ(pages.size(), c.firstTextsOfPages.size());
        for (std::size_t p = 0; p < pages.size(); ++p) {
            std::vector<QString> texts;
            for (const Call& call : TextsOf(pages[p]))
                if (call.text.startsWith(QStringLiteral("huge")) ||
                    call.text.startsWith(QStringLiteral("small")))
                    texts.push_back(call.text);
            EXPECT_EQ(texts, c.firstTextsOfPages[p]) << "page " << p + 1;
        }
        // The oversize record's page limits its drawing to the content area.
        const std::vector<Call>& hugePage = pages[pages.size() - 2];
        const auto clip = std::find_if(hugePage.begin(), hugePage.end(),
                                       [](const Call& call) { return call.kind == Kind::Clip; });
        ASSERT_NE(clip, hugePage.end());
        // The content ends three footer heights above the bottom edge, at 2870 - 24 = 2846.
        // QRect::bottom() names the last row inside the rectangle, one less than that: 2845.
        EXPECT_EQ(clip->rect.bottom(), kBottom - 3 * 8 - 1);
    }
}

TEST_F(PrintEngineTest, PictureInATableRowIsFittedIntoItsField) {
    const QString folder = MakeTempFolder(QStringLiteral("pictures"));
    // One picture twice as wide as high and one twice as high as wide, so that each of the two
    // limits, width and height, decides the size in some case.
    for (const auto& [name, width, height] :
         {std::tuple{"wide.png", 40, 20}, std::tuple{"tall.png", 20, 40}}) {
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(Qt::red);
        ASSERT_TRUE(picture.save(folder + QLatin1Char('/') + QLatin1String(name)));
    }
    struct Case {
        const char* file;
        int widthMm;
        QRect drawn;  // empty: nothing drawn, the picture takes no height
    };
    // Printable width 1800, 75 % of the printable height 2077.
    const Case cases[] = {
        {"wide.png", 30, QRect(kLeft, 0, 300, 150)},
        {"tall.png", 30, QRect(kLeft + 75, 0, 150, 300)},
        {"wide.png", 250, QRect(kLeft, 0, 1800, 900)},
        {"tall.png", 250, QRect(kLeft, 0, 1038, 2077)},
        {"missing.png", 30, QRect()},
    };
    // A field of 30 mm gives a square of 300 units: the wide picture fills its width at 300 x 150,
    // the tall one its height at 150 x 300 and is centred with 75 on each side. A field of 250 mm
    // is cut to the printable 1800. There the wide picture becomes 1800 x 900, while the tall one
    // stops at the height limit of 2077 with a width of 1038 and stays at the left edge.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + std::to_string(c.widthMm));
        CScriptedPrintSource source;
        // The picture has a line of its own above the text line, so the position of "after" shows
        // how much height the picture took.
        source.lines = {{{.type = 255, .width = c.widthMm, .heading = QStringLiteral("Bild")}},
                        {{.type = 1, .width = 50, .heading = QStringLiteral("Nr")}}};
        source.records = {
            {.texts = {{1, QStringLiteral("after")}}, .picture = folder + QLatin1Char('/') + c.file}};
        const Pages pages = Print(source);
        ASSERT_EQ(pages.size(), 1u);
        // Two lines of column titles and the space around their rule: 100 + 24 + 6 = 130.
        const int rowTop = kTop + 2 * 12 + 6;
        const auto images = surface.Of(Kind::Image);
        const Call* after = FindText(pages[0], QStringLiteral("after"));
        ASSERT_TRUE(after);
        if (c.drawn.isEmpty()) {
            EXPECT_TRUE(images.empty());
            EXPECT_EQ(after->y, rowTop);
            continue;
        }
        ASSERT_EQ(images.size(), 1u);
        // The expected rectangles are written with a top of 0 and moved down to the row here.
        EXPECT_EQ(images[0].rect, c.drawn.translated(0, rowTop));
        EXPECT_EQ(after->y, rowTop + c.drawn.height());
    }
}

}  // namespace
}  // namespace zv::test
