/*
 * Supplies the two-bar window with its template, cancel button id and control ids, in the field
 * order of Ids.
 */
#include "CDiaStatusBreak.h"
#include "DlgCDiaStatusBreak.h"

namespace zv {

CDiaStatusBreak::CDiaStatusBreak(QWidget* parent)
    : CDiaStatus(QString::fromLatin1(DlgCDiaStatusBreak::kTemplate),
                 Ids{DlgCDiaStatusBreak::PartBar, DlgCDiaStatusBreak::TotalBar, DlgCDiaStatusBreak::TextTeil,
                     DlgCDiaStatusBreak::TextGesamt},
                 1771, parent) {}

}  // namespace zv
