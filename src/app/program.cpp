#include "program.h"

#include "ui/controls.h"
#include "ui/screen.h"

#include <QApplication>
#include <QPalette>

namespace app {

std::unique_ptr<Flow> start(Options options) {
    ui::installFontSubstitutes();
    QApplication::setApplicationName(QStringLiteral("hoofdrekenen"));
    // Desktops find the menu entry and icon of the windows by this name (Wayland's app id).
    QGuiApplication::setDesktopFileName(QStringLiteral(HR_APP_ID));
    // One icon for every window, drawn once: the frame, the welcome screen and the menus show it.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/pictures/icon.svg")));

    // A disabled screen is only unresponsive: it keeps the colours of an enabled one.
    QPalette palette = QApplication::palette();
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto r = static_cast<QPalette::ColorRole>(role);
        palette.setColor(QPalette::Disabled, r, palette.color(QPalette::Active, r));
    }
    QApplication::setPalette(palette);

    ui::DoubleClickGuard::install();

    if (!options.endProcess) options.endProcess = [] { QCoreApplication::exit(0); };
    auto flow = std::make_unique<Flow>(std::move(options.endProcess));
    flow->startUp();
    return flow;
}

} // namespace app
