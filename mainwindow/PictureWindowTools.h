#pragma once
#include <QString>
#include <span>

#include "CommandMenu.h"

namespace zv {

class CControlMap;

// The tool tips of the picture window: the string id of the tip of a control, 0 for a control without one.
int PictureToolTipTextId(int controlId);
// A tip as the window shows it: a text longer than the tip buffer (80 characters with its terminating
// zero) is cut to fit.
QString CutToolTip(const QString& text);
// Gives each control of the table its tip; the other controls keep none.
void SetPictureToolTips(const CControlMap& controls);

// The entries of the picture list's pop-up menu, top to bottom.
std::span<const CCommandMenuEntry> PictureListMenuEntries();

}  // namespace zv
