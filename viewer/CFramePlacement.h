#pragma once
#include <QRect>

namespace zv {
class CSettingsStore;
}

namespace zv::viewer {

// The main window's placement from one run to the next, kept in the profile as the archive manager keeps
// its windows' (section "Placement": the edges X1, Y1, X2, Y2 of the normal rectangle and "Maximized").
class CFramePlacement {
  public:
    void Load(const CSettingsStore& store);
    void Save(CSettingsStore& store) const;

    // Empty when none was stored.
    const QRect& GetNormal() const { return m_normal; }
    void SetNormal(const QRect& normal) { m_normal = normal; }
    bool GetMaximized() const { return m_maximized; }
    void SetMaximized(bool maximized) { m_maximized = maximized; }

    // Where the normal window goes on a screen whose free area is available: the stored rectangle, moved
    // and if need be shrunk into that area (a placement from a larger or another screen); without one, four
    // fifths of the area in its middle.
    QRect OnScreen(const QRect& available) const;

  private:
    QRect m_normal;
    bool m_maximized = false;
};

}  // namespace zv::viewer
