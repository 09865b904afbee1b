#include <gtest/gtest.h>

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <condition_variable>
#include <mutex>

#include "CGdViewerCtrl.h"
#include "CPictureDecoder.h"
#include "ImageTestSupport.h"
#include "TestFiles.h"

namespace zv {
namespace {

// A picture of four coloured quarters (red top left, green top right, blue bottom left, white bottom
// right), so that a turn shows in its corners.
QImage QuarterColours(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    const int w = size.width() / 2;
    const int h = size.height() / 2;
    painter.fillRect(0, 0, w, h, Qt::red);
    painter.fillRect(w, 0, size.width() - w, h, Qt::green);
    painter.fillRect(0, h, w, size.height() - h, Qt::blue);
    painter.fillRect(w, h, size.width() - w, size.height() - h, Qt::white);
    return image;
}

// The colour of a corner, read a little inside so that JPEG edges do not matter.
QColor CornerColour(const QImage& image, bool right, bool bottom) {
    const int x = right ? image.width() * 7 / 8 : image.width() / 8;
    const int y = bottom ? image.height() * 7 / 8 : image.height() / 8;
    const QColor c = image.pixelColor(x, y);
    // The nearest of the four colours.
    for (const QColor known : {QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue), QColor(Qt::white)}) {
        if (std::abs(c.red() - known.red()) < 60 && std::abs(c.green() - known.green()) < 60 &&
            std::abs(c.blue() - known.blue()) < 60)
            return known;
    }
    return c;
}

struct DecoderFiles {
    DecoderFiles() {
        folder = test::MakeTempFolder("decoder");
        jpeg = folder + QStringLiteral("/camera.jpg");
        EXPECT_TRUE(QuarterColours(QSize(1600, 1200)).save(jpeg, "JPEG", 90));
    }
    QString folder;
    QString jpeg;
};

TEST(PictureDecoder, DecodesNoMorePixelsThanTheViewShows) {
    const DecoderFiles files;
    using Z = CDecodeRequest::Zooming;
    struct Case {
        const char* name;
        Z zooming;
        double zoom;
        QSize view;
        double ratio;
        std::vector<int> turns;
        QSize pixels;
        QSize size;
    };
    const Case cases[] = {
        {"fitted", Z::Fit, 1, QSize(200, 150), 1, {}, QSize(200, 150), QSize(1600, 1200)},
        {"fitted, twice the device pixels",
         Z::Fit,
         1,
         QSize(200, 150),
         2,
         {},
         QSize(400, 300),
         QSize(1600, 1200)},
        {"fitted into a narrow view", Z::Fit, 1, QSize(100, 600), 1, {}, QSize(100, 75), QSize(1600, 1200)},
        {"preview, the view larger",
         Z::Preview,
         1,
         QSize(2000, 2000),
         1,
         {},
         QSize(1600, 1200),
         QSize(1600, 1200)},
        {"zoomed to a half", Z::Free, 0.5, QSize(200, 150), 1, {}, QSize(800, 600), QSize(1600, 1200)},
        {"zoomed in", Z::Free, 2, QSize(200, 150), 1, {}, QSize(1600, 1200), QSize(1600, 1200)},
        {"a quarter turn, fitted", Z::Fit, 1, QSize(150, 200), 1, {2}, QSize(150, 200), QSize(1200, 1600)},
        {"turned back", Z::Fit, 1, QSize(200, 150), 1, {2, 6}, QSize(200, 150), QSize(1600, 1200)},
    };
    for (const Case& c : cases) {
        CDecodeRequest request;
        request.ticket = 7;
        request.path = files.jpeg;
        request.turns = c.turns;
        request.view = c.view;
        request.zooming = c.zooming;
        request.zoom = c.zoom;
        request.devicePixelRatio = c.ratio;
        const CDecodedPicture decoded = DecodeForView(request);
        EXPECT_EQ(decoded.ticket, 7U) << c.name;
        EXPECT_EQ(decoded.turnsApplied, c.turns.size()) << c.name;
        EXPECT_EQ(decoded.size, c.size) << c.name;
        EXPECT_EQ(decoded.pixels.size(), c.pixels) << c.name;
        EXPECT_TRUE(decoded.problem.isEmpty()) << c.name;
    }
    // The turn is in the pixels: a quarter turn clockwise brings the red quarter to the top right.
    CDecodeRequest turned;
    turned.path = files.jpeg;
    turned.turns = {2};
    turned.view = QSize(150, 200);
    const QImage pixels = DecodeForView(turned).pixels;
    EXPECT_EQ(CornerColour(pixels, true, false), QColor(Qt::red));
    EXPECT_EQ(CornerColour(pixels, false, false), QColor(Qt::blue));

    // An unreadable file gives nothing and no reason; a forged header gives the reason.
    CDecodeRequest broken;
    broken.path = files.folder + QStringLiteral("/text.jpg");
    test::WriteFile(broken.path, "no picture");
    broken.view = QSize(200, 150);
    const CDecodedPicture unreadable = DecodeForView(broken);
    EXPECT_TRUE(unreadable.pixels.isNull());
    EXPECT_FALSE(unreadable.size.isValid());
    EXPECT_TRUE(unreadable.problem.isEmpty());
    broken.path = test::WriteForgedHeader(files.folder);
    const CDecodedPicture forged = DecodeForView(broken);
    EXPECT_TRUE(forged.pixels.isNull());
    EXPECT_TRUE(forged.problem.contains(QStringLiteral("20000 × 20000"))) << forged.problem.toStdString();
}

TEST(PictureDecoder, ANewerRequestReplacesTheWaitingOneAndOnlyTheLastIsLeft) {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<quint64> decoded;
    bool released = false;
    CPictureDecoder decoder([&](const CDecodeRequest& request) {
        std::unique_lock lock(mutex);
        decoded.push_back(request.ticket);
        changed.notify_all();
        // The first decode runs until the test lets it end; the others at once.
        changed.wait(lock, [&] { return released; });
        return CDecodedPicture{request.ticket, {}, {}, 0, {}};
    });
    const auto requestOf = [](quint64 ticket) {
        CDecodeRequest request;
        request.ticket = ticket;
        return request;
    };
    decoder.Request(requestOf(1));
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return !decoded.empty(); });
    }
    // Stepping on while the first decodes: each step replaces the one before.
    for (quint64 ticket = 2; ticket <= 6; ++ticket) decoder.Request(requestOf(ticket));
    {
        const std::lock_guard lock(mutex);
        released = true;
    }
    changed.notify_all();
    decoder.WaitUntilIdle();
    EXPECT_EQ(decoded, (std::vector<quint64>{1, 6}));
    const std::optional<CDecodedPicture> last = decoder.Take();
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->ticket, 6U);
    EXPECT_FALSE(decoder.Take().has_value());
}

