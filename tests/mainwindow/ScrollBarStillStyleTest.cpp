#include <gtest/gtest.h>

#include <QImage>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <memory>

#include "CScrollBarStillStyle.h"

namespace zv {
namespace {

// The largest difference of a colour channel between two images of the same size.
int LargestDifference(const QImage& a, const QImage& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            largest = std::max({largest, std::abs(p.red() - q.red()), std::abs(p.green() - q.green()),
                                std::abs(p.blue() - q.blue()), std::abs(p.alpha() - q.alpha())});
        }
    }
    return largest;
}

QImage Render(QScrollBar& bar) {
    QImage image(bar.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    bar.render(&image);
    return image;
}

// A scroll bar drawn with its still parts kept looks as its style draws it, wherever the slider stands and
// after the slider moved, in both orientations and with a style that draws the pages beside the slider.
TEST(ScrollBarStillStyleTest, DrawsTheScrollBarAsItsStyleDoes) {
    for (const char* styleName : {"Fusion", "Windows"}) {
        const std::unique_ptr<QStyle> plainStyle(QStyleFactory::create(QLatin1String(styleName)));
        ASSERT_NE(plainStyle, nullptr) << styleName;
        CScrollBarStillStyle stillStyle(QStyleFactory::create(QLatin1String(styleName)));
        for (const Qt::Orientation orientation : {Qt::Vertical, Qt::Horizontal}) {
            QScrollBar plain(orientation);
            QScrollBar still(orientation);
            plain.setStyle(plainStyle.get());
            still.setStyle(&stillStyle);
            for (QScrollBar* bar : {&plain, &still}) {
                bar->setRange(0, 1000000);
                bar->setPageStep(20);
                bar->resize(orientation == Qt::Vertical ? QSize(16, 300) : QSize(300, 16));
            }
            for (const int value : {0, 500000, 1000000, 1000, 0}) {
                plain.setValue(value);
                still.setValue(value);
                EXPECT_LE(LargestDifference(Render(plain), Render(still)), 2)
                    << styleName << " orientation " << orientation << " value " << value;
            }
            // Another size draws the still parts anew.
            plain.resize(plain.size() + QSize(0, 10));
            still.resize(still.size() + QSize(0, 10));
            EXPECT_LE(LargestDifference(Render(plain), Render(still)), 2) << styleName << " resized";
            plain.setEnabled(false);
            still.setEnabled(false);
            EXPECT_LE(LargestDifference(Render(plain), Render(still)), 2) << styleName << " disabled";
        }
    }
}

}  // namespace
}  // namespace zv
