#include <gtest/gtest.h>

#include <QFrame>
#include <QImage>
#include <QStyle>
#include <QStyleFactory>
#include <memory>

#include "CBorderFrame.h"

namespace zv {
namespace {

// The frame painted for region alone, without a background.
QImage Painted(QFrame& frame, const QRegion& region) {
    QImage image(frame.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    frame.render(&image, QPoint(), region, QWidget::DrawChildren);
    return image;
}

// A border frame paints exactly as a frame for any region: nothing within its contents, where the styles
// draw nothing of a frame, and its border wherever a paint reaches it.
TEST(BorderFrame, PaintsAsAFrameForAnyRegion) {
    for (const char* styleName : {"Fusion", "Windows"}) {
        const std::unique_ptr<QStyle> style(QStyleFactory::create(QString::fromLatin1(styleName)));
        ASSERT_TRUE(style);
        for (const int shadow : {QFrame::Raised, QFrame::Sunken}) {
            SCOPED_TRACE(std::string(styleName) + (shadow == QFrame::Raised ? " raised" : " sunken"));
            QFrame plain;
            CBorderFrame border;
            for (QFrame* frame : {&plain, static_cast<QFrame*>(&border)}) {
                frame->setStyle(style.get());
                frame->setFrameStyle(QFrame::StyledPanel | shadow);
                frame->resize(200, 120);
            }
            const QRect contents = plain.contentsRect();
            ASSERT_LT(contents.width(), plain.width());
            const QImage whole = Painted(plain, plain.rect());
            for (int y = contents.top(); y <= contents.bottom(); ++y)
                for (int x = contents.left(); x <= contents.right(); ++x)
                    ASSERT_EQ(qAlpha(whole.pixel(x, y)), 0) << x << "," << y;

            for (const QRegion& region : {QRegion(contents), QRegion(contents.adjusted(10, 10, -10, -10)),
                                          QRegion(QRect(0, 0, 30, 20)),
                                          QRegion(contents.adjusted(0, 0, 1, 0)), QRegion(plain.rect())})
                EXPECT_EQ(Painted(border, region), Painted(plain, region)) << region.boundingRect().x();
            EXPECT_NE(Painted(border, plain.rect()), Painted(border, QRegion(contents)));
        }
    }
}

}  // namespace
}  // namespace zv
