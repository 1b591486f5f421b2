#pragma once

#include "kinds/kinds.h"
#include "ui/controls.h"

#include <vector>

namespace drill {

// The drill screen's client area, in twips.
inline constexpr int ScreenWidth = 10185;
inline constexpr int ScreenHeight = 6255;

// The controls of a kind's drill screen, bottom to top: the layout of train40 with the offsets and
// the theme that the kind brings.
std::vector<ui::Control> drillLayout(const kinds::ExerciseKind& kind);

} // namespace drill
