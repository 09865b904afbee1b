#pragma once
#include <QString>
#include <QStringList>
#include <vector>

namespace zv {

// One entry of a menu resource: a command item, a separator or a popup with its own entries.
struct CMenuEntry {
    enum Kind { Item, Separator, Popup };
    Kind kind = Item;
    int id = 0;                        // command id of an item
    QString text;                      // item or popup text; "\t" separates the shortcut shown
    std::vector<CMenuEntry> children;  // entries of a popup
};

struct CAcceleratorEntry {
    QString keys;  // in Qt's portable key-sequence form ("Ctrl+C", "Shift+F6")
    int id = 0;
};

// A frame resource: the menu, the accelerator table and the tool bar of a main window, read from a text
// file with the sections [Menu], [Commands], [Accelerators] and [ToolBar] (format in
// resources/menus/Frame128.txt).
class CFrameResource {
  public:
    // Parses content; false on a malformed line (error tells which).
    bool Parse(const QString& content, QString* error = nullptr);
    // Loads ":/menus/<name>.txt"; false when missing or malformed.
    bool Load(const QString& name, QString* error = nullptr);

    const std::vector<CMenuEntry>& Menu() const { return m_menu; }
    const std::vector<CAcceleratorEntry>& Accelerators() const { return m_accelerators; }
    // Tool-bar command ids in order; 0 stands for a separator.
    const std::vector<int>& ToolBar() const { return m_toolBar; }

    // Every item of the menu with this id (an id may appear in several popups), depth first.
    std::vector<const CMenuEntry*> FindItems(int id) const;

  private:
    std::vector<CMenuEntry> m_menu;
    std::vector<CAcceleratorEntry> m_accelerators;
    std::vector<int> m_toolBar;
};

}  // namespace zv
