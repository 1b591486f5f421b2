// A seeded storm of random input on the real program: clicks, double-clicks, right clicks, moves,
// keys, pastes, close requests, menu-bar choices and timer ticks, all delivered through the windows
// as the window system delivers them, so disabled windows and windows behind the modal notice
// behave as they do for a pupil. After every event the rules of the screen flow, the count and the
// game are checked against the harness's own book-keeping.
//
// Time stands still during a storm: real timer events are held back and the harness ticks the
// program's timers itself, and every drill screen draws its sums from a source seeded by the storm,
// so a seed replays exactly. Environment: HR_MONKEY_SEED (one seed or a comma-separated list) and
// HR_MONKEY_EVENTS (events per seed) replace the default rows; the regression rows always run.

#include "programdriver.h"

#include <QClipboard>
#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QThread>
#include <QWindow>

#include <deque>
#include <map>
#include <random>

namespace {

// What the harness reads in a text typed into an answer box: whether it is a number (blanks
// around, a sign, digits with at most one decimal separator) and, if so, its exact value's parts.
struct Reading {
    bool number = false;
    bool negative = false;
    QString whole;         // without leading zeros; empty for zero
    bool fraction = false; // a fraction digit other than 0
};

Reading read(const QString& text, QChar separator) {
    const QString sep = QRegularExpression::escape(QString(separator));
    const QRegularExpression number(QStringLiteral("^ *([+-]?)([0-9]*)(?:%1([0-9]*))? *$").arg(sep));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty())) return {};
    Reading r;
    r.number = true;
    r.negative = m.captured(1) == QLatin1String("-");
    r.whole = m.captured(2);
    while (r.whole.startsWith(QLatin1Char('0')))
        r.whole.remove(0, 1);
    r.fraction = m.captured(3).contains(QRegularExpression(QStringLiteral("[1-9]")));
    return r;
}

// Whether the text's exact value is the whole number n.
bool equals(const Reading& r, int n) {
    if (!r.number || r.fraction) return false;
    if (r.whole.isEmpty()) return n == 0;
    return r.negative == (n < 0) && r.whole == QString::number(std::abs(n));
}

// The sum a problem label shows ("940 + 30 = ?"), or nothing.
std::optional<int> sumShown(const QString& text) {
    static const QRegularExpression problem(QStringLiteral("^([0-9]+) ([+-]) ([0-9]+) = [?.]$"));
    const QRegularExpressionMatch m = problem.match(text);
    if (!m.hasMatch()) return std::nullopt;
    const int a = m.captured(1).toInt(), b = m.captured(3).toInt();
    return m.captured(2) == QLatin1String("+") ? a + b : a - b;
}

class Storm : public QObject {
public:
    Storm(quint64 seed, int events)
        : rng_(seed)
        , seed_(seed)
        , events_(events) {
        step_.setSingleShot(true);
        step_.setInterval(0);
        connect(&step_, &QTimer::timeout, this, &Storm::step);
    }

    // Runs the storm; returns an empty string, or what went wrong and how to replay it.
    QString run() {
        // The offscreen platform says at every raise and grab that it cannot: that is no news here.
        static QtMessageHandler next = nullptr;
        next = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
                if (!message.startsWith(QLatin1String("This plugin does not support")))
                    next(type, context, message);
            });
        qApp->installEventFilter(this);
        QCursor::setPos(0, 0);
        QGuiApplication::clipboard()->clear();
        startProgram();
        step_.start();
        loop_.exec();
        qApp->removeEventFilter(this);
        stopProgram();
        qInstallMessageHandler(next);
        qInfo("seed %llu: %d events, %d programs, %d games, %d game ends, %d correct answers, %d notices, "
              "%d farewell ends",
              seed_, done_, programs_, stats_.games, stats_.gameEnds, stats_.correct, stats_.notices,
              stats_.farewells);
        return failure_;
    }

