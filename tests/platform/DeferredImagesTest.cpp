#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>

#include "DeferredImages.h"
#include "ImagePlugins.h"

namespace zv {
namespace {

QByteArray ResourceBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What Qt reads from data by its content, as an image file is read.
QImage ReadByContent(const QByteArray& data) {
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader(&buffer).read();
}

// An image read as its format loads that format's plugin alone (a picture built into Qt none) and is the
// image Qt reads by content; data of another format, or none, is no image.
TEST(DeferredImages, AnImageReadAsItsFormatLoadsOnlyThatPlugin) {
    if (test::RanAloneWithoutImagePlugins()) return;
    const QByteArray png =
        ResourceBytes(QStringLiteral(":/qt-project.org/styles/commonstyle/images/up-128.png"));
    ASSERT_FALSE(png.isEmpty());
    const QByteArray drawing =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 16 16\" width=\"16\" height=\"16\">"
        "<rect x=\"2\" y=\"3\" width=\"9\" height=\"7\" fill=\"#336699\"/></svg>";

    const QImage readPng = ReadImageAs(png, "png");
    EXPECT_TRUE(test::LoadedImagePlugins().isEmpty());
    const QImage readSvg = ReadImageAs(drawing, "svg");
    EXPECT_EQ(test::LoadedImagePlugins(), QStringList{QStringLiteral("libqsvg.so")});
    EXPECT_TRUE(ReadImageAs(drawing, "png").isNull());
    EXPECT_TRUE(ReadImageAs(QByteArray("no picture"), "svg").isNull());
    EXPECT_TRUE(ReadImageAs(QByteArray(), "png").isNull());

    ASSERT_FALSE(readPng.isNull());
    EXPECT_EQ(readPng, ReadByContent(png));
    ASSERT_FALSE(readSvg.isNull());
    EXPECT_EQ(readSvg, ReadByContent(drawing));
}

// A deferred icon is made at its first use, once, and then is that icon in every respect; a copy changed
// afterwards leaves the first as it was.
TEST(DeferredImages, ADeferredIconIsMadeAtItsFirstUse) {
    QPixmap red(16, 16);
    red.fill(Qt::red);
    QPixmap blue(16, 16);
    blue.fill(Qt::blue);
    int made = 0;
    const auto make = [&made, &red] {
        ++made;
        QIcon icon;
        icon.addPixmap(red);
        return icon;
    };
    const QIcon icon = DeferredIcon(make);
    EXPECT_EQ(made, 0);
    QIcon copy = icon;
    EXPECT_EQ(made, 0);

    EXPECT_FALSE(icon.isNull());
    EXPECT_EQ(made, 1);
    EXPECT_EQ(icon.pixmap(16, 16).toImage(), red.toImage());
    EXPECT_EQ(icon.actualSize(QSize(32, 32)), QSize(16, 16));
    EXPECT_EQ(icon.availableSizes(), QList<QSize>{QSize(16, 16)});
    QImage painted(16, 16, QImage::Format_ARGB32_Premultiplied);
    painted.fill(Qt::transparent);
    {
        QPainter painter(&painted);
        icon.paint(&painter, painted.rect());
    }
    EXPECT_EQ(painted, red.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied));
    EXPECT_EQ(made, 1);

    copy.addPixmap(blue, QIcon::Disabled);
    EXPECT_EQ(copy.pixmap(16, 16, QIcon::Disabled).toImage(), blue.toImage());
    EXPECT_EQ(copy.pixmap(16, 16).toImage(), red.toImage());
    EXPECT_NE(icon.pixmap(16, 16, QIcon::Disabled).toImage(), blue.toImage());

    EXPECT_TRUE(DeferredIcon([] { return QIcon(); }).isNull());
    // Presumed present: not made to be asked whether it is null, and null once made of nothing.
    made = 0;
    const QIcon presumed = DeferredIcon(make, true);
    EXPECT_FALSE(presumed.isNull());
    EXPECT_EQ(made, 0);
    EXPECT_EQ(presumed.pixmap(16, 16).toImage(), red.toImage());
    EXPECT_EQ(made, 1);
    const QIcon empty = DeferredIcon([] { return QIcon(); }, true);
    EXPECT_TRUE(empty.pixmap(16, 16).isNull());
    EXPECT_TRUE(empty.isNull());
}

}  // namespace
}  // namespace zv
