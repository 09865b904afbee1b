#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QPixmapCache>
#include <QProcess>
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
    // A plugin stays loaded once an earlier test of this process read an image: then the check runs alone in
    // a fresh process of this binary.
    const char* const aloneMark = "ZV_STYLE_IMAGES_ALONE";
    if (ImagePluginLoaded() && !qEnvironmentVariableIsSet(aloneMark)) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        QProcess alone;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QLatin1String(aloneMark), QStringLiteral("1"));
        alone.setProcessEnvironment(environment);
        alone.setProcessChannelMode(QProcess::MergedChannels);
        alone.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=%1.%2")
                         .arg(QLatin1String(info->test_suite_name()), QLatin1String(info->name()))});
        ASSERT_TRUE(alone.waitForFinished(120000));
        EXPECT_EQ(alone.exitCode(), 0) << alone.readAll().toStdString();
        return;
    }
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
