/*
 * Draws the print engine's output with a QPainter and answers its questions about size from the
 * paint device. SelectFont sets the painter's font, which TextExtent and DrawText read back as
 * metrics, so it has to precede them. Painter and device are held by reference and must outlive
 * this object.
 */
#include "CPainterSurface.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>

#include "FontColor.h"

namespace zv {

CPainterSurface::CPainterSurface(QPainter& painter, QPaintDevice& device)
    : m_painter(painter), m_device(device) {
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform);
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setPen(Qt::black);
}

QRect CPainterSurface::DrawRect() const {
    return QRect(0, 0, m_device.width(), m_device.height());
}

int CPainterSurface::WidthMm() const {
    return m_device.widthMM();
}

int CPainterSurface::HeightMm() const {
    return m_device.heightMM();
}

int CPainterSurface::Dpi() const {
    return m_device.logicalDpiX();
}

void CPainterSurface::SelectFont(const LogFontData& font) {
    // A font of zeros (never set) is the device's default font.
    if (font.height == 0 && font.faceName.isEmpty()) {
        m_painter.setFont(QFont());
        return;
    }
    // Binding the font to the device makes its metrics follow that device's resolution, not the
    // screen's.
    m_painter.setFont(QFont(FontFromLogFont(font), &m_device));
}

QSize CPainterSurface::TextExtent(const QString& text) {
    const QFontMetrics metrics = m_painter.fontMetrics();
    return QSize(metrics.horizontalAdvance(text), metrics.height());
}

void CPainterSurface::DrawText(int x, int y, const QString& text, TextAlign align, TextEdge edge) {
    const QFontMetrics metrics = m_painter.fontMetrics();
    const int width = metrics.horizontalAdvance(text);
    // With x = 100 and a width of 41, centred text starts at 80 and right-aligned text at 59.
    const int left = align == TextAlign::Left ? x : align == TextAlign::Center ? x - width / 2 : x - width;
    // QPainter places text by its baseline: for y = 50, an ascent of 12 gives 62 (Top), a descent
    // of 4 gives 46 (Bottom).
    const int baseline = edge == TextEdge::Top ? y + metrics.ascent() : y - metrics.descent();
    m_painter.drawText(QPoint(left, baseline), text);
}

void CPainterSurface::DrawRule(int x1, int x2, int y, int penWidth) {
    // Saving the state keeps the rule's pen out of later text calls, which draw with the current
    // pen.
    m_painter.save();
    m_painter.setPen(QPen(Qt::black, penWidth, Qt::SolidLine, Qt::FlatCap));
    m_painter.drawLine(x1, y, x2, y);
    m_painter.restore();
}

void CPainterSurface::DrawImage(const QRect& target, const QImage& image) {
    m_painter.drawImage(target, image);
}

void CPainterSurface::SetClip(const QRect& rect) {
    m_painter.setClipRect(rect);
}

void CPainterSurface::ResetClip() {
    m_painter.setClipping(false);
}

}  // namespace zv
