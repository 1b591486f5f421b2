// What the program brings along where the system may lack it: the stand-in fonts for faces the
// screens ask for, and Qt's own texts in Dutch.
#pragma once

#include <QString>

namespace platform {

// Makes the stand-in faces available where the system lacks the faces the screens ask for:
// Liberation Sans for MS Sans Serif and Arial, Liberation Serif for Baskerville Old Face, Comic
// Neue for Comic Sans MS. On Linux the packages the program depends on install them; on Windows
// and in the browser the program carries them in its resources.
void provideStandInFonts();

// The folder Qt's translations (qtbase_nl.qm) are loaded from: Debian's, or the program's
// resources on Windows and in the browser.
QString qtTranslationsPath();

} // namespace platform
