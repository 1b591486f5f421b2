// The screen flow: every event that takes the pupil from one screen to another comes here, and
// each has one function below that does its effects in order. Screens know nothing of each other.
#pragma once

#include "kinds/kinds.h"

#include <QObject>
#include <QPointer>

class QKeyEvent;

#include <functional>
#include <map>
#include <memory>
#include <string_view>

namespace drill {
class DrillScreen;
}
namespace menus {
class MenuScreen;
}
namespace ui {
class Screen;
}

namespace app {

class ChooserScreen;
class FarewellScreen;
class MainFrame;
class WelcomeScreen;

class Flow : public QObject {
    Q_OBJECT
public:
    // endProcess ends the program at once; tests pass their own.
    explicit Flow(std::function<void()> endProcess);
    ~Flow() override;

    MainFrame* frame() const { return frame_.get(); }
    // A screen by name, or null while it has not been created.
    ui::Screen* screen(const QString& name) const;

    // The rows of the flow, one per event.
    void startUp();
    void welcomeStartClicked();
    void basisChosen();
    void plusClicked();
    void minClicked();
    void chooserStopClicked();
    void menuLoaded(menus::MenuScreen* menu);
    void kindChosen(menus::MenuScreen* menu, const kinds::ExerciseKind& kind);
    void menuEindeClicked(menus::MenuScreen* menu);
    void drillLeaving(drill::DrillScreen* drill);
    void farewellRunEnded();
    void frameCloseRequested();
    void frameWokenWhileDisabled();
    void frameKeyWhileDisabled(QKeyEvent* key);

private:
    WelcomeScreen* welcome();
    ChooserScreen* chooser();
    FarewellScreen* farewell();
    menus::MenuScreen* menu(kinds::Operation operation);
    drill::DrillScreen* drill(const kinds::ExerciseKind& kind);

    void openMenu(kinds::Operation operation);
    void showInner(ui::Screen* screen);
    void showTopLevel(ui::Screen* screen);

    std::function<void()> endProcess_;
    std::unique_ptr<MainFrame> frame_;
    WelcomeScreen* welcome_ = nullptr;
    ChooserScreen* chooser_ = nullptr;
    FarewellScreen* farewell_ = nullptr;
    // Top-level screens, created on first show, never destroyed while the program runs.
    std::map<kinds::Operation, std::unique_ptr<menus::MenuScreen>> menus_;
    std::map<std::string_view, std::unique_ptr<drill::DrillScreen>> drills_;
    // The menu or drill screen in use while the frame is disabled.
    QPointer<ui::Screen> inUse_;
};

} // namespace app
