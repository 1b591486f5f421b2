#include "program.h"

#include "platform/resources.h"
#include "ui/controls.h"
#include "ui/pictures.h"
#include "ui/screen.h"

#include <QApplication>
#include <QLocale>
#include <QPalette>
#include <QTranslator>

#ifdef Q_OS_WASM
#include <emscripten.h>
#endif

namespace app {

namespace {

// Qt's own texts (the answer box's context menu, the buttons of a message box) in Dutch, whatever
// the language of the system: Debian's translations of Qt (brought along on Windows), read once.
void installQtTranslationsInDutch() {
    static QTranslator* translator = nullptr;
    if (translator) return;
    translator = new QTranslator(qApp);
    if (translator->load(QStringLiteral("qtbase_nl"), platform::qtTranslationsPath()))
        QCoreApplication::installTranslator(translator);
}

} // namespace

std::unique_ptr<Flow> start(Options options) {
#ifdef Q_OS_WASM
    // A browser names the language of its own menus, often English on a school's Chromebook: in
    // the browser the program keeps to Dutch (Belgium), its dates included.
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Belgium));
#endif
    installQtTranslationsInDutch();
    platform::provideStandInFonts();
    ui::installFontSubstitutes();
    QApplication::setApplicationName(QStringLiteral("hoofdrekenen"));
    // Desktops find the menu entry and icon of the windows by this name (Wayland's app id).
    QGuiApplication::setDesktopFileName(QStringLiteral(HR_APP_ID));
    // One icon for every window, drawn once: the frame, the welcome screen and the menus show it.
    QApplication::setWindowIcon(ui::programIcon());

    // A disabled screen is only unresponsive: it keeps the colours of an enabled one.
    QPalette palette = QApplication::palette();
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto r = static_cast<QPalette::ColorRole>(role);
        palette.setColor(QPalette::Disabled, r, palette.color(QPalette::Active, r));
    }
    QApplication::setPalette(palette);

    ui::DoubleClickGuard::install();

    if (!options.endProcess)
        options.endProcess = [] {
#ifdef Q_OS_WASM
            // A page cannot close its browser tab: the program ends, and the page says so in Dutch,
            // with a button to begin again.
            emscripten_force_exit(0);
#else
            QCoreApplication::exit(0);
#endif
        };
    auto flow = std::make_unique<Flow>(std::move(options.endProcess));
    flow->startUp();
    return flow;
}

} // namespace app
