#pragma once
#include <QHash>
#include <QList>
#include <QMainWindow>
#include <memory>

#include "CErrorBoundary.h"
#include "CFrameResource.h"
#include "CMainFrameHub.h"
#include "CMessageRouter.h"
#include "CWindowManager.h"
#include "ICommandRegistry.h"

class QAction;
class QMdiArea;
class QMenu;
class QPrinter;
class QShortcut;
class QToolBar;

namespace zv {

class CCommandTarget;
class CSettingsStore;

// The archive manager's main window: an MDI area with the menu, tool bar and status bar of frame resource
// 128, the window table, the user-message hub and the command table. Commands are offered to the active
// window first (CCommandTarget), then to their entry in the table; a command without either is disabled.
// The frame's own commands are entries of the same table; the libraries add theirs and their windows
// through ICommandRegistry.
class CMainFrame : public QMainWindow, public CMainFrameHub, public ICommandRegistry, private CFrameActions {
    Q_OBJECT
  public:
    CMainFrame(CSettingsStore& store, const QString& programFolder);
    ~CMainFrame() override;

    // The name a second instance looks for to find this one.
    static QString GetWindowClassName() { return QStringLiteral("DIDUDORODEV"); }

    // Builds menu, accelerators, tool bar and status bar from resource 128 and applies the stored look.
    // False when the resource cannot be read.
    bool LoadFrame();

    CWindowManager& Windows() { return m_windows; }
    CMessageRouter& Router() { return m_router; }

    // The registry.
    void AddCommand(CCommandEntry entry) override;
    void AddWindow(CWindowEntry entry) override;
    void RunCommand(int id) override;
    bool IsCommandEnabled(int id) const override;
    bool OpenWindow(WindowKind kind) override;
    QWidget* WindowView(WindowKind kind) const override { return m_windows.View(kind); }
    void CloseWindow(WindowKind kind) override { m_router.CloseWindow(kind, true); }
    void CloseWindowsAfter(DatabaseChange change) override;
    void RenewWindowsAfter(DatabaseChange change) override;
    bool FillOnOpen() const override { return m_fillOnOpen; }
    void SetFillOnOpen(bool fill) override { m_fillOnOpen = fill; }

    // The menu and tool-bar actions of a command (an id may stand in several menus).
    QList<QAction*> CommandActions(int id) const { return m_actions.value(id); }
    QMenu* TopMenu(const QString& text) const;
    void UpdateCommandStates();

    // Start-up entry points. The default layout (also "Position und Grösse zurücksetzen") places picture
    // window, light table and image window side by side in the MDI area as it is now and again as the area
    // changes, until the user moves, resizes, opens or closes one of them; the windows without room close,
    // and so do the keyword, professional-search, object and folder windows.
    void ResetWindowLayout();
    void OpenWindowsAtStart();
    // Runs the About box modally unless the user switched it off at start.
    void ShowAboutAtStart();

    // The hub.
    qintptr SendUserMessage(const CUserMessage& message) override;
    void PostUserMessage(const CUserMessage& message) override;
    QWidget* MainWindow() const override { return const_cast<CMainFrame*>(this); }
    void ShowHelp(int topic) override;

    int Look() const;
    void ApplyLook(int look);
    void OnLook(int commandId);

    CSettingsStore& Store() { return m_store; }
    // The printer that the printer setup configures and the print commands use.
    // Made at its first use.
    QPrinter& Printer();
    const QString& ProgramFolder() const { return m_programFolder; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // F1 that no window took (the frame itself, a window whose form is disabled) shows the help of the
    // active window, or the start page.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void SetFullScreenBars(bool fullScreen) override;
    // Places the windows of the default layout in the MDI area and closes those without room there.
    void ArrangeDefaultWindows();
    void PrintKeywordList() override;
    void BuildMenu(QMenu* menu, const std::vector<CMenuEntry>& entries);
    QAction* MakeAction(int id, const QString& text);
    // Gives the action the texts and the picture of its command's entry.
    void PresentAction(QAction* action) const;
    void BuildToolBar(const CFrameResource& resource);
    void BuildStatusBar();
    // The frame's own commands (CMainFrameCommands.cpp).
    void AddFrameCommands();
    void RotateOrFlip(int commandId);
    void EditFocusedText(int commandId);
    QWidget* ActiveView() const;
    // The window a command runs in: the active one, or for a command it hands on, the window it shows
    // the data of.
    CCommandTarget* CommandTarget(int id) const;
    // The help topic of the active window; 0 (the start page) without one.
    int ActiveHelpTopic() const;
    // A posted message's delivery: inside the error boundary, put off while a run pumps.
    void DeliverPosted(const CUserMessage& message);

    CSettingsStore& m_store;
    QString m_programFolder;
    QMdiArea* m_area;
    CWindowManager m_windows;
    CMessageRouter m_router;
    CMainFrameHubScope m_hubScope;
    CErrorLogScope m_errorLog;
    QToolBar* m_toolBar = nullptr;
    QShortcut* m_endFullScreen = nullptr;
    QHash<int, QList<QAction*>> m_actions;
    QHash<int, CCommandEntry> m_commands;
    bool m_fillOnOpen = true;
    std::unique_ptr<QPrinter> m_printer;
};

}  // namespace zv
