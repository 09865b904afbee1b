#pragma once
#include <QString>
#include <QStyle>
#include <functional>
#include <optional>

#include "WindowKinds.h"

class QWidget;

namespace zv {

// A command of the main frame's menu, accelerators and tool bar.
struct CCommandEntry {
    int id = 0;
    // What the command does. Empty for a command that only the active window handles: the entry then
    // gives its tool-bar look alone, and the command is disabled while no window handles it.
    std::function<void()> run = {};
    // Whether the command can run now; empty: always.
    std::function<bool()> enabled = {};
    // The tool-bar picture; without one the button shows the command's initials.
    std::optional<QStyle::StandardPixmap> icon = {};
    // Text and tip of a tool-bar button whose command has no menu item.
    QString toolBarText = {};
};

// What a library gives for one of the window kinds. The kind's fixed facts (title, profile section,
// default size, opening command, closed message) are its row of the kind table (KindInfo).
struct CWindowEntry {
    WindowKind kind = WindowKind::Picture;
    // Makes the view of a new window; null when it cannot be made ("Befehl fehlgeschlagen." is shown).
    std::function<QWidget*()> create = {};
    // The kind's own steps once a new window is placed and shown, given its view.
    std::function<void(QWidget*)> opened = {};
    // Whether a new window may open now; empty: always. A refused opening does nothing and says nothing.
    std::function<bool()> available = {};
};

// The main frame as the libraries see it: each library adds its commands and windows through one
// registration function, and the commands reach the frame through the same interface.
class ICommandRegistry {
  public:
    virtual ~ICommandRegistry() = default;

    // Adds a command; an entry with the same id is replaced (the last registration counts).
    virtual void AddCommand(CCommandEntry entry) = 0;
    // Lets the kind's opening command open the window; an earlier entry of the kind is replaced.
    virtual void AddWindow(CWindowEntry entry) = 0;

    // The one place where every command runs: the active window first, then the command's entry.
    virtual void RunCommand(int id) = 0;
    virtual bool IsCommandEnabled(int id) const = 0;
    // Opens or activates the window of kind; true when it is open afterwards.
    virtual bool OpenWindow(WindowKind kind) = 0;
    // The view of the open window of kind, null when it is closed.
    virtual QWidget* WindowView(WindowKind kind) const = 0;
    // Closes the window of kind and the windows that depend on it.
    virtual void CloseWindow(WindowKind kind) = 0;
    // Closes the windows that the database-wide change made by command commandId leaves stale.
    virtual void CloseWindowsAfter(int commandId) = 0;
    // False while a search result is handed to the picture window: it then opens without filling its list.
    virtual bool FillOnOpen() const = 0;
    // The parent of the dialogs and boxes that commands show.
    virtual QWidget* MainWindow() const = 0;
};

}  // namespace zv
