/*
 * Fills a watermark template; the name goes in first, so a "%J" inside it is replaced too.
 */
#include "CImgSign.h"

namespace zv {

QString CImgSign::Expand(const QString& templateText, const QString& name, int year) {
    QString expanded = templateText;
    expanded.replace(QLatin1String("%F"), name);
    expanded.replace(QLatin1String("%J"), QString::number(year));
    return expanded;
}

}  // namespace zv
