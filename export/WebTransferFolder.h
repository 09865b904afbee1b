#pragma once
#include <QString>

namespace zv {

// The web transfer's working folder: the images, data sets and archive of the last run stay there, so
// that "send again without processing" finds them. It holds the web users' passwords, so it is the
// user's own: $XDG_CACHE_HOME/Wendrol/Zelvoria4/webtransfer, mode 0700.
QString WebTransferFolder();

// Makes root (mode 0700) and its sub-folders "pic_small", "pic_large" and "sqlimport" when missing.
// Refuses (false, error says why) a symbolic link in the place of any of them, a non-folder, and a
// folder that belongs to another user; a folder of the user's own with wider rights is narrowed.
bool PrepareWebTransferFolder(const QString& root, QString* error);

}  // namespace zv
