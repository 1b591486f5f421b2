#include "menuscreen.h"

#include "menulayout.h"

#include <QAbstractButton>
#include <QEvent>

namespace menus {

using kinds::Operation;

QString menuName(Operation operation) {
    return QString::fromLatin1(menuLook(operation).name);
}

MenuScreen::MenuScreen(Operation operation, QWidget* parent)
    : ui::Screen(menuName(operation), menuLook(operation).clientWidth, menuLook(operation).clientHeight, 0,
                 parent, Size::Sizable)
    , operation_(operation) {
    const MenuLook& look = menuLook(operation);
    // A window of the main frame: a title, no system menu, no minimise, maximise or close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    ui::askForTitleBarOnly(this, ui::Border::Sizable);
    setWindowTitle(QString::fromLatin1(look.title));
    setFont(ui::makeFont({"MS Sans Serif", 8.25}));
    ui::setColours(this, look.background, std::nullopt);
    controls_ = ui::build(this, menuLayout(operation));

    // Focus: the stop sign first, then the kind buttons in the menu's own order.
    const char* order[2][13] = {{"Cmdeinde", "Cmd80", "Cmd90", "Cmd100", "Cmd20", "Cmd50", "Cmd60", "Cmd30",
                                 "Cmd70", "Cmd40", "cmd100b", "cmd60b", "cmd90b"},
                                {"Cmdeinde", "Cmd20", "Cmd30", "Cmd40", "Cmd50", "Cmd60", "Cmd70", "Cmd80",
                                 "Cmd90", "Cmd100", "cmdminE", "Command1", "Command2"}};
    const auto& focusOrder = order[operation == Operation::Addition ? 0 : 1];
    for (int i = 0; i + 1 < 13; ++i)
        setTabOrder(controls_[focusOrder[i]], controls_[focusOrder[i + 1]]);
    controls_["Cmdeinde"]->setFocus();

    for (const kinds::ExerciseKind& k : kinds::catalogue()) {
        if (k.operation != operation) continue;
        auto* button =
            controls_.get<QAbstractButton>(QString::fromLatin1(k.menuButton.data(), k.menuButton.size()));
        connect(button, &QAbstractButton::clicked, this, [this, &k] { emit kindChosen(k); });
        hoverTexts_.insert(button, buttonExplanation(k));
    }
    connect(controls_.get<QAbstractButton>("Cmdeinde"), &QAbstractButton::clicked, this, &MenuScreen::einde);

    // txtinfo follows the pointer: each of these sets its text, the bare background empties it, and
    // everything else leaves it standing.
    hoverTexts_.insert(this, QString());
    hoverTexts_.insert(controls_["frameTE"], QString::fromLatin1(look.frameText));
    hoverTexts_.insert(controls_["Cmdeinde"], QString::fromLatin1(EindeExplanation));
    // A screen reader describes the stop sign as the pointer over it explains it.
    controls_["Cmdeinde"]->setAccessibleDescription(QString::fromLatin1(EindeExplanation).trimmed());
    hoverTexts_.insert(controls_["imgmerelwerk"], mascotExplanation());
    hoverTexts_.insert(controls_["imglanto"], authorExplanation());
    for (auto it = hoverTexts_.cbegin(); it != hoverTexts_.cend(); ++it) {
        auto* w = static_cast<QWidget*>(it.key());
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
    for (QWidget* w : findChildren<QWidget*>()) {
        if (!hoverTexts_.contains(w) && !w->testAttribute(Qt::WA_TransparentForMouseEvents))
            w->setAttribute(Qt::WA_NoMousePropagation); // the pointer over it reaches no one else
    }
}

void MenuScreen::load() {
    ui::CenterOnScreen(this);
    // The window manager's title bar counts in the outer size, and it is known only once shown.
    ui::whenFramed(this, [this] { ui::CenterOnScreen(this); });
}

void MenuScreen::colourFrameFor(const kinds::ExerciseKind& kind) {
    if (const auto colour = frameColourAfter(kind))
        controls_.get<ui::Frame>("frameTE")->setBackColour(*colour);
}

void MenuScreen::focusKind(const kinds::ExerciseKind& kind) {
    if (QWidget* button =
            controls_[QString::fromLatin1(kind.menuButton.data(), qsizetype(kind.menuButton.size()))])
        button->setFocus(Qt::OtherFocusReason);
}

QString MenuScreen::infoText() const {
    return controls_.get<ui::InfoBox>("txtinfo")->text();
}

bool MenuScreen::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::MouseMove) {
        const auto it = hoverTexts_.constFind(watched);
        if (it != hoverTexts_.cend()) {
            controls_.get<ui::InfoBox>("txtinfo")->setText(*it);
            return true;
        }
    }
    return ui::Screen::eventFilter(watched, e);
}

} // namespace menus
