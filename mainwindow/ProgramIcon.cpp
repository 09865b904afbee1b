/*
 * Looks for the logo on each call and otherwise returns a transparent 16 by 16 picture, which
 * still makes a non-null icon.
 */
#include "ProgramIcon.h"

#include <QFile>
#include <QPixmap>

namespace zv {

namespace {
const char kLogoResource[] = ":/images/logo.png";
}  // namespace

QIcon ProgramIcon() {
    const QString logo = QString::fromLatin1(kLogoResource);
    if (QFile::exists(logo)) return QIcon(logo);
    QPixmap blank(16, 16);
    blank.fill(Qt::transparent);
    return QIcon(blank);
}

}  // namespace zv
