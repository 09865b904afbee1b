#pragma once
#include <QHash>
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

// A picture whose files are named by its picture number (the gallery's and the web transfer's images).
struct NumberedPicture {
    std::int32_t nr = 0;
    QString number;
};

// The file stems of such pictures by record number, by the same rule: the number made safe and cut to
// maxBytes; pictures of different record numbers whose stems meet ("Reise/1" and "Reise_1", or one number
// twice) each get their record number ("Reise_1_42"), so that no picture shows another's image.
QHash<std::int32_t, QString> NumberFileStems(const std::vector<NumberedPicture>& pictures, int maxBytes);

}  // namespace zv
