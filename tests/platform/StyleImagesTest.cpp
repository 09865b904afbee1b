#include <gtest/gtest.h>

#include <QGroupBox>
#include <QIcon>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleFactory>
#include <algorithm>
#include <memory>
#include <vector>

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

// The sizes an icon has and its picture at each of them in every mode and state.
std::vector<std::pair<QSize, QImage>> Pictures(const QIcon& icon) {
    std::vector<std::pair<QSize, QImage>> pictures;
    QList<QSize> sizes = icon.availableSizes();
    std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) {
        return std::pair(a.width(), a.height()) < std::pair(b.width(), b.height());
    });
    for (const QSize size : sizes)
        for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected})
            for (const QIcon::State state : {QIcon::Off, QIcon::On})
                pictures.emplace_back(size, icon.pixmap(size, mode, state).toImage());
    return pictures;
}

// The title-bar and tool-bar pictures the Fusion and Windows styles read from their files, read as PNGs:
// the same pictures in every size, mode and state as the styles give, and no image-format plugin loaded.
// Any other icon, right to left, and under an icon theme the style's own way is left to the style.
TEST(StyleImages, TitleAndToolBarPicturesReadAsTheStyleGivesThemWithoutLoadingImagePlugins) {
    if (test::RanAloneWithoutImagePlugins()) return;
    ASSERT_TRUE(test::LoadedImagePlugins().isEmpty());
    const QStyle::StandardPixmap both[] = {QStyle::SP_TitleBarMenuButton,
                                           QStyle::SP_TitleBarMaxButton,
                                           QStyle::SP_TitleBarShadeButton,
                                           QStyle::SP_TitleBarUnshadeButton,
                                           QStyle::SP_TitleBarContextHelpButton,
                                           QStyle::SP_ToolBarHorizontalExtensionButton,
                                           QStyle::SP_ToolBarVerticalExtensionButton};
    const QStyle::StandardPixmap windowsOnly[] = {
        QStyle::SP_TitleBarMinButton, QStyle::SP_TitleBarCloseButton, QStyle::SP_TitleBarNormalButton};
    struct Read {
        QString style;
        QStyle::StandardPixmap icon;
        QIcon read;
    };
    std::vector<Read> reads;
    std::vector<std::unique_ptr<QStyle>> styles;
    for (const QString& name : {QStringLiteral("Fusion"), QStringLiteral("Windows")}) {
        SCOPED_TRACE(name.toStdString());
        styles.emplace_back(QStyleFactory::create(name));
        ASSERT_TRUE(styles.back());
        const QStyle& style = *styles.back();
        std::vector<QStyle::StandardPixmap> icons(std::begin(both), std::end(both));
        if (name == QLatin1String("Windows"))
            icons.insert(icons.end(), std::begin(windowsOnly), std::end(windowsOnly));
        for (const QStyle::StandardPixmap icon : icons) {
            reads.push_back({name, icon, ReadStyleIcon(style, icon, Qt::LeftToRight)});
            EXPECT_FALSE(reads.back().read.isNull()) << icon;
            EXPECT_TRUE(IsReadStyleIcon(style, icon, Qt::LeftToRight)) << icon;
            // Right to left, some pictures are mirrored: the style's own way.
            EXPECT_TRUE(ReadStyleIcon(style, icon, Qt::RightToLeft).isNull()) << icon;
            EXPECT_FALSE(IsReadStyleIcon(style, icon, Qt::RightToLeft)) << icon;
        }
        // Drawn by Fusion, not read; folders and files are given by an icon theme where there is one.
        if (name == QLatin1String("Fusion")) {
            for (const QStyle::StandardPixmap icon : windowsOnly)
                EXPECT_TRUE(ReadStyleIcon(style, icon, Qt::LeftToRight).isNull()) << icon;
        }
        EXPECT_TRUE(ReadStyleIcon(style, QStyle::SP_DirIcon, Qt::LeftToRight).isNull());
        EXPECT_FALSE(IsReadStyleIcon(style, QStyle::SP_DirIcon, Qt::LeftToRight));
        const QString theme = QIcon::themeName();
        QIcon::setThemeName(QStringLiteral("hicolor"));
        EXPECT_TRUE(ReadStyleIcon(style, QStyle::SP_TitleBarMaxButton, Qt::LeftToRight).isNull());
        EXPECT_FALSE(IsReadStyleIcon(style, QStyle::SP_TitleBarMaxButton, Qt::LeftToRight));
        QIcon::setThemeName(theme);
    }
    for (const Read& read : reads) Pictures(read.read);
    EXPECT_TRUE(test::LoadedImagePlugins().isEmpty());

    for (size_t i = 0; i < reads.size(); ++i) {
        const QStyle& style = *styles[reads[i].style == QLatin1String("Fusion") ? 0 : 1];
        EXPECT_EQ(Pictures(reads[i].read), Pictures(style.standardIcon(reads[i].icon)))
            << reads[i].style.toStdString() << " " << reads[i].icon;
    }
}

}  // namespace
}  // namespace zv
