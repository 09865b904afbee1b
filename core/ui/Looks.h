#pragma once

namespace zv {

// Gives the application the style and palette that stand in for a look's visual manager (1-11, stored as
// "GuiLook" of the general options); a look outside 1-11 gets the one of the default look 8.
void ApplyLookStyle(int look);

}  // namespace zv