private:
    struct Drill {
        drill::DrillScreen* screen = nullptr;
        QLineEdit* answer = nullptr;
        std::optional<int> sum; // the problem the next change of the answer box is checked against
        bool playing = false;
        int correct = 0;        // correct answers of the current game
        int expectedScore = 0;  // what Lbltotaal must show
        int countdownTicks = 0; // ticks of Tmrchrono since the game started
    };

    // Program lifetime ----------------------------------------------------------------------------------

    void startProgram() {
        program_ = std::make_unique<ProgramDriver>();
        drills_.clear();
        notices_.clear();
        countSinceReset_ = 0;
        lastCount_.clear();
        farewellTicks_ = 0;
        endedBefore_ = 0;
        activeInner_ = program_->frame()->activeInner();
        chooserLoaded_ = false;
        ++programs_;
    }

    void stopProgram() {
        program_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The storm ----------------------------------------------------------------------------------------

    void step() {
        // QTest delivers an event and then processes what it posted; a step that comes due then
        // waits for the loop it was meant for. A loop opened by an event (the notice) is deeper.
        const int level = QThread::currentThread()->loopLevel();
        if (!levels_.empty() && level <= levels_.back()) return step_.start();
        levels_.push_back(level);
        if (!failure_.isEmpty() || done_ >= events_) {
            finish();
        } else if (program_->ended > 0) {
            // The program has ended: as for a process, nothing of it may stay. Unwind any nested loop
            // first; the next program starts from the outermost step.
            if (nested()) {
                unwind();
            } else {
                stopProgram();
                startProgram();
                step_.start();
            }
        } else {
            step_.start(); // before the event, so that a loop the event opens goes on stepping
            act();
            if (failure_.isEmpty()) check();
        }
        levels_.pop_back();
    }

    bool nested() const { return levels_.size() > 1; }

    void finish() {
        if (!nested()) return loop_.quit();
        unwind();
    }

    // Leaves a nested loop: the notice is answered; anything else gets Escape.
    void unwind() {
        step_.start();
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
        else if (QWindow* window = keyWindow())
            keyClick(window, Qt::Key_Escape);
    }

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    bool chance(int percent) { return pick(100) < percent; }

    void log(const QString& what) {
        ++done_;
        history_.push_back(QStringLiteral("%1: %2").arg(done_).arg(what));
        if (trace_) qInfo("%s", qPrintable(history_.back()));
        if (history_.size() > 25) history_.pop_front();
    }

    // Visible windows of the program and of Qt (menus, the notice), tooltips left out.
    QList<QWidget*> windows() const {
        QList<QWidget*> all;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowHandle() && w->windowType() != Qt::ToolTip) all.append(w);
        // topLevelWidgets() comes from a hash: put the windows in an order of their own, so a seed replays.
        const auto key = [](QWidget* w) {
            return std::tuple(w->objectName(), QString::fromLatin1(w->metaObject()->className()), w->x(),
                              w->y());
        };
        std::sort(all.begin(), all.end(), [&](QWidget* a, QWidget* b) { return key(a) < key(b); });
        return all;
    }

    // Mostly the window in front, as a pupil's hand goes; else any visible window.
    QWidget* anyWindow() {
        const QList<QWidget*> all = windows();
        if (all.isEmpty()) return nullptr;
        if (QWindow* focus = QGuiApplication::focusWindow(); focus && chance(50))
            for (QWidget* w : all)
                if (w->windowHandle() == focus) return w;
        return all[pick(int(all.size()))];
    }

    // A point in the window: mostly on one of its visible controls, buttons first, else anywhere.
    QPoint pointIn(QWidget* window) {
        QWidget* target = window;
        if (chance(75)) {
            QList<QWidget*> controls, buttons;
            for (QWidget* c : window->findChildren<QWidget*>()) {
                if (!c->isVisible() || c->rect().isEmpty()) continue;
                controls.append(c);
                if (qobject_cast<QAbstractButton*>(c) || qobject_cast<QLineEdit*>(c)) buttons.append(c);
            }
            const QList<QWidget*>& from = !buttons.isEmpty() && chance(60) ? buttons : controls;
            if (!from.isEmpty()) target = from[pick(int(from.size()))];
        }
        // Only the part of the control that lies in the window: the pointer cannot reach the rest.
        const QRect box = QRect(target->mapTo(window, QPoint()), target->size()) & window->rect();
        if (box.isEmpty()) return {pick(std::max(1, window->width())), pick(std::max(1, window->height()))};
        return box.topLeft() + QPoint(pick(box.width()), pick(box.height()));
    }

    static QString describe(QWidget* w) {
        return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                         : w->objectName();
    }

    // A click into a window that is not the active one makes it active first, as a window manager
    // does; a window behind the modal notice hands that to the notice, and an open popup keeps it.
    void activateForClick(QWidget* window) {
        if (QApplication::activePopupWidget() || window->windowType() == Qt::Popup) return;
        QWindow* target = window->windowHandle();
        if (QWidget* modal = QApplication::activeModalWidget()) target = modal->windowHandle();
        if (target && QGuiApplication::focusWindow() != target) target->requestActivate();
    }

    void act() {
        snapshotSums();
        // A pupil answers the notice sooner or later; the harness does when the storm has not.
        if (auto* notice = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            notice && done_ - noticeOpenedAt_ >= 10) {
            QAbstractButton* ok = notice->button(QMessageBox::Ok);
            log(QStringLiteral("click OK of the notice"));
            return QTest::mouseClick(notice->windowHandle(), Qt::LeftButton, {},
                                     ok->mapTo(notice, ok->rect().center()));
        }
        const int roll = pick(100);
        if (roll < 22) return mouse(Qt::LeftButton, false);
        if (roll < 26) return mouse(Qt::LeftButton, true);
        if (roll < 29) return mouse(Qt::RightButton, false);
        if (roll < 37) return move();
        if (roll < 55) return key();
        if (roll < 63) return answer();
        if (roll < 68) return paste();
        if (roll < 69) return closeRequest();
        if (roll < 72) return menuBarChoice();
        return tick();
    }

    void mouse(Qt::MouseButton button, bool twice) {
        QWidget* w = anyWindow();
        if (!w) return log(QStringLiteral("no window to click"));
        const QPoint at = pointIn(w);
        const QString what = QStringLiteral("%1 %2 in %3 at %4,%5")
                                 .arg(twice ? "double-click" : "click",
                                      button == Qt::LeftButton ? "left" : "right", describe(w))
                                 .arg(at.x())
                                 .arg(at.y());
        log(what);
        activateForClick(w);
        if (twice)
            QTest::mouseDClick(w->windowHandle(), button, {}, at);
        else
            QTest::mouseClick(w->windowHandle(), button, {}, at);
    }

    void move() {
        QWidget* w = anyWindow();
        if (!w) return log(QStringLiteral("no window to move over"));
        const QPoint at = pointIn(w);
        log(QStringLiteral("move in %1 to %2,%3").arg(describe(w)).arg(at.x()).arg(at.y()));
        QTest::mouseMove(w->windowHandle(), at);
    }

    // A key with its modifiers pressed and released, one event at a time as a keyboard gives them.
    // A window that an event took away (a menu closes on Alt and is deleted) gets no more of them;
    // QTest::keyClick would go on sending to it.
    static void keyClick(QWindow* window, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        const char ascii = QTest::keyToAscii(key);
        const QString text = modifiers & (Qt::ControlModifier | Qt::AltModifier) || !ascii
                                 ? QString()
                                 : QString(QChar::fromLatin1(ascii));
        struct Event {
            QEvent::Type type;
            int key;
            Qt::KeyboardModifiers modifiers;
            QString text;
        };
        QList<Event> events;
        Qt::KeyboardModifiers held;
        for (const auto& [flag, k] : {std::pair{Qt::ControlModifier, Qt::Key_Control},
                                      {Qt::AltModifier, Qt::Key_Alt},
                                      {Qt::ShiftModifier, Qt::Key_Shift}})
            if (modifiers & flag) {
                events.append({QEvent::KeyPress, k, held, {}});
                held |= flag;
            }
        events.append({QEvent::KeyPress, key, modifiers, text});
        events.append({QEvent::KeyRelease, key, modifiers, text});
        for (const auto& [flag, k] : {std::pair{Qt::ShiftModifier, Qt::Key_Shift},
                                      {Qt::AltModifier, Qt::Key_Alt},
                                      {Qt::ControlModifier, Qt::Key_Control}})
            if (modifiers & flag) {
                held &= ~flag;
                events.append({QEvent::KeyRelease, k, held, {}});
            }
        const QPointer<QWindow> alive = window;
        for (const Event& e : events) {
            if (!alive) return;
            qt_handleKeyEvent(window, e.type, e.key, e.modifiers, e.text);
            QCoreApplication::processEvents();
        }
    }
    static void keyClick(QWindow* window, char c) { keyClick(window, QTest::asciiToKey(c)); }

    QWindow* keyWindow() {
        if (QWindow* focus = QGuiApplication::focusWindow(); focus && focus->isVisible()) return focus;
        QWidget* w = anyWindow();
        return w ? w->windowHandle() : nullptr;
    }

    void key() {
        struct Key {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
        };
        static const Key others[] = {
            {Qt::Key_Return, {}},
            {Qt::Key_Enter, {}},
            {Qt::Key_Space, {}},
            {Qt::Key_Tab, {}},
            {Qt::Key_Backtab, Qt::ShiftModifier},
            {Qt::Key_Escape, {}},
            {Qt::Key_Backspace, {}},
            {Qt::Key_Delete, {}},
            {Qt::Key_Left, {}},
            {Qt::Key_Right, {}},
            {Qt::Key_Home, {}},
            {Qt::Key_End, {}},
            {Qt::Key_Minus, {}},
            {Qt::Key_Plus, {}},
            {Qt::Key_Period, {}},
            {Qt::Key_Comma, {}},
            {Qt::Key_A, {}},
            {Qt::Key_X, {}},
            {Qt::Key_E, {}},
            {Qt::Key_A, Qt::ControlModifier},
            {Qt::Key_Z, Qt::ControlModifier},
            {Qt::Key_Y, Qt::ControlModifier},
            {Qt::Key_X, Qt::ControlModifier},
            {Qt::Key_C, Qt::ControlModifier},
            {Qt::Key_B, Qt::AltModifier},
            {Qt::Key_F4, Qt::AltModifier},
            {Qt::Key_F10, {}},
            {Qt::Key_Down, {}},
            {Qt::Key_Up, {}},
        };
        QWindow* window = keyWindow();
        if (!window) return log(QStringLiteral("no window for a key"));
        const Key k = chance(50) ? Key{Qt::Key(Qt::Key_0 + pick(10)), {}} : others[pick(std::size(others))];
        log(QStringLiteral("key %1 to %2")
                .arg(QKeySequence(k.key | k.modifiers).toString(), window->objectName()));
        keyClick(window, k.key, k.modifiers);
    }

    // Types (or pastes) the answer of the sum on the visible drill screen, in one of the forms a
    // pupil may give it, or a near miss.
    QString answerText() {
        const Drill* d = shownDrill();
        const int sum = d && d->sum ? *d->sum : pick(1000);
        const QString s = QString::number(sum);
        const QChar sep = QLocale().decimalPoint().front();
        const QString forms[] = {
            s,
            s,
            s,
            QStringLiteral("0") + s,
            QStringLiteral(" ") + s + QStringLiteral(" "),
            QStringLiteral("+") + s,
            s + sep + QStringLiteral("0"),
            s + sep,
            QStringLiteral("-") + s,
            QString::number(sum + 1),
            QString::number(sum - 1),
            s + QStringLiteral("a"),
            s + sep + QStringLiteral("000000000000001"),
            QString::number(sum - 1) + sep + QStringLiteral("99999999999999"),
        };
        return forms[pick(int(std::size(forms)))];
    }

    // Most answers go where they belong: into the box of the game under way.
    QWindow* answerWindow() {
        Drill* d = shownDrill();
        if (!d || !d->answer->isEnabled() || QApplication::activeModalWidget() ||
            QApplication::activePopupWidget() || chance(20))
            return keyWindow();
        activateForClick(d->screen);
        return d->screen->windowHandle();
    }

    void answer() {
        const QPointer<QWindow> window = answerWindow(); // typing may close it: the notice, a menu
        if (!window) return log(QStringLiteral("no window for an answer"));
        const QString text = answerText();
        for (const QChar c : text) {
            log(QStringLiteral("type '%1' to %2").arg(c).arg(window->objectName()));
            keyClick(window, c.toLatin1());
            if (program_->ended > 0 || !window || !window->isVisible()) return;
            check();
            if (!failure_.isEmpty()) return;
            snapshotSums();
        }
    }

    void paste() {
        QWindow* window = keyWindow();
        if (!window) return log(QStringLiteral("no window for a paste"));
        QString text;
        switch (pick(4)) {
        case 0:
            text = QString(pick(2000) + 1, QLatin1Char('0' + pick(10)));
            break;
        case 1:
            text = QStringLiteral("12 34");
            break;
        default:
            text = answerText();
            break;
        }
        QGuiApplication::clipboard()->setText(text);
        log(QStringLiteral("paste '%1' to %2").arg(text.left(40)).arg(window->objectName()));
        keyClick(window, Qt::Key_V, Qt::ControlModifier);
    }

    // A close request as the window system makes it: a window behind the modal notice gets none.
    void closeRequest() {
        QWidget* w = anyWindow();
        if (!w) return log(QStringLiteral("no window to close"));
        QWidget* modal = QApplication::activeModalWidget();
        log(QStringLiteral("close request to %1%2")
                .arg(describe(w), modal && modal != w ? " (blocked)" : ""));
        if (modal && modal != w) return;
        frameCloseAsked_ = w == program_->frame() && w->isEnabled();
        w->windowHandle()->close();
    }

    void menuBarChoice() {
        app::MainFrame* frame = program_->frame();
        QMenuBar* bar = frame->menuBar();
        auto* menu = frame->findChild<QMenu*>(QStringLiteral("aftrek"));
        const QPoint title = bar->mapTo(frame, bar->actionGeometry(menu->menuAction()).center());
        log(QStringLiteral("click menu title \"OPENEN \""));
        activateForClick(frame);
        QTest::mouseClick(frame->windowHandle(), Qt::LeftButton, {}, title);
        check();
        if (!failure_.isEmpty() || !menu->isVisible()) return;
        log(QStringLiteral("click menu item \"&Basis\""));
        QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {},
                          menu->actionGeometry(frame->basisItem()).center());
    }

    // One or a burst of ticks of one running timer of the program.
    void tick() {
        // Mostly the timers of the windows in view; now and then those of hidden ones.
        const bool hiddenToo = chance(10);
        QList<QTimer*> running;
        for (QWidget* w : QApplication::topLevelWidgets())
            for (QTimer* t : w->findChildren<QTimer*>())
                if (t->isActive() && !t->objectName().isEmpty() && (hiddenToo || w->isVisible()))
                    running.append(t);
        if (running.isEmpty()) return log(QStringLiteral("no timer running"));
        std::sort(running.begin(), running.end(), [](QTimer* a, QTimer* b) {
            return a->parent()->objectName() + a->objectName() < b->parent()->objectName() + b->objectName();
        });
        QPointer<QTimer> t = running[pick(int(running.size()))];
        const int times = chance(30) ? 1 + pick(40) : 1;
        for (int i = 0; i < times && t && t->isActive() && program_->ended == 0; ++i) {
            log(QStringLiteral("tick %1 of %2").arg(t->objectName(), t->parent()->objectName()));
            beforeTick(t);
            ticking_ = t;
            QTimerEvent e(t->timerId());
            QCoreApplication::sendEvent(t, &e);
            ticking_ = nullptr;
            afterTick(t);
            if (!failure_.isEmpty()) return;
            if (i + 1 < times) check();
        }
    }

    bool eventFilter(QObject* o, QEvent* e) override {
        switch (e->type()) {
        case QEvent::Timer:
            // Time stands still: only the harness's own step and the ticks it gives go through.
            return o != &step_ && o != ticking_;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            // A window that went away in the middle of a double-click gets no more of it: the window
            // system gives no input to a window that is not shown.
            if (auto* window = qobject_cast<QWindow*>(o); window && !window->isVisible()) return true;
            if (e->type() == QEvent::KeyPress) takeSums(o);
            break;
        case QEvent::Show:
            if (o->objectName() == QLatin1String("notice")) noticeShown(static_cast<QWidget*>(o));
            break;
        case QEvent::InputMethod:
            takeSums(o);
            break;
        default:
            break;
        }
        return false;
    }

    // Book-keeping --------------------------------------------------------------------------------------

    Drill* shownDrill() {
        for (auto& [name, d] : drills_)
            if (d.screen->isVisible()) return &d;
        return nullptr;
    }

    // Typing into an answer box is checked against the sum shown when the key comes.
    void takeSums(QObject* receiver) {
        for (auto& [name, d] : drills_)
            if (receiver == d.answer)
                d.sum = sumShown(d.screen->findChild<QLabel*>("lblvalprobleem")->text());
    }

    void snapshotSums() {
        for (auto& [name, d] : drills_)
            d.sum = sumShown(d.screen->findChild<QLabel*>("lblvalprobleem")->text());
    }

    void adoptNewDrills() {
        for (const kinds::ExerciseKind& k : kinds::catalogue()) {
            const std::string name(k.screen);
            if (drills_.count(name)) continue;
            auto* screen = qobject_cast<drill::DrillScreen*>(program_->screen(name.c_str()));
            if (!screen) continue;
            Drill& d = drills_[name];
            d.screen = screen;
            d.answer = screen->findChild<QLineEdit*>("txtAntwoord");
            screen->setRandomSource(
                std::make_unique<SeededSource>(unsigned(seed_ ^ std::hash<std::string>()(name))));
            connect(d.answer, &QLineEdit::textChanged, this,
                    [this, name](const QString& text) { answerChanged(name, text); });
            connect(screen, &drill::DrillScreen::leaving, this,
                    [this, name] { drills_[name].expectedScore = 0; });
        }
    }

    void noticeShown(QWidget* box) {
        auto* m = qobject_cast<QMessageBox*>(box);
        if (!m || m->windowTitle() != QLatin1String("Let eens op !!") ||
            m->text() != QLatin1String("Je mag alleen cijfers invoegen"))
            return fail(QStringLiteral("a notice with other words"));
        noticeOpenedAt_ = done_;
        ++stats_.notices;
        for (auto& [name, d] : drills_)
            if (d.screen == box->parentWidget()) notices_.push_back(d.answer->text());
    }

    // Runs after the program's own answer check of the same text: a notice must have come for it
    // exactly when it is not a number, and it scores exactly when its value is the sum.
    void answerChanged(const std::string& name, const QString& text) {
        if (text.isEmpty()) return;
        Drill& d = drills_[name];
        const Reading r = read(text, QLocale().decimalPoint().front());
        if (!r.number) {
            if (notices_.empty() || notices_.front() != text)
                return fail(QStringLiteral("no notice for the non-number \"%1\"").arg(text.left(40)));
            notices_.pop_front();
            return;
        }
        if (!notices_.empty())
            return fail(QStringLiteral("a notice for the number \"%1\"").arg(text.left(40)));
        if (d.sum && equals(r, *d.sum)) {
            ++d.correct;
            d.expectedScore = d.correct;
            ++countSinceReset_;
            ++stats_.correct;
        }
        // A correct answer brought the next sum: a further change in the same event is checked against it.
        d.sum = sumShown(d.screen->findChild<QLabel*>("lblvalprobleem")->text());
    }

    bool isFarewellTimer(QTimer* t) const {
        QWidget* farewell = program_->screen("frminfo");
        return farewell && t->objectName() == QLatin1String("Timer1") &&
               farewell->isAncestorOf(qobject_cast<QWidget*>(t->parent()));
    }

    void beforeTick(QTimer* t) {
        if (t->objectName() == QLatin1String("Tmrchrono"))
            for (auto& [name, d] : drills_)
                if (t->parent() == d.screen) ++d.countdownTicks;
        if (isFarewellTimer(t)) ++farewellTicks_;
    }

    void afterTick(QTimer* t) {
        if (t->objectName() == QLatin1String("Tmrchrono")) {
            for (auto& [name, d] : drills_) {
                if (t->parent() != d.screen) continue;
                const bool ended = !d.screen->findChild<QWidget*>("cmdStart")->isHidden();
                if (d.countdownTicks <= 60) {
                    if (ended) return fail(QStringLiteral("a game ended on tick %1").arg(d.countdownTicks));
                    const QString seconds = d.screen->findChild<QLabel*>("Lblchrono")->text();
                    if (seconds != QString::number(60 - d.countdownTicks))
                        return fail(
                            QStringLiteral("tick %1 shows %2 seconds").arg(d.countdownTicks).arg(seconds));
                } else if (!ended || t->isActive() || d.answer->isEnabled()) {
                    return fail(QStringLiteral("a game goes on after tick %1").arg(d.countdownTicks));
                } else {
                    ++stats_.gameEnds;
                }
            }
        }
        if (isFarewellTimer(t) && (program_->ended > 0) != (farewellTicks_ > 150))
            return fail(QStringLiteral("after farewell tick %1 the program %2")
                            .arg(farewellTicks_)
                            .arg(program_->ended > 0 ? "ended" : "goes on"));
        if (program_->ended > 0 && farewellTicks_ == 151) {
            endedBefore_ = program_->ended;
            ++stats_.farewells;
        }
    }

    // The rules ----------------------------------------------------------------------------------------

    void fail(const QString& what) {
        if (!failure_.isEmpty()) return;
        failure_ = QStringLiteral("seed %1, event %2 (program %3): %4\nreplay: HR_MONKEY_SEED=%1 "
                                  "HR_MONKEY_EVENTS=%2 tst_monkey storm\nlast events:\n  %5")
                       .arg(seed_)
                       .arg(done_)
                       .arg(programs_)
                       .arg(what, QStringList(history_.begin(), history_.end()).join(QStringLiteral("\n  ")));
    }

    void check() {
        if (program_->ended > endedBefore_) {
            if (!frameCloseAsked_)
                return fail(QStringLiteral("the program ended without the farewell or a close"));
            endedBefore_ = program_->ended;
        }
        frameCloseAsked_ = false;
        if (program_->ended > 0) return;
        adoptNewDrills();

        app::MainFrame* frame = program_->frame();
        bool topLevelUp = program_->shown("frmbasis") || program_->shown("frmbasis2");
        for (const auto& [name, d] : drills_)
            topLevelUp = topLevelUp || d.screen->isVisible();
        if (frame->isEnabled() == topLevelUp)
            return fail(QStringLiteral("the frame is %1 while %2 menu or drill screen is up")
                            .arg(frame->isEnabled() ? "enabled" : "disabled", topLevelUp ? "a" : "no"));

        QWidget* modal = QApplication::activeModalWidget();
        bool usable = false;
        for (QWidget* w : windows())
            usable = usable || (w->isEnabled() && w->windowType() != Qt::Popup && (!modal || modal == w));
        if (!usable) return fail(QStringLiteral("no window takes input"));

        checkCount();
        for (auto& [name, d] : drills_) {
            const bool playing = d.screen->findChild<QWidget*>("cmdStart")->isHidden();
            if (playing && !d.playing) {
                d.correct = d.expectedScore = d.countdownTicks = 0;
                ++stats_.games;
            }
            d.playing = playing;
            const QString score = d.screen->findChild<QLabel*>("Lbltotaal")->text();
            if (score != QString::number(std::min(d.expectedScore, 32767)))
                return fail(QStringLiteral("%1 shows a score of %2 after %3 correct answers")
                                .arg(QString::fromStdString(name), score)
                                .arg(d.expectedScore));
        }
        if (!modal && !nested() && !notices_.empty())
            return fail(QStringLiteral("a notice for \"%1\", which was never checked").arg(notices_.front()));
    }

    void checkCount() {
        auto* chooser = program_->screen("frmSplash");
        if (!chooser) return;
        const bool reset =
            !chooserLoaded_ || (program_->frame()->activeInner() == chooser && activeInner_ != chooser);
        chooserLoaded_ = true;
        activeInner_ = program_->frame()->activeInner();
        const QString text = program_->count();
        static const QRegularExpression whole(QStringLiteral("^(0|[1-9][0-9]*)$"));
        if (!whole.match(text).hasMatch() || text.toInt() > 32767)
            return fail(QStringLiteral("the count reads \"%1\"").arg(text));
        const int count = text.toInt();
        if (reset) {
            if (count != 0) return fail(QStringLiteral("the chooser's reset left %1").arg(count));
            countSinceReset_ = 0;
        } else if (!lastCount_.isEmpty() && count < lastCount_.toInt()) {
            return fail(QStringLiteral("the count fell from %1 to %2").arg(lastCount_).arg(count));
        }
        lastCount_ = text;
        bool drillUp = false;
        for (const auto& [name, d] : drills_)
            drillUp = drillUp || d.screen->isVisible();
        if (!drillUp && count != std::min(countSinceReset_, 32767))
            return fail(QStringLiteral("the count reads %1 after %2 correct answers")
                            .arg(count)
                            .arg(countSinceReset_));
    }

    std::mt19937_64 rng_;
    quint64 seed_;
    int events_;
    int done_ = 0;
    std::vector<int> levels_; // the loop level of each step under way, outermost first
    int programs_ = 0;
    QTimer step_;
    QEventLoop loop_;
    QPointer<QTimer> ticking_;
    QString failure_;
    std::deque<QString> history_;
    const bool trace_ = qEnvironmentVariableIsSet("HR_MONKEY_TRACE"); // every event, as it is given

    std::unique_ptr<ProgramDriver> program_;
    std::map<std::string, Drill> drills_;
    std::deque<QString> notices_; // answer texts the notice came for, not yet seen by the harness
    int countSinceReset_ = 0;
    QString lastCount_;
    QPointer<ui::Screen> activeInner_;
    bool chooserLoaded_ = false;
    int farewellTicks_ = 0;
    int endedBefore_ = 0;
    bool frameCloseAsked_ = false;
    int noticeOpenedAt_ = 0;
    struct {
        int games = 0, gameEnds = 0, correct = 0, notices = 0, farewells = 0;
    } stats_;
};

