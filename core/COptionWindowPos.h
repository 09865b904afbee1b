#pragma once
#include "CSettingsStore.h"

namespace zv {

// A window's position as an earlier version stored it: the edges as decimal texts and the maximised
// flag as a number, in the section named by a string-table entry.
class COptionWindowPos {
  public:
    void Load(const CSettingsStore& store, int sectionId);
    void Save(CSettingsStore& store, int sectionId) const;
    void Load(const CSettingsStore& store, const QString& section);
    void Save(CSettingsStore& store, const QString& section) const;

    int GetX1() const { return m_x1; }
    void SetX1(int value) { m_x1 = value; }
    int GetY1() const { return m_y1; }
    void SetY1(int value) { m_y1 = value; }
    int GetX2() const { return m_x2; }
    void SetX2(int value) { m_x2 = value; }
    int GetY2() const { return m_y2; }
    void SetY2(int value) { m_y2 = value; }
    int GetMaximized() const { return m_maximized; }
    void SetMaximized(int value) { m_maximized = value; }

  private:
    int m_x1 = 0;
    int m_y1 = 0;
    int m_x2 = 0;
    int m_y2 = 0;
    int m_maximized = 0;
};

}  // namespace zv
