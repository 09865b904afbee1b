#include "StyleImages.h"

#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QPixmap>
#include <QPixmapCache>
#include <algorithm>
#include <array>
#include <span>

namespace zv {
namespace {

// Qt's text for a number in a pixmap key: each byte in memory order, low digit first.
template <typename T>
QString KeyHex(T value) {
    static const char kDigits[] = "0123456789abcdef";
    QString text;
    const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    for (size_t i = 0; i < sizeof(T); ++i) {
        text += QLatin1Char(kDigits[bytes[i] & 0xf]);
        text += QLatin1Char(kDigits[bytes[i] >> 4]);
    }
    return text;
}

// The key under which QPixmap(path) caches the file it read.
QString PixmapFileKey(const QString& path) {
    const QFileInfo info(path);
    constexpr uint kPixmapType = 0;
    return QStringLiteral("qt_pixmap") + info.absoluteFilePath() +
           KeyHex<uint>(static_cast<uint>(info.lastModified().toSecsSinceEpoch())) +
           KeyHex<quint64>(static_cast<quint64>(info.size())) + KeyHex<uint>(kPixmapType);
}

struct CIconFiles {
    QStyle::StandardPixmap icon;
    const char* name;           // "<name>-<width>.png" in the common style's images, or a path
    std::array<int, 6> widths;  // the files there are, then 0
};

// The icons both styles read from their files; the Windows style also its title bar's minimise, close
// and restore buttons, which Fusion draws.
constexpr CIconFiles kCommonIcons[] = {
    // With the style's own small picture of the menu button first.
    {QStyle::SP_TitleBarMenuButton, ":/qt-project.org/qmessagebox/images/qtlogo", {64}},
    {QStyle::SP_TitleBarMaxButton, "titlebar-max", {16, 32, 48}},
    {QStyle::SP_TitleBarShadeButton, "titlebar-shade", {16, 32, 48}},
    {QStyle::SP_TitleBarUnshadeButton, "titlebar-unshade", {16, 32, 48}},
    {QStyle::SP_TitleBarContextHelpButton, "titlebar-contexthelp", {16, 32, 48}},
    {QStyle::SP_ToolBarHorizontalExtensionButton, "toolbar-ext-h", {8, 16, 32}},
    {QStyle::SP_ToolBarVerticalExtensionButton, "toolbar-ext-v", {5, 10, 20}},
};
constexpr CIconFiles kWindowsIcons[] = {
    {QStyle::SP_TitleBarMinButton, "titlebar-min", {16, 32, 48}},
    {QStyle::SP_TitleBarCloseButton, "closedock", {10, 16, 20, 32, 48, 64}},
    {QStyle::SP_TitleBarNormalButton, "normalizedockup", {10, 16, 20, 32, 48, 64}},
};

const CIconFiles* FindIcon(std::span<const CIconFiles> table, QStyle::StandardPixmap icon) {
    const auto found = std::find_if(table.begin(), table.end(),
                                    [icon](const CIconFiles& files) { return files.icon == icon; });
    return found == table.end() ? nullptr : &*found;
}

// The files of icon in base's own way, null when base does not read it from files.
const CIconFiles* StyleIconFiles(const QStyle& base, QStyle::StandardPixmap icon,
                                 Qt::LayoutDirection direction) {
    // The styles then ask the theme first; right to left, some pictures are mirrored.
    if (direction == Qt::RightToLeft ||
        (QGuiApplication::desktopSettingsAware() && !QIcon::themeName().isEmpty()))
        return nullptr;
    const QString style = base.name();
    const bool windows = style == QLatin1String("windows");
    if (!windows && style != QLatin1String("fusion")) return nullptr;
    const CIconFiles* files = FindIcon(kCommonIcons, icon);
    return files == nullptr && windows ? FindIcon(kWindowsIcons, icon) : files;
}

}  // namespace

bool IsReadStyleIcon(const QStyle& base, QStyle::StandardPixmap icon, Qt::LayoutDirection direction) {
    return StyleIconFiles(base, icon, direction) != nullptr;
}

QIcon ReadStyleIcon(const QStyle& base, QStyle::StandardPixmap icon, Qt::LayoutDirection direction) {
    const CIconFiles* files = StyleIconFiles(base, icon, direction);
    if (files == nullptr) return {};
    QIcon read;
    if (icon == QStyle::SP_TitleBarMenuButton) read.addPixmap(base.standardPixmap(icon));
    const QString name = QLatin1String(files->name);
    const QString path =
        name.startsWith(u':') ? name : QStringLiteral(":/qt-project.org/styles/commonstyle/images/") + name;
    for (const int width : files->widths) {
        if (width == 0) break;
        QImageReader reader(QStringLiteral("%1-%2.png").arg(path).arg(width), "png");
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        if (image.isNull()) return {};
        read.addPixmap(QPixmap::fromImage(image));
    }
    return read;
}

void PreloadStyleImages() {
    const QString path = QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png");
    const QString key = PixmapFileKey(path);
    QPixmap cached;
    if (QPixmapCache::find(key, &cached)) return;
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    if (!image.isNull()) QPixmapCache::insert(key, QPixmap::fromImage(image));
}

}  // namespace zv