QList<quint64> seedsFromEnvironment() {
    QList<quint64> seeds;
    for (const QString& s :
         qEnvironmentVariable("HR_MONKEY_SEED").split(QLatin1Char(','), Qt::SkipEmptyParts))
        seeds.append(s.trimmed().toULongLong());
    return seeds;
}

} // namespace

class TestMonkey : public QObject {
    Q_OBJECT

private slots:
    void storm_data() {
        QTest::addColumn<quint64>("seed");
        QTest::addColumn<int>("events");
        const int events = qEnvironmentVariableIsSet("HR_MONKEY_EVENTS")
                               ? qEnvironmentVariableIntValue("HR_MONKEY_EVENTS")
                               : 2000;
        QList<quint64> seeds = seedsFromEnvironment();
        if (seeds.isEmpty()) seeds = {1, 2, 3};
        for (quint64 seed : seeds)
            QTest::addRow("seed %llu", seed) << seed << events;
        // Seeds that found a fault, with the events it took them; they stay whatever the other rows are.
        // (A change to the storm's choices changes where a seed goes: find the seed again then.)
        struct Regression {
            const char* fault;
            quint64 seed;
            int events;
        };
        const Regression regressions[] = {
            {"an answer within double rounding of the sum scored", 2, 541},
        };
        for (const Regression& r : regressions)
            QTest::addRow("regression: %s", r.fault) << r.seed << r.events;
    }

