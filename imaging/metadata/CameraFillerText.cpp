#include "CameraFillerText.h"

#include <QStringView>
#include <array>

namespace zv {

namespace {

// What cameras write into the description of every picture, compared without regard to letter case or
// the blanks around it.
constexpr std::array<QStringView, 14> kFillers = {
    u"OLYMPUS DIGITAL CAMERA",
    u"KONICA MINOLTA DIGITAL CAMERA",
    u"MINOLTA DIGITAL CAMERA",
    u"SAMSUNG DIGITAL CAMERA",
    u"SAMSUNG CAMERA PICTURES",
    u"DIGITAL CAMERA",
    u"SONY DSC",
    u"DSC",
    u"DCIM",
    u"KODAK DIGITAL STILL CAMERA",
    u"EASYSHARE",
    u"PENTAX DIGITAL CAMERA",
    u"Default",
    u"Untitled",
};

}  // namespace

bool IsCameraFillerText(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return true;
    for (const QStringView filler : kFillers) {
        if (trimmed.compare(filler, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

}  // namespace zv
