#pragma once
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include "ZvBinary.h"

namespace zv {

enum class TextAlign { Left, Center, Right };
// Which edge of the text cell lies on the y given: the top (GDI's default) or the bottom.
enum class TextEdge { Top, Bottom };

// What the print engine draws on, in device units (one unit = one device pixel). The engine places every
// text by the top or bottom of its cell, never by its baseline.
class IPrintSurface {
  public:
    virtual ~IPrintSurface() = default;

    // The drawing rectangle of the page.
    virtual QRect DrawRect() const = 0;
    // Printable width and height in millimetres.
    virtual int WidthMm() const = 0;
    virtual int HeightMm() const = 0;
    // Horizontal device units per inch.
    virtual int Dpi() const = 0;

    // The font of the following text calls; its height is already in device units.
    virtual void SelectFont(const LogFontData& font) = 0;
    // Width and height of the text's cell in the selected font.
    virtual QSize TextExtent(const QString& text) = 0;
    virtual void DrawText(int x, int y, const QString& text, TextAlign align, TextEdge edge) = 0;
    // A horizontal line of the pen width given (0: the thinnest the device draws).
    virtual void DrawRule(int x1, int x2, int y, int penWidth) = 0;
    virtual void DrawImage(const QRect& target, const QImage& image) = 0;
    // Limits drawing to rect until ResetClip.
    virtual void SetClip(const QRect& rect) = 0;
    virtual void ResetClip() = 0;
};

// The framework's print information for one page: the page asked for, the chosen range and the flag by
// which the engine says whether anything follows.
struct CPrintInfo {
    int currentPage = 1;
    int fromPage = 1;
    int toPage = 0xFFFF;
    bool continuePrinting = true;
};

}  // namespace zv
