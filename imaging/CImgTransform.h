#pragma once
#include <QPoint>
#include <QSize>
#include <QString>
#include <QtGlobal>

#include "CImageParams.h"
#include "ZvBinary.h"

namespace zv {

class CGdPictureImaging;

// Makes a derived image file from a source file: fitted into a maximum edge, turned and mirrored,
// sharpened, with a text watermark, written in the format the destination's extension names (as JPEG when
// that format cannot be written). With nothing to change it copies the file. Set up once, run per file.
class CImgTransform {
  public:
    enum Result {
        kDone = 0,
        kLoadFailed = 1000,
        kSourceMissing = 1001,
        kSaveFailed = 1002,
        kCopyFailed = 1003
    };
    enum SharpenMode { kSharpenNormal = 0, kSharpenMore = 1, kSharpenUnsharpMask = 2 };

    CImgTransform() = default;
    virtual ~CImgTransform() = default;

    // How a maximum edge treats a picture that is smaller already.
    enum class Fit { kAlsoEnlarge, kReduceOnly };

    // Longest edge of the result; 0 or less keeps the size.
    void SetMaxSize(int edge, Fit fit = Fit::kAlsoEnlarge) {
        m_maxEdge = edge;
        m_fit = fit;
    }
    // A JPEG written from a JPEG keeps the source's Exif and IPTC segments, told what became of the
    // pixels (an applied orientation is upright now, the size is the copy's).
    void SetKeepMetadata(bool keep) { m_keepMetadata = keep; }
    // Clockwise quarter turns and the mirror flag (non-zero: mirrored left to right).
    void SetRotation(int turns, int mirror);
    void SetSharpen(int mode);
    void SetUnsharpMask(int radius, double amount, int threshold);
    // Position 0 to 8 (3 x 3 grid row by row from the top left), alpha in percent (0 invisible).
    void SetWatermark(const QString& text, const LogFontData& font, ColorRef colour, int position, int alpha);
    // Clamped to 1..100.
    void SetJpegQuality(int quality);
    // Size, sharpening, watermark and JPEG quality as an export keeps them: a part switched off changes
    // nothing; the size only ever reduces and the copies keep their metadata. The watermark text is taken
    // as it stands (CImgSign::Expand makes it per picture).
    void SetImageParams(const CImageParams& params);

    // Writes destination from source. When the destination's format cannot be written, the file is written
    // as JPEG and destination's file name changes: its last point (unless it starts the name) goes and
    // ".jpg" is added (Bild.psd becomes Bildpsd.jpg); the folder never changes. Returns a Result.
    int Run(const QString& source, QString& destination, CGdPictureImaging& imaging) const;

    // width x height fitted to edge on the longer side (also enlarged), in truncating integers.
    static QSize FitToMaxSize(QSize size, int edge);
    // The same, but a picture that fits already keeps its size.
    static QSize ReduceToMaxSize(QSize size, int edge);
    // Top left of a text box of textSize at position on a picture of imageSize; (0, 0) outside 0..8.
    static QPoint WatermarkPosition(int position, QSize imageSize, QSize textSize);
    // ARGB of a COLORREF with alpha percent x 255 / 100 in the top byte.
    static quint32 WatermarkColour(ColorRef colour, int alphaPercent);
    // The adapter's text style from a LOGFONT: 1 bold italic, 2 italic, 3 bold, 0 regular (weight 500 and
    // below is not bold).
    static int WatermarkStyle(const LogFontData& font);
    // The JPEG name of a destination whose format cannot be written.
    static QString JpegDestination(const QString& destination);

  private:
    bool NothingToChange(int rotationCode) const;
    int Transform(int id, int rotationCode, const QString& source, QString& destination,
                  CGdPictureImaging& imaging) const;
    void DrawWatermark(CGdPictureImaging& imaging, int id, int width, int height) const;

    int m_maxEdge = -1;
    Fit m_fit = Fit::kAlsoEnlarge;
    bool m_keepMetadata = false;
    int m_turns = -1;
    int m_mirror = -1;
    QString m_watermarkText;
    // All zero: the default font.
    LogFontData m_watermarkFont = [] {
        LogFontData font;
        font.weight = 0;
        return font;
    }();
    ColorRef m_watermarkColour = 0;
    int m_watermarkPosition = 0;
    int m_watermarkAlpha = 50;
    bool m_sharpen = false;
    int m_sharpenMode = kSharpenNormal;
    int m_unsharpRadius = 5;
    double m_unsharpAmount = 0.5;
    int m_unsharpThreshold = 40;
    bool m_jpegQualitySet = false;
    static constexpr int kDefaultJpegQuality = 95;
    int m_jpegQuality = kDefaultJpegQuality;
};

}  // namespace zv
