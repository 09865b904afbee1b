#pragma once
#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <functional>

namespace zv {

// Images read without waking every image-format plugin: reading by content, or by a format that a plugin
// may also claim, makes Qt load and ask every plugin with its libraries first (tens of milliseconds, and
// at start-up before the window shows). Main thread only.

// The image in data, read as format and nothing else; a null image when it is not one.
QImage ReadImageAs(const QByteArray& data, const char* format);

// An icon that make gives at its first use (painted, a picture or a size asked), so that an icon nobody
// shows reads nothing. With presumedPresent, asking whether the icon is null does not make it (it is not
// null until made): widgets ask that while painting also when they show no icon.
QIcon DeferredIcon(std::function<QIcon()> make, bool presumedPresent = false);

}  // namespace zv
