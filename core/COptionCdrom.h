#pragma once
#include <QString>

#include "CSettingsStore.h"
#include "ZvBinary.h"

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
    int GetCheckResize() const { return m_checkResize; }
    void SetCheckResize(int value) { m_checkResize = value; }
    int GetMaxSize() const { return m_maxSize; }
    void SetMaxSize(int value) { m_maxSize = value; }
    int GetCheckSign() const { return m_checkSign; }
    void SetCheckSign(int value) { m_checkSign = value; }
    QString GetSign() const { return m_sign; }
    void SetSign(const QString& value) { m_sign = value; }
    // 0..8: the cells of a 3 x 3 grid row by row from the top left.
    int GetPosSign() const { return m_posSign; }
    void SetPosSign(int value) { m_posSign = value; }
    LogFontData GetFont() const { return m_font; }
    void SetFont(LogFontData value) { m_font = std::move(value); }
    int GetSignAlpha() const { return m_signAlpha; }
    void SetSignAlpha(int value) { m_signAlpha = value; }
    ColorRef GetColor() const { return m_color; }
    void SetColor(ColorRef value) { m_color = value; }
    int GetFilenameBildNr() const { return m_filenameBildNr; }
    void SetFilenameBildNr(int value) { m_filenameBildNr = value; }
    int GetSharpen() const { return m_sharpen; }
    void SetSharpen(int value) { m_sharpen = value; }
    // 0 normal, 1 stronger, 2 the radius, amount and threshold below.
    int GetSharpenMode() const { return m_sharpenMode; }
    void SetSharpenMode(int value) { m_sharpenMode = value; }
    int GetUnsharpRadius() const { return m_unsharpRadius; }
    void SetUnsharpRadius(int value) { m_unsharpRadius = value; }
    double GetUnsharpAmount() const { return m_unsharpAmount; }
    void SetUnsharpAmount(double value) { m_unsharpAmount = value; }
    int GetUnsharpThreshold() const { return m_unsharpThreshold; }
    void SetUnsharpThreshold(int value) { m_unsharpThreshold = value; }
    int GetCompress() const { return m_compress; }
    void SetCompress(int value) { m_compress = value; }
    int GetCompressQuality() const { return m_compressQuality; }
    void SetCompressQuality(int value) { m_compressQuality = value; }
    int GetUseKeywordTree() const { return m_useKeywordTree; }
    void SetUseKeywordTree(int value) { m_useKeywordTree = value; }

  private:
    QString m_folder;
    int m_checkData = 1;
    int m_flipRotate = 0;
    int m_checkResize = 1;
    int m_maxSize = 300;
    int m_checkSign = 1;
    QString m_sign;
    int m_posSign = 0;
    // No default of its own: a font comes only from a stored value.
    LogFontData m_font;
    int m_signAlpha = 50;
    ColorRef m_color = 0xC8C8C8;
    int m_filenameBildNr = 0;
    int m_sharpen = 0;
    int m_sharpenMode = 0;
    int m_unsharpRadius = 5;
    double m_unsharpAmount = 0.5;
    int m_unsharpThreshold = 40;
    int m_compress = 0;
    int m_compressQuality = 97;
    int m_useKeywordTree = 1;
};

}  // namespace zv
