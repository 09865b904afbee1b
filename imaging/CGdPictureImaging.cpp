/*
 * Manages pictures under integer ids, with 0 or a status code reporting failure. Loading and
 * creating pass through Add, and the other calls look the picture up with Find. Drawing, filters
 * and saving then ask the held CLazyImage for its pixels, and a null answer becomes DecodeFailed.
 * Edits change the held picture in place, and a file is written only by the SaveAs methods, which
 * share Save. Metadata is kept in a second table under the same id, filled on first request and
 * dropped with the picture.
 */
#include "CGdPictureImaging.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImageIOPlugin>
#include <QImageReader>
#include <QImageWriter>
#include <QJsonArray>
#include <QJsonObject>
#include <QPainter>
#include <QPluginLoader>
#include <QThread>
#include <algorithm>

#include "CLazyImage.h"
#include "CWholeFile.h"
#include "Sharpening.h"

namespace zv {
namespace {

constexpr int kIcoMaxEdge = 256;
constexpr int kTiffLzw = 1;
constexpr int kNearestNeighbour = 5;
// Caps the size before it is rounded to an int, so an enormous float cannot overflow the
// conversion.
constexpr float kLargestTextSize = 32767.0f;

// Only code 5 asks for hard pixels; every other value, known or not, means smooth scaling.
Qt::TransformationMode ModeFor(int interpolationMode) {
    return interpolationMode == kNearestNeighbour ? Qt::FastTransformation : Qt::SmoothTransformation;
}

struct ExtensionCode {
    const char* extension;
    int code;
};

// Extensions must be lower case here, because the lookup lowers the file name's extension before
// comparing. Two spellings may share a code, as jpg and jpeg do.
constexpr ExtensionCode kExtensions[] = {
    {"arw", ImageFormat::kArw}, {"bmp", ImageFormat::kBmp},  {"cr2", ImageFormat::kCr2},
    {"crw", ImageFormat::kCrw}, {"dng", ImageFormat::kDng},  {"exr", ImageFormat::kExr},
    {"gif", ImageFormat::kGif}, {"ico", ImageFormat::kIco},  {"j2k", ImageFormat::kJ2k},
    {"jp2", ImageFormat::kJp2}, {"jpg", ImageFormat::kJpeg}, {"jpeg", ImageFormat::kJpeg},
    {"nef", ImageFormat::kNef}, {"pmb", ImageFormat::kPmb},  {"png", ImageFormat::kPng},
    {"pnm", ImageFormat::kPnm}, {"psd", ImageFormat::kPsd},  {"rw2", ImageFormat::kRw2},
    {"tga", ImageFormat::kTga}, {"tif", ImageFormat::kTiff}, {"tiff", ImageFormat::kTiff},
    {"xmp", ImageFormat::kXmp},
};

// True when an image-format plugin reads and writes format. Only the plugins whose keys name it are loaded:
// asking Qt for the formats it supports loads every plugin with its libraries.
bool PluginReadsAndWrites(const QByteArray& format) {
    const QString key = QString::fromLatin1(format);
    for (const QString& folder : QCoreApplication::libraryPaths()) {
        const QDir plugins(folder + QStringLiteral("/imageformats"));
        for (const QString& name : plugins.entryList(QDir::Files)) {
            // Creating the loader and reading its metadata does not load the library; instance()
            // below does. The key test must therefore stay in between.
            QPluginLoader loader(plugins.filePath(name));
            const QJsonObject meta = loader.metaData().value(QStringLiteral("MetaData")).toObject();
            if (!meta.value(QStringLiteral("Keys")).toArray().contains(key)) continue;
            auto* plugin = qobject_cast<QImageIOPlugin*>(loader.instance());
            // Made on a helper thread, the shared instance would stay there; Qt's readers on the window's
            // thread could not take it over ("Cannot move to target thread"). Only its own thread may move
            // it.
            QCoreApplication* app = QCoreApplication::instance();
            // An object with a parent cannot be moved to another thread, hence the last test.
            if (plugin && app && plugin->thread() == QThread::currentThread() && !plugin->parent())
                plugin->moveToThread(app->thread());
            const QImageIOPlugin::Capabilities both = QImageIOPlugin::CanRead | QImageIOPlugin::CanWrite;
            // The null device asks what the plugin can do with the format in general, not with
            // certain data. A plugin that only reads does not end the search.
            if (plugin && (plugin->capabilities(nullptr, format) & both) == both) return true;
        }
    }
    return false;
}

// Painting needs a format QPainter draws into; the colour depth stays 32 bits.
QImage& Paintable(QImage& image) {
    // Converts the caller's image itself, so the held picture keeps the new format after the
    // drawing. Alpha survives in the premultiplied format; without alpha RGB32 is enough.
    if (image.format() != QImage::Format_ARGB32_Premultiplied && image.format() != QImage::Format_RGB32)
        image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                              : QImage::Format_RGB32);
    return image;
}

}  // namespace

