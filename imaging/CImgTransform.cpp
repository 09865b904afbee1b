/*
 * Turns stored settings into one derived picture file per call of Run. Run copies the file when no
 * setting asks for a change; otherwise it loads the picture into the adapter and hands its id to
 * Transform, which turns, resizes, sharpens, draws the watermark, gathers metadata, saves and
 * finally inserts the metadata. The setters only fill members and Run is const, so the settings
 * stay the same from file to file. Adapter statuses are folded into Result codes. The calculations
 * of size, position, colour and style are static and need no loaded image.
 */
#include "CImgTransform.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdlib>

#include "CGdPictureImaging.h"
#include "JpegMetadataCopy.h"
#include "PictureRotation.h"

namespace zv {
namespace {

constexpr int kHighQualityBicubic = 7;
constexpr int kWatermarkTextMode = 2;

// DecodeFailed and InvalidImage count as a load failure, WriteFailed and InvalidParameter as a
// save failure. With no default label, a compiler can warn when a new status has no case.
int ResultOf(ImagingStatus status) {
    switch (status) {
        case ImagingStatus::Ok:
            return CImgTransform::kDone;
        case ImagingStatus::DecodeFailed:
        case ImagingStatus::InvalidImage:
            return CImgTransform::kLoadFailed;
        case ImagingStatus::WriteFailed:
        case ImagingStatus::InvalidParameter:
            break;
    }
    return CImgTransform::kSaveFailed;
}

// Opens the file instead of only testing that it exists, so a file without read permission also
// ends as kSourceMissing; the handle closes on return.
bool SourceReadable(const QString& path) {
    QFile file(path);
    return QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly);
}

}  // namespace

void CImgTransform::SetRotation(int turns, int mirror) {
    m_turns = turns;
    m_mirror = mirror;
}

void CImgTransform::SetSharpen(int mode) {
    m_sharpen = true;
    m_sharpenMode = mode;
}

// These values take effect only while sharpening is on and its mode is kSharpenUnsharpMask.
void CImgTransform::SetUnsharpMask(int radius, double amount, int threshold) {
    m_unsharpRadius = radius;
    m_unsharpAmount = amount;
    m_unsharpThreshold = threshold;
}

void CImgTransform::SetWatermark(const QString& text, const LogFontData& font, ColorRef colour, int position,
                                 int alpha) {
    m_watermarkText = text;
    m_watermarkFont = font;
    m_watermarkColour = colour;
    m_watermarkPosition = position;
    m_watermarkAlpha = alpha;
}

// Setting a quality, even the default 95, counts as a change: a file that would otherwise be
// copied is then encoded again.
void CImgTransform::SetJpegQuality(int quality) {
    m_jpegQuality = std::clamp(quality, 1, 100);
    m_jpegQualitySet = true;
}

// Parts that are switched off are reset as well, because the object may still hold the values of
// an earlier set. The rotation stays as SetRotation left it.
void CImgTransform::SetImageParams(const CImageParams& params) {
    // "Verkleinern" asks for a reduction: a smaller picture is never blown up.
    SetMaxSize(params.resizeOn != 0 ? params.maxSize : -1, Fit::kReduceOnly);
    m_keepMetadata = true;
    m_sharpen = params.sharpenOn != 0;
    m_sharpenMode = params.sharpenMode;
    SetUnsharpMask(params.unsharpRadius, params.unsharpAmount, params.unsharpThreshold);
    if (params.signOn != 0) {
        SetWatermark(params.sign, params.font, params.color, params.signPos, params.signAlpha);
    } else {
        // The empty text alone switches the watermark off; font, colour and position may keep old
        // values.
        m_watermarkText.clear();
    }
    // Cleared first, since SetJpegQuality can only raise the flag.
    m_jpegQualitySet = false;
    m_jpegQuality = kDefaultJpegQuality;
    if (params.compressOn != 0) SetJpegQuality(params.compressQuality);
}

// The image is released here after Transform, which may therefore return early at any step. The
// caller's destination can change only on the encoding path; a plain copy keeps the name given.
int CImgTransform::Run(const QString& source, QString& destination, CGdPictureImaging& imaging) const {
    if (!SourceReadable(source)) return kSourceMissing;
    const int code = RotationCode({m_turns, m_mirror});
    if (NothingToChange(code)) {
        if (source == destination) return kDone;
        // QFile::copy never replaces an existing destination.
        return QFile::copy(source, destination) ? kDone : kCopyFailed;
    }
    const int id = imaging.LoadFromFile(source);
    if (id == 0) return kLoadFailed;
    const int result = Transform(id, code, source, destination, imaging);
    imaging.ReleaseImage(id);
    return result;
}

