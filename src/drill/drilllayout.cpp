/*
 * Builds the control table of a kind's drill screen. The positions are those of train40;
 * offsetsFor looks the kind's screen name up in fixed name lists and returns the few coordinates
 * that differ. drillLayout then places every control, shifting the right-hand column and the date
 * panel by those offsets. It fills in colours, the cover picture and the instruction from the
 * kind's theme, and the label width from the kind. The returned vector is built anew on each call
 * and holds no state between calls.
 */
#include "drilllayout.h"

#include <string_view>

namespace drill {

namespace {

using ui::Control;
using ui::Kind;
using ui::Tw;

// Fonts and colours shared by entries of the table in drillLayout.
constexpr ui::Font Sans825{"MS Sans Serif", 8.25};
constexpr ui::Font Sans975{"MS Sans Serif", 9.75};
constexpr ui::Font Bold975{"MS Sans Serif", 9.75, true};
constexpr ui::Font Bold135{"MS Sans Serif", 13.5, true};
constexpr QRgb White = qRgb(255, 255, 255);
constexpr QRgb Navy = qRgb(0, 0, 128);
constexpr Qt::Alignment Centre = Qt::AlignCenter;

// qRgb makes the colour fully opaque, so a theme colour can never come out transparent.
QRgb rgb(kinds::Rgb c) {
    return qRgb(c.r, c.g, c.b);
}

// Exact, case-sensitive comparison against each name in turn; an empty list gives false.
bool in(std::string_view screen, std::initializer_list<std::string_view> names) {
    for (auto n : names)
        if (n == screen) return true;
    return false;
}

// Where the screens differ from train40.
struct Offsets {
    // The defaults are train40's own values, so a screen named in no list keeps the train40 layout
    // unchanged. coverWidth equals Picture1's width of 5775, so by default the cover spans the
    // falling area.
    int columnX = 0, columnY = 0; // the right-hand column
    int frameX = 0;               // the date panel
    Tw image8{9480, 5760, 480, 420};
    int answerTop = 4920, answerHeight = 795;
    int coverWidth = 5775;
    int startLeft = 4800;
    QRgb startColour = qRgb(192, 0, 192);
    Tw moment{960, 240, 1830, 195};
};

// The checks are independent ifs, so a screen named in several lists collects every change, and a
// later assignment overwrites an earlier one. For example, mintrain60 gets columnX 120,
// answerHeight 855, a brighter start colour and image8 at 9600, 5760. frmminsom100 gets columnX
// 120, answerTop 4980 and the same image8.
Offsets offsetsFor(std::string_view s) {
    Offsets o;
    if (in(s, {"mintrain30", "mintrain40", "mintrain50", "mintrain60", "mintrain70", "frmminde",
               "frmminsom10", "frmminsom100", "frmmindt"}))
        o.columnX = 120;
    // A negative columnX moves the column left: Label2's left of 6480 becomes 6120. frameX -480
    // puts Frame1 at 6480 instead of 6960.
    if (in(s, {"frmsom10", "teleen", "frmtene", "frmde"})) {
        o.columnX = -360;
        o.frameX = -480;
        o.image8 = {9600, 5520, 480, 420};
        // The panel is narrower here: the date starts right after "Vandaag :" and runs to the panel's
        // edge, or a long month name would be cut off.
        o.moment = {1440, 240, 1560, 195};
    }
    // columnY only moves the column down; train100 keeps columnX 0.
    if (s == "train100") o.columnY = 120;
    if (in(s, {"mintrain30", "mintrain40", "mintrain50", "mintrain60", "mintrain70", "mintrain80",
               "mintrain90", "mintrain100"}))
        o.answerHeight = 855;
    // Only txtAntwoord uses answerTop and answerHeight; the tip shape and the three buttons stay
    // at top 4920.
    if (s == "frmminsom100") o.answerTop = 4980;
    if (s == "frmminde") o.coverWidth = 5655;
    if (s == "teleen") o.startLeft = 4920;
    if (s == "mintrain60") o.startColour = qRgb(255, 0, 255);
    if (in(s, {"mintrain60", "frmminsom100"})) o.image8 = {9600, 5760, 480, 420};
    return o;
}

} // namespace

// Picture1, the answer row and the buttons sit at fixed left positions; only the column built by
// col, Frame1 and Image8 take the column and panel offsets. startLeft moves only cmdStart, so on
// teleen it no longer shares 3720 with the stacked cmdoeifout and Cmdstop.
std::vector<Control> drillLayout(const kinds::ExerciseKind& kind) {
    const Offsets o = offsetsFor(kind.screen);
    // The area colour fills both Picture1 and the answer box. The screen background is used for
    // Frame1 and its four labels so the panel blends into the screen.
    const kinds::Theme& theme = kind.theme();
    const QRgb area = rgb(theme.areaColour);
    const QRgb back = rgb(theme.screenBackground);

    // The right-hand column moves as one.
    const auto col = [&](int l, int t, int w, int h) { return Tw{l + o.columnX, t + o.columnY, w, h}; };

    // clang-format off
    std::vector<Control> t = {
        {.kind = Kind::PictureBox, .name = "Picture1", .at = {120, 480, 5775, 4335}, .back = area},
        {.kind = Kind::Label, .name = "lblvalprobleem", .at = {480, 240, kind.labelWidth, 495}, .parent = "Picture1",
         .text = " ", .font = {"Comic Sans MS", 18}, .fore = White, .visible = false},
        {.kind = Kind::Picture, .name = "Picpaddestoel", .at = {0, 0, o.coverWidth, 4335}, .parent = "Picture1",
         .back = White, .picture = theme.picture},

        {.kind = Kind::RoundRect, .name = "shpTip(1)", .at = {120, 4920, 1815, 855}, .fore = Navy, .visible = false,
         .borderWidth = 3},
        {.kind = Kind::Label, .name = "lblTip(1)", .at = {360, 5040, 1245, 615},
         .text = "Vul hier zo snel mogelijk de oplossing in", .visible = false, .wrap = true},
        {.kind = Kind::TextBox, .name = "txtAntwoord", .at = {2040, o.answerTop, 1575, o.answerHeight},
         .font = {"MS Sans Serif", 24, true}, .back = area, .fore = White, .align = Centre},
        {.kind = Kind::Button, .name = "cmdoeifout", .at = {3720, 4920, 975, 855}, .back = qRgb(128, 128, 255),
         .picture = "oeps", .tip = "Oei een fout !", .accessible = "oei, een fout", .visible = false},
        {.kind = Kind::Button, .name = "Cmdstop", .at = {3720, 4920, 975, 855}, .back = qRgb(128, 0, 0),
         .picture = "stop", .tip = "stop", .accessible = "stop", .visible = false},
        {.kind = Kind::Button, .name = "cmdStart", .at = {o.startLeft, 4920, 975, 855}, .back = o.startColour,
         .picture = "start", .tip = "start", .accessible = "start"},

        {.kind = Kind::RoundRect, .name = "shpTip(2)", .at = col(6360, 480, 3615, 1095), .fore = Navy, .borderWidth = 3},
        {.kind = Kind::Label, .name = "Label2", .at = col(6480, 720, 3375, 615), .text = theme.instruction, .font = Sans975,
         .back = White, .wrap = true},
        {.kind = Kind::RoundRect, .name = "shpTip(3)", .at = col(6360, 1680, 2175, 1455), .fore = Navy, .borderWidth = 3},
        {.kind = Kind::Label, .name = "Lbltotaal", .at = col(6600, 1920, 735, 495), .text = "0", .font = Bold135,
         .back = White, .align = Centre},
        {.kind = Kind::Label, .name = "Label1", .at = col(6600, 2520, 1815, 495), .text = "oefeningen juist",
         .font = {"MS Sans Serif", 12}, .back = White, .captionOf = "Lbltotaal"},
        {.kind = Kind::Picture, .name = "Image1", .at = col(8760, 1800, 1200, 1275), .picture = "uil"},
        {.kind = Kind::Picture, .name = "Imgpotloodblauw", .at = col(6600, 3240, 3300, 615), .visible = false},
        {.kind = Kind::Picture, .name = "Imgpotloodgeel", .at = col(6600, 3240, 3300, 615), .visible = false},
        {.kind = Kind::Picture, .name = "Imgpotloodgroen", .at = col(6600, 3240, 3300, 615), .visible = false},
        {.kind = Kind::Picture, .name = "Imgpotloodrood", .at = col(6600, 3240, 3300, 615), .visible = false},
        {.kind = Kind::Label, .name = "Lblmemo", .at = col(7320, 3420, 2415, 255), .font = Bold975, .align = Centre,
         .visible = false, .announce = true},
        {.kind = Kind::RoundRect, .name = "shpTip(0)", .at = col(6360, 3960, 3615, 735), .fore = Navy, .borderWidth = 3},
        {.kind = Kind::Label, .name = "Label6", .at = col(6600, 4080, 615, 495), .text = "nog", .font = Bold135,
         .back = White, .captionOf = "Lblchrono"},
        {.kind = Kind::Label, .name = "Lblchrono", .at = col(7440, 4080, 480, 555), .text = "60", .font = Bold135,
         .back = White},
        {.kind = Kind::Label, .name = "Label8", .at = col(8040, 4080, 1575, 495), .text = "seconden", .font = Bold135,
         .back = White, .captionOf = "Lblchrono"},

        {.kind = Kind::Frame, .name = "Frame1", .at = {6960 + o.frameX, 4800, 3060, 960}, .back = back},
        {.kind = Kind::Label, .name = "LblVandaag", .at = {135, 270, 1275, 195}, .parent = "Frame1",
         .text = "Vandaag :", .font = Sans825, .back = back, .captionOf = "Lblmoment"},
        {.kind = Kind::Label, .name = "Lblmoment", .at = o.moment, .parent = "Frame1", .text = "#", .font = Sans825,
         .back = back},
        {.kind = Kind::Label, .name = "Lbltijd", .at = {135, 585, 1320, 195}, .parent = "Frame1",
         .text = "Tijdstip :", .font = Sans825, .back = back, .captionOf = "Lblnu"},
        {.kind = Kind::Label, .name = "Lblnu", .at = {1560, 600, 1230, 195}, .parent = "Frame1", .text = "#",
         .font = Sans825, .back = back},
        {.kind = Kind::Picture, .name = "Image8", .at = o.image8, .picture = "hondje", .tip = "www.merelwerk.be"},
    };
    // clang-format on
    return t;
}

} // namespace drill
