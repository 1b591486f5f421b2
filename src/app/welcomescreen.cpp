/*
 * Builds the first screen from a fixed table of controls placed in twips: a frame as large as the
 * screen, holding labels, a coloured rectangle, decorative pictures and one large start button
 * that carries a picture. The constructor colours the client area, gives it a default font, hands
 * the table to ui::build and keeps the returned controls for lookup by name. The button's click is
 * passed on as startClicked, the screen's only output, and focus given to the screen goes to that
 * button.
 */
#include "welcomescreen.h"

#include <QAbstractButton>

namespace app {

namespace {

using ui::Control;
using ui::Kind;

// Colours used by several entries of the table below.
constexpr QRgb Cream = qRgb(255, 255, 192);
constexpr QRgb Navy = qRgb(0, 0, 128);
constexpr QRgb White = qRgb(255, 255, 255);
constexpr Qt::Alignment Centre = Qt::AlignCenter;

// clang-format off
const Control kLayout[] = {
    {.kind = Kind::Frame, .name = "Frame1(1)", .at = {0, 0, 11520, 19530}, .back = Cream},
    {.kind = Kind::Label, .name = "Label11", .at = {1320, 360, 8415, 255}, .parent = "Frame1(1)",
     .text = "Educatieve software voor de  basisschool.", .font = {"Arial", 11.25, true}, .back = Cream, .align = Centre},
    {.kind = Kind::Rect, .name = "Shape3", .at = {1920, 720, 7455, 4215}, .parent = "Frame1(1)",
     .back = qRgb(255, 255, 128), .fore = qRgb(0, 0, 0)},
    {.kind = Kind::Button, .name = "cmdkombinnen", .at = {3600, 1080, 3855, 3495}, .parent = "Frame1(1)",
     .text = "Klik hier en start !", .font = {"MS Sans Serif", 18, true}, .back = White, .picture = "wapen"},
    {.kind = Kind::Picture, .name = "Image1(0)", .at = {120, 3960, 1635, 1710}, .parent = "Frame1(1)", .picture = "sierbeeld"},
    {.kind = Kind::Picture, .name = "Image1(1)", .at = {9480, 3960, 1635, 1710}, .parent = "Frame1(1)", .picture = "sierbeeld"},
    {.kind = Kind::Label, .name = "lblpartner2", .at = {1920, 4920, 7455, 615}, .parent = "Frame1(1)", .text = "Merelwerk ",
     .font = {"MS Sans Serif", 24}, .back = Navy, .fore = White, .align = Centre},
    {.kind = Kind::Label, .name = "Label4", .at = {1920, 5520, 7455, 495}, .parent = "Frame1(1)",
     .text = "Gratis te verspreiden software", .font = {"MS Sans Serif", 13.5}, .back = Navy, .fore = White, .align = Centre},
    {.kind = Kind::Picture, .name = "Image1(3)", .at = {0, 5640, 480, 420}, .parent = "Frame1(1)", .picture = "hondje"},
    {.kind = Kind::Picture, .name = "Image1(2)", .at = {10560, 5640, 480, 420}, .parent = "Frame1(1)", .picture = "hondje"},
    {.kind = Kind::Label, .name = "Label5", .at = {0, 6120, 11415, 375}, .parent = "Frame1(1)",
     .text = "Ontwikkeld in de basisschool De Merel, 1999 - 2006", .font = {"MS Sans Serif", 13.5}, .back = Navy,
     .fore = White, .align = Centre},
};
// clang-format on

} // namespace

WelcomeScreen::WelcomeScreen(QWidget* parent)
    : ui::Screen(QStringLiteral("frmmecenaat1"), 11160, 6720, 3, parent) {
    // Colour and font go onto the client before the controls are built into it.
    ui::setColours(client(), qRgb(112, 101, 109), std::nullopt);
    client()->setFont(ui::makeFont({"MS Sans Serif", 8.25}));
    // The names in the table are the keys for later lookups: "cmdkombinnen" below must match the
    // button's entry exactly.
    controls_ = ui::build(client(), kLayout);
    connect(controls_.get<QAbstractButton>("cmdkombinnen"), &QAbstractButton::clicked, this,
            &WelcomeScreen::startClicked);
    // Focusing the screen focuses the start button, so the keyboard can press it straight away.
    setFocusProxy(controls_["cmdkombinnen"]);
}

} // namespace app
