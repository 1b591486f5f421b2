// Screens are laid out in twips, as their designs give them: 1440 to the inch, 15 to a logical
// pixel. This is the one place that converts.
#pragma once

#include <QRect>

namespace ui {

inline constexpr int TwipsPerPixel = 15;

constexpr int px(double twips) {
    const double p = twips / TwipsPerPixel;
    return static_cast<int>(p < 0 ? p - 0.5 : p + 0.5);
}
constexpr double twips(int pixels) {
    return double(pixels) * TwipsPerPixel;
}

// Left, top, width, height in twips.
struct Tw {
    int left = 0, top = 0, width = 0, height = 0;
    QRect toPixels() const { return {px(left), px(top), px(width), px(height)}; }
};

// Point sizes of the designs are for 96 dots per inch; fonts get pixel sizes so that texts keep
// their place in twip layouts whatever the system's DPI setting.
constexpr int fontPixels(double points) {
    return static_cast<int>(points * 96.0 / 72.0 + 0.5);
}

} // namespace ui
