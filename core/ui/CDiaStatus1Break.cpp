#include "CDiaStatus1Break.h"
#include "DlgCDiaStatus1Break.h"

namespace zv {

CDiaStatus1Break::CDiaStatus1Break(QWidget* parent)
    : CDiaStatus1(QString::fromLatin1(DlgCDiaStatus1Break::kTemplate), 1838, parent) {}

}  // namespace zv
