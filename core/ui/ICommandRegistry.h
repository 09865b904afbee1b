#pragma once
#include <QSize>
#include <QString>
#include <QStyle>
#include <functional>
#include <optional>
#include <vector>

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

// How far a database-wide change reaches; the windows whose data it leaves stale close after it.
enum class DatabaseChange {
    // The archive's rows were replaced where they stand: a restore from a backup file, initialising.
    Rows,
    // The archive as a whole: another database, a restore from volumes, a text import, a date copy.
    Archive,
};

// Everything the main frame knows of a window kind, given by the library that builds the window. The frame
// around the view is the main frame's one child frame, made from the title, section, size and help topic.
struct CWindowEntry {
    WindowKind kind = WindowKind::Picture;
    QString title = {};
    // The settings section of its placement and "OpenAtStart" ("WindowPicture2").
    QString section = {};
    // The size it opens with when no placement is stored (larger where the view needs more).
    QSize defaultSize = {};
    // The message the window sends to be closed (wParam 1) and the frame sends when it went away (0).
    int closedMessage = 0;
    // The help page of F1 in the window; 0 is the start page.
    int helpTopic = 0;
    // The log line written when it opens at start.
    QString startLog = {};
    // The window it shows data of: its opening command is disabled while that one is closed, and it closes
    // with it.
    std::optional<WindowKind> needs = {};
    // Commands of that window it does not take itself but hands on while it is the active one (the
    // exports of the list it shows): they run in that window and are enabled as there.
    std::vector<int> passesOn = {};
    // It closes after database-wide changes of this reach and wider; empty: it stays open.
    std::optional<DatabaseChange> closesAfter = {};
    // The user messages the hub hands to it while it is open (closed messages of other kinds among them).
    std::vector<int> receives = {};
    // The user messages that open it (or bring it to the front) before it is handed them.
    std::vector<int> opensFor = {};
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
    // Adds a window kind: its opening command opens it (unless a command of that id is registered), the
    // frame places it in its section, and the hub routes its messages. An earlier entry of the kind is
    // replaced.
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
    // Closes the windows that a database-wide change of this reach leaves stale.
    virtual void CloseWindowsAfter(DatabaseChange change) = 0;
    // Closes them as CloseWindowsAfter does and opens afresh those that were open, on the changed data.
    virtual void RenewWindowsAfter(DatabaseChange change) { CloseWindowsAfter(change); }
    // False while a search result is handed to the picture window: it then opens without filling its list.
    virtual bool FillOnOpen() const = 0;
    // The parent of the dialogs and boxes that commands show.
    virtual QWidget* MainWindow() const = 0;
};

}  // namespace zv
