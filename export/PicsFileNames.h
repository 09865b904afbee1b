#pragma once
#include <QString>
#include <cstdint>
#include <vector>

namespace zv {

// A picture whose file goes into the export's "pics" folder.
struct PicsPicture {
    std::int32_t nr = 0;
    // BI_DigiFilePict as stored (may hold "\" or "/").
    QString storedFile;
    // True when the copy is decoded and written anew (turned, resized, watermarked, sharpened or
    // compressed): a format that cannot be written then becomes JPEG.
    bool reencoded = false;
};

// The one rule for the names of the files in "pics", used by the data file and by the copy loop, in the
// order given: the stored file's last part made safe as a file name; a JPEG name where a re-encoded
// format cannot be written; pictures of different numbers that would share a name each get their number
// before the extension ("IMG_0001_42.jpg"). The same number listed twice keeps one name.
std::vector<QString> PicsFileNames(const std::vector<PicsPicture>& pictures);

}  // namespace zv
