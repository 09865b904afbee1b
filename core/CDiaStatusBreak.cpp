/*
 * Hands the CDiaStatus base its name, four ids and one number.
 */
#include "CDiaStatusBreak.h"

namespace zv {

CDiaStatusBreak::CDiaStatusBreak()
    : CDiaStatus(QStringLiteral("CDiaStatusBreak"), Ids{1772, 1773, 1774, 1775}, 1771) {}

}  // namespace zv
