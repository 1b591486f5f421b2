#pragma once

#include "ui/controls.h"
#include "ui/screen.h"

namespace app {

// frmmecenaat1: the first thing the pupil sees, with one big button to start.
class WelcomeScreen : public ui::Screen {
    Q_OBJECT
public:
    explicit WelcomeScreen(QWidget* parent = nullptr);

signals:
    void startClicked();

protected:
    void load() override { ui::CenterOnScreen(this); }
    void activation() override { ui::CenterOnScreen(this); }

private:
    ui::Controls controls_;
};

} // namespace app
