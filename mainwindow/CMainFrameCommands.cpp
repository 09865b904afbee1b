// The main frame's own commands: entries of the same table that the libraries add to.
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "CDiaAbout.h"
#include "CLogFile.h"
#include "CMainFrame.h"
#include "CServices.h"
#include "CStringTable.h"
#include "CUserMessageReceiver.h"
#include "UserMessages.h"
#include "WinTypes.h"

namespace zv {

namespace {

struct CNavigationCommand {
    int id;
    int message;
    QStyle::StandardPixmap icon;
};

constexpr CNavigationCommand kNavigation[] = {
    {32777, UM_NAV_FIRST, QStyle::SP_MediaSkipBackward},
    {32778, UM_NAV_LAST, QStyle::SP_MediaSkipForward},
    {32772, UM_NAV_NEXT, QStyle::SP_ArrowRight},
    {32774, UM_NAV_PREVIOUS, QStyle::SP_ArrowLeft},
    {32773, UM_NAV_NEXT10, QStyle::SP_MediaSeekForward},
    {32775, UM_NAV_PREVIOUS10, QStyle::SP_MediaSeekBackward},
};

constexpr int kCmdFirstLook = 32933;
constexpr int kCmdLastLook = 32943;
constexpr int kCmdTurnLeft = 32839;
constexpr int kCmdTurnRight = 32840;
constexpr int kCmdMirrorHorizontal = 32841;
constexpr int kCmdMirrorVertical = 32842;
constexpr int kCmdColumnWidths = 32867;
constexpr int kCmdCopy = 57634;
constexpr int kCmdCut = 57635;
constexpr int kCmdPaste = 57637;
constexpr int kCmdUndo = 57643;

// The framework's edit commands on a text field of type T.
template <typename T>
void Edit(T* field, int commandId) {
    if (commandId == kCmdCopy) field->copy();
    if (commandId == kCmdCut) field->cut();
    if (commandId == kCmdPaste) field->paste();
    if (commandId == kCmdUndo) field->undo();
}

}  // namespace

void CMainFrame::AddFrameCommands() {
    const auto add = [this](CCommandEntry entry) { m_commands.insert(entry.id, std::move(entry)); };
    const auto isOpen = [this](WindowKind kind) { return m_windows.IsOpen(kind); };

    // The opening commands of the window table: a kind opens once a library registered its window; the
    // image window and the light table need the open picture window.
    for (WindowKind kind : kAllWindowKinds) {
        const bool needsPicture = kind == WindowKind::Image || kind == WindowKind::LightTable;
        add({.id = KindInfo(kind).openCommand,
             .run = [this, kind] { OpenWindow(kind); },
             .enabled =
                 [this, isOpen, kind, needsPicture] {
                     return m_windows.HasWindow(kind) && (!needsPicture || isOpen(WindowKind::Picture));
                 },
             .icon = kind == WindowKind::Folder ? std::optional(QStyle::SP_DirIcon) : std::nullopt});
    }
    for (const CNavigationCommand& command : kNavigation)
        add({.id = command.id,
             .run =
                 [this, message = command.message] {
                     SendUserMessage({message, kNavTargetPictureWindow, 0});
                 },
             .enabled = [isOpen] { return isOpen(WindowKind::Picture); },
             .icon = command.icon});
    for (int id : {kCmdTurnLeft, kCmdTurnRight, kCmdMirrorHorizontal, kCmdMirrorVertical})
        add({.id = id,
             .run = [this, id] { RotateOrFlip(id); },
             .enabled = [isOpen] { return isOpen(WindowKind::LightTable) || isOpen(WindowKind::Image); }});
    for (int id = kCmdFirstLook; id <= kCmdLastLook; ++id) add({.id = id, .run = [this, id] { OnLook(id); }});
    add({.id = 32786, .run = [this] {
             m_windows.SavePlacements();
             ZvMessageBox(this, LoadString(827), LoadString(143), MB_OK | MB_ICONINFORMATION);
         }});
    // The column widths are the picture and folder windows' own.
    add({.id = kCmdColumnWidths,
         .run =
             [this] {
                 for (WindowKind kind : {WindowKind::Picture, WindowKind::Folder})
                     if (auto* target = dynamic_cast<CCommandTarget*>(m_windows.View(kind)))
                         target->OnCommand(kCmdColumnWidths);
             },
         .enabled = [isOpen] { return isOpen(WindowKind::Picture) || isOpen(WindowKind::Folder); }});
    add({.id = 32951, .run = [this] { ResetWindowLayout(); }});
    add({.id = 32825, .run = [this] { ShowHelp(0); }});
    add({.id = 32822,
         .run = [this] { ShowHelp(ActiveHelpTopic()); },
         .icon = QStyle::SP_DialogHelpButton,
         .toolBarText = QStringLiteral("Hilfe")});
    add({.id = 32823, .run = [this] { ShowHelp(43); }});
    add({.id = 32954, .run = [] { CServices::Launcher().OpenDocument(CLogFile::GetInstance().GetPath()); }});
    add({.id = 57664, .run = [this] {
             CDiaAbout about(m_store, this);
             about.SetProgramFolder(m_programFolder);
             about.DoModal();
         }});
    add({.id = 57606, .run = [this] { CServices::PrintDialogs().Setup(this, *m_printer); }});
    add({.id = 57665, .run = [this] { close(); }});
    add({.id = 57680,
         .run = [this] { m_area->activateNextSubWindow(); },
         .enabled = [this] { return !m_area->subWindowList().isEmpty(); }});
    add({.id = 57681,
         .run = [this] { m_area->activatePreviousSubWindow(); },
         .enabled = [this] { return !m_area->subWindowList().isEmpty(); }});
    for (int id : {kCmdCopy, kCmdCut, kCmdPaste, kCmdUndo})
        add({.id = id, .run = [this, id] { EditFocusedText(id); }});

    // Tool-bar buttons of commands that the active window handles: their look only.
    add({.id = 57603, .icon = QStyle::SP_DialogSaveButton});
    add({.id = 32814, .icon = QStyle::SP_FileIcon});
    add({.id = 32815,
         .icon = QStyle::SP_TrashIcon,
         .toolBarText = QStringLiteral("Aktuellen Datensatz löschen")});
    add({.id = 32887, .icon = QStyle::SP_BrowserReload});
    add({.id = 32864, .toolBarText = QStringLiteral("Alle Bilder in Bildliste anzeigen")});
}

void CMainFrame::RotateOrFlip(int commandId) {
    // The picture window changes its current picture's stored orientation (code as UM_ROTATE_FLIP:
    // 1 clockwise, 2 counter-clockwise, 3 horizontal, 4 vertical); the image window turns its view.
    const int code = commandId == kCmdTurnRight          ? 1
                     : commandId == kCmdTurnLeft         ? 2
                     : commandId == kCmdMirrorHorizontal ? 3
                                                         : 4;
    m_windows.Deliver(WindowKind::Picture, CUserMessage{UM_ROTATE_FLIP, code, 0});
    m_windows.Deliver(WindowKind::LightTable, CUserMessage{UM_ROTATE_FLIP, code, 0});
    if (code <= 2)
        m_windows.Deliver(WindowKind::Image, CUserMessage{UM_IMAGE_ROTATE, code == 1 ? 1 : 0, 0});
    else
        m_windows.Deliver(WindowKind::Image, CUserMessage{UM_IMAGE_FLIP, code == 3 ? 1 : 0, 0});
}

void CMainFrame::EditFocusedText(int commandId) {
    // The framework's edit commands act on the text field that has the focus.
    QWidget* focus = QApplication::focusWidget();
    if (auto* line = qobject_cast<QLineEdit*>(focus))
        Edit(line, commandId);
    else if (auto* text = qobject_cast<QTextEdit*>(focus))
        Edit(text, commandId);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(focus))
        Edit(plain, commandId);
}

}  // namespace zv
