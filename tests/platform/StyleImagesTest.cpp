#include <gtest/gtest.h>

#include <QGroupBox>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleFactory>
#include <memory>

#include "ImagePlugins.h"
#include "StyleImages.h"

namespace zv {
namespace {

// A group box painted after the preload loads no image-format plugin and looks exactly as one the style
// paints from the file it reads itself.
TEST(StyleImages, AGroupBoxPaintsAsBeforeWithoutLoadingImagePlugins) {
    if (test::RanAloneWithoutImagePlugins()) return;
    ASSERT_TRUE(test::LoadedImagePlugins().isEmpty());
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    ASSERT_TRUE(fusion);
    QGroupBox box(QStringLiteral("Aufnahme"));
    box.setStyle(fusion.get());
    box.resize(160, 80);

    PreloadStyleImages();
    const QImage preloaded = box.grab().toImage();
    EXPECT_TRUE(test::LoadedImagePlugins().isEmpty());

    QPixmapCache::clear();
    const QImage readByStyle = box.grab().toImage();
    EXPECT_FALSE(test::LoadedImagePlugins().isEmpty());
    EXPECT_EQ(preloaded, readByStyle);
}

}  // namespace
}  // namespace zv
