/*
 * Passes its own name and one number to the CDiaStatus1 base.
 */
#include "CDiaStatus1Break.h"

namespace zv {

CDiaStatus1Break::CDiaStatus1Break() : CDiaStatus1(QStringLiteral("CDiaStatus1Break"), 1838) {}

}  // namespace zv
