#pragma once
#include <QString>

namespace zv::test {

// The folder that stands in for HOME during the running test; XDG_CONFIG_HOME, XDG_DATA_HOME and
// XDG_CACHE_HOME lie inside it. Each test gets a fresh one, removed afterwards.
QString TestHome();

// Installs the listeners that give every test its own HOME, close database connections after it and
// check that it leaves the process-wide state (style, palette, font, locale, current folder, override
// cursor) as it found it.
void InstallTestEnvironment();

// How many tests left process-wide state changed (each is named on stderr and the state put back).
int ProcessStateLeaks();

// Saves a picture of widget as <name>.png under $ZV_SCREENSHOT_DIR; does nothing when that is unset.
// Returns the path written, or an empty text.
}  // namespace zv::test

class QWidget;
namespace zv::test {
QString SaveScreenshot(QWidget* widget, const QString& name);
}  // namespace zv::test
