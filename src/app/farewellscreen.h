#pragma once

#include "statusbar.h"
#include "ui/controls.h"
#include "ui/screen.h"

#include <QTimer>

class QProgressBar;

namespace app {

// frminfo: the credits, the maker's slogan scrolling through the status bar and a progress bar in
// it; after 150 steps of 75 ms the run ends and with it the program.
class FarewellScreen : public ui::Screen {
    Q_OBJECT
public:
    static constexpr int Steps = 150;
    static constexpr const char* Slogan = "Merelwerk,educatieve software voor de basisschool";

    explicit FarewellScreen(QWidget* parent = nullptr);

    StatusBar* statusBar() const { return statusBar_; }
    QProgressBar* progressBar() const { return progress_; }
    int step() const { return step_; }
    // How many blanks fill the first panel, in the screen's font.
    int blanksInFirstPanel() const;
    // The texts of the credits, as a screen reader says them.
    QString credits() const;

signals:
    // The bar is full and the run is over: the program ends now.
    void runEnded();

protected:
    void load() override;
    void activation() override;

private:
    void tick();
    void placeProgressBar();
    void takeOutProgressBar();

    ui::Controls controls_;
    StatusBar* statusBar_;
    QProgressBar* progress_;
    QTimer* timer_;
    int step_ = 0;
};

} // namespace app