CGdPictureImaging::CGdPictureImaging() = default;
CGdPictureImaging::~CGdPictureImaging() = default;

// Returns the new id, or 0 when the file is refused. The extension alone decides the refusal and
// whether the file is opened as raw; the content is not looked at here.
int CGdPictureImaging::LoadFromFile(const QString& path) {
    const int format = GetFormatFromFileName(path);
    if (format == ImageFormat::kPsd || format == ImageFormat::kExr || format == ImageFormat::kJ2k ||
        format == ImageFormat::kJp2)
        return 0;
    // Turns away missing files and folders before an open is tried.
    if (!QFileInfo(path).isFile()) return 0;
    return Add(CLazyImage::Open(path, IsRawFormat(format)));
}

// The tags go with the picture, because Add can hand out a freed id again and the new picture must
// not show the old one's tags. Releasing an unknown id only returns InvalidImage.
ImagingStatus CGdPictureImaging::ReleaseImage(int id) {
    m_tags.erase(id);
    return m_images.erase(id) != 0 ? ImagingStatus::Ok : ImagingStatus::InvalidImage;
}

// Tags are read from the file at the first request and then kept, so walking through them by index
// does not reopen the file. The returned pointer belongs to the table and dies when the id is
// released.
const CMetaTags* CGdPictureImaging::GetMetaTags(int id) const {
    const CLazyImage* image = Find(id);
    if (!image) return nullptr;
    const auto [entry, added] = m_tags.try_emplace(id);
    // A picture without a path, such as one from CreateNewImage, gets an empty entry. The entry
    // also stays when reading fails, so the file is not tried again under this id.
    if (added && !image->Path().isEmpty()) entry->second.ReadFile(image->Path());
    return &entry->second;
}

// This getter and the five after it share one kept entry, so indexes stay matched to the counts.
// An unknown id gives 0 or an empty string.
int CGdPictureImaging::GetExifTagCount(int id) const {
    const CMetaTags* tags = GetMetaTags(id);
    return tags ? tags->GetExifTagCount() : 0;
}

int CGdPictureImaging::GetExifTagId(int id, int index) const {
    const CMetaTags* tags = GetMetaTags(id);
    return tags ? tags->GetExifTagId(index) : 0;
}

QString CGdPictureImaging::GetExifTagValueString(int id, int index) const {
    const CMetaTags* tags = GetMetaTags(id);
    return tags ? tags->GetExifTagValueString(index) : QString();
}

int CGdPictureImaging::GetIptcTagCount(int id) const {
    const CMetaTags* tags = GetMetaTags(id);
    return tags ? tags->GetIptcTagCount() : 0;
}

int CGdPictureImaging::GetIptcTagId(int id, int index) const {
    const CMetaTags* tags = GetMetaTags(id);
    return tags ? tags->GetIptcTagId(index) : 0;
}

QString CGdPictureImaging::GetIptcTagValueString(int id, int index) const {
    const CMetaTags* tags = GetMetaTags(id);
    return tags ? tags->GetIptcTagValueString(index) : QString();
}

// 0 means an unknown id, as in GetHeight.
int CGdPictureImaging::GetWidth(int id) const {
    const CLazyImage* image = Find(id);
    return image ? image->Size().width() : 0;
}

int CGdPictureImaging::GetHeight(int id) const {
    const CLazyImage* image = Find(id);
    return image ? image->Size().height() : 0;
}

