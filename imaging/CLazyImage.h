#pragma once
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <memory>
#include <vector>

namespace zv {

// One image of the imaging adapter. Opened from a file it knows only its header (size, format) until
// pixels are needed; turns asked for before that are kept and applied after decoding. A resize decodes a
// JPEG at the smallest reduced scale that is not below the size asked for, and a raw file at half size
// when that is enough.
class CLazyImage {
  public:
    // Null when the file's header cannot be read or its format cannot be decoded here.
    static std::unique_ptr<CLazyImage> Open(const QString& path, bool raw);
    explicit CLazyImage(QImage pixels);

    // The current size, after every turn asked for.
    QSize Size() const;
    QString Path() const { return m_path; }
    // Turns and mirrors by a rotation code (0 to 7).
    void RotateFlip(int rotationCode);
    // Scales to size; false when the pixels cannot be decoded.
    bool Resize(const QSize& size, Qt::TransformationMode mode);
    // The pixels, decoded at full size when they are not yet; null when they cannot be decoded.
    QImage* Pixels();

  private:
    CLazyImage() = default;
    // Decodes so that the stored picture is at least minimum (invalid: full size), then applies the turns.
    bool Decode(const QSize& minimum);
    QImage ReadPixels(const QSize& minimum) const;
    QImage ReadRawPixels(const QSize& minimum) const;
    QImage ReadQtPixels(const QSize& minimum) const;
    bool PendingTurnSwapsEdges() const;

    QString m_path;
    QByteArray m_format;
    bool m_raw = false;
    QSize m_storedSize;
    std::vector<int> m_pendingCodes;
    bool m_decoded = false;
    QImage m_pixels;
};

}  // namespace zv
