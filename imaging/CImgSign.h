#pragma once
#include <QString>

namespace zv {

// The placeholders of a watermark text: "%F" the name (a picture's creator), "%J" the year.
class CImgSign {
  public:
    // A copy of the template with every "%F" replaced by name, then every "%J" by the year in decimal; the
    // template itself stays as it is, so one template serves every picture of a run.
    static QString Expand(const QString& templateText, const QString& name, int year);
};

}  // namespace zv
