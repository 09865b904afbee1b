#pragma once
#include <QString>

namespace zv {

// A refused input: the control to focus and the string-table text to show; controlId 0 means accepted.
struct CFieldRefusal {
    int controlId = 0;
    int messageId = 0;
    explicit operator bool() const { return controlId != 0; }
    bool operator==(const CFieldRefusal&) const = default;
};

// General page: "Koordinate Y:", "Koordinate X:" and the height, in this order, trimmed in place; each may
// be empty or a decimal text.
CFieldRefusal CheckGeneralPageValues(QString& coordY, QString& coordX, QString& height);

// Technical page: focal length (whole number of 16 bits, trimmed), aperture, shutter time and correction
// (decimal texts, not trimmed), ISO (whole number, trimmed).
struct CTechPageTexts {
    QString focalLength;
    QString aperture;
    QString shutterTime;
    QString correction;
    QString iso;
};
CFieldRefusal CheckTechPageValues(CTechPageTexts& texts);

// Digital page: width and height, whole numbers, trimmed in place.
CFieldRefusal CheckDigitalPageValues(QString& width, QString& height);

}  // namespace zv
