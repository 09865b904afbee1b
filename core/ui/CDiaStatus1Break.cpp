#include "CDiaStatus1Break.h"

namespace zv {

CDiaStatus1Break::CDiaStatus1Break(QWidget* parent)
    : CDiaStatus1(QStringLiteral("CDiaStatus1Break"), 1838, parent) {}

}  // namespace zv
