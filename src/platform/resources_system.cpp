// Linux: the system's packages bring the fonts and Qt's translations.
#include "resources.h"

#include <QLibraryInfo>

namespace platform {

void provideStandInFonts() {}

QString qtTranslationsPath() {
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

} // namespace platform
