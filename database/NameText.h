#pragma once
#include <QString>

namespace zv {

// Removes trailing, then leading white space (space, tab, line feed, vertical tab, form feed, carriage
// return) from a name before it is looked up or stored.
QString TrimWhiteSpace(const QString& text);

}  // namespace zv
