#pragma once
#include <QBrush>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QStyleOption>
#include <functional>
#include <vector>

namespace zv {

// Copies a style's drawing of a panel from an image drawn before over the same pixels, with the same option,
// palette and painter state: what is drawn depends on nothing else, so the copy is the drawing, pixel for
// pixel. A window that shows a new picture draws a dozen line-edit panels, which the style strokes with
// anti-aliased rounded corners each time. A panel of another width is stretched from one drawn before once
// the style's own drawing has been seen to equal such a stretch (a window opens with a dozen widths).
class CPanelImageCache {
  public:
    // Draws option's panel through painter: copied when it was drawn over the same pixels before, else drawn
    // by draw and kept when it was drawn whole. Painters that scale, fade or do not paint into an image in
    // memory get draw alone.
    void Draw(int element, const QStyleOption& option, QPainter* painter,
              const std::function<void(QPainter*)>& draw) const;

  private:
    struct Key {
        int element = 0;
        int format = 0;  // of the image painted into
        QSize size;
        int state = 0;
        int direction = 0;
        qint64 palette = 0;
        int colorGroup = 0;
        int lineWidth = 0;
        int midLineWidth = 0;
        int features = 0;
        QPen pen;
        QBrush brush;
        QPointF brushOrigin;
        int hints = 0;
        bool operator==(const Key&) const = default;
    };
    struct Entry {
        Key key;
        QImage beneath;  // the pixels the panel was drawn over
        QImage drawn;
        bool stretchable = false;  // both images plain along their middle
    };
    // Whether panels of a key but for their width are the style's drawing when stretched.
    struct Verdict {
        Key key;  // of width 0
        bool stretches = false;
    };

    static bool SameBeneath(const QImage& beneath, const QImage& device, const QRect& place);
    // An entry of another width whose stretch to place would have been drawn over the pixels there.
    const Entry* Donor(const Key& key, const QImage& device, const QRect& place) const;
    const Verdict* FindVerdict(const Key& key) const;
    void Keep(Entry entry) const;

    mutable std::vector<Entry> m_entries;  // the most recently used last
    mutable std::vector<Verdict> m_verdicts;
};

}  // namespace zv
