#pragma once
#include <QString>

namespace zv {

// The longest file name that Linux and Windows file systems take, in UTF-8 bytes.
inline constexpr int kMaxFileNameBytes = 255;

// Turns a data text (picture number, title, folder name) into one file name that is valid on Linux and
// Windows and cannot leave the folder it is joined to: separators, control and reserved characters
// (< > : " | ? *), every ".." and a trailing dot or space become "_"; a Windows device name (CON, NUL,
// COM1, LPT1 ..., also with an extension) gets a "_" in front; the name is cut to maxBytes UTF-8 bytes
// between characters, keeping a short extension; it is never empty, "." or "..".
QString SafeFileName(const QString& text, int maxBytes = kMaxFileNameBytes);

}  // namespace zv
