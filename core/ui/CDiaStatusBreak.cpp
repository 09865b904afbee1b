#include "CDiaStatusBreak.h"

namespace zv {

CDiaStatusBreak::CDiaStatusBreak(QWidget* parent)
    : CDiaStatus(QStringLiteral("CDiaStatusBreak"), Ids{1772, 1773, 1774, 1775}, 1771, parent) {}

}  // namespace zv