QString CGdPictureImaging::GetFilePath(int id) const {
    const CLazyImage* image = Find(id);
    return image ? image->Path() : QString();
}

ImagingStatus CGdPictureImaging::RotateFlip(int id, int rotationCode) {
    CLazyImage* image = Find(id);
    if (!image) return ImagingStatus::InvalidImage;
    // Codes outside 0..7 are stopped here and do not reach the picture.
    if (rotationCode < 0 || rotationCode > 7) return ImagingStatus::InvalidParameter;
    image->RotateFlip(rotationCode);
    return ImagingStatus::Ok;
}

ImagingStatus CGdPictureImaging::Resize(int id, int width, int height, int interpolationMode) {
    CLazyImage* image = Find(id);
    if (!image) return ImagingStatus::InvalidImage;
    // The id is tested first, so an unknown id with a bad size reports InvalidImage.
    if (width <= 0 || height <= 0) return ImagingStatus::InvalidParameter;
    return image->Resize(QSize(width, height), ModeFor(interpolationMode)) ? ImagingStatus::Ok
                                                                           : ImagingStatus::DecodeFailed;
}

// Differs from SharpenMore only in the strength given to Sharpened, 1.0 against 2.0.
ImagingStatus CGdPictureImaging::Sharpen(int id) {
    return Change(id, [](const QImage& image) { return Sharpened(image, 1.0); });
}

ImagingStatus CGdPictureImaging::SharpenMore(int id) {
    return Change(id, [](const QImage& image) { return Sharpened(image, 2.0); });
}

ImagingStatus CGdPictureImaging::UnsharpMask(int id, int radius, double amount, int threshold) {
    // The settings are captured by value; Change runs the function before it returns and does not
    // keep it.
    return Change(id, [=](const QImage& image) { return UnsharpMasked(image, radius, amount, threshold); });
}

// Modes 1 to 6 are kept; anything else falls back to 0.
void CGdPictureImaging::SetTextMode(int mode) {
    m_textMode = mode >= 1 && mode <= 6 ? mode : 0;
}

// One place builds the font for measuring and for drawing, so measured sizes fit the drawn text.
QFont CGdPictureImaging::TextFont(const QString& fontName, float size, int style) {
    QFont font;
    if (!fontName.isEmpty()) font.setFamily(fontName);
    // Sizes are pixels, so the screen's resolution does not alter them. Below 1 the default font's
    // size stays, since Qt does not accept a pixel size of 0 or less; 12.6 becomes 13.
    if (size >= 1.0f) font.setPixelSize(qRound(std::min(size, kLargestTextSize)));
    // Style 1 is bold italic, 2 italic, 3 bold; any other value is plain.
    font.setBold(style == 1 || style == 3);
    font.setItalic(style == 1 || style == 2);
    return font;
}

float CGdPictureImaging::GetTextWidth(int id, const QString& text, const QString& fontName, float size,
                                      int style) const {
    // The picture is used only to reject an unknown id; the width depends on the text and font
    // alone.
    if (!Find(id)) return 0;
    return float(QFontMetricsF(TextFont(fontName, size, style)).horizontalAdvance(text));
}

float CGdPictureImaging::GetTextHeight(int id, const QString& text, const QString& fontName, float size,
                                       int style) const {
    if (!Find(id) || text.isEmpty()) return 0;
    // The height of one line of the font, the same for every text that is not empty.
    return float(QFontMetricsF(TextFont(fontName, size, style)).height());
}

ImagingStatus CGdPictureImaging::DrawText(int id, const QString& text, int x, int y, float size, int style,
                                          quint32 argb, const QString& fontName, bool antialias) {
    CLazyImage* image = Find(id);
    if (!image) return ImagingStatus::InvalidImage;
    QImage* pixels = image->Pixels();
    if (!pixels) return ImagingStatus::DecodeFailed;
    // The format must be settled before the painter starts, because the image cannot be exchanged
    // while it is being painted on.
    QPainter painter(&Paintable(*pixels));
    painter.setRenderHint(QPainter::TextAntialiasing, antialias);
    const QFont font = TextFont(fontName, size, style);
    painter.setFont(font);
    // fromRgba keeps the alpha byte, so half-transparent text works; building the colour straight
    // from the number would make it opaque.
    painter.setPen(QColor::fromRgba(argb));
    // Qt places text by its baseline while y is the top of the line. With y = 20 and an ascent of
    // 12 the baseline is at 32.
    painter.drawText(QPointF(x, y + QFontMetricsF(font).ascent()), text);
    return ImagingStatus::Ok;
}

