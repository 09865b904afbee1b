#pragma once
#include <QFont>

#include "IPrintSurface.h"

class QPainter;
class QPaintDevice;

namespace zv {

// The drawing surface of a QPainter on a printer, a PDF writer or an image. The painter's origin is the
// top left of the printable area; texts are placed by the top or bottom of their cell (ascent and descent
// of the font on the device), pictures are drawn smoothly scaled.
class CPainterSurface final : public IPrintSurface {
  public:
    // The painter is active on device and stays the caller's.
    CPainterSurface(QPainter& painter, QPaintDevice& device);

    QRect DrawRect() const override;
    int WidthMm() const override;
    int HeightMm() const override;
    int Dpi() const override;
    void SelectFont(const LogFontData& font) override;
    QSize TextExtent(const QString& text) override;
    void DrawText(int x, int y, const QString& text, TextAlign align, TextEdge edge) override;
    void DrawRule(int x1, int x2, int y, int penWidth) override;
    void DrawImage(const QRect& target, const QImage& image) override;
    void SetClip(const QRect& rect) override;
    void ResetClip() override;

  private:
    QPainter& m_painter;
    QPaintDevice& m_device;
};

}  // namespace zv
