#include "drillscreen.h"

#include "digitkeys.h"
#include "digitpad.h"
#include "drilllayout.h"
#include "pencils.h"
#include "ui/accessibility.h"

#include <QApplication>
#include <QDate>
#include <QEvent>
#include <QInputDevice>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTime>

#include <utility>

namespace drill {

namespace {

// The modal notice "Je mag alleen cijfers invoegen". It is shown without a loop of its own: the
// program runs on under it (the sum falls, the clock counts) and hears of its end by finished().
// Whatever a title bar offers leaves the pupil with a way on: minimised or rolled up, it counts as
// read (as OK); maximised, it fills the space it is given. On Wayland the program is not told of a
// minimise the compositor makes from its own title bar: there the notice counts as read as soon as
// it has lost the keyboard it once had.
class Notice : public QMessageBox {
public:
    explicit Notice(QWidget* parent)
        : QMessageBox(QMessageBox::Information, QStringLiteral("Let eens op !!"),
                      QStringLiteral("Je mag alleen cijfers invoegen"), QMessageBox::Ok, parent) {
        // Some window managers (openbox) minimise a window together with the windows it belongs
        // to. The drill screen then brings itself back, and with it the notice, often before the
        // program has read the notice's own minimised state: the drill screen's counts too.
        parent->installEventFilter(this);
    }

    // Whether it went away without its OK: the window under it must then take the keyboard back.
    bool wentAway() const { return wentAway_; }

    // Closes it as OK: what a minimise or a roll-up does to it.
    void goAway() {
        if (wentAway_ || !isVisible()) return;
        wentAway_ = true;
        QTimer::singleShot(0, this, [this] { done(QMessageBox::Ok); });
    }

protected:
    bool event(QEvent* e) override {
        const bool done = QMessageBox::event(e);
        switch (e->type()) {
        case QEvent::LayoutRequest:
        case QEvent::Show:
            // Qt's own Wayland title bar offers maximise on every window, and the compositor ends a
            // program whose window then keeps the smaller fixed size a message box gives itself.
            if (ui::onWayland()) setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            break;
        case QEvent::WindowActivate:
            wasActive_ = true;
            break;
        case QEvent::WindowDeactivate:
            if (wasActive_ && ui::onWayland()) goAway();
            break;
        default:
            break;
        }
        return done;
    }
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == parent() && e->type() == QEvent::WindowStateChange &&
            static_cast<QWidget*>(watched)->isMinimized())
            goAway();
        return QMessageBox::eventFilter(watched, e);
    }
    void changeEvent(QEvent* e) override {
        QMessageBox::changeEvent(e);
        // A minimise of the notice the pupil has seen counts at once. One that comes before the
        // notice was ever active counts once it holds: mutter (48) reports a window it is still
        // framing as minimised for a few tens of milliseconds, then shows it.
        if (e->type() != QEvent::WindowStateChange || !isMinimized()) return;
        if (wasActive_)
            goAway();
        else
            QTimer::singleShot(MinimiseHolds, this, [this] {
                if (isMinimized()) goAway();
            });
    }

private:
    static constexpr std::chrono::milliseconds MinimiseHolds{400};
    bool wasActive_ = false;
    bool wentAway_ = false;
};

// Hours, minutes and seconds in the locale's long time format, without a time zone.
QString longTime(const QLocale& locale, const QTime& time) {
    QString format = locale.timeFormat(QLocale::LongFormat);
    static const QRegularExpression zone(QStringLiteral("\\s*\\(?t+\\)?"));
    format.remove(zone);
    return locale.toString(time, format.trimmed());
}

FallArea fallArea(const kinds::ExerciseKind& kind, QWidget* picture1) {
    // The inside of the sunken falling area, in twips.
    const int border = picture1->property("hrInset").toInt();
    return {int(ui::twips(picture1->width() - 2 * border)), int(ui::twips(picture1->height() - 2 * border)),
            kind.labelWidth, 495};
}

ui::Controls buildControls(QWidget* screen, const kinds::ExerciseKind& kind) {
    screen->setFont(ui::makeFont({"MS Sans Serif", 8.25})); // what controls without a font of their own use
    return ui::build(screen, drillLayout(kind));
}

