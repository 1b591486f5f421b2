/*
 * Shows the credits, scrolls a slogan leftwards through the first status-bar panel and fills a
 * progress bar laid over the second panel, one step per 75 ms tick. After Steps steps the timer
 * stops, the bar is taken out of the status bar and runEnded is emitted. load sets the money line,
 * places the bar, starts the timer and queues a reading of the credits. activation places the bar
 * again and starts the timer only when it has stopped. The first panel's tag holds the slogan with
 * leading blanks and is what the scroll starts over from.
 */
#include "farewellscreen.h"

#include "ui/accessibility.h"

#include <QLabel>
#include <QProgressBar>

#include <cmath>

namespace app {

namespace {

using ui::Control;
using ui::Kind;

constexpr QRgb Cream = qRgb(255, 255, 192);

// clang-format off
const Control kLayout[] = {
    {.kind = Kind::Frame, .name = "Frame1", .at = {1560, 360, 7080, 4050}, .back = Cream},
    {.kind = Kind::Picture, .name = "Imgzon", .at = {0, 720, 2520, 2610}, .parent = "Frame1", .picture = "zon"},
    {.kind = Kind::Label, .name = "lblmemo", .at = {2355, 720, 0, 0}, .parent = "Frame1", .text = "Voor jou gemaakt door ",
     .font = {"Arial", 14.25, true}, .back = Cream, .autoSize = true},
    {.kind = Kind::Label, .name = "lblinstituut", .at = {2520, 1440, 0, 0}, .parent = "Frame1", .text = "MERELWERK ",
     .font = {"Arial", 27.75, true}, .back = Cream, .autoSize = true},
    {.kind = Kind::Label, .name = "lblmening", .at = {3480, 2340, 0, 0}, .parent = "Frame1",
     .text = "software om te trainen", .font = {"Arial", 15.75, true}, .back = Cream, .align = Qt::AlignRight,
     .autoSize = true},
    {.kind = Kind::Picture, .name = "imglanto", .at = {240, 3480, 480, 480}, .parent = "Frame1", .picture = "lanto",
     .tip = "lantoidee"},
    {.kind = Kind::Label, .name = "Lblidee", .at = {840, 3720, 1095, 255}, .parent = "Frame1", .text = "Lanto",
     .font = {"Arial", 9.75}, .back = Cream},
    {.kind = Kind::Label, .name = "lbladres1", .at = {2640, 3240, 4335, 255}, .parent = "Frame1",
     .text = "Meester in het lager onderwijs, 1970 - 2006", .font = {"Arial", 8.25}, .back = Cream},
    {.kind = Kind::Label, .name = "Lblwebinfo", .at = {4680, 3480, 2295, 255}, .parent = "Frame1",
     .text = "Geboren op 3 mei 1949", .font = {"Arial", 8.25}, .back = Cream},
    {.kind = Kind::Label, .name = "lblmail", .at = {3840, 3720, 3135, 255}, .parent = "Frame1",
     .text = "Diploma onderwijzer, 1970", .font = {"Arial", 8.25}, .back = Cream},
    {.kind = Kind::Label, .name = "lblgeld", .at = {1560, 4440, 7080, 735}, .font = {"Arial", 14.25},
     .back = qRgb(0, 0, 128), .fore = qRgb(255, 255, 255), .align = Qt::AlignCenter},
    {.kind = Kind::Picture, .name = "Image4", .at = {120, 4080, 480, 420}, .picture = "hondje", .tip = "www.merelwerk.be"},
    {.kind = Kind::Picture, .name = "Image3", .at = {8760, 4080, 480, 420}, .picture = "hondje", .tip = "www.merelwerk.be"},
};
// clang-format on

constexpr int ClientWidth = 10185, ClientHeight = 5925, StatusHeight = 375;

// Rounds to a whole number, halves to the even neighbour.
int roundHalfEven(double v) {
    // With the default rounding mode nearbyint rounds halves to even: 2.5 gives 2, 3.5 gives 4.
    return int(std::nearbyint(v));
}

} // namespace

FarewellScreen::FarewellScreen(QWidget* parent)
    : ui::Screen(QStringLiteral("frminfo"), ClientWidth, ClientHeight, 3, parent)
    , statusBar_(new StatusBar({{2000},
                                {3500},
                                {1200, StatusBar::Style::Date},
                                {1000, StatusBar::Style::Time},
                                {3000, StatusBar::Style::Text, QStringLiteral("Gratis software")}},
                               client()))
    , progress_(new QProgressBar(client()))
    , timer_(new QTimer(this)) {
    ui::setColours(client(), qRgb(111, 111, 111), std::nullopt);
    client()->setFont(ui::makeFont({"MS Sans Serif", 8.25}));
    controls_ = ui::build(client(), kLayout);

    statusBar_->setObjectName(QStringLiteral("StatusBar1"));
    ui::setColours(statusBar_, qRgb(212, 208, 200), qRgb(0, 0, 0));
    // The bar spans the bottom of the client: top 5925 − 375 = 5550, full width 10185.
    statusBar_->setGeometry(ui::Tw{0, ClientHeight - StatusHeight, ClientWidth, StatusHeight}.toPixels());
    progress_->setObjectName(QStringLiteral("ProgressBar1"));
    progress_->setAccessibleName(QStringLiteral("afsluiten"));
    progress_->setTextVisible(false);
    // A first place in the client; placeProgressBar later moves the bar into the second panel.
    progress_->setGeometry(ui::Tw{3240, 5280, 2775, 255}.toPixels());

    // From here the timer belongs to the Frame1 control and is deleted with it.
    timer_->setParent(controls_["Frame1"]);
    timer_->setObjectName(QStringLiteral("Timer1"));
    timer_->setInterval(75);
    timer_->setTimerType(Qt::PreciseTimer);
    connect(timer_, &QTimer::timeout, this, &FarewellScreen::tick);
}

int FarewellScreen::blanksInFirstPanel() const {
    const double blankTw = ui::twips(QFontMetrics(client()->font()).horizontalAdvance(QLatin1Char(' ')));
    // For example a 2000 twip panel and a 60 twip blank give 33.3, so 33 blanks.
    return roundHalfEven(statusBar_->panel(0).widthTw / blankTw);
}

void FarewellScreen::load() {
    controls_.get<QLabel>("lblgeld")->setText(QStringLiteral("Gratis sinds de 50ste verjaardag van Lanto.\n"
                                                             "Voor leerkrachten op www.merelwerk.be"));
    progress_->setRange(0, Steps);
    placeProgressBar();
    timer_->start();
    statusBar_->setPanelText(0, QString::fromLatin1(Slogan));
    // An empty tag makes the first tick build the padded slogan again.
    statusBar_->panel(0).tag.clear();
    ui::CenterOnScreen(this);
    // A screen reader says the credits once the screen has come up.
    QTimer::singleShot(0, this,
                       [this] { ui::announce(controls_["lblmemo"], credits(), ui::Politeness::Polite); });
}

QString FarewellScreen::credits() const {
    // In reading order: the maker, the author's lines, and the line under the frame.
    QStringList lines{QString()};
    for (const char* name : {"lblmemo", "lblinstituut", "lblmening"})
        lines.front() += controls_.get<QLabel>(name)->text();
    for (const char* name : {"Lblidee", "lbladres1", "Lblwebinfo", "lblmail", "lblgeld"})
        lines << controls_.get<QLabel>(name)->text();
    for (QString& line : lines)
        line = line.simplified();
    return lines.join(QLatin1Char('\n'));
}

void FarewellScreen::activation() {
    progress_->setRange(0, Steps);
    placeProgressBar();
    // A finished run leaves the timer stopped and step_ at 0, so a new activation starts a fresh
    // run.
    if (!timer_->isActive()) timer_->start(); // enabling a running timer leaves its beat alone
}

void FarewellScreen::placeProgressBar() {
    // The second panel's rectangle, to twips and back: the bar lies exactly over the panel.
    const QRect r = statusBar_->panelRect(1);
    const int top = roundHalfEven(ui::twips(r.top()));
    const int left = roundHalfEven(ui::twips(r.left()));
    // Edges go through twips, not sizes: QRect::right is left + width − 1, so a rect from 10 to 59
    // has edges 10 and 60, and each edge is rounded on its own.
    const int height = roundHalfEven(ui::twips(r.bottom() + 1)) - top;
    const int width = roundHalfEven(ui::twips(r.right() + 1)) - left;
    progress_->setParent(statusBar_);
    progress_->setGeometry(ui::Tw{left, top, width, height}.toPixels());
    progress_->show();
    // Each placement empties the bar, as step_ starts from 0 again.
    progress_->setValue(0);
}

void FarewellScreen::takeOutProgressBar() {
    progress_->setParent(client());
    progress_->hide();
}

void FarewellScreen::tick() {
    StatusBar::Panel& slogan = statusBar_->panel(0);
    // The first tick after load builds the tag: blanks that fill the panel, then the slogan.
    if (slogan.tag.isEmpty()) {
        slogan.tag = QString(blanksInFirstPanel(), QLatin1Char(' ')) + slogan.text;
        statusBar_->setPanelText(0, slogan.tag);
    }
    // Each tick drops the first character, so the text moves left; once it is empty the next tick
    // shows the padded tag again.
    if (!slogan.text.isEmpty())
        statusBar_->setPanelText(0, slogan.text.mid(1));
    else
        statusBar_->setPanelText(0, slogan.tag);

    ++step_;
    // The bar shows steps 1 to 150; the 151st tick, about 11.3 s after the start, ends the run
    // without drawing it.
    if (step_ > Steps) {
        timer_->stop();
        takeOutProgressBar();
        step_ = 0;
        emit runEnded();
        return;
    }
    progress_->setValue(step_);
}

} // namespace app
