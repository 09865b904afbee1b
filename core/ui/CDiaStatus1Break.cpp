/*
 * Passes its own template and cancel button id to the one-bar window and adds access to the text
 * label.
 */
#include "CDiaStatus1Break.h"
#include "DlgCDiaStatus1Break.h"

#include <QLabel>

namespace zv {

CDiaStatus1Break::CDiaStatus1Break(QWidget* parent)
    : CDiaStatus1(QString::fromLatin1(DlgCDiaStatus1Break::kTemplate), 1838, parent) {}

void CDiaStatus1Break::SetText(const QString& text) {
    Item<QLabel>(DlgCDiaStatus1Break::Text)->setText(text);
}

}  // namespace zv