// The picture has 32 bits per pixel whatever bitDepth says, so the fill colour can carry alpha.
int CGdPictureImaging::CreateNewImage(int width, int height, int bitDepth, quint32 argb) {
    Q_UNUSED(bitDepth);
    if (width <= 0 || height <= 0) return 0;
    QImage pixels(width, height, QImage::Format_ARGB32);
    // Qt gives a null image when the size is too large or memory runs out; the caller then gets 0.
    if (pixels.isNull()) return 0;
    pixels.fill(QColor::fromRgba(argb));
    return Add(std::make_unique<CLazyImage>(std::move(pixels)));
}

// Stretches the whole source into the rectangle on the target. The source's pixels are only read,
// while the target may change its format to become paintable.
ImagingStatus CGdPictureImaging::DrawImage(int sourceId, int targetId, int x, int y, int width, int height,
                                           int interpolationMode) {
    CLazyImage* source = Find(sourceId);
    CLazyImage* target = Find(targetId);
    if (!source || !target) return ImagingStatus::InvalidImage;
    const QImage* sourcePixels = source->Pixels();
    QImage* targetPixels = target->Pixels();
    if (!sourcePixels || !targetPixels) return ImagingStatus::DecodeFailed;
    QPainter painter(&Paintable(*targetPixels));
    painter.setRenderHint(QPainter::SmoothPixmapTransform,
                          ModeFor(interpolationMode) == Qt::SmoothTransformation);
    painter.drawImage(QRect(x, y, width, height), *sourcePixels);
    return ImagingStatus::Ok;
}

QImage CGdPictureImaging::CreateGdiPlusBitmap(int id) {
    CLazyImage* image = Find(id);
    const QImage* pixels = image ? image->Pixels() : nullptr;
    // A deep copy, so later drawing on the held picture does not show in the returned one.
    return pixels ? pixels->copy() : QImage();
}

// Hands the pixels over without copying them. The id is gone afterwards even when decoding failed
// and the result is null.
QImage CGdPictureImaging::TakePixels(int id) {
    CLazyImage* image = Find(id);
    QImage* pixels = image ? image->Pixels() : nullptr;
    // Moved out before ReleaseImage, which destroys the object that owns them.
    QImage taken = pixels ? std::move(*pixels) : QImage();
    ReleaseImage(id);
    return taken;
}

ImagingStatus CGdPictureImaging::SaveAsBmp(int id, const QString& path) {
    // -1 leaves both quality and compression at the writer's defaults.
    return Save(id, path, "bmp", -1, -1);
}

