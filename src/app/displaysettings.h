// Qt reads the scale and the font resolution from the environment when the application starts. A
// value it cannot use makes it crash, draw nothing or fill the memory, so such a value is left out
// before QApplication is made, and the program starts as it would without it.
#pragma once

#include <cstdio>

namespace app {

// Unsets QT_SCALE_FACTOR unless it is a number from 0.25 to 8, and QT_FONT_DPI unless it is a whole
// number from 24 to 960, writing one line to `messages` for each it leaves out.
void ignoreUnusableDisplaySettings(std::FILE* messages = stderr);

} // namespace app
