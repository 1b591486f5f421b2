/*
 * Describes the two kind menus as data: a MenuLook per operation, a Sizes record of positions and
 * colours per menu, and per-button explanation lines and frame colours keyed by "menu/button".
 * menuLayout() assembles the controls in a fixed order: outline, heading, goal box and frame, then
 * 18 paw pictures inside the frame, the 12 kind buttons, and last the info, mascot, author and end
 * group. Button captions and tooltips come from the kind catalogue through findByMenuButton, so
 * the grid names must match catalogue rows. Explanations are looked up with at(), while frame
 * colours are optional.
 */
#include "menulayout.h"

#include <QStringList>

#include <map>
#include <string>

namespace menus {

namespace {

using kinds::Operation;
using ui::Control;
using ui::Kind;
using ui::Tw;

// Named because several controls on both menus use them.
constexpr QRgb White = qRgb(255, 255, 255);
constexpr QRgb Navy = qRgb(0, 0, 128);

// The first field is the menu name that menuLayout passes to findByMenuButton, so it must equal
// the catalogue's menu column for this operation.
const MenuLook kAddition{"frmbasis",       "KIES OM DE OPTELLING TE OEFENEN", 9930, 6960, qRgb(255, 192, 128),
                         qRgb(192, 64, 0), " Optellen in het derde leerjaar "};
const MenuLook kSubtraction{
    "frmbasis2",     "KIES OM DE AFTREKKING TE OEFENEN",          9960, 6720, qRgb(192, 255, 192),
    qRgb(0, 128, 0), " Aftrekkingen maken in het derde leerjaar "};

// Where the two menus differ: every position and colour that is not the same on both.
struct Sizes {
    const char* headingText;
    const char* goalText;
    QRgb headingColour;
    // True only on the subtraction menu, where it makes the title font bold and italic and the
    // goal font italic.
    bool headingBoldItalic;
    // Rectangles given as left, top, width, height; the kind buttons and paws inside frameTE are
    // placed relative to frame's left and top.
    Tw heading, goalBox, frame, outline, info, infoBox, mascotShape, mascot, authorShape, author, authorName,
        eindeShape, einde, dog;
    QRgb outlineColour, fill;
    // With no value, menuLayout falls back to black for the author shape's border.
    std::optional<QRgb> authorBorder; // none: the default border colour
    // Null on the addition menu, which leaves the end button without a tooltip.
    const char* eindeTip;
    // Width of every kind button; their height is fixed at 615.
    int buttonWidth;
    // Button i of the grid sits at columns[i % 3] and rows[i / 3]: i = 4 takes column 1 and row 1.
    int columns[3];
    int rows[4];
    // The grid, row by row, left to right; (F) buttons belong to frameTE.
    const char* grid[12];
    // A true entry puts that grid button inside frameTE, with its position made relative to the
    // frame.
    bool inFrame[12];
    // Left and top of each of the 18 paw pictures, relative to frameTE, since each paw is its
    // child.
    int paws[18][2];
};

// clang-format off
const Sizes kAdditionSizes{
    "HOOFDREKENEN : OPTELLINGEN MAKEN",
    "In 1 minuut zoveel mogelijk oefeningen maken van 1 bepaalde soort optellingen. ",
    qRgb(192, 0, 0), false,
    {360, 240, 9375, 495}, {360, 840, 9375, 285}, {360, 1200, 9255, 3615}, {360, 120, 9735, 6375},
    {1680, 4920, 5175, 1455}, {1800, 5040, 4935, 1215}, {480, 4920, 1095, 1455}, {720, 5160, 615, 750},
    {6960, 4920, 975, 1455}, {7200, 5160, 480, 480}, {7080, 5760, 735, 255},
    {8040, 4920, 1455, 1455}, {8280, 5160, 975, 855}, {9480, 6480, 480, 420},
    qRgb(128, 0, 0), qRgb(255, 224, 192), Navy, nullptr,
    1935, {1800, 4080, 6240}, {1680, 2400, 3120, 3840},
    {"Cmd40", "Cmd20", "Cmd90", "Cmd70", "Cmd60", "cmd90b", "Cmd30", "Cmd50", "Cmd80", "Cmd100", "cmd60b", "cmd100b"},
    {false, false, false, false, false, true, false, false, false, false, true, true},
    {{120, 240}, {600, 480}, {120, 930}, {600, 1200}, {120, 1620}, {600, 1920}, {120, 2310}, {600, 2640}, {120, 3000},
     {7920, 240}, {8520, 480}, {7920, 960}, {8520, 1200}, {7920, 1560}, {8520, 1920}, {7920, 2280}, {8520, 2640}, {7920, 2880}},
};
const Sizes kSubtractionSizes{
    "HOOFDREKENEN : AFTREKKINGEN MAKEN",
    "In 1 minuut zoveel mogelijk oefeningen maken van 1 bepaalde soort aftrekkingen. ",
    qRgb(0, 128, 0), true,
    {240, 240, 9495, 495}, {240, 840, 9495, 285}, {240, 1200, 9495, 3495}, {120, 120, 9735, 6015},
    {1560, 4800, 5295, 1215}, {1680, 4920, 4935, 975}, {240, 4800, 1095, 1215}, {480, 5040, 615, 750},
    {6960, 4800, 1215, 1215}, {7320, 5040, 480, 480}, {7200, 5640, 735, 255},
    {8280, 4800, 1455, 1215}, {8520, 4920, 975, 855}, {9360, 6240, 480, 420},
    qRgb(0, 128, 0), qRgb(192, 255, 192), std::nullopt, "Einde",
    2175, {1440, 3840, 6240}, {1560, 2280, 3000, 3720},
    {"Cmd30", "Cmd60", "Cmd80", "cmdminE", "Cmd100", "Cmd90", "Cmd40", "Command1", "Command2", "Cmd50", "Cmd70", "Cmd20"},
    {false, false, false, true, false, false, false, true, true, false, false, false},
    {{120, 120}, {600, 480}, {120, 840}, {600, 1200}, {120, 1560}, {600, 1920}, {120, 2280}, {600, 2640}, {120, 3000},
     {8280, 120}, {8880, 480}, {8280, 840}, {8880, 1200}, {8280, 1560}, {8880, 1920}, {8280, 2280}, {8880, 2520}, {8280, 2880}},
};

// The explanation of each kind button, line by line, blanks as they stand.
const std::map<std::string, QStringList> kExplanations = {
    {"frmbasis/Cmd40",    {" Honderdtallen ", "plus ", "honderdtallen ", "is gelijk aan H "}},
    {"frmbasis/Cmd70",    {" Honderdtallen", " plus", " tientallen", " is gelijk aan HT "}},
    {"frmbasis/Cmd30",    {" Honderdtallen", " plus", " eenheden", " is gelijk aan HE"}},
    {"frmbasis/Cmd100",   {" Honderdtallen ", "plus", " tientallen en eenheden ", "is gelijk aan HTE"}},
    {"frmbasis/Cmd20",    {" Honderdtallen en tientallen ", "plus", "honderdtallen ", "is gelijk aan HT"}},
    {"frmbasis/Cmd60",    {" Honderdtallen en tientallen", " plus ", "tientallen ", "is gelijk aan HT"}},
    {"frmbasis/Cmd50",    {" Honderdtallen en tientallen ", " plus ", "eenheden", " is gelijk aan HTE"}},
    {"frmbasis/cmd60b",   {" Honderdtallen en tientallen ", "plus", " tientallen en eenheden ", "is gelijk aan HTE"}},
    {"frmbasis/Cmd90",    {" Honderdtallen en tientallen en eenheden", " plus", " honderdtallen", " is gelijk aan HTE"}},
    {"frmbasis/cmd90b",   {" Honderdtallen en tientallen en eenheden ", "plus", " tientallen ", "is gelijk aan HTE"}},
    {"frmbasis/Cmd80",    {" Honderdtallen en tientallen en eenheden", " plus", " eenheden", " is gelijk aan HTE"}},
    {"frmbasis/cmd100b",  {" Honderdtallen en tientallen en eenheden ", "  plus ", "honderdtallen en tientallen en eenheden ",
                           "is gelijk aan HTE", "oefeningen zonder brug"}},
    {"frmbasis2/Cmd30",   {" Honderdtallen ", "min ", "honderdtallen ", "is gelijk aan H "}},
    {"frmbasis2/cmdminE", {" Honderdtallen", " min", " tientallen", " is gelijk aan HT "}},
    {"frmbasis2/Cmd40",   {" Honderdtallen", " min", " eenheden", " is gelijk aan HTE"}},
    {"frmbasis2/Cmd50",   {" Honderdtallen ", "min", " tientallen en eenheden ", "is gelijk aan HTE"}},
    {"frmbasis2/Cmd60",   {" Honderdtallen en tientallen ", "min", "honderdtallen ", "is gelijk aan HT"}},
    {"frmbasis2/Cmd100",  {" Honderdtallen en tientallen", " min ", "tientallen ", "is gelijk aan HT"}},
    {"frmbasis2/Command1",{" Honderdtallen en tientallen ", " min ", "eenheden", " is gelijk aan HTE"}},
    {"frmbasis2/Cmd70",   {" Honderdtallen en tientallen ", "min", " honderdtallen en tientallen ", "is gelijk aan HT"}},
    {"frmbasis2/Cmd80",   {" Honderdtallen en tientallen en eenheden", " min", " honderdtallen", " is gelijk aan HTE"}},
    {"frmbasis2/Cmd90",   {" Honderdtallen en tientallen en eenheden ", "min", " tientallen ", "is gelijk aan HTE"}},
    {"frmbasis2/Command2",{" Honderdtallen en tientallen en eenheden", " min", " eenheden", " is gelijk aan HTE"}},
    {"frmbasis2/Cmd20",   {" Honderdtallen en tientallen en eenheden ", "  min ", "honderdtallen en tientallen en eenheden ",
                           "is gelijk aan HTE", "oefeningen zonder brug"}},
};

// frameTE after each kind button; the two buttons missing here leave it as it is.
const std::map<std::string, QRgb> kFrameColours = {
    {"frmbasis/Cmd40", qRgb(128, 128, 0)},    {"frmbasis/Cmd70", qRgb(128, 128, 128)},
    {"frmbasis/Cmd30", qRgb(255, 192, 128)},  {"frmbasis/Cmd100", qRgb(224, 224, 224)},
    {"frmbasis/Cmd20", qRgb(128, 0, 0)},      {"frmbasis/Cmd60", qRgb(0, 64, 0)},
    {"frmbasis/Cmd50", qRgb(0, 192, 0)},      {"frmbasis/Cmd90", qRgb(0, 64, 0)},
    {"frmbasis/cmd90b", qRgb(0, 64, 0)},      {"frmbasis/Cmd80", qRgb(0, 64, 0)},
    {"frmbasis/cmd100b", qRgb(128, 0, 0)},
    {"frmbasis2/Cmd30", qRgb(192, 64, 0)},    {"frmbasis2/Cmd40", qRgb(128, 64, 0)},
    {"frmbasis2/Cmd50", qRgb(0, 128, 128)},   {"frmbasis2/Cmd60", qRgb(192, 64, 0)},
    {"frmbasis2/Cmd100", qRgb(128, 64, 0)},   {"frmbasis2/Command1", qRgb(0, 128, 128)},
    {"frmbasis2/Cmd70", qRgb(0, 128, 128)},   {"frmbasis2/Cmd80", qRgb(192, 192, 192)},
    {"frmbasis2/Cmd90", qRgb(255, 0, 0)},     {"frmbasis2/Command2", qRgb(128, 128, 128)},
    {"frmbasis2/Cmd20", qRgb(128, 128, 128)},
};
// clang-format on

std::string key(const kinds::ExerciseKind& k) {
    // For example "frmbasis2/Cmd30", the form both tables use as key.
    return std::string(k.menu) + "/" + std::string(k.menuButton);
}

// Control names are plain char pointers, so a name built at run time needs storage that outlives
// the control list. The static map keeps one UTF-8 copy per distinct string, and emplace returns
// the stored copy for a repeat, so a second menuLayout call reuses the same pointers; map nodes do
// not move, so the pointers stay valid.
const char* keep(const QString& s) {
    static std::map<QString, QByteArray> store; // the table's char pointers live as long as the program
    return store.emplace(s, s.toUtf8()).first->second.constData();
}

} // namespace

// Any operation other than Addition gets the subtraction menu.
const MenuLook& menuLook(Operation op) {
    return op == Operation::Addition ? kAddition : kSubtraction;
}

QString buttonExplanation(const kinds::ExerciseKind& kind) {
    // at() throws std::out_of_range for a kind missing from the table, though all 24 kinds are
    // present; lines are joined with CR LF and their blanks kept.
    return kExplanations.at(key(kind)).join("\r\n");
}

std::optional<QRgb> frameColourAfter(const kinds::ExerciseKind& kind) {
    // frmbasis/cmd60b and frmbasis2/cmdminE have no entry, so for them the result is empty and the
    // frame keeps its current colour.
    const auto it = kFrameColours.find(key(kind));
    if (it == kFrameColours.end()) return std::nullopt;
    return it->second;
}

QString mascotExplanation() {
    // The empty string puts a blank line between the second and last lines once joined with CR LF.
    return QStringList{" Merelwerk maakte van 1999 - 2006 software",
                       "vanuit de praktijk van taakklas en zorgteam ", "", " www.merelwerk.be "}
        .join("\r\n");
}

QString authorExplanation() {
    return QStringList{" Lanto ", " Meester in het lager onderwijs ", " en zorgleerkracht ", " 1970 - 2006 "}
        .join("\r\n");
}

std::vector<Control> menuLayout(Operation op) {
    const MenuLook& look = menuLook(op);
    const Sizes& s = op == Operation::Addition ? kAdditionSizes : kSubtractionSizes;
    // The small font is always bold; the heading's style flag sets bold and italic on the title,
    // and italic only on the goal text.
    const ui::Font title{"Baskerville Old Face", 18, s.headingBoldItalic, s.headingBoldItalic};
    const ui::Font goal{"MS Sans Serif", 9.75, false, s.headingBoldItalic};
    const ui::Font small{"MS Sans Serif", 8.25, true};

    // clang-format off
    std::vector<Control> t = {
        {.kind = Kind::Rect, .name = "shptel", .at = s.outline, .fore = s.outlineColour, .borderWidth = 2, .filled = false},
        {.kind = Kind::Label, .name = "Lblinfo", .at = s.heading, .text = s.headingText, .font = title,
         .back = s.headingColour, .fore = White, .align = Qt::AlignCenter},
        {.kind = Kind::InfoBox, .name = "txtdoel", .at = s.goalBox, .text = s.goalText, .font = goal, .back = s.headingColour,
         .fore = White},
        {.kind = Kind::Frame, .name = "frameTE", .at = s.frame, .text = "derde leerjaar", .font = small,
         .back = look.frameColour, .fore = White},
    };
    // The paws are named imgvoet(0) to imgvoet(17), are 405 square, and sit inside frameTE.
    for (int i = 0; i < 18; ++i)
        t.push_back({.kind = Kind::Picture, .name = keep(QString("imgvoet(%1)").arg(i)),
                     .at = {s.paws[i][0], s.paws[i][1], 405, 405}, .parent = "frameTE", .picture = "voet"});
    // Every grid name must exist on this menu in the catalogue, since k is dereferenced without a
    // check. Example: on the addition menu i = 5 is cmd90b at column 6240 and row 2400; it is
    // framed, so it is placed at 6240 - 360 = 5880 and 2400 - 1200 = 1200 within the frame.
    for (int i = 0; i < 12; ++i) {
        const kinds::ExerciseKind* k = kinds::findByMenuButton(look.name, s.grid[i]);
        const int left = s.columns[i % 3], top = s.rows[i / 3];
        const bool framed = s.inFrame[i];
        // data() on these views is usable as a C string because every caption and example in the
        // catalogue is a string literal.
        t.push_back({.kind = Kind::Button, .name = s.grid[i],
                     .at = {framed ? left - s.frame.left : left, framed ? top - s.frame.top : top, s.buttonWidth, 615},
                     .parent = framed ? "frameTE" : nullptr, .text = k->buttonCaption.data(),
                     .font = {"MS Sans Serif", 12, true}, .tip = k->example.data()});
    }
    // The end group comes after all kind buttons in the list; the author shape's border uses the
    // menu's colour, or black when none is set.
    const std::initializer_list<Control> rest = {
        {.kind = Kind::RoundRect, .name = "shpinfo", .at = s.info, .back = s.fill, .fore = Navy, .borderWidth = 2},
        {.kind = Kind::InfoBox, .name = "txtinfo", .at = s.infoBox, .font = small, .back = s.fill, .fore = qRgb(128, 64, 0)},
        {.kind = Kind::RoundRect, .name = "shpmerelwerk", .at = s.mascotShape, .back = s.fill, .fore = Navy, .borderWidth = 2},
        {.kind = Kind::Picture, .name = "imgmerelwerk", .at = s.mascot, .picture = "mascotte"},
        {.kind = Kind::RoundRect, .name = "shplanto", .at = s.authorShape, .back = s.fill,
         .fore = s.authorBorder.value_or(qRgb(0, 0, 0)), .borderWidth = 2},
        {.kind = Kind::Picture, .name = "imglanto", .at = s.author, .picture = "lanto"},
        {.kind = Kind::Label, .name = "Lblidee", .at = s.authorName, .text = "lantoidee",
         .font = {"MS Sans Serif", 8.25, false, true}, .back = s.fill, .align = Qt::AlignCenter},
        {.kind = Kind::RoundRect, .name = "shpmecenaat", .at = s.eindeShape, .back = s.fill, .fore = Navy, .borderWidth = 2},
        {.kind = Kind::Button, .name = "Cmdeinde", .at = s.einde, .back = qRgb(128, 0, 0), .picture = "stop",
         .tip = s.eindeTip, .accessible = "einde"},
        {.kind = Kind::Picture, .name = "Image8", .at = s.dog, .picture = "hondje", .tip = "www.merelwerk.be"},
    };
    // clang-format on
    t.insert(t.end(), rest);
    return t;
}

} // namespace menus