TEST(ViewerDecoding, ThePictureComesFromTheDecoderAtTheSizeShownAndSharperWhenZoomedIn) {
    const DecoderFiles files;
    CGdViewerCtrl view;
    view.resize(200, 150);
    view.DisplayFromFile(files.jpeg);
    // Nothing is decoded on the window's thread: the picture comes through the event loop.
    EXPECT_TRUE(view.Picture().isNull());
    EXPECT_TRUE(view.PictureRect().isEmpty());
    view.WaitForPicture();
    EXPECT_EQ(view.Picture().size(), QSize(200, 150));
    EXPECT_EQ(view.PictureSize(), QSize(1600, 1200));
    EXPECT_EQ(view.PictureRect(), QRectF(0, 0, 200, 150));
    EXPECT_EQ(CornerColour(view.grab().toImage(), false, false), QColor(Qt::red));

    // Zoomed in, the whole picture is decoded; the placement stays in picture pixels.
    view.ZoomActualSize();
    view.WaitForPicture();
    EXPECT_EQ(view.Picture().size(), QSize(1600, 1200));
    EXPECT_DOUBLE_EQ(view.Zoom(), 1.0);
    EXPECT_EQ(view.PictureRect().size(), QSizeF(1600, 1200));

    // A turn asked for before the picture arrived is in the picture shown; the copy is whole.
    view.ZoomFit();
    view.DisplayFromFile(files.jpeg);
    view.RotateFlip(2);
    view.WaitForPicture();
    EXPECT_EQ(view.PictureSize(), QSize(1200, 1600));
    // Reduced, and turned as the picture.
    EXPECT_LT(view.Picture().height(), 400);
    EXPECT_EQ(view.Picture().width() * 4, view.Picture().height() * 3);
    EXPECT_EQ(CornerColour(view.Picture(), true, false), QColor(Qt::red));
    QGuiApplication::clipboard()->clear();
    view.CopyToClipboard();
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(1200, 1600));

    // Stepping through pictures shows the last one asked for.
    QStringList steps;
    for (const Qt::GlobalColor colour : {Qt::black, Qt::yellow, Qt::cyan}) {
        QImage plain(800, 600, QImage::Format_RGB32);
        plain.fill(colour);
        steps << files.folder + QStringLiteral("/step%1.jpg").arg(steps.size());
        ASSERT_TRUE(plain.save(steps.back(), "JPEG", 95));
    }
    for (const QString& step : steps) view.DisplayFromFile(step);
    view.WaitForPicture();
    EXPECT_EQ(view.GetFileName(), steps.back());
    EXPECT_EQ(view.PictureSize(), QSize(800, 600));
    const QColor shown = view.Picture().pixelColor(10, 10);
    EXPECT_TRUE(shown.red() < 30 && shown.green() > 225 && shown.blue() > 225) << shown.name().toStdString();

    // A picture past the memory limit leaves the view empty and says why.
    view.DisplayFromFile(test::WriteForgedHeader(files.folder));
    view.WaitForPicture();
    EXPECT_TRUE(view.Picture().isNull());
    EXPECT_TRUE(view.Problem().startsWith(QStringLiteral("Bild zu gross"))) << view.Problem().toStdString();
}

}  // namespace
}  // namespace zv
