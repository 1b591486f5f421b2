/*
 * Builds the chooser from a fixed table of controls, wires its three buttons to the screen's own
 * signals, and keeps the count of exercises made as the text of one label, so count and setCount
 * read and write that label directly. Each load and each activation centres the screen and puts
 * the count back to "0". Each show or window activation queues a polite screen-reader announcement
 * of the count's caption and value.
 */
#include "chooserscreen.h"

#include "ui/accessibility.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLabel>
#include <QTimer>

namespace app {

namespace {

using ui::Control;
using ui::Kind;

constexpr QRgb CountFore = qRgb(0, 0, 255);
constexpr QRgb CountBack = qRgb(192, 192, 255);
// Big is used by the plus and min buttons, Count by both the caption and the value label of the
// count.
constexpr ui::Font Big{"MS Sans Serif", 24, true};
constexpr ui::Font Count{"MS Sans Serif", 13.5};
constexpr Qt::Alignment Centre = Qt::AlignCenter;

// clang-format off
const Control kLayout[] = {
    {.kind = Kind::Frame, .name = "Frame1", .at = {360, 240, 7320, 4170}, .back = qRgb(255, 255, 255)},
    {.kind = Kind::Picture, .name = "imgLogo", .at = {120, 120, 6975, 3825}, .parent = "Frame1", .picture = "leraar"},
    {.kind = Kind::Label, .name = "lblProductName", .at = {360, 480, 4095, 765}, .parent = "Frame1", .text = "kies hier",
     .font = {"Arial", 32.25, true}, .back = qRgb(255, 0, 0), .fore = qRgb(255, 255, 255), .align = Centre,
     .autoSize = true},
    {.kind = Kind::Button, .name = "cmdplus", .at = {600, 1440, 1215, 1215}, .parent = "Frame1", .text = "plus",
     .font = Big, .back = qRgb(255, 192, 128), .picture = "plus", .tip = "alle optellingen"},
    {.kind = Kind::Button, .name = "cmdmin", .at = {1920, 1440, 1215, 1215}, .parent = "Frame1", .text = "min",
     .font = Big, .back = qRgb(255, 128, 0), .picture = "min", .tip = "alle aftrekkingen"},
    {.kind = Kind::Button, .name = "Command1", .at = {3240, 1440, 1215, 1215}, .parent = "Frame1",
     .back = qRgb(128, 0, 0), .picture = "stop", .tip = "tot de volgende keer", .accessible = "tot de volgende keer"},
    {.kind = Kind::Label, .name = "Label1", .at = {240, 3000, 4455, 375}, .parent = "Frame1",
     .text = "Aantal gemaakte oefeningen", .font = Count, .back = CountBack, .fore = CountFore, .captionOf = "lblgemaakt",
     .align = Centre},
    {.kind = Kind::Label, .name = "lblgemaakt", .at = {240, 3360, 4455, 375}, .parent = "Frame1", .font = Count,
     .back = CountBack, .fore = CountFore, .align = Centre},
};
// clang-format on

} // namespace

ChooserScreen::ChooserScreen(QWidget* parent)
    : ui::Screen(QStringLiteral("frmSplash"), 8085, 4695, 3, parent) {
    ui::setColours(client(), qRgb(0, 0, 192), std::nullopt);
    client()->setFont(ui::makeFont({"MS Sans Serif", 8.25}));
    controls_ = ui::build(client(), kLayout);
    // Kept once here so count and setCount need no lookup by name.
    count_ = controls_.get<QLabel>("lblgemaakt");
    // Keyboard order runs plus, min, then the stop button; focusing the screen itself lands on
    // plus.
    setTabOrder(controls_["cmdplus"], controls_["cmdmin"]);
    setTabOrder(controls_["cmdmin"], controls_["Command1"]);
    setFocusProxy(controls_["cmdplus"]);
    connect(controls_.get<QAbstractButton>("cmdplus"), &QAbstractButton::clicked, this,
            &ChooserScreen::plusClicked);
    connect(controls_.get<QAbstractButton>("cmdmin"), &QAbstractButton::clicked, this,
            &ChooserScreen::minClicked);
    connect(controls_.get<QAbstractButton>("Command1"), &QAbstractButton::clicked, this,
            &ChooserScreen::stopClicked);
}

QString ChooserScreen::count() const {
    return count_->text();
}
void ChooserScreen::setCount(const QString& count) {
    count_->setText(count);
}

bool ChooserScreen::event(QEvent* e) {
    // The pupil comes to the chooser (from the welcome, or back from a menu to the frame): a screen
    // reader says the count once it has said where the focus is.
    if (e->type() == QEvent::Show || e->type() == QEvent::WindowActivate)
        QTimer::singleShot(0, this, &ChooserScreen::tellCount);
    // The queued call runs after this event is done, and the base class still handles the event in
    // full.
    return ui::Screen::event(e);
}

void ChooserScreen::tellCount() {
    // The queued call may run after the screen was hidden or disabled, for instance when a menu
    // opened at once; it then says nothing. Otherwise it says, for example, "Aantal gemaakte
    // oefeningen: 0".
    if (!isVisible() || !isEnabled()) return;
    ui::announce(count_, controls_.get<QLabel>("Label1")->text() + QStringLiteral(": ") + count(),
                 ui::Politeness::Polite);
}

// Both load and activation come here, so every activation also resets the count to "0".
void ChooserScreen::centreAndReset() {
    ui::CenterOnScreen(this);
    setCount(QStringLiteral("0"));
}

} // namespace app
