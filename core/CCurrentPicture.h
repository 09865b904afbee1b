#pragma once
#include "PictureRotation.h"

namespace zv {

// Implemented by the picture window's form: the picture it shows, for the windows that open beside it
// (image window, light table) and must start at that picture.
class CCurrentPicture {
  public:
    virtual ~CCurrentPicture() = default;
    // False when no picture is current.
    virtual bool CurrentPicture(int* pictureNr, CRotationFlip* orientation) const = 0;
};

}  // namespace zv
