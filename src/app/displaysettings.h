// Qt reads the scale and the font resolution from the environment when the application starts. A
// value it cannot use makes it crash, draw nothing or fill the memory, so such a value is left out
// before QApplication is made, and the program starts as it would without it.
#pragma once

#include <cstdio>

namespace app {

// Unsets QT_SCALE_FACTOR unless it is a number from 0.25 to 8, QT_SCREEN_SCALE_FACTORS unless each of
// its factors is, and QT_FONT_DPI unless it is a whole number from 24 to 960. Where those kept
// together scale the screens more than 10 times (or less than a quarter), QT_SCALE_FACTOR is set to
// bring them back to that. One line to `messages` for each setting left out or changed.
void ignoreUnusableDisplaySettings(std::FILE* messages = stderr);

} // namespace app
