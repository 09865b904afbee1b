#pragma once
#include <QString>

#include "CImageParams.h"
#include "CSettingsStore.h"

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
    // Size, sharpening, compression and watermark of the images.
    const CImageParams& GetImageParams() const { return m_image; }
    CImageParams& ImageParams() { return m_image; }

  private:
    int m_create = 0;
    CImageParams m_image{
        .maxSize = 400, .signOn = 1, .sign = QStringLiteral("Copyright"), .font = DefaultFont()};
};

}  // namespace zv
