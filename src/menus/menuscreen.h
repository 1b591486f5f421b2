// The addition menu frmbasis and the subtraction menu frmbasis2: twelve kind buttons each, hover
// explanations in words of place value, and the stop sign back to the chooser.
#pragma once

#include "kinds/kinds.h"
#include "ui/controls.h"
#include "ui/screen.h"

#include <QHash>

namespace menus {

class MenuScreen : public ui::Screen {
    Q_OBJECT
public:
    explicit MenuScreen(kinds::Operation operation, QWidget* parent = nullptr);

    kinds::Operation operation() const { return operation_; }
    const ui::Controls& controls() const { return controls_; }

    // What a kind button does to the frame's colour once its drill screen is up.
    void colourFrameFor(const kinds::ExerciseKind& kind);
    QString infoText() const;
    // Puts the focus on the kind's button, so that Enter opens the kind just played again.
    void focusKind(const kinds::ExerciseKind& kind);

signals:
    void kindChosen(const kinds::ExerciseKind& kind);
    void einde();

protected:
    void load() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    kinds::Operation operation_;
    ui::Controls controls_;
    QHash<QObject*, QString> hoverTexts_; // what txtinfo shows with the pointer over a control
};

// The name of the menu that lists the operation's kinds.
QString menuName(kinds::Operation operation);

} // namespace menus
