// The four pencils that rate a game: the pencil picture with its red and dark red replaced by
// each pencil's colour and shade. Plain data: the build's picture tool renders the same pencils.
#pragma once

#include <array>

namespace drill {

// In the order of Pencil (drillgame.h): red, green, yellow, blue.
struct RatingPencil {
    const char* control; // the picture control on the drill screen
    const char* colour;
    const char* shade;
};

inline constexpr const char* PencilPicture = "potlood";
inline constexpr const char* PencilPictureColour = "#e53935";
inline constexpr const char* PencilPictureShade = "#b71c1c";

inline constexpr std::array<RatingPencil, 4> RatingPencils = {{
    {"Imgpotloodrood", "#e53935", "#b71c1c"},
    {"Imgpotloodgroen", "#43a047", "#1b5e20"},
    {"Imgpotloodgeel", "#fdd835", "#f9a825"},
    {"Imgpotloodblauw", "#1e88e5", "#0d47a1"},
}};

} // namespace drill
