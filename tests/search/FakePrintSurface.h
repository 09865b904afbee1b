/*
 * Stands in for a printer in tests: it answers size questions from fixed numbers and appends
 * drawing and clipping calls to one list in the order they arrive. The height from SelectFont is
 * kept and goes into later text sizes and text records, so a font has to be selected before text
 * is measured or drawn.
 */
#pragma once
#include <QImage>
#include <QRect>
#include <QString>
#include <cstdlib>
#include <vector>

#include "IPrintSurface.h"

namespace zv::test {

// A page of 210 x 297 mm at 10 device units per mm and 96 dpi, with fixed metrics: every character is 10
// units wide and a text is as high as its font's height. Records every drawing call.
class CFakePrintSurface final : public IPrintSurface {
  public:
    enum class Kind { Text, Rule, Image, Clip, Unclip };
    // Fields that a kind does not use keep their defaults, so whole calls can be compared with ==.
    struct Call {
        Kind kind = Kind::Text;
        int x = 0;
        int y = 0;
        QString text = {};
        TextAlign align = TextAlign::Left;
        TextEdge edge = TextEdge::Top;
        int fontHeight = 0;
        int x2 = 0;
        int penWidth = 0;
        QRect rect = {};
        bool operator==(const Call&) const = default;
    };

    QRect DrawRect() const override { return QRect(0, 0, 2100, 2970); }
    int WidthMm() const override { return 210; }
    int HeightMm() const override { return 297; }
    int Dpi() const override { return m_dpi; }
    // Font heights may be negative, as in Windows fonts; the sign is dropped, so -13 measures as
    // 13.
    void SelectFont(const LogFontData& font) override { m_fontHeight = std::abs(font.height); }
    QSize TextExtent(const QString& text) override {
        // "Seite 1" has 7 characters and is 70 units wide.
        return QSize(10 * static_cast<int>(text.size()), m_fontHeight);
    }
    void DrawText(int x, int y, const QString& text, TextAlign align, TextEdge edge) override {
        calls.push_back({.kind = Kind::Text,
                         .x = x,
                         .y = y,
                         .text = text,
                         .align = align,
                         .edge = edge,
                         .fontHeight = m_fontHeight});
    }
    void DrawRule(int x1, int x2, int y, int penWidth) override {
        calls.push_back({.kind = Kind::Rule, .x = x1, .y = y, .x2 = x2, .penWidth = penWidth});
    }
    // Only the target rectangle is recorded; the picture itself is ignored.
    void DrawImage(const QRect& target, const QImage& image) override {
        static_cast<void>(image);
        calls.push_back({.kind = Kind::Image, .rect = target});
    }
    void SetClip(const QRect& rect) override { calls.push_back({.kind = Kind::Clip, .rect = rect}); }
    void ResetClip() override { calls.push_back({.kind = Kind::Unclip}); }

    // Changes only what Dpi() reports. The page rectangle and the text sizes stay as they are.
    void SetDpi(int dpi) { m_dpi = dpi; }
    // Returns copies in drawing order, which stay valid when more calls are recorded.
    std::vector<Call> Texts() const {
        std::vector<Call> texts;
        for (const Call& call : calls)
            if (call.kind == Kind::Text) texts.push_back(call);
        return texts;
    }
    std::vector<Call> Of(Kind kind) const {
        std::vector<Call> found;
        for (const Call& call : calls)
            if (call.kind == kind) found.push_back(call);
        return found;
    }

    std::vector<Call> calls;

  private:
    int m_dpi = 96;
    int m_fontHeight = 0;
};

}  // namespace zv::test
