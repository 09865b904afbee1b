#pragma once
#include <QString>

#include "CSettingsStore.h"
#include "ZvBinary.h"

namespace zv {

struct CImageParamKeys;

// How an export makes its images: size, sharpening, unsharp mask, compression and watermark. Each export
// keeps one set in its settings section under key names of its own (CImageParamKeys).
struct CImageParams {
    int resizeOn = 0;
    // Longest edge of the result.
    int maxSize = 0;
    int sharpenOn = 0;
    // 0 normal, 1 stronger, 2 the unsharp mask below.
    int sharpenMode = 0;
    int unsharpRadius = 5;
    double unsharpAmount = 0.5;
    int unsharpThreshold = 40;
    int compressOn = 0;
    int compressQuality = 97;
    int signOn = 0;
    QString sign{};
    // 0..8: the cells of a 3 x 3 grid row by row from the top left.
    int signPos = 0;
    LogFontData font{};
    ColorRef color = 0xC8C8C8;
    int signAlpha = 50;

    // A missing key gives the value of keys.missing; a missing font or colour keeps the member.
    void Load(const CSettingsStore& store, const QString& section, const CImageParamKeys& keys);
    void Save(CSettingsStore& store, const QString& section, const CImageParamKeys& keys) const;

    bool operator==(const CImageParams& other) const = default;
};

// The key names of one section; a null key: the section keeps no such value, and the member stays.
struct CImageParamKeys {
    const char* resizeOn = nullptr;
    const char* maxSize = nullptr;
    const char* sharpenOn = nullptr;
    const char* sharpenMode = nullptr;
    const char* unsharpRadius = nullptr;
    const char* unsharpAmount = nullptr;
    const char* unsharpThreshold = nullptr;
    const char* compressOn = nullptr;
    const char* compressQuality = nullptr;
    const char* signOn = nullptr;
    const char* sign = nullptr;
    const char* signPos = nullptr;
    const char* font = nullptr;
    const char* color = nullptr;
    const char* signAlpha = nullptr;
    // What a missing key gives.
    CImageParams missing;

    // The names that the CD-ROM export, the image copy and the web gallery share ("CheckSign", "Sharpen",
    // ...); only the size keys differ.
    static CImageParamKeys Plain(const char* resizeOn, const char* maxSize, const CImageParams& missing);
};

}  // namespace zv
