/*
 * Drives CGdViewerCtrl as a user would, by loading, zooming, turning, menu items and mouse drags,
 * and checks where the picture lands and what is painted. DisplayFromFile only asks for a picture,
 * so WaitForPicture has to come before its size, place or pixels are read; the zoom and turn calls
 * after it are checked at once. The letter pictures carry a letter's code in the red channel,
 * which lets a grabbed view be read back as text. The fixture gives each of its tests a new 200 x
 * 160 view, from which the expected coordinates follow.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QTest>

#include "CGdViewerCtrl.h"
#include "CameraFiles.h"
#include "ImageTestSupport.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

namespace zv {
namespace {

constexpr int kBlock = 10;

// "abc/def" with each letter a block of 10 x 10 pixels.
QImage BlockLetters() {
    const QImage letters = test::LetterPicture("abc/def");
    // 3 x 2 letters become 30 x 20 pixels. Fast scaling copies pixels, while a smooth one would
    // mix neighbouring codes into other letters.
    return letters.scaled(letters.size() * kBlock, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// The letters the view shows, read at the centre of each block of its picture rectangle (blocks of
// kBlock pixels unless columns and lines are given).
QString ShownLetters(CGdViewerCtrl& view, int columns = 0, int lines = 0) {
    const QImage grabbed = view.grab().toImage();
    const QRectF shown = view.PictureRect();
    // Counting by kBlock needs a picture held at its full size with blocks of that width. It
    // follows a turn: 20 x 30 pixels give 2 columns and 3 lines.
    if (columns == 0) columns = view.Picture().width() / kBlock;
    if (lines == 0) lines = view.Picture().height() / kBlock;
    QStringList rows;
    for (int r = 0; r < lines; ++r) {
        QString row;
        for (int c = 0; c < columns; ++c) {
            // With 30 x 20 shown at (85, 70), the first centre is (90, 75), five pixels from the
            // edges of its block and so away from colours blended there by scaling.
            const QPointF centre(shown.left() + (c + 0.5) * shown.width() / columns,
                                 shown.top() + (r + 0.5) * shown.height() / lines);
            row += QChar(qRed(grabbed.pixel(centre.toPoint())));
        }
        rows << row;
    }
    return rows.join('/');
}

class ViewerCtrl : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = test::MakeTempFolder("viewer");
        letters = folder + "/letters.png";
        ASSERT_TRUE(BlockLetters().save(letters));
        view.resize(200, 160);
        // A view made directly gets its menu by this call; one from CreateIn already comes with
        // it.
        view.BuildContextMenu();
    }

    QString folder;
    QString letters;
    CGdViewerCtrl view;
};

TEST_F(ViewerCtrl, EachRotationCodeTurnsTheShownPicture) {
    for (const test::RotationCase& c : test::kRotationCases) {
        // Loaded anew so that each code starts from the unturned picture.
        view.DisplayFromFile(letters);
        view.WaitForPicture();
        view.SetPreviewZoom();
        view.RotateFlip(c.code);
        EXPECT_EQ(ShownLetters(view), QString::fromLatin1(c.rows)) << c.code;
    }
    view.DisplayFromFile(letters);
    view.WaitForPicture();
    view.SetPreviewZoom();
    for (int code : {0, 8, -1}) {
        view.RotateFlip(code);
        EXPECT_EQ(ShownLetters(view), "abc/def") << code;
    }
}

TEST_F(ViewerCtrl, FitPreviewAndStepZoomGeometry) {
    QImage wide(400, 100, QImage::Format_RGB32);
    wide.fill(Qt::red);
    ASSERT_TRUE(wide.save(folder + "/wide.png"));
    view.DisplayFromFile(folder + "/wide.png");
    view.WaitForPicture();
    view.ZoomFit();
    // 400 x 100 into 200 x 160: the factor is the smaller of 0.5 and 1.6, which gives 200 x 50
    // with (160 - 50) / 2 = 55 free above.
    EXPECT_EQ(view.PictureRect(), QRectF(0, 55, 200, 50));
    view.SetPreviewZoom();  // larger than the view: fitted
    EXPECT_EQ(view.PictureRect(), QRectF(0, 55, 200, 50));

    view.DisplayFromFile(letters);

    view.WaitForPicture();
    view.SetPreviewZoom();  // smaller: actual size, centred
    EXPECT_EQ(view.PictureRect(), QRectF(85, 70, 30, 20));
    view.ZoomFit();
    // The smaller of 200 / 30 and 160 / 20 is 6.67, so the height is 133.33 and 13.33 stays free
    // above and below.
    EXPECT_EQ(view.PictureRect(), QRectF(0, 13.333333333333343, 200, 133.33333333333331));
    // A resize keeps the whole picture in view; MoveWindow places and sizes the view.
    view.MoveWindow(QRect(5, 6, 90, 300));
    EXPECT_EQ(view.geometry(), QRect(5, 6, 90, 300));
    EXPECT_EQ(view.PictureRect().width(), 90);

    // The texts only pick the actions; the zooms are compared in the order of the menu. They start
    // from the fitted 90 / 30 = 3 after the resize: one step in multiplies by 1.25, and the step
    // out undoes it.
    const QStringList order = {"Vergrössern", "Verkleinern", "Originalgrösse", "Ganzes Bild"};
    const double zooms[] = {3.0 * 1.25, 3.0, 1.0, 3.0};
    int i = 0;
    for (QAction* action : view.ContextMenu()->actions()) {
        if (!order.contains(action->text())) continue;
        action->trigger();
        EXPECT_DOUBLE_EQ(view.Zoom(), zooms[i++]) << action->text().toStdString();
    }
    // Without this count, a missing or renamed item would be skipped unnoticed.
    EXPECT_EQ(i, 4);
}

TEST_F(ViewerCtrl, CopiesTheWholeTurnedPicture) {
    view.DisplayFromFile(letters);
    view.WaitForPicture();
    view.ZoomIn();
    view.RotateFlip(2);
    QGuiApplication::clipboard()->clear();
    view.CopyToClipboard();
    const QImage copied = QGuiApplication::clipboard()->image();
    ASSERT_EQ(copied.size(), QSize(20, 30));
    // The clipboard may hand back another pixel format, so both pictures are converted before they
    // are compared.
    EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32),
              view.Picture().convertToFormat(QImage::Format_RGB32));
}

TEST_F(ViewerCtrl, UnreadableFileLeavesTheViewEmpty) {
    view.DisplayFromFile(letters);
    view.WaitForPicture();
    test::WriteFile(folder + QString::fromUtf8("/kaputt ä.jpg"), "no picture");
    view.DisplayFromFile(folder + QString::fromUtf8("/kaputt ä.jpg"));
    view.WaitForPicture();
    EXPECT_EQ(view.GetFileName(), folder + QString::fromUtf8("/kaputt ä.jpg"));
    EXPECT_TRUE(view.Picture().isNull());
    EXPECT_TRUE(view.PictureRect().isEmpty());
    const QImage grabbed = view.grab().toImage();
    EXPECT_EQ(grabbed.pixel(100, 80), grabbed.pixel(1, 1));
    view.RotateFlip(2);
    view.CopyToClipboard();
    EXPECT_TRUE(view.Picture().isNull());
}

TEST_F(ViewerCtrl, CameraJpegShownAsStoredUnderAnUmlautName) {
    const QString path = folder + QString::fromUtf8("/Größe.jpg");
    test::WriteFile(path, test::CameraJpeg(test::QuarterPicture(60, 40), 6));
    view.DisplayFromFile(path);
    view.WaitForPicture();
    // 60 x 40 and not 40 x 60: the view takes the pixels as stored and leaves turning to
    // RotateFlip.
    EXPECT_EQ(view.Picture().size(), QSize(60, 40));
}

// Depth first and without separators: a submenu's title comes right before its items, as Maus
// Modus does before Ausgeschaltet.
QStringList MenuTexts(const QMenu* menu) {
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (action->isSeparator()) continue;
        texts << action->text();
        if (action->menu()) texts << MenuTexts(action->menu());
    }
    return texts;
}

// Searches depth first for the exact text, which matters because Markierten Ausschnitt is also the
// beginning of a longer item. Gives nullptr when nothing matches; the callers trigger the result
// directly, so the text must exist in the menu.
QAction* Item(const QMenu* menu, const QString& text) {
    for (QAction* action : menu->actions()) {
        if (action->text() == text) return action;
        if (action->menu()) {
            if (QAction* inner = Item(action->menu(), text)) return inner;
        }
    }
    return nullptr;
}

TEST_F(ViewerCtrl, ContextMenuTextsInOrder) {
    EXPECT_EQ(MenuTexts(view.ContextMenu()),
              QStringList({"Markierten Ausschnitt in Zwischenablage kopieren", "Vergrössern", "Verkleinern",
                           "Originalgrösse", "Markierten Ausschnitt", "Ganzes Bild", "Maus Modus",
                           "Ausgeschaltet", "Verschieben", "Bereich markieren", "Bereich zoomen",
                           "Viewer Qualität", "Automatisch", "Tief", "Mittel", "Hoch", "Lupe"}));

    // A sky over a green hill with a sun, shown whole in a wide view; the menu beside it for the README.
    QImage scene(600, 400, QImage::Format_RGB32);
    QPainter painter(&scene);
    QLinearGradient sky(0, 0, 0, 400);
    sky.setColorAt(0, QColor(70, 130, 200));
    sky.setColorAt(1, QColor(200, 225, 245));
    painter.fillRect(scene.rect(), sky);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(250, 210, 60));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPoint(450, 110), 50, 50);
    painter.setBrush(QColor(60, 140, 70));
    painter.drawEllipse(QRect(-200, 260, 1000, 400));
    painter.end();
    ASSERT_TRUE(scene.save(folder + "/scene.png"));
    view.resize(480, 300);
    view.DisplayFromFile(folder + "/scene.png");
    view.WaitForPicture();
    view.ZoomFit();
    const QImage grabbed = view.grab().toImage();
    // 600 x 400 into 480 x 300: the factor 0.75 gives 450 x 300 and leaves 15 at each side. Column
    // 5 is therefore margin and column 240 picture.
    EXPECT_EQ(view.PictureRect(), QRectF(15, 0, 450, 300));
    EXPECT_NE(grabbed.pixel(5, 150), grabbed.pixel(240, 150));
    test::SaveScreenshot(&view, "CGdViewerCtrl");
    test::SaveScreenshot(view.ContextMenu(), "CGdViewerCtrl-menu");
}

TEST_F(ViewerCtrl, MouseModesAndQualityItems) {
    view.DisplayFromFile(letters);
    view.WaitForPicture();
    view.SetPreviewZoom();  // picture at (85, 70), 30 x 20
    const QMenu* menu = view.ContextMenu();

    // Marking: drag over the picture's "b" and "e" blocks, copy the marked area, zoom to it.
    Item(menu, "Bereich markieren")->trigger();
    EXPECT_EQ(view.GetMouseMode(), CGdViewerCtrl::MouseMode::MarkArea);
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(95, 70));
    QTest::mouseMove(&view, QPoint(105, 90));
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(105, 90));
    // The drag is turned into picture pixels: (95, 70) and (105, 90) less the picture's corner
    // (85, 70) give (10, 0) and (20, 20) at zoom 1.
    EXPECT_EQ(view.MarkedArea(), QRect(10, 0, 10, 20));
    Item(menu, "Markierten Ausschnitt in Zwischenablage kopieren")->trigger();
    EXPECT_EQ(test::LetterRows(QGuiApplication::clipboard()->image().scaled(1, 2)), "b/e");
    Item(menu, "Markierten Ausschnitt")->trigger();
    // The marked 10 x 20 into 200 x 160: the smaller of 20 and 8.
    EXPECT_DOUBLE_EQ(view.Zoom(), 8.0);

    // Panning moves the picture with the mouse.
    view.SetPreviewZoom();
    Item(menu, "Verschieben")->trigger();
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(100, 80));
    QTest::mouseMove(&view, QPoint(130, 70));
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(130, 70));
    // SetPreviewZoom put the picture back at (85, 70); the drag adds (30, -10).
    EXPECT_EQ(view.PictureRect(), QRectF(115, 60, 30, 20));

    // Zooming to a dragged area.
    view.SetPreviewZoom();
    Item(menu, "Bereich zoomen")->trigger();
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(85, 70));
    QTest::mouseMove(&view, QPoint(95, 80));
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(95, 80));
    // The dragged 10 x 10 into 200 x 160: the smaller of 20 and 16.
    EXPECT_DOUBLE_EQ(view.Zoom(), 16.0);

    Item(menu, "Ausgeschaltet")->trigger();
    view.SetPreviewZoom();
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(100, 80));
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(130, 70));
    EXPECT_EQ(view.PictureRect(), QRectF(85, 70, 30, 20));

    const std::pair<const char*, CGdViewerCtrl::Quality> qualities[] = {
        {"Tief", CGdViewerCtrl::Quality::Low},
        {"Mittel", CGdViewerCtrl::Quality::Medium},
        {"Hoch", CGdViewerCtrl::Quality::High},
        {"Automatisch", CGdViewerCtrl::Quality::Automatic}};
    // Larger than the view, so fitting reduces it, while the 30 x 20 picture is enlarged.
    QImage large = BlockLetters().scaled(300, 200);
    ASSERT_TRUE(large.save(folder + "/large.png"));
    for (const auto& [text, quality] : qualities) {
        Item(menu, text)->trigger();
        EXPECT_EQ(view.GetQuality(), quality) << text;
        // Any quality shows the letters, enlarged and reduced.
        view.DisplayFromFile(letters);
        view.WaitForPicture();
        view.ZoomFit();
        EXPECT_EQ(ShownLetters(view), "abc/def") << text;
        view.DisplayFromFile(folder + "/large.png");
        view.WaitForPicture();
        view.ZoomFit();
        // Columns and lines are given because a letter of this picture is not kBlock pixels wide.
        EXPECT_EQ(ShownLetters(view, 3, 2), "abc/def") << text;
    }
    // The loop ends on the large picture; the magnifier checks need the small one at (85, 70).
    view.DisplayFromFile(letters);
    view.WaitForPicture();

    // The magnifier shows the picture enlarged around the mouse while the button is held, and leaves it
    // where it was.
    Item(menu, "Lupe")->trigger();
    EXPECT_TRUE(view.GetMagnifier());
    view.SetPreviewZoom();
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(100, 80));
    const QImage lens = view.grab().toImage();
    EXPECT_EQ(qRed(lens.pixel(80, 70)), 'a');  // left of the picture, inside the lens
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(100, 80));
    EXPECT_NE(qRed(view.grab().toImage().pixel(80, 70)), 'a');
    EXPECT_EQ(view.PictureRect(), QRectF(85, 70, 30, 20));
    Item(menu, "Lupe")->trigger();
    EXPECT_FALSE(view.GetMagnifier());
}

TEST(ViewerFactory, FillsItsFrameAndShowsWholePictures) {
    QFrame frame;
    frame.setFrameStyle(QFrame::Box);
    frame.setLineWidth(2);
    frame.resize(304, 204);
    // The frame is the view's parent and so deletes it; the test must not.
    CGdViewerCtrl* view = CGdViewerCtrl::CreateIn(&frame);
    EXPECT_EQ(view->parentWidget(), &frame);
    EXPECT_EQ(view->geometry(), QRect(2, 2, 300, 200));
    ASSERT_NE(view->ContextMenu(), nullptr);
    const QString path = test::MakeTempFolder("factory") + "/tall.png";
    QImage tall(50, 400, QImage::Format_RGB32);
    tall.fill(Qt::green);
    ASSERT_TRUE(tall.save(path));
    view->DisplayFromFile(path);
    view->WaitForPicture();
    // 50 x 400 at 200 / 400 = 0.5 is 25 x 200, and (300 - 25) / 2 = 137.5. The picture is fitted
    // here without any zoom call.
    EXPECT_EQ(view->PictureRect(), QRectF(137.5, 0, 25, 200));

    // The frame grows with its window: the view follows, and the whole picture is fitted again.
    frame.show();
    // Qt holds back the resize event of a hidden widget, so the frame has to be shown before this.
    frame.resize(504, 104);
    EXPECT_EQ(view->geometry(), QRect(2, 2, 500, 100));
    EXPECT_EQ(view->PictureRect(), QRectF(243.75, 0, 12.5, 100));
    view->RotateFlip(2);  // a quarter turn: 400 x 50
    // The turned picture is fitted anew: the smaller of 500 / 400 and 100 / 50 is 1.25, which
    // gives 500 x 62.5.
    EXPECT_EQ(view->PictureRect(), QRectF(0, 18.75, 500, 62.5));
    frame.resize(204, 404);
    EXPECT_EQ(view->geometry(), QRect(2, 2, 200, 400));
    EXPECT_EQ(view->PictureRect(), QRectF(0, 187.5, 200, 25));
}

}  // namespace
}  // namespace zv
