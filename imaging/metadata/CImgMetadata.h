#pragma once
#include <QString>

namespace zv {

class CImgExif;
class CImgIptc;

// Reads the metadata of a JPEG or TIFF file straight from the file, picked by the file name's extension.
class CImgMetadata {
  public:
    virtual ~CImgMetadata() = default;
    // -1 when the file cannot be opened, -2 when the extension is neither JPEG nor TIFF, else the result
    // of the format's reader (TIFF: 1 when the file has no TIFF header).
    static int Read(const QString& path, CImgExif& exif, CImgIptc& iptc);
};

}  // namespace zv
