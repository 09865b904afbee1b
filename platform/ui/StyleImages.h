#pragma once

namespace zv {

// The style draws every group box from an image file. Reading an image by its name loads every
// image-format plugin first (tens of milliseconds, the first time); this reads that image as the PNG it is
// and puts it where the style looks first, so painting a group box loads no plugin. Main thread only.
void PreloadStyleImages();

}  // namespace zv
