#pragma once
#include <QString>

#include "CImageParams.h"
#include "CSettingsStore.h"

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
    // Size, sharpening, compression and watermark of the gallery's images; the size is not kept.
    const CImageParams& GetImageParams() const { return m_image; }
    CImageParams& ImageParams() { return m_image; }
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
    ColorRef m_linkColor = 0;
    ColorRef m_linkOverColor = 0;
    ColorRef m_backColor = 0;
    QString m_backBitmap;
    int m_picCreate = 0;
    int m_picCreateOnlyMissing = 0;
    CImageParams m_image;
    QString m_backBitmapExt;
};

}  // namespace zv