// Judges the settings, not the picture: a maximum edge that the picture already fits still leads
// to decoding and saving.
bool CImgTransform::NothingToChange(int rotationCode) const {
    return rotationCode == 0 && m_watermarkText.isEmpty() && m_maxEdge <= 0 && !m_sharpen &&
           !m_jpegQualitySet;
}

int CImgTransform::Transform(int id, int rotationCode, const QString& source, QString& destination,
                             CGdPictureImaging& imaging) const {
    // Comes before the size is read, so that the fitting and the watermark position work with the
    // turned edges.
    if (rotationCode != 0) imaging.RotateFlip(id, rotationCode);
    int format = CGdPictureImaging::GetFormatFromFileName(destination);
    if (!CGdPictureImaging::IsWritableFormat(format)) {
        format = ImageFormat::kJpeg;
        destination = JpegDestination(destination);
    }
    if (!m_watermarkText.isEmpty() || m_maxEdge > 0 || m_sharpen) {
        QSize size(imaging.GetWidth(id), imaging.GetHeight(id));
        if (!size.isEmpty()) {
            if (m_maxEdge > 0)
                size = m_fit == Fit::kReduceOnly ? ReduceToMaxSize(size, m_maxEdge)
                                                 : FitToMaxSize(size, m_maxEdge);
            // Also called when the size stays the same, for instance with only a watermark set. A
            // failure here or in sharpening ends the run before anything is drawn or saved.
            ImagingStatus status = imaging.Resize(id, size.width(), size.height(), kHighQualityBicubic);
            if (status == ImagingStatus::Ok && m_sharpen) {
                if (m_sharpenMode == kSharpenNormal)
                    status = imaging.Sharpen(id);
                else if (m_sharpenMode == kSharpenMore)
                    status = imaging.SharpenMore(id);
                else if (m_sharpenMode == kSharpenUnsharpMask)
                    status = imaging.UnsharpMask(id, m_unsharpRadius, m_unsharpAmount, m_unsharpThreshold);
            }
            if (status != ImagingStatus::Ok) return ResultOf(status);
            if (!m_watermarkText.isEmpty()) DrawWatermark(imaging, id, size.width(), size.height());
        }
    }
    // Taken before the save: the destination may be the source itself.
    QByteArray metadata;
    if (m_keepMetadata && format == ImageFormat::kJpeg) {
        // Turns of 0 or more count as an applied orientation even if no pixel moved, while the
        // default of -1 leaves the orientation tag alone. The size is asked for again because the
        // resize may have changed it.
        const JpegMetadataChanges changes{.orientationApplied = m_turns >= 0,
                                          .pixelsTurned = rotationCode != 0,
                                          .size = QSize(imaging.GetWidth(id), imaging.GetHeight(id))};
        metadata = KeptMetadataSegments(source, changes);
    }
    // Remains in place, and ends as kSaveFailed, if a writable format has no case below.
    ImagingStatus saved = ImagingStatus::InvalidParameter;
    switch (format) {
        case ImageFormat::kBmp:
            saved = imaging.SaveAsBmp(id, destination);
            break;
        case ImageFormat::kIco:
            saved = imaging.SaveAsIco(id, destination);
            break;
        case ImageFormat::kJpeg:
            saved = imaging.SaveAsJpeg(id, destination, m_jpegQuality);
            break;
        case ImageFormat::kPng:
            saved = imaging.SaveAsPng(id, destination);
            break;
        case ImageFormat::kTiff:
            saved = imaging.SaveAsTiff(id, destination);
            break;
    }
    if (saved != ImagingStatus::Ok || metadata.isEmpty()) return ResultOf(saved);
    // Reads the saved JPEG back and writes it again with the segments; a failure gives kSaveFailed
    // although the save itself succeeded.
    return PutMetadataSegments(destination, metadata) ? kDone : kSaveFailed;
}

