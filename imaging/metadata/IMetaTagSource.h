#pragma once

namespace zv {

class CMetaTags;

// What holds loaded images and their tags (the imaging adapter): the tags of an image by its id.
class IMetaTagSource {
  public:
    virtual ~IMetaTagSource() = default;
    // Null when the id names no loaded image.
    virtual const CMetaTags* GetMetaTags(int imageId) const = 0;
};

}  // namespace zv
