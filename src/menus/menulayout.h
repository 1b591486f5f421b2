#pragma once

#include "kinds/kinds.h"
#include "ui/controls.h"

#include <QString>
#include <optional>
#include <vector>

namespace menus {

struct MenuLook {
    const char* name;
    const char* title;
    int clientWidth, clientHeight; // twips
    QRgb background;
    QRgb frameColour;      // frameTE when the menu loads
    const char* frameText; // txtinfo with the pointer over frameTE
};

const MenuLook& menuLook(kinds::Operation operation);

// The menu's controls, bottom to top.
std::vector<ui::Control> menuLayout(kinds::Operation operation);

// The lines txtinfo shows for a kind button, joined with CR LF.
QString buttonExplanation(const kinds::ExerciseKind& kind);

// frameTE's colour after the kind's button; none for the buttons that leave it as it is.
std::optional<QRgb> frameColourAfter(const kinds::ExerciseKind& kind);

// The lines for the mascot and for the author's picture, and for the stop sign.
QString mascotExplanation();
QString authorExplanation();
inline const char* EindeExplanation = " Tot de volgende keer. ";

} // namespace menus
