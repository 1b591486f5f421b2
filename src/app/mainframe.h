#pragma once

#include <QMainWindow>
#include <QPointer>

#include "ui/screen.h"

class QAction;
class QKeyEvent;
class QScrollArea;

namespace app {

// MDIForm2: the maximised main frame with the menu "OPENEN " and the inner area in which the
// welcome, chooser and farewell screens live; a frame smaller than them scrolls to them. It keeps track of
// which inner screen is active.
class MainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit MainFrame(QWidget* parent = nullptr);

    QWidget* innerArea() const { return area_; }
    QAction* basisItem() const { return basis_; }

    // Without a window manager nothing maximises the frame: then it takes the display's free area
    // itself when it is first exposed.
    void fillDisplayIfNotMaximised();

    // Takes a screen in as one of the inner screens.
    void adoptInner(ui::Screen* screen);
    // Shows an inner screen and brings it to the front; if that makes it the active inner screen,
    // its activation work runs.
    void showInner(ui::Screen* screen);
    // Shows the frame again if it was minimised (maximised, as it starts), raises and activates it.
    void comeForward();
    void hideInner(ui::Screen* screen);
    ui::Screen* activeInner() const { return active_; }

signals:
    void basisChosen();
    void closeRequested();
    // The window system made the disabled frame active, or restored it from minimised: the window
    // in use (a menu or a drill screen) should come to the front.
    void wokenWhileDisabled();
    // A key reached the disabled frame: the window system gave it the keyboard, which belongs to
    // the window in use.
    void keyWhileDisabled(QKeyEvent* key);

protected:
    bool event(QEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void activateInner(ui::Screen* screen);
    // The inner area covers what the frame shows of it and every inner screen shown in it: where a
    // screen lies outside the frame's view, the view scrolls.
    void fitArea();

    QScrollArea* view_;
    QWidget* area_;
    QAction* basis_;
    QPointer<ui::Screen> active_;
};

} // namespace app
