#pragma once

#include "drill/countstore.h"
#include "ui/controls.h"
#include "ui/screen.h"

class QLabel;

namespace app {

// frmSplash: "plus", "min" or the stop sign, and the count of exercises made, which lives in the
// text of its label lblgemaakt.
class ChooserScreen : public ui::Screen, public drill::CountStore {
    Q_OBJECT
public:
    explicit ChooserScreen(QWidget* parent = nullptr);

    QString count() const override;
    void setCount(const QString& count) override;

signals:
    void plusClicked();
    void minClicked();
    void stopClicked();

protected:
    void load() override { centreAndReset(); }
    void activation() override { centreAndReset(); }
    bool event(QEvent* e) override;

private:
    void centreAndReset();
    void tellCount();

    ui::Controls controls_;
    QLabel* count_;
};

} // namespace app
