#pragma once
#include <QString>

#include "CSettingsStore.h"
#include "ZvBinary.h"

namespace zv {

// How the online gallery's images are made: the thumbnails (flag 0, section "OptionWebThumb") or the
// detail images (flag non-zero, section "OptionWebImage").
class COptionWebImage {
  public:
    COptionWebImage() = default;
    virtual ~COptionWebImage() = default;

    static QString Section(int flag);
    void Load(const CSettingsStore& store, int flag);
    void Save(CSettingsStore& store, int flag) const;

    // The watermark font of a new object.
    static LogFontData DefaultFont();

    int GetCreate() const { return m_create; }
    void SetCreate(int value) { m_create = value; }
    int GetCheckSign() const { return m_checkSign; }
    void SetCheckSign(int value) { m_checkSign = value; }
    QString GetSign() const { return m_sign; }
    void SetSign(const QString& value) { m_sign = value; }
    int GetPosSign() const { return m_posSign; }
    void SetPosSign(int value) { m_posSign = value; }
    LogFontData GetFont() const { return m_font; }
    void SetFont(LogFontData value) { m_font = std::move(value); }
    ColorRef GetColor() const { return m_color; }
    void SetColor(ColorRef value) { m_color = value; }
    int GetSignAlpha() const { return m_signAlpha; }
    void SetSignAlpha(int value) { m_signAlpha = value; }
    int GetSharpen() const { return m_sharpen; }
    void SetSharpen(int value) { m_sharpen = value; }
    int GetUnsharpRadius() const { return m_unsharpRadius; }
    void SetUnsharpRadius(int value) { m_unsharpRadius = value; }
    double GetUnsharpAmount() const { return m_unsharpAmount; }
    void SetUnsharpAmount(double value) { m_unsharpAmount = value; }
    int GetUnsharpThreshold() const { return m_unsharpThreshold; }
    void SetUnsharpThreshold(int value) { m_unsharpThreshold = value; }
    int GetSharpenMode() const { return m_sharpenMode; }
    void SetSharpenMode(int value) { m_sharpenMode = value; }
    int GetCompress() const { return m_compress; }
    void SetCompress(int value) { m_compress = value; }
    int GetCompressQuality() const { return m_compressQuality; }
    void SetCompressQuality(int value) { m_compressQuality = value; }
    int GetSizeOn() const { return m_sizeOn; }
    void SetSizeOn(int value) { m_sizeOn = value; }
    int GetSize() const { return m_size; }
    void SetSize(int value) { m_size = value; }

  private:
    int m_create = 0;
    int m_checkSign = 1;
    QString m_sign = QStringLiteral("Copyright");
    int m_posSign = 0;
    LogFontData m_font = DefaultFont();
    ColorRef m_color = 0xC8C8C8;
    int m_signAlpha = 50;
    int m_sharpen = 0;
    int m_unsharpRadius = 5;
    double m_unsharpAmount = 0.5;
    int m_unsharpThreshold = 40;
    int m_sharpenMode = 0;
    int m_compress = 0;
    int m_compressQuality = 97;
    int m_sizeOn = 0;
    int m_size = 400;
};

}  // namespace zv
