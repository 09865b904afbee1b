#pragma once

class QWidget;

namespace zv {

class CDIB;

// The bitmap file asked of the user: the open-file and save dialogs of the services, and the message box
// when a chosen file cannot be written. Kept apart from CDIB, which needs no window library.

// Asks for a bitmap file and reads it into dib. False when the user cancels or the file cannot be read
// (dib unchanged).
bool LoadDibAsked(CDIB& dib, QWidget* parent);
// Asks for a file name and writes dib there whole; a file that cannot be opened or written is said in a
// message box. False when the user cancels or the write fails.
bool SaveDibAsked(const CDIB& dib, QWidget* parent);

}  // namespace zv
