// Windows and the browser: the stand-in fonts and Qt's Dutch texts come from the program's
// resources, taken at build time from Debian's font and translation packages.
#include "resources.h"

#include <QFontDatabase>
#include <QStringList>

// The resources live in a static library; outside any namespace, as their own functions are.
static void initBroughtResources() {
    static const bool registered = [] {
        Q_INIT_RESOURCE(brought);
        return true;
    }();
    Q_UNUSED(registered);
}

namespace platform {

void provideStandInFonts() {
    initBroughtResources();
    // Real Windows has MS Sans Serif, Arial and Comic Sans MS, but not Baskerville Old Face (an
    // Office font). Wine without fonts of its own has none of them, and Qt's offscreen platform
    // there sees no system font at all; in the browser Qt knows only the face it brings itself.
    const QStringList sans{QStringLiteral("LiberationSans-Regular.ttf"),
                           QStringLiteral("LiberationSans-Bold.ttf"),
                           QStringLiteral("LiberationSans-Italic.ttf")};
    const struct {
        const char* face;
        const char* standIn;
        QStringList files;
    } standIns[] = {
        {"MS Sans Serif", "Liberation Sans", sans},
        {"Arial", "Liberation Sans", sans},
        {"Baskerville Old Face",
         "Liberation Serif",
         {QStringLiteral("LiberationSerif-Regular.ttf"), QStringLiteral("LiberationSerif-BoldItalic.ttf")}},
        {"Comic Sans MS", "Comic Neue", {QStringLiteral("ComicNeue-Regular.otf")}},
    };
    const QStringList families = QFontDatabase::families();
    QStringList added;
    for (const auto& s : standIns) {
        if (families.contains(QLatin1String(s.face), Qt::CaseInsensitive) ||
            families.contains(QLatin1String(s.standIn), Qt::CaseInsensitive))
            continue;
        for (const QString& file : s.files) {
            if (added.contains(file)) continue;
            QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/") + file);
            added << file;
        }
    }
}

QString qtTranslationsPath() {
    initBroughtResources();
    return QStringLiteral(":/translations");
}

} // namespace platform
