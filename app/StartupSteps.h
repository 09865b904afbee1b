#pragma once
#include <QString>

class QWidget;

namespace zv {

class CAppData;

// The steps of the start-up that need no main window; each is a function of its own so that tests can
// run it on a temporary profile.

// Creates the data folder with its "Database" and "Preview" folders; false when one cannot be made.
bool CreateDataFolders(const QString& dataFolder);

// When no file exists at the configured database path, the template database beside the program is
// copied into data folder/"Database" (an existing copy there is kept), made writable and configured.
// True when the configured path changed.
bool EnsureDatabaseFile(CAppData& appData);

// An empty thumbnail folder, or one whose top folder exists while the folder does not, becomes data
// folder/"Preview". True when the folder changed.
bool EnsureThumbnailFolder(CAppData& appData);

// Whether the settings of version 2.8 (profile "Zelvoria 2.8" with a section "BildNr") exist.
bool HasPreviousVersion();
// Takes over every setting of version 2.8 except the database path and the thumbnail folder, with the
// nine window placements; then offers to copy its thumbnails.
void TakeOverPreviousVersion(CAppData& appData, QWidget* parent);
// Copies the "*.jpg" files of from into to when half the free space there exceeds their size; false
// when they did not fit.
bool CopyThumbnails(const QString& from, const QString& to);

// Adds the main picture folder (number 0, "Main") to the database when it is missing.
void EnsureMainFolderRow(const QString& databasePath);
// Makes sure that the data-field table holds its standard rows.
void EnsureStandardFieldRows(const QString& databasePath);

}  // namespace zv