// Whether a finger has just been lifted from a touch screen (Qt turns touches into mouse presses
// and releases for widgets that take no touch events of their own).
bool fingerLifted(const QEvent* e) {
    if (e->type() == QEvent::TouchEnd) return true;
    if (e->type() != QEvent::MouseButtonRelease) return false;
    const QPointingDevice* device = static_cast<const QMouseEvent*>(e)->pointingDevice();
    return device && device->type() == QInputDevice::DeviceType::TouchScreen;
}

} // namespace

QString dateText(const QLocale& locale, const QDate& date) {
    return QStringLiteral("%1  %2  %3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(locale.monthName(date.month(), QLocale::LongFormat))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

DrillScreen::DrillScreen(const kinds::ExerciseKind& kind, CountStore& count, QWidget* parent)
    : ui::Screen(QString::fromLatin1(kind.screen.data(), qsizetype(kind.screen.size())), ScreenWidth,
                 ScreenHeight, 1, parent)
    , count_(count)
    , random_(std::make_unique<kinds::DefaultRandomSource>())
    , controls_(buildControls(client(), kind))
    , game_(kind, *this, *random_, fallArea(kind, controls_["Picture1"]), QLocale().decimalPoint().front())
    , answer_(controls_.get<ui::TextBox>("txtAntwoord"))
    , problem_(controls_.get<QLabel>("lblvalprobleem"))
    , fall_(new QTimer(this))
    , countdown_(new QTimer(this))
    , clock_(new QTimer(this)) {
    // A window of the main frame without a title bar: the window manager draws nothing around it,
    // the screen draws its own thin border.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFont(client()->font()); // the notice's too
    ui::setColours(client(),
                   qRgb(kind.theme().screenBackground.r, kind.theme().screenBackground.g,
                        kind.theme().screenBackground.b),
                   std::nullopt);
    setWindowTitle(QString::fromUtf8(kind.name().data(), qsizetype(kind.name().size())));

    for (const RatingPencil& pencil : RatingPencils)
        controls_.get<ui::Picture>(pencil.control)
            ->setPicture(QString::fromLatin1(PencilPicture),
                         {{PencilPictureColour, pencil.colour}, {PencilPictureShade, pencil.shade}});

    answer_->setEnabled(false);
    answer_->setAccessibleName(QStringLiteral("antwoord"));
    setTabOrder(controls_["cmdStart"], answer_);
    controls_["cmdStart"]->setFocus();

    fall_->setObjectName(QStringLiteral("tmrval"));
    fall_->setInterval(100);
    fall_->setTimerType(Qt::PreciseTimer);
    countdown_->setObjectName(QStringLiteral("Tmrchrono"));
    countdown_->setTimerType(Qt::PreciseTimer);
    // The clocks of all drill screens beat on the same whole seconds, so two dozen of them wake the
    // program once a second, not two dozen times.
    clock_->setObjectName(QStringLiteral("Timer1"));
    clock_->setInterval(1000);
    clock_->setTimerType(Qt::VeryCoarseTimer);
    clock_->start();

    connect(fall_, &QTimer::timeout, this, [this] { game_.fallTick(); });
    connect(countdown_, &QTimer::timeout, this, [this] { game_.countdownTick(); });
    connect(clock_, &QTimer::timeout, this, &DrillScreen::showDateAndTime);
    connect(answer_, &QLineEdit::textChanged, this,
            [this](const QString& text) { game_.answerChanged(text); });
    connect(controls_.get<QAbstractButton>("cmdStart"), &QAbstractButton::clicked, this, [this] {
        inUse(); // the count is taken in before the game, however late the window system is
        game_.start();
    });
    connect(controls_.get<QAbstractButton>("Cmdstop"), &QAbstractButton::clicked, this, &DrillScreen::stop);
    connect(controls_.get<QAbstractButton>("cmdoeifout"), &QAbstractButton::clicked, this, [this] {
        clearAnswer();
        answer_->setFocus();
    });

    answer_->installEventFilter(this);
    for (const char* name : {"cmdStart", "cmdoeifout"}) {
        controls_[name]->setMouseTracking(true);
        controls_[name]->installEventFilter(this);
    }
}

DrillScreen::~DrillScreen() = default;

void DrillScreen::setRandomSource(std::unique_ptr<kinds::RandomSource> random) {
    random_ = std::move(random);
    game_.setRandomSource(*random_);
}

void DrillScreen::load() {
    // The load steps are the activation steps; the first activation follows at once.
    activation();
}

void DrillScreen::activation() {
    setStopVisible(false);
    takeIn();
    ui::CenterOnScreen(this);
}

void DrillScreen::showEvent(QShowEvent* e) {
    ui::Screen::showEvent(e);
    if (ticked_) showDateAndTime();
}

void DrillScreen::takeIn() {
    game_.takeIn(count_.count());
}

void DrillScreen::stop() {
    const QString handBack = game_.stop();
    emit leaving();
    count_.setCount(handBack);
}

void DrillScreen::showDateAndTime() {
    // A hidden panel is brought up to date when the screen is shown again.
    ticked_ = true;
    if (!isVisible()) return;
    const QLocale locale;
    controls_.get<QLabel>("Lblnu")->setText(longTime(locale, QTime::currentTime()));
    controls_.get<QLabel>("Lblmoment")->setText(dateText(locale, QDate::currentDate()));
}

void DrillScreen::hideEvent(QHideEvent* e) {
    if (pad_) pad_->hide();
    ui::Screen::hideEvent(e);
}

void DrillScreen::showPad() {
    if (!pad_) {
        pad_ = new DigitPad(this);
        // A digit of the pad is typed as one of the keyboard; erase is the Backspace key.
        connect(pad_, &DigitPad::digit, this, [this](QChar digit) {
            if (answer_->isEnabled()) answer_->type(QString(digit));
        });
        connect(pad_, &DigitPad::erase, this, [this] {
            if (!answer_->isEnabled()) return;
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
            QApplication::sendEvent(answer_, &press);
        });
    }
    const QWidget* area = controls_["Picture1"];
    pad_->showBeside(QRect(area->mapTo(this, QPoint()), area->size()));
}

bool DrillScreen::eventFilter(QObject* watched, QEvent* e) {
    // A finger on the answer box or on start brings the digit pad, once the tap has done what it
    // does: a window shown between the press and the release would take the release.
    if ((watched == answer_ || watched == controls_["cmdStart"]) && fingerLifted(e))
        QTimer::singleShot(0, this, &DrillScreen::showPad);
    if (watched == answer_) {
        switch (e->type()) {
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(e);
            const ScanCodes codes = platformScanCodes();
            if (const auto digit = digitForKey(codes, key->nativeScanCode(), key->nativeVirtualKey(),
                                               key->key(), keyModifiers(*key, codes), key->text())) {
                answer_->type(QString(*digit)); // as if the layout had typed it
                return true;
            }
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // A left-button click into the enabled box starts a new answer; other buttons keep it.
            // The second click of a double click comes as a double click: it empties the box too,
            // as does a tap that Qt takes for the second of two (a tap soon after one on start).
            answerPressed_ = answer_->isEnabled() && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton;
            break;
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(e);
            const bool click = answerPressed_ && mouse->button() == Qt::LeftButton && answer_->isEnabled() &&
                               answer_->rect().contains(mouse->position().toPoint());
            if (mouse->button() == Qt::LeftButton) answerPressed_ = false;
            if (click) clearAnswer();
            break;
        }
        default:
            break;
        }
    } else if (e->type() == QEvent::MouseMove) {
        if (watched == controls_["cmdStart"]) {
            controls_["shpTip(1)"]->show();
            controls_["lblTip(1)"]->show();
        } else if (watched == controls_["cmdoeifout"] && kind().screen == "train100") {
            controls_.get<QLabel>("lblTip(1)")
                ->setText(QStringLiteral("Met een klik wis je een fout antwoord "));
        }
    }
    return ui::Screen::eventFilter(watched, e);
}

// DrillView ----------------------------------------------------------------------------------------------

void DrillScreen::setOopsVisible(bool visible) {
    controls_["cmdoeifout"]->setVisible(visible);
}
void DrillScreen::setStartVisible(bool visible) {
    controls_["cmdStart"]->setVisible(visible);
}
void DrillScreen::setStopVisible(bool visible) {
    controls_["Cmdstop"]->setVisible(visible);
}
void DrillScreen::setCoverVisible(bool visible) {
    controls_["Picpaddestoel"]->setVisible(visible);
}
void DrillScreen::setProblemVisible(bool visible) {
    problem_->setVisible(visible);
}

void DrillScreen::setAnswerEnabled(bool enabled) {
    // Disabling the focused box would pass the focus on to the next button, which the pupil's next
    // Enter or Space would press: the screen keeps it instead. Tab still reaches start and stop.
    if (!enabled && focusWidget() == answer_) setFocus(Qt::OtherFocusReason);
    answer_->setEnabled(enabled);
    if (enabled) answer_->setFocus();
    answerJustFocused_ = enabled;
}

void DrillScreen::setFallTimer(bool on) {
    if (!on)
        fall_->stop();
    else if (!fall_->isActive())
        fall_->start();
}

void DrillScreen::setCountdownTimer(bool on) {
    if (on)
        countdown_->start(1000);
    else
        countdown_->stop();
}

void DrillScreen::showProblem(const QString& text) {
    problem_->setText(text);
    // A screen reader reads the sum with the answer box. Each new sum is said as it comes, after
    // what the screen reader is saying (the pupil's own digits); the first one of a game comes with
    // the focus on the answer box, which says it.
    if (std::exchange(answerJustFocused_, false))
        answer_->setAccessibleDescription(text);
    else
        ui::describeAloud(answer_, text);
}

void DrillScreen::placeProblem(int leftTw, int topTw) {
    const int inset = controls_["Picture1"]->property("hrInset").toInt();
    problem_->move(ui::px(leftTw) + inset, ui::px(topTw) + inset);
}

void DrillScreen::clearAnswer() {
    // Not clear(): that is an edit the box can undo, and it would keep every character ever typed,
    // pasted or removed for the life of the program. A new text drops the undo history.
    answer_->setText(QString());
}
void DrillScreen::showScore(const QString& text) {
    controls_.get<QLabel>("Lbltotaal")->setText(text);
}
void DrillScreen::showSeconds(const QString& text) {
    controls_.get<QLabel>("Lblchrono")->setText(text);
}

void DrillScreen::showRating(const std::optional<Rating>& rating) {
    auto* memo = controls_.get<QLabel>("Lblmemo");
    // The table lists the pencils in the order of Pencil.
    for (std::size_t i = 0; i < RatingPencils.size(); ++i)
        controls_[RatingPencils[i].control]->setVisible(rating && std::size_t(rating->pencil) == i);
    if (!rating) {
        memo->clear();
        memo->hide();
        return;
    }
    memo->setText(rating->message);
    ui::setColours(memo, rating->background, rating->text);
    memo->show();
    ui::announce(memo);
}

void DrillScreen::noticeNotANumber() {
    // One at a time: keys sent straight to the box pass by the notice's modality.
    if (notice_) return;
    auto* box = new Notice(this);
    notice_ = box;
    box->setObjectName(QStringLiteral("notice"));
    box->setWindowModality(Qt::ApplicationModal);
    // Its title and OK: no close, minimise or maximise button.
    box->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    ui::askForTitleBarOnly(box, ui::Border::Fixed);
    // Qt centres it over the drill screen by a guess of the title bar's height; once the window
    // manager has framed it, by the real one.
    ui::whenFramed(box, [box, this] { ui::centreOver(box, this); });
    ui::keepUnrolled(box, [box] { box->goAway(); });
    connect(box, &QDialog::finished, this, [this, box] {
        notice_ = nullptr;
        box->deleteLater();
        game_.noticeRead();
        // A window manager that minimised the notice may leave no window active: the drill
        // screen takes the keyboard back, for the answer box.
        if (box->wentAway()) bringBack();
    });
    box->show();
}

} // namespace drill
