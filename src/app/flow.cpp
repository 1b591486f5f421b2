#include "flow.h"

#include "chooserscreen.h"
#include "drill/drillscreen.h"
#include "farewellscreen.h"
#include "mainframe.h"
#include "menus/menuscreen.h"
#include "welcomescreen.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace app {

using kinds::Operation;

Flow::Flow(std::function<void()> endProcess)
    : endProcess_(std::move(endProcess))
    , frame_(std::make_unique<MainFrame>()) {
    connect(frame_.get(), &MainFrame::basisChosen, this, &Flow::basisChosen);
    connect(frame_.get(), &MainFrame::closeRequested, this, &Flow::frameCloseRequested);
    connect(frame_.get(), &MainFrame::wokenWhileDisabled, this, &Flow::frameWokenWhileDisabled);
    connect(frame_.get(), &MainFrame::keyWhileDisabled, this, &Flow::frameKeyWhileDisabled);
}

Flow::~Flow() {
    // Top-level screens go first: the drill screens hand their counts to the chooser, a child of the frame.
    drills_.clear();
    menus_.clear();
}

ui::Screen* Flow::screen(const QString& name) const {
    for (ui::Screen* s : std::initializer_list<ui::Screen*>{welcome_, chooser_, farewell_})
        if (s && s->objectName() == name) return s;
    for (const auto& [op, m] : menus_)
        if (m->objectName() == name) return m.get();
    for (const auto& [key, d] : drills_)
        if (d->objectName() == name) return d.get();
    return nullptr;
}

// Screens, created the first time they are needed ------------------------------------------------------

WelcomeScreen* Flow::welcome() {
    if (!welcome_) {
        welcome_ = new WelcomeScreen;
        frame_->adoptInner(welcome_);
        connect(welcome_, &WelcomeScreen::startClicked, this, &Flow::welcomeStartClicked);
    }
    return welcome_;
}

ChooserScreen* Flow::chooser() {
    if (!chooser_) {
        chooser_ = new ChooserScreen;
        frame_->adoptInner(chooser_);
        connect(chooser_, &ChooserScreen::plusClicked, this, &Flow::plusClicked);
        connect(chooser_, &ChooserScreen::minClicked, this, &Flow::minClicked);
        connect(chooser_, &ChooserScreen::stopClicked, this, &Flow::chooserStopClicked);
    }
    return chooser_;
}

FarewellScreen* Flow::farewell() {
    if (!farewell_) {
        farewell_ = new FarewellScreen;
        frame_->adoptInner(farewell_);
        connect(farewell_, &FarewellScreen::runEnded, this, &Flow::farewellRunEnded);
    }
    return farewell_;
}

menus::MenuScreen* Flow::menu(Operation operation) {
    auto& m = menus_[operation];
    if (!m) {
        m = std::make_unique<menus::MenuScreen>(operation);
        menus::MenuScreen* raw = m.get();
        raw->setOwner(frame_.get());
        connect(raw, &menus::MenuScreen::kindChosen, this,
                [this, raw](const kinds::ExerciseKind& kind) { kindChosen(raw, kind); });
        connect(raw, &menus::MenuScreen::einde, this, [this, raw] { menuEindeClicked(raw); });
    }
    return m.get();
}

drill::DrillScreen* Flow::drill(const kinds::ExerciseKind& kind) {
    auto& d = drills_[kind.screen];
    if (!d) {
        d = std::make_unique<drill::DrillScreen>(kind, *chooser());
        drill::DrillScreen* raw = d.get();
        raw->setOwner(frame_.get());
        connect(raw, &drill::DrillScreen::leaving, this, [this, raw] { drillLeaving(raw); });
    }
    return d.get();
}

void Flow::showInner(ui::Screen* screen) {
    frame_->showInner(screen);
    if (frame_->isEnabled()) frame_->comeForward();
}

void Flow::showTopLevel(ui::Screen* screen) {
    inUse_ = screen;
    const bool loading = !screen->isLoaded();
    screen->showScreen();
    if (loading) {
        if (auto* m = qobject_cast<menus::MenuScreen*>(screen)) menuLoaded(m);
    }
}

// The rows -----------------------------------------------------------------------------------------------

void Flow::startUp() {
    frame_->showMaximized();
    frame_->fillDisplayIfNotMaximised();
    // A frame the pupil rolls up comes down again, with the window in use in front of it.
    ui::keepUnrolled(frame_.get(), [this] {
        if (frame_->isEnabled())
            frame_->comeForward();
        else
            frameWokenWhileDisabled();
    });
    showInner(welcome());
}

void Flow::welcomeStartClicked() {
    showInner(chooser());
    frame_->hideInner(welcome());
    frame_->setEnabled(true);
}

void Flow::basisChosen() {
    // The menu item does what the welcome button does, wherever the pupil is.
    welcomeStartClicked();
}

void Flow::plusClicked() {
    openMenu(Operation::Addition);
}
void Flow::minClicked() {
    openMenu(Operation::Subtraction);
}

void Flow::openMenu(Operation operation) {
    showTopLevel(menu(operation));
    menu(operation)->setEnabled(true);
    frame_->setEnabled(false);
}

void Flow::chooserStopClicked() {
    showInner(farewell());
    frame_->hideInner(chooser());
    frame_->setEnabled(true);
}

void Flow::menuLoaded(menus::MenuScreen*) {
    // The menu centred itself in its load work.
    frame_->setEnabled(false);
}

void Flow::kindChosen(menus::MenuScreen* menu, const kinds::ExerciseKind& kind) {
    showTopLevel(drill(kind));
    menu->hide();
    menu->setEnabled(false);
    menu->colourFrameFor(kind);
}

void Flow::menuEindeClicked(menus::MenuScreen* menu) {
    showInner(chooser());
    menu->hide();
    inUse_ = nullptr;
    frame_->setEnabled(true);
    frame_->comeForward();
}

void Flow::drillLeaving(drill::DrillScreen* drill) {
    // The drill screen has put its score label to "0"; it hands its count back after this.
    menus::MenuScreen* m = menu(drill->kind().operation);
    showTopLevel(m);
    m->setEnabled(true);
    m->focusKind(drill->kind());
    drill->hide();
}

void Flow::farewellRunEnded() {
    frame_->hideInner(farewell());
    endProcess_();
}

void Flow::frameWokenWhileDisabled() {
    // A click on the disabled frame, or the frame restored by the window manager: the window the
    // pupil works in comes back in front of it.
    if (inUse_) inUse_->bringBack();
}

void Flow::frameKeyWhileDisabled(QKeyEvent* key) {
    // The window system gave the keyboard to the frame, which takes no input while a menu or drill
    // screen is up (a click on it, on Wayland, where the program may not hand the keyboard on): the
    // key goes where the pupil works, a digit into the answer box.
    if (!inUse_ || !inUse_->isVisible() || !inUse_->isEnabled()) return;
    QWidget* target = inUse_->focusWidget() ? inUse_->focusWidget() : inUse_.data();
    const std::unique_ptr<QEvent> copy(key->clone());
    QCoreApplication::sendEvent(target, copy.get());
}

void Flow::frameCloseRequested() {
    // Closing the frame ends the program as a whole, as the farewell screen does.
    endProcess_();
}

} // namespace app
