#include <gtest/gtest.h>

#include <QFile>
#include <QGroupBox>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleFactory>
#include <memory>

#include "StyleImages.h"

namespace zv {
namespace {

bool ImagePluginLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("imageformats");
}

// A group box painted after the preload loads no image-format plugin and looks exactly as one the style
// paints from the file it reads itself.
TEST(StyleImages, AGroupBoxPaintsAsBeforeWithoutLoadingImagePlugins) {
    ASSERT_FALSE(ImagePluginLoaded());
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    ASSERT_TRUE(fusion);
    QGroupBox box(QStringLiteral("Aufnahme"));
    box.setStyle(fusion.get());
    box.resize(160, 80);

    PreloadStyleImages();
    const QImage preloaded = box.grab().toImage();
    EXPECT_FALSE(ImagePluginLoaded());

    QPixmapCache::clear();
    const QImage readByStyle = box.grab().toImage();
    EXPECT_TRUE(ImagePluginLoaded());
    EXPECT_EQ(preloaded, readByStyle);
}

}  // namespace
}  // namespace zv
