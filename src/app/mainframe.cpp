#include "mainframe.h"

#include "platform/windowsystem.h"
#include "ui/controls.h"
#include "ui/screen.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QWindow>

namespace app {

MainFrame::MainFrame(QWidget* parent)
    : QMainWindow(parent)
    , view_(new QScrollArea(this))
    , area_(new QWidget) {
    setObjectName(QStringLiteral("MDIForm2"));
    setWindowTitle(QStringLiteral(" Alle kinderen moeten alle kansen krijgen."));

    QMenu* menu = menuBar()->addMenu(QStringLiteral("OPENEN "));
    menu->setObjectName(QStringLiteral("aftrek"));
    basis_ = menu->addAction(QStringLiteral("&Basis"));
    basis_->setObjectName(QStringLiteral("aftrek2"));
    connect(basis_, &QAction::triggered, this, &MainFrame::basisChosen);

    area_->setObjectName(QStringLiteral("MDIForm2_area"));
    ui::setColours(area_, qRgb(234, 226, 138), std::nullopt);
    view_->setObjectName(QStringLiteral("MDIForm2_view"));
    view_->setFrameShape(QFrame::NoFrame);
    view_->setFocusPolicy(Qt::NoFocus);
    ui::setColours(view_->viewport(), qRgb(234, 226, 138), std::nullopt);
    view_->setWidget(area_);
    view_->viewport()->installEventFilter(this);
    setCentralWidget(view_);
    // The restored size; the frame starts maximised.
    resize(ui::px(9930), ui::px(6825) + menuBar()->sizeHint().height());
}

void MainFrame::showInner(ui::Screen* screen) {
    screen->ensureLoaded();
    screen->show();
    screen->raise();
    activateInner(screen);
}

void MainFrame::fillDisplayIfNotMaximised() {
    // A window manager maximises the frame before it first shows it; if the frame comes up at its
    // restored size, there is none.
    if (QWindow* window = windowHandle()) window->installEventFilter(this);
}

void MainFrame::adoptInner(ui::Screen* screen) {
    screen->setParent(area_);
    // A click anywhere into an inner screen makes it the active one.
    screen->installEventFilter(this);
    for (QWidget* w : screen->findChildren<QWidget*>())
        w->installEventFilter(this);
}

void MainFrame::fitArea() {
    QRect used(QPoint(0, 0), view_->viewport()->size());
    for (QWidget* w : area_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisibleTo(area_)) used |= w->geometry();
    area_->resize(used.right() + 1, used.bottom() + 1);
}

void MainFrame::hideInner(ui::Screen* screen) {
    screen->hide();
}

void MainFrame::activateInner(ui::Screen* screen) {
    screen->setFocus();
    if (active_ == screen) return;
    active_ = screen;
    screen->runActivation();
}

void MainFrame::comeForward() {
    // A minimised frame comes back maximised, as it starts, shown anew where windows come back only
    // so (ui::showAnew). A Wayland program is not told that the compositor minimised its window, and
    // the compositor may offer the pupil no way back: there the frame is shown anew whenever it is
    // not the active window or no longer maximised (which the program does learn; some compositors
    // make it active all the same).
    const auto forward = [this] {
        raise();
        ui::activateForThePupil(this);
    };
    const Qt::WindowStates maximised = (windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized;
    if (ui::onWayland() ? !isActiveWindow() || !isMaximized() : ui::isMinimised(this)) {
        if (platform::windowSystem().bringsBackOnlyAnew()) {
            ui::showAnew(this, maximised, forward);
            return;
        }
        setWindowState(maximised);
    }
    forward();
}

bool MainFrame::event(QEvent* e) {
    switch (e->type()) {
    case QEvent::WindowActivate:
        ui::Activations::windowActivated(this, false);
        if (!isEnabled()) emit wokenWhileDisabled();
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        if (!isEnabled()) {
            emit keyWhileDisabled(static_cast<QKeyEvent*>(e));
            return true;
        }
        break;
    default:
        break;
    }
    return QMainWindow::event(e);
}

void MainFrame::changeEvent(QEvent* e) {
    if (e->type() == QEvent::WindowStateChange && !isEnabled() && !isMinimized()) emit wokenWhileDisabled();
    QMainWindow::changeEvent(e);
}

bool MainFrame::eventFilter(QObject* watched, QEvent* e) {
    if (watched == windowHandle() && e->type() == QEvent::Expose) {
        watched->removeEventFilter(this);
        const QRect free = screen()->availableGeometry();
        if (isMaximized() && frameGeometry().width() < free.width() * 9 / 10) setGeometry(free);
        return false;
    }
    switch (e->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        if (watched == view_->viewport() || watched->parent() == area_) fitArea();
        break;
    default:
        break;
    }
    if (e->type() == QEvent::MouseButtonPress && isEnabled()) {
        for (QObject* o = watched; o; o = o->parent()) {
            if (auto* screen = qobject_cast<ui::Screen*>(o); screen && screen->parentWidget() == area_) {
                screen->raise();
                activateInner(screen);
                break;
            }
        }
    }
    return QMainWindow::eventFilter(watched, e);
}

void MainFrame::closeEvent(QCloseEvent* e) {
    // While a menu or a drill screen is up the frame takes no input, its close button included.
    e->ignore();
    if (isEnabled()) emit closeRequested();
}

} // namespace app
