#pragma once

#include <QMainWindow>
#include <QPointer>

#include "ui/screen.h"

class QAction;

namespace app {

// MDIForm2: the maximised main frame with the menu "OPENEN " and the inner area in which the
// welcome, chooser and farewell screens live. It keeps track of which inner screen is active.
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
    void hideInner(ui::Screen* screen);
    ui::Screen* activeInner() const { return active_; }

signals:
    void basisChosen();
    void closeRequested();

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void activateInner(ui::Screen* screen);

    QWidget* area_;
    QAction* basis_;
    QPointer<ui::Screen> active_;
};

} // namespace app