    void storm() {
        QFETCH(quint64, seed);
        QFETCH(int, events);
        Storm storm(seed, events);
        const QString failure = storm.run();
        if (!failure.isEmpty()) QFAIL(qPrintable(failure));
    }

    void readings_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("number");
        QTest::addColumn<bool>("is45");
        QTest::newRow("digits") << "45" << true << true;
        QTest::newRow("leading zero") << "045" << true << true;
        QTest::newRow("blanks") << " 45 " << true << true;
        QTest::newRow("plus") << "+45" << true << true;
        QTest::newRow("zero fraction") << "45.0" << true << true;
        QTest::newRow("bare separator") << "45." << true << true;
        QTest::newRow("below") << "44.99999999999999" << true << false;
        QTest::newRow("above") << "45.000000000000001" << true << false;
        QTest::newRow("negative") << "-45" << true << false;
        QTest::newRow("other") << "450" << true << false;
        QTest::newRow("sign alone") << "-" << false << false;
        QTest::newRow("separator alone") << "." << false << false;
        QTest::newRow("letter") << "45a" << false << false;
        QTest::newRow("inner blank") << "4 5" << false << false;
        QTest::newRow("two separators") << "4.5.0" << false << false;
    }
    // The harness's own reading of answers: it decides what the program must do.
    void readings() {
        QFETCH(QString, text);
        QFETCH(bool, number);
        QFETCH(bool, is45);
        const Reading r = read(text, QLatin1Char('.'));
        QCOMPARE(r.number, number);
        QCOMPARE(equals(r, 45), is45);
    }
};

QTEST_MAIN(TestMonkey)
#include "tst_monkey.moc"
