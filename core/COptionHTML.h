#pragma once
#include <QString>

#include "CSettingsStore.h"
#include "ZvBinary.h"

namespace zv {

// The static HTML gallery. Section "HTML". The constructor sets the defaults of SetDefaults; Load then
// replaces them with the stored values or its own defaults (empty path and watermark text).
class COptionHTML {
  public:
    COptionHTML() { SetDefaults(); }
    virtual ~COptionHTML() = default;

    void Load(const CSettingsStore& store);
    void Save(CSettingsStore& store) const;
    void SetDefaults();

    const QString& GetPath() const { return m_path; }
    void SetPath(const QString& value) { m_path = value; }
    int GetNr() const { return m_nr; }
    void SetNr(int value) { m_nr = value; }
    QString GetTitle() const { return m_title; }
    void SetTitle(const QString& value) { m_title = value; }
    int GetShowCopyright() const { return m_showCopyright; }
    void SetShowCopyright(int value) { m_showCopyright = value; }
    ColorRef GetTextColor() const { return m_textColor; }
    void SetTextColor(ColorRef value) { m_textColor = value; }
    ColorRef GetLinkColor() const { return m_linkColor; }
    void SetLinkColor(ColorRef value) { m_linkColor = value; }
    ColorRef GetLinkOverColor() const { return m_linkOverColor; }
    void SetLinkOverColor(ColorRef value) { m_linkOverColor = value; }
    ColorRef GetBackColor() const { return m_backColor; }
    void SetBackColor(ColorRef value) { m_backColor = value; }
    const QString& GetBackBitmap() const { return m_backBitmap; }
    void SetBackBitmap(const QString& value) { m_backBitmap = value; }
    int GetPicCreate() const { return m_picCreate; }
    void SetPicCreate(int value) { m_picCreate = value; }
    int GetPicCreateOnlyMissing() const { return m_picCreateOnlyMissing; }
    void SetPicCreateOnlyMissing(int value) { m_picCreateOnlyMissing = value; }
    int GetPicSignOn() const { return m_picSignOn; }
    void SetPicSignOn(int value) { m_picSignOn = value; }
    const QString& GetPicSign() const { return m_picSign; }
    void SetPicSign(const QString& value) { m_picSign = value; }
    LogFontData GetPicSignFont() const { return m_picSignFont; }
    void SetPicSignFont(LogFontData value) { m_picSignFont = std::move(value); }
    ColorRef GetPicSignColor() const { return m_picSignColor; }
    void SetPicSignColor(ColorRef value) { m_picSignColor = value; }
    int GetPicSignPos() const { return m_picSignPos; }
    void SetPicSignPos(int value) { m_picSignPos = value; }
    int GetPicSignAlpha() const { return m_picSignAlpha; }
    void SetPicSignAlpha(int value) { m_picSignAlpha = value; }
    int GetPicSharpOn() const { return m_picSharpOn; }
    void SetPicSharpOn(int value) { m_picSharpOn = value; }
    int GetPicUnsharpRadius() const { return m_picUnsharpRadius; }
    void SetPicUnsharpRadius(int value) { m_picUnsharpRadius = value; }
    double GetPicUnsharpAmount() const { return m_picUnsharpAmount; }
    void SetPicUnsharpAmount(double value) { m_picUnsharpAmount = value; }
    int GetPicUnsharpThreshold() const { return m_picUnsharpThreshold; }
    void SetPicUnsharpThreshold(int value) { m_picUnsharpThreshold = value; }
    int GetPicSharpMode() const { return m_picSharpMode; }
    void SetPicSharpMode(int value) { m_picSharpMode = value; }
    int GetPicCompressOn() const { return m_picCompressOn; }
    void SetPicCompressOn(int value) { m_picCompressOn = value; }
    int GetPicCompressQuality() const { return m_picCompressQuality; }
    void SetPicCompressQuality(int value) { m_picCompressQuality = value; }
    // The background image's extension; filled by the gallery writer, not stored.
    const QString& GetBackBitmapExt() const { return m_backBitmapExt; }
    void SetBackBitmapExt(const QString& value) { m_backBitmapExt = value; }

    // The watermark font that SetDefaults gives.
    static LogFontData DefaultPicSignFont();

  private:
    QString m_path;
    int m_nr = 0;
    QString m_title;
    int m_showCopyright = 0;
    ColorRef m_textColor = 0;
    // No default of their own: link colours come only from stored values.
    ColorRef m_linkColor = 0;
    ColorRef m_linkOverColor = 0;
    ColorRef m_backColor = 0;
    QString m_backBitmap;
    int m_picCreate = 0;
    int m_picCreateOnlyMissing = 0;
    int m_picSignOn = 0;
    QString m_picSign;
    LogFontData m_picSignFont;
    ColorRef m_picSignColor = 0;
    int m_picSignPos = 0;
    int m_picSignAlpha = 0;
    int m_picSharpOn = 0;
    int m_picUnsharpRadius = 0;
    double m_picUnsharpAmount = 0;
    int m_picUnsharpThreshold = 0;
    int m_picSharpMode = 0;
    int m_picCompressOn = 0;
    int m_picCompressQuality = 0;
    QString m_backBitmapExt;
};

}  // namespace zv
