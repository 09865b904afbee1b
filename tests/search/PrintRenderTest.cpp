// The engine on a real painter: pictures on a rendered page, a PDF job, and the page shown in the README.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

#include "CGdPictureImaging.h"
#include "CLstBase.h"
#include "CLstData.h"
#include "COpReportTemplate.h"
#include "CPainterSurface.h"
#include "CRecReport.h"
#include "PrintDriver.h"
#include "ReportArchive.h"
#include "ScriptedPrintSource.h"
#include "TestFiles.h"

namespace zv::test {
namespace {

// A4 at 2 pixels per mm: margins 30 and 20 pixels, so a single picture square is 360 pixels wide.
QImage BlankPage() {
    // At 2000 dots per metre, 420 x 594 pixels make 210 x 297 mm. The resolution must be set
    // before a painter opens the page, because the engine turns millimetres into pixels with it.
    QImage page(420, 594, QImage::Format_RGB32);
    page.fill(Qt::white);
    page.setDotsPerMeterX(2000);
    page.setDotsPerMeterY(2000);
    return page;
}

// Runs the whole chain on one image: the layout is built from the source first, since PrintPage
// draws from it. PrintPage is called once, so a source that needs more pages shows just its first
// one. When the function returns, the surface goes before the painter it uses, and the painter's
// end leaves the image free to be read.
void Render(QImage& page, CLstDataBase& source) {
    CGdPictureImaging imaging;
    CLstBase engine(imaging);
    engine.BuildLayout(source);
    QPainter painter(&page);
    CPainterSurface surface(painter, page);
    CPrintInfo info;
    engine.PrintPage(surface, info);
}

// 40 x 20 pixels in four quadrants: red, green above blue, yellow.
QString QuadrantPicture() {
    // Four different colours make each of the eight orientations distinguishable, and the 2:1
    // shape shows whether width and height were exchanged.
    QImage picture(40, 20, QImage::Format_RGB32);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            picture.setPixelColor(x, y,
                                  y < 10 ? (x < 20 ? Qt::red : Qt::green) : (x < 20 ? Qt::blue : Qt::yellow));
    // PNG is lossless, so the colours can later be compared exactly; a JPEG would shift them.
    const QString path = MakeTempFolder(QStringLiteral("pictures")) + QStringLiteral("/quadrants.png");
    EXPECT_TRUE(picture.save(path));
    return path;
}

// Prints the quadrant picture once per rotation code and samples the middle of each quadrant. The
// expected table follows one pattern: code / 2 is the number of clockwise quarter turns, and an
// odd code then mirrors left to right. Code 2 turns R G over B Y into B R over Y G; code 3 mirrors
// that into R B over G Y.
TEST(PrintRenderTest, RotationCodesTurnThenMirror) {
    const QString file = QuadrantPicture();
    constexpr Qt::GlobalColor R = Qt::red, G = Qt::green, B = Qt::blue, Y = Qt::yellow;
    struct Case {
        int code;
        // True for the codes that turn by 0 or 180 degrees, where the 40 x 20 picture stays wider
        // than high. It selects the expected rectangle below.
        bool landscape;
        std::array<Qt::GlobalColor, 4> quadrants;  // top left, top right, bottom left, bottom right
    };
    const Case cases[] = {
        {0, true, {R, G, B, Y}}, {1, true, {G, R, Y, B}}, {2, false, {B, R, Y, G}}, {3, false, {R, B, G, Y}},
        {4, true, {Y, B, G, R}}, {5, true, {B, Y, R, G}}, {6, false, {G, Y, R, B}}, {7, false, {Y, G, B, R}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        CScriptedPrintSource source;
        // With one picture per row the square takes the full 360 pixels between the margins, so
        // the picture is scaled nine times in both directions.
        source.layout = 2;
        source.perRow = 1;
        source.records = {{.picture = file, .rotation = c.code, .caption = QStringLiteral("1")}};
        QImage page = BlankPage();
        Render(page, source);
        // A landscape picture fills the bottom of its square, a portrait one is centred across it.
        const QRect drawn = c.landscape ? QRect(30, 20 + 180, 360, 180) : QRect(30 + 90, 20, 180, 360);
        // Quarter and three-quarter points lie far from the colour borders, where scaling may
        // blend neighbours. For a landscape picture the rectangle starts at (30, 200), so the
        // first point is (120, 245) and the last is (300, 335).
        const QPoint centres[] = {
            {drawn.left() + drawn.width() / 4, drawn.top() + drawn.height() / 4},
            {drawn.left() + 3 * drawn.width() / 4, drawn.top() + drawn.height() / 4},
            {drawn.left() + drawn.width() / 4, drawn.top() + 3 * drawn.height() / 4},
            {drawn.left() + 3 * drawn.width() / 4, drawn.top() + 3 * drawn.height() / 4}};
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_EQ(page.pixelColor(centres[i]), QColor(c.quadrants[i])) << "quadrant " << i;
        // A point inside the square but beside the picture: above the landscape one, which starts
        // at y 200, or left of the portrait one, which starts at x 120. It turns coloured if the
        // picture is stretched to fill the square.
        const QPoint outside = c.landscape ? QPoint(210, 100) : QPoint(60, 200);
        EXPECT_EQ(page.pixelColor(outside), QColor(Qt::white));
    }
}

// Gives the rendering tests an archive. It needs a name of its own because GoogleTest does not
// allow TEST and TEST_F under the same suite name.
class PrintArchiveRenderTest : public ReportArchiveTest {};

// Prints two pictures of which just the first has a thumbnail file. The second must keep its place
// in the row and its number, with nothing drawn in the square itself.
TEST_F(PrintArchiveRenderTest, MissingThumbnailLeavesItsSquareEmptyUnderItsNumber) {
    const QString thumbnails = MakeTempFolder(QStringLiteral("thumbs"));
    // A square thumbnail fills its square cell, so the cell's centre is certain to lie on it.
    QImage thumbnail(30, 30, QImage::Format_RGB32);
    thumbnail.fill(Qt::blue);
    ASSERT_TRUE(thumbnail.save(thumbnails + QStringLiteral("/1.jpg"), "JPEG"));
    Exec(QStringLiteral("INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer) VALUES (1, 'NR-1'), (2, 'NR-2')"));
    CRecReport reports(m_path);
    reports.Open();
    // Type 1 is the picture overview, as opposed to the table of type 0.
    const qint16 report = reports.AddReport(QStringLiteral("Bilder"), 1);
    // AddReport takes a name and a type, so the pictures per row are set directly. This must
    // happen before the layout is built in Render.
    Exec(QStringLiteral("UPDATE Tbl_Report SET RPT_ImageCntPerLine = 2 WHERE RPT_Nummer = ?"), {report});
    CLstData source(m_path);
    source.SetTemplateName(QStringLiteral("Bilder"));
    source.SetThumbnailFolder(thumbnails);
    source.SetPictureList({1, 2});
    QImage page = BlankPage();
    Render(page, source);
    // Two squares of (360 - gap) / 2 pixels side by side; the gap at 51 dpi is 6 pixels.
    const int cell = (360 - 6) / 2;
    // True as soon as one pixel of the area is not pure white. QRect's right() and bottom() are
    // the last pixels inside the rectangle, hence the <= in both loops.
    const auto inked = [&page](const QRect& area) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (page.pixelColor(x, y) != QColor(Qt::white)) return true;
        return false;
    };
    const QColor thumbnailColor = page.pixelColor(30 + cell / 2, 20 + cell / 2);
    // Bounds instead of an exact colour, because JPEG compression changes the values slightly.
    EXPECT_GT(thumbnailColor.blue(), 200);
    EXPECT_LT(thumbnailColor.red(), 50);
    // Demands a completely white square, so even a frame or a placeholder text would fail.
    EXPECT_FALSE(inked(QRect(30 + cell + 6, 20, cell, cell)));
    // Both numbers are printed below their squares.
    EXPECT_TRUE(inked(QRect(30, 20 + cell, cell, 20)));
    // The strip of 20 pixels under the empty square: the record without a thumbnail is still
    // printed with its number.
    EXPECT_TRUE(inked(QRect(30 + cell + 6, 20 + cell, cell, 20)));
}

// Compares the page count returned by the print loop with the number of page objects in the
// finished PDF, for one record, a few, and enough to overflow a page.
TEST(PrintRenderTest, PdfJobHasOnePagePerPrintedPage) {
    for (const int records : {1, 3, 150}) {
        SCOPED_TRACE(records);
        CScriptedPrintSource source;
        source.lines = {{{.type = 1, .width = 100, .heading = QStringLiteral("Text")}}};
        for (int i = 0; i < records; ++i)
            source.records.push_back({.texts = {{1, QStringLiteral("Zeile %1").arg(i)}}});
        const QString path =
            MakeTempFolder(QStringLiteral("pdf")) + QStringLiteral("/job%1.pdf").arg(records);
        int printed = 0;
        {
            // The inner scope destroys the writer before the file is read, so that the PDF is
            // complete on disk. Without it the search below could meet a file that lacks its end.
            QPdfWriter writer(path);
            writer.setResolution(72);
            CGdPictureImaging imaging;
            CLstBase engine(imaging);
            engine.BuildLayout(source);
            printed = RunPrintLoop(writer, engine, 1, 0xFFFF);
        }
        // Latin-1 maps each byte to one character, so the binary parts of the PDF pass through the
        // conversion without loss. In the pattern, [^s] keeps out the /Pages node of the page
        // tree, which would otherwise add to the count.
        const QByteArray pdf = ReadFile(path);
        const auto pages =
            QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]")).globalMatch(QString::fromLatin1(pdf));
        int count = 0;
        for (auto it = pages; it.hasNext(); it.next()) ++count;
        // Rules out a match of zero with zero, should neither the loop nor the file hold a page.
        EXPECT_GE(printed, 1);
        EXPECT_EQ(count, printed);
        // Ensures that the largest case really breaks across pages; otherwise the comparison would
        // have been made for single pages alone.
        if (records == 150) {
            EXPECT_GT(printed, 1);
        }
    }
}

// Takes a table template with title, subtitle, footer and wrapping lines from the archive to the
// rendered page. It checks roughly that enough was drawn and can leave the page as an image file.
TEST_F(PrintArchiveRenderTest, RenderedTablePage) {
    Exec(
        QStringLiteral("INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer, BI_Beschreibung, BI_Ort2, BI_Date) VALUES "
                       "(1, '2024-001', 'Hafen am Morgen, Fischerboote laufen aus', 'Lindau', 45358), "
                       "(2, '2024-002', 'Marktplatz mit Brunnen', 'Konstanz', 45360), "
                       "(3, '2024-003', 'Weinberge im Herbstlicht über dem See', 'Meersburg', 45365)"));
    // The widths add up to 150 mm, which fits between the side margins of an A4 page.
    const qint16 report =
        AddTableTemplate(QStringLiteral("Bildliste"), {{{1, 30, QStringLiteral("Nummer")},
                                                        {45, 25, QStringLiteral("Datum")},
                                                        {3, 35, QStringLiteral("Ort")},
                                                        {4, 60, QStringLiteral("Beschreibung")}}});
    CReportTemplateValues values;
    values.title = QStringLiteral("Bildliste");
    values.subtitle = QStringLiteral("Bodensee 2024");
    values.footerLeft = QStringLiteral("#D");
    values.footerRight = QStringLiteral("Seite #N");
    values.lineSplit = true;
    // The font array is indexed by EReportFont, so each index is cast to the font it stands for.
    // All entries are filled before SaveTemplate stores them with the texts.
    for (std::size_t i = 0; i < values.fonts.size(); ++i)
        values.fonts[i] = COpReportTemplate::EditorFont(QByteArray(), static_cast<EReportFont>(i));
    COpReportTemplate(m_path).SaveTemplate(report, 0, values);
    CLstData source(m_path);
    source.SetTemplateName(QStringLiteral("Bildliste"));
    source.SetPictureList({1, 2, 3});
    QImage page(827, 1169, QImage::Format_RGB32);  // A4 at 100 dpi
    page.fill(Qt::white);
    // 100 dots per inch are 100 / 0.0254, about 3937 dots per metre.
    page.setDotsPerMeterX(3937);
    page.setDotsPerMeterY(3937);
    Render(page, source);
    // Title block, column titles, three records (the first description wraps) and the footer.
    int inkedRows = 0;
    // Counts pixel rows that contain ink, not inked pixels: the break leaves a row at its first
    // mark, so a long text counts no more than a short one.
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (page.pixelColor(x, y) != QColor(Qt::white)) {
                ++inkedRows;
                break;
            }
    // A loose lower limit, since the exact number of rows depends on the fonts installed on the
    // machine.
    EXPECT_GT(inkedRows, 60);
    // Without this environment variable no file is written. The result of save is not checked, so
    // a folder that can't be written does not fail the test.
    const QString folder = qEnvironmentVariable("ZV_SCREENSHOT_DIR");
    if (!folder.isEmpty()) page.save(folder + QStringLiteral("/PrintedPage.png"));
}

}  // namespace
}  // namespace zv::test