// An icon edge is at most 256 pixels. A larger picture is shrunk in the store itself, not in a
// copy, so it stays small after the save.
ImagingStatus CGdPictureImaging::SaveAsIco(int id, const QString& path) {
    CLazyImage* image = Find(id);
    if (!image) return ImagingStatus::InvalidImage;
    const QSize size = image->Size();
    if (size.width() > kIcoMaxEdge || size.height() > kIcoMaxEdge) {
        // 1024 x 768 becomes 256 x 192. A strip of 1024 x 1 would round down to a height of 0, so
        // each edge is raised to at least 1.
        const QSize fitted =
            size.scaled(kIcoMaxEdge, kIcoMaxEdge, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
        if (!image->Resize(fitted, Qt::SmoothTransformation)) return ImagingStatus::DecodeFailed;
    }
    return Save(id, path, "ico", -1, -1);
}

ImagingStatus CGdPictureImaging::SaveAsJpeg(int id, const QString& path, int quality) {
    // The clamp also keeps a negative quality from being taken by Save as "use the default"; 0
    // becomes 1.
    return Save(id, path, "jpeg", std::clamp(quality, 1, 100), -1);
}

ImagingStatus CGdPictureImaging::SaveAsPng(int id, const QString& path) {
    return Save(id, path, "png", -1, -1);
}

ImagingStatus CGdPictureImaging::SaveAsTiff(int id, const QString& path) {
    return Save(id, path, "tiff", -1, kTiffLzw);
}

// Looks at the text after the last point, in either case: "a.b.JPG" gives the JPEG code. A point
// in a folder name does no harm, since "x.y/name" yields "y/name", which matches no entry.
int CGdPictureImaging::GetFormatFromFileName(const QString& path) {
    const qsizetype point = path.lastIndexOf(QLatin1Char('.'));
    if (point < 0) return ImageFormat::kNone;
    const QString extension = path.mid(point + 1).toLower();
    for (const ExtensionCode& entry : kExtensions)
        if (extension == QLatin1String(entry.extension)) return entry.code;
    return ImageFormat::kNone;
}

// These are the formats with a SaveAs method; a new one must be added here too.
bool CGdPictureImaging::IsWritableFormat(int format) {
    return format == ImageFormat::kBmp || format == ImageFormat::kIco || format == ImageFormat::kJpeg ||
           format == ImageFormat::kPng || format == ImageFormat::kTiff;
}

bool CGdPictureImaging::IsRawFormat(int format) {
    return format == ImageFormat::kArw || format == ImageFormat::kCr2 || format == ImageFormat::kCrw ||
           format == ImageFormat::kDng || format == ImageFormat::kNef || format == ImageFormat::kRw2;
}

bool CGdPictureImaging::IsRawFileName(const QString& path) {
    return IsRawFormat(GetFormatFromFileName(path));
}

// Both plugins must be able to read and write. Nothing is remembered, so each call searches the
// plugin folders again.
bool CGdPictureImaging::IsComponentInstalled() {
    return PluginReadsAndWrites("jpeg") && PluginReadsAndWrites("tiff");
}

// The pointer stays owned by the table and must not be used after ReleaseImage.
CLazyImage* CGdPictureImaging::Find(int id) const {
    const auto found = m_images.find(id);
    return found == m_images.end() ? nullptr : found->second.get();
}

// Takes ownership and returns the id. A null picture gives 0, which is never an id, so callers can
// pass on a failed open unchecked.
int CGdPictureImaging::Add(std::unique_ptr<CLazyImage> image) {
    if (!image) return 0;
    // Ids stay positive; after the last one, count on from 1 past ids still held.
    if (m_nextId <= 0) m_nextId = 1;
    while (m_images.count(m_nextId) != 0) ++m_nextId;
    const int id = m_nextId++;
    m_images.emplace(id, std::move(image));
    return id;
}

// Replaces the held pixels with the function's result, the common path of the sharpening methods.
// The first such call may have to decode the file.
ImagingStatus CGdPictureImaging::Change(int id, const std::function<QImage(const QImage&)>& change) {
    CLazyImage* image = Find(id);
    if (!image) return ImagingStatus::InvalidImage;
    QImage* pixels = image->Pixels();
    if (!pixels) return ImagingStatus::DecodeFailed;
    *pixels = change(*pixels);
    return ImagingStatus::Ok;
}

// Negative quality or compression means the writer's default. The format is named by the caller,
// so the path's extension does not affect what is written.
ImagingStatus CGdPictureImaging::Save(int id, const QString& path, const char* format, int quality,
                                      int compression) {
    CLazyImage* image = Find(id);
    if (!image) return ImagingStatus::InvalidImage;
    const QImage* pixels = image->Pixels();
    if (!pixels) return ImagingStatus::DecodeFailed;
    // Written beside the target and renamed over it: a failed write leaves an existing file as it was.
    CWholeFile file(path);
    if (!file.Open()) return ImagingStatus::WriteFailed;
    QImageWriter writer(&file, format);
    if (quality >= 0) writer.setQuality(quality);
    if (compression >= 0) writer.setCompression(compression);
    // Commit comes only after the encoder has succeeded, so a half-written picture does not take
    // the target's place.
    if (!writer.write(*pixels) || !file.Commit()) return ImagingStatus::WriteFailed;
    return ImagingStatus::Ok;
}

}  // namespace zv
