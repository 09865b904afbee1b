/*
 * Opens the file and hands it to the JPEG or TIFF reader, chosen by the path's ending alone.
 */
#include "CImgMetadata.h"

#include "CImgExif.h"
#include "CImgIptc.h"
#include "CImgJpg.h"
#include "CImgTiff.h"
#include "CMetaByteSource.h"

namespace zv {

int CImgMetadata::Read(const QString& path, CImgExif& exif, CImgIptc& iptc) {
    // Done before the early returns, so -1 and -2 leave no earlier IPTC values.
    iptc.Clear();
    const CFileSource file(path);
    if (!file.IsOpen()) {
        return -1;
    }
    if (CImgJpg::IsJpegName(path)) {
        CImgJpg jpg;
        return jpg.Read(file, exif, iptc);
    }
    if (CImgTiff::IsTiffName(path)) {
        CImgTiff tiff;
        return tiff.Read(file, exif, iptc);
    }
    return -2;
}

}  // namespace zv
