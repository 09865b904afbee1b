#pragma once
#include <QString>

#include "CImageParams.h"
#include "COptionWebImage.h"
#include "CSettingsStore.h"

namespace zv {

// The last choices of the CD-ROM/LAN export (flag 0, section "CDROM") and of the image copy (flag
// non-zero, section "ImageCopy"). Each dialog owns its own object.
class COptionCdrom {
  public:
    COptionCdrom() = default;
    virtual ~COptionCdrom() = default;

    static QString Section(int flag);
    void Load(const CSettingsStore& store, int flag);
    void Save(CSettingsStore& store, int flag) const;

    QString GetFolder() const { return m_folder; }
    void SetFolder(const QString& value) { m_folder = value; }
    int GetCheckData() const { return m_checkData; }
    void SetCheckData(int value) { m_checkData = value; }
    int GetFlipRotate() const { return m_flipRotate; }
    void SetFlipRotate(int value) { m_flipRotate = value; }
    int GetFilenameBildNr() const { return m_filenameBildNr; }
    void SetFilenameBildNr(int value) { m_filenameBildNr = value; }
    // Size, sharpening, compression and watermark of the copied images.
    const CImageParams& GetImageParams() const { return m_image; }
    CImageParams& ImageParams() { return m_image; }
    int GetUseKeywordTree() const { return m_useKeywordTree; }
    void SetUseKeywordTree(int value) { m_useKeywordTree = value; }

  private:
    QString m_folder;
    int m_checkData = 1;
    int m_flipRotate = 0;
    // Without a stored font the watermark gets the web images' font, not a zero-height face-less one.
    CImageParams m_image{.resizeOn = 1, .maxSize = 300, .signOn = 1, .font = COptionWebImage::DefaultFont()};
    int m_filenameBildNr = 0;
    int m_useKeywordTree = 1;
};

}  // namespace zv
