/*
 * Builds icons whose pictures are made on demand, and decodes image bytes as one named format.
 * DeferredIcon wraps the make function in an icon engine; calls on the QIcon reach that engine,
 * which fetches the real icon through Icon() and passes the call on. The made icon is kept, so
 * later calls reuse it.
 */
#include "DeferredImages.h"

#include <QBuffer>
#include <QIconEngine>
#include <QImageReader>
#include <optional>
#include <utility>

namespace zv {

namespace {

// Hands every question to the icon made at the first one.
class CDeferredIconEngine : public QIconEngine {
  public:
    CDeferredIconEngine(std::function<QIcon()> make, bool presumedPresent)
        : m_make(std::move(make)), m_presumedPresent(presumedPresent) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        return Icon().pixmap(size, scale, mode, state);
    }
    void addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state) override {
        Icon().addPixmap(pixmap, mode, state);
    }
    void addFile(const QString& fileName, const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        Icon().addFile(fileName, size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Icon().availableSizes(mode, state);
    }
    QString iconName() override { return Icon().name(); }
    // Until the icon is made, presumedPresent answers "not null" without making it; afterwards the
    // made icon answers, so the result can change to null if make gave nothing.
    bool isNull() override { return m_presumedPresent && !m_icon ? false : Icon().isNull(); }
    QString key() const override { return QStringLiteral("CDeferredIconEngine"); }
    QIconEngine* clone() const override {
        // A clone shares an icon already made; one taken earlier calls make itself, so m_make must
        // be kept after its first use.
        auto* copy = new CDeferredIconEngine(m_make, m_presumedPresent);
        copy->m_icon = m_icon;
        return copy;
    }

  private:
    QIcon& Icon() {
        // An empty make gives a null icon, which is stored as well and not tried again.
        if (!m_icon) m_icon = m_make ? m_make() : QIcon();
        return *m_icon;
    }

    std::function<QIcon()> m_make;
    bool m_presumedPresent;
    std::optional<QIcon> m_icon;
};

}  // namespace

QImage ReadImageAs(const QByteArray& data, const char* format) {
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    // With detection left on, the reader could go on to test the contents against other formats.
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QIcon DeferredIcon(std::function<QIcon()> make, bool presumedPresent) {
    // The QIcon takes ownership of the engine.
    return QIcon(new CDeferredIconEngine(std::move(make), presumedPresent));
}

}  // namespace zv
