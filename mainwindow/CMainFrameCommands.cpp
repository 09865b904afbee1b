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
#include "CommandIds.h"
#include "DocumentOpening.h"
#include "StringIds.h"
#include "UserMessages.h"
#include "WinTypes.h"

namespace zv {

namespace {

// Ties a navigation command's id to the user message that running it sends.
struct CNavigationCommand {
    int id;
    int message;
};

// AddFrameCommands turns each row into a table entry. The messages here are also cases of their
// own in CMessageRouter::Dispatch, which picks the target window by wParam; a message added here
// without such a case would go to the windows whose entries list it instead.
constexpr CNavigationCommand kNavigation[] = {
    {Cmd::NavFirst, UM_NAV_FIRST},       {Cmd::NavLast, UM_NAV_LAST},
    {Cmd::NavNext, UM_NAV_NEXT},         {Cmd::NavPrevious, UM_NAV_PREVIOUS},
    {Cmd::NavForwardTen, UM_NAV_NEXT10}, {Cmd::NavBackTen, UM_NAV_PREVIOUS10},
};

// The framework's edit commands on a text field of type T.
template <typename T>
void Edit(T* field, int commandId) {
    // The three Qt text classes share these slot names but no base class that declares them, hence
    // the template. An id other than these four does nothing.
    if (commandId == Cmd::EditCopy) field->copy();
    if (commandId == Cmd::EditCut) field->cut();
    if (commandId == Cmd::EditPaste) field->paste();
    if (commandId == Cmd::EditUndo) field->undo();
}

}  // namespace

// Fills m_commands with the frame's entries. The lambdas are stored and run long after this method
// has returned, so they capture this and plain values, never references to locals. QHash::emplace
// replaces the value of an existing key, so of two entries with one id the later wins.
void CMainFrame::AddFrameCommands() {
    const auto add = [this](CCommandEntry entry) {
        // Copied first, so that the key does not depend on an entry that is being moved from.
        const int id = entry.id;
        m_commands.emplace(id, std::move(entry));
    };
    // Captured by copy in the enabled lambdas below; a reference would dangle once this method
    // returns.
    const auto isOpen = [this](WindowKind kind) { return m_windows.IsOpen(kind); };

    // The wParam kNavTargetPictureWindow makes the router deliver to the picture window; with
    // another value the same message would go to the folder window.
    for (const CNavigationCommand& command : kNavigation)
        add({.id = command.id,
             .run =
                 [this, message = command.message] {
                     SendUserMessage({message, kNavTargetPictureWindow, 0});
                 },
             .enabled = [isOpen] { return isOpen(WindowKind::Picture); }});
    // An open picture window alone does not enable these, although RotateOrFlip delivers to it as
    // well.
    for (int id : {Cmd::RotateLeft, Cmd::RotateRight, Cmd::MirrorHorizontal, Cmd::MirrorVertical})
        add({.id = id,
             .run = [this, id] { RotateOrFlip(id); },
             .enabled = [isOpen] { return isOpen(WindowKind::LightTable) || isOpen(WindowKind::Image); }});
    // Relies on the look ids being consecutive: a look numbered outside this range gets no entry.
    for (int id = Cmd::LookWindows2000; id <= Cmd::LookBlack; ++id)
        add({.id = id, .run = [this, id] { OnLook(id); }});
    add({.id = Cmd::SaveWindowPlacements, .run = [this] {
             m_windows.SavePlacements();
             ZvMessageBox(this, LoadString(Str::MsgPlacementsSaved), LoadString(Str::CaptionInformation),
                          MB_OK | MB_ICONINFORMATION);
         }});
    // The column widths are the picture and folder windows' own.
    add({.id = Cmd::SaveColumnWidths,
         .run =
             [this] {
                 // Both windows are handed the command directly, whichever is active. The cast
                 // gives null for a missing view or one that is no CCommandTarget, and that kind
                 // is passed over.
                 for (WindowKind kind : {WindowKind::Picture, WindowKind::Folder})
                     if (auto* target = dynamic_cast<CCommandTarget*>(m_windows.View(kind)))
                         target->OnCommand(Cmd::SaveColumnWidths);
             },
         .enabled = [isOpen] { return isOpen(WindowKind::Picture) || isOpen(WindowKind::Folder); }});
    add({.id = Cmd::ResetWindowPlacements, .run = [this] { ResetWindowLayout(); }});
    // Topic 0 is the start page, which the next command also reaches when no window is active.
    add({.id = Cmd::HelpManual, .run = [this] { ShowHelp(0); }});
    add({.id = Cmd::Help,
         .run = [this] { ShowHelp(ActiveHelpTopic()); },
         .toolBarText = QStringLiteral("Hilfe")});
    add({.id = Cmd::HelpSupport, .run = [this] { ShowHelp(43); }});
    add({.id = Cmd::ShowLogFile,
         .run = [this] { OpenDocumentOrSay(this, CLogFile::GetInstance().GetPath()); }});
    add({.id = Cmd::AppAbout, .run = [this] {
             CDiaAbout about(m_store, this);
             about.SetProgramFolder(m_programFolder);
             about.DoModal();
         }});
    // Printer() is called when the command runs, not while the table is filled, so registering the
    // command does not create the printer.
    add({.id = Cmd::FilePrintSetup, .run = [this] { CServices::PrintDialogs().Setup(this, Printer()); }});
    // Goes through closeEvent, as closing the window by its title bar does.
    add({.id = Cmd::AppExit, .run = [this] { close(); }});
    add({.id = Cmd::NextPane,
         .run = [this] { m_area->activateNextSubWindow(); },
         .enabled = [this] { return !m_area->subWindowList().isEmpty(); }});
    add({.id = Cmd::PreviousPane,
         .run = [this] { m_area->activatePreviousSubWindow(); },
         .enabled = [this] { return !m_area->subWindowList().isEmpty(); }});
    for (int id : {Cmd::EditCopy, Cmd::EditCut, Cmd::EditPaste, Cmd::EditUndo})
        add({.id = id, .run = [this, id] { EditFocusedText(id); }});

    // Tool-bar buttons of commands that the active window handles: their texts only.
    add({.id = Cmd::DeleteCurrentRecord, .toolBarText = QStringLiteral("Aktuellen Datensatz löschen")});
    add({.id = Cmd::ShowAllPictures, .toolBarText = QStringLiteral("Alle Bilder in Bildliste anzeigen")});
}

// Delivers straight to the windows instead of sending UM_ROTATE_FLIP through the hub: the router
// answers that message by running the rotate command, which would lead back here without end. An
// id that is none of the first three counts as MirrorVertical.
void CMainFrame::RotateOrFlip(int commandId) {
    // The picture window changes its current picture's stored orientation (code as UM_ROTATE_FLIP:
    // 1 clockwise, 2 counter-clockwise, 3 horizontal, 4 vertical); the image window turns its view.
    const int code = commandId == Cmd::RotateRight        ? 1
                     : commandId == Cmd::RotateLeft       ? 2
                     : commandId == Cmd::MirrorHorizontal ? 3
                                                          : 4;
    m_windows.Deliver(WindowKind::Picture, CUserMessage{UM_ROTATE_FLIP, code, 0});
    m_windows.Deliver(WindowKind::LightTable, CUserMessage{UM_ROTATE_FLIP, code, 0});
    // The image window has separate messages with a 1 or 0 flag: RotateLeft gives code 2 and so
    // UM_IMAGE_ROTATE with 0, MirrorHorizontal gives code 3 and so UM_IMAGE_FLIP with 1.
    if (code <= 2)
        m_windows.Deliver(WindowKind::Image, CUserMessage{UM_IMAGE_ROTATE, code == 1 ? 1 : 0, 0});
    else
        m_windows.Deliver(WindowKind::Image, CUserMessage{UM_IMAGE_FLIP, code == 3 ? 1 : 0, 0});
}

void CMainFrame::EditFocusedText(int commandId) {
    // The framework's edit commands act on the text field that has the focus.
    QWidget* focus = QApplication::focusWidget();
    // Without a focus widget, or with one of another class, every cast gives null and the command
    // has no effect.
    if (auto* line = qobject_cast<QLineEdit*>(focus))
        Edit(line, commandId);
    else if (auto* text = qobject_cast<QTextEdit*>(focus))
        Edit(text, commandId);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(focus))
        Edit(plain, commandId);
}

}  // namespace zv
