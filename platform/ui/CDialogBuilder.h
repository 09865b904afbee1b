#pragma once
#include <QFont>
#include <QHash>
#include <QRect>
#include <QSize>
#include <functional>

#include "CDialogTemplate.h"

class QWidget;

namespace zv {

class CAnchorLayout;

// Widgets made from a template, found by control id (the first control of an id wins; -1 is not kept).
class CControlMap {
  public:
    QWidget* Find(int id) const { return m_controls.value(id, nullptr); }
    void Insert(int id, QWidget* widget);
    const QHash<int, QWidget*>& All() const { return m_controls; }

  private:
    QHash<int, QWidget*> m_controls;
};

// Turns a dialog template into Qt widgets placed at the pixel positions that its dialog units give.
class CDialogBuilder {
  public:
    // Makes a control the builder does not know (owner-drawn buttons, custom classes); null falls back to
    // the builder's own widget for the kind.
    using CustomFactory = std::function<QWidget*(const CControlTemplate&, QWidget* parent)>;

    // The font a template names, mapped to a font of this machine ("MS Sans Serif" and the like become the
    // standard sans-serif face) at the template's point size.
    static QFont DialogFont(const CDialogTemplate& tmpl);
    // Horizontal and vertical base units of a font: the average width of the letters A-Z and a-z, and the
    // line height.
    static QSize BaseUnits(const QFont& font);
    // Dialog units to pixels: x * cx / 4 and y * cy / 8.
    static QRect ToPixels(const QRect& dialogUnits, const QSize& baseUnits);

    // Builds every control of tmpl as a child of host, sets host's font and size, and returns the map. The
    // host gets a CAnchorLayout: the template's size is its minimum, and controls follow it as the template
    // says.
    static CControlMap Build(const CDialogTemplate& tmpl, QWidget* host,
                             const CustomFactory& custom = nullptr);
    // Puts the tab stops inside compound (a page laid over a form) right after the stop after, in their
    // own order, so that Tab reaches the page where it stands; returns the page's last stop (after when
    // it has none).
    static QWidget* PlaceInTabOrder(QWidget* after, QWidget* compound);
    // The layout Build gave host; null for a host not built from a template.
    static CAnchorLayout* Layout(const QWidget* host);
};

}  // namespace zv
