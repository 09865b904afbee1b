#pragma once
#include <QString>

namespace zv {

// Whether a description read from a file is no description at all: blanks only, or the text a camera
// writes into every picture it takes ("OLYMPUS DIGITAL CAMERA" and the like).
bool IsCameraFillerText(const QString& text);

}  // namespace zv