// The text is measured first because its position depends on its box. Measuring and drawing get
// the same face, size and style, otherwise the box would not match the text.
void CImgTransform::DrawWatermark(CGdPictureImaging& imaging, int id, int width, int height) const {
    const QString face = m_watermarkFont.faceName;
    // A positive LOGFONT height counts as its absolute value.
    const float size = float(std::llabs(static_cast<long long>(m_watermarkFont.height)));
    const int style = WatermarkStyle(m_watermarkFont);
    const QSize text(int(imaging.GetTextWidth(id, m_watermarkText, face, size, style)),
                     int(imaging.GetTextHeight(id, m_watermarkText, face, size, style)));
    const QPoint at = WatermarkPosition(m_watermarkPosition, QSize(width, height), text);
    imaging.SetTextMode(kWatermarkTextMode);
    imaging.DrawText(id, m_watermarkText, at.x(), at.y(), size, style,
                     WatermarkColour(m_watermarkColour, m_watermarkAlpha), face, true);
}

// The longer side becomes edge and the other follows in 64-bit arithmetic, so the product cannot
// overflow. With edge 1000, 4000 x 3000 gives 1000 x 750; a square takes the last line and gets
// edge on both sides. An empty size or an edge of 0 or less returns the size unchanged.
QSize CImgTransform::FitToMaxSize(QSize size, int edge) {
    const qint64 w = size.width();
    const qint64 h = size.height();
    if (w <= 0 || h <= 0 || edge <= 0) return size;
    // A side that truncates to nothing keeps one pixel.
    if (w > h) return QSize(edge, int(std::max<qint64>(1, edge * h / w)));
    return QSize(int(std::max<qint64>(1, edge * w / h)), edge);
}

// Both sides have to fit: with edge 1000, 800 x 600 stays, while 800 x 1200 becomes 666 x 1000.
QSize CImgTransform::ReduceToMaxSize(QSize size, int edge) {
    if (edge > 0 && size.width() <= edge && size.height() <= edge) return size;
    return FitToMaxSize(size, edge);
}

// Position 5 is column 2, row 1: a 100 x 20 text on an 800 x 600 picture lands at x = 800 - 100 -
// 2 = 698 and y = 300 - 10 = 290.
QPoint CImgTransform::WatermarkPosition(int position, QSize imageSize, QSize textSize) {
    if (position < 0 || position > 8) return {0, 0};
    const int w = imageSize.width();
    const int h = imageSize.height();
    const int tw = textSize.width();
    const int th = textSize.height();
    const int column = position % 3;
    const int row = position / 3;
    const int x = column == 0 ? 2 : column == 1 ? (w - tw) / 2 : w - tw - 2;
    // The top row moves up by a tenth of the text height, so a box 40 pixels high starts at -4;
    // the bottom row keeps 2 pixels of margin.
    const int y = row == 0 ? -(th / 10) : row == 1 ? h / 2 - th / 2 : h - th - 2;
    return {x, y};
}

// COLORREF holds red in its lowest byte and ARGB holds blue there, so the two change places:
// 0x0000FF at 50 percent has alpha 127 and gives 0x7FFF0000.
quint32 CImgTransform::WatermarkColour(ColorRef colour, int alphaPercent) {
    const quint32 alpha = quint32(std::clamp(alphaPercent * 255 / 100, 0, 255));
    const quint32 red = colour & 0xFF;
    const quint32 green = (colour >> 8) & 0xFF;
    const quint32 blue = (colour >> 16) & 0xFF;
    return (alpha << 24) | (red << 16) | (green << 8) | blue;
}

int CImgTransform::WatermarkStyle(const LogFontData& font) {
    const bool bold = font.weight > 500;
    if (font.italic != 0) return bold ? 1 : 2;
    return bold ? 3 : 0;
}

// Both kinds of separator are searched, so a point in a folder name is not taken for the
// extension. Bild.v2.psd becomes Bild.v2psd.jpg; a name with no point, or with one only at its
// start, comes back unchanged.
QString CImgTransform::JpegDestination(const QString& destination) {
    const qsizetype nameStart =
        std::max(destination.lastIndexOf(QLatin1Char('/')), destination.lastIndexOf(QLatin1Char('\\'))) + 1;
    const qsizetype point = destination.lastIndexOf(QLatin1Char('.'));
    if (point <= nameStart) return destination;
    return destination.left(point) + destination.mid(point + 1) + QStringLiteral(".jpg");
}

}  // namespace zv
