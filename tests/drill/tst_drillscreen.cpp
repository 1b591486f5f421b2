#include "drill/digitpad.h"
#include "drill/drillscreen.h"
#include "platform/windowsystem.h"
#include "randomscripts.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QtTest>

using namespace drill;
using kinds::findByScreen;
using platform::ScanCodes;

namespace {

class Store : public CountStore {
public:
    QString value = "0";
    QString count() const override { return value; }
    void setCount(const QString& c) override { value = c; }
};

// Closes the notice whenever one comes up and counts how often it did.
struct NoticeWatch {
    int seen = 0;
    QTimer poll;
    NoticeWatch() {
        QObject::connect(&poll, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                ++seen;
                box->button(QMessageBox::Ok)->click();
            }
        });
        poll.start(0);
    }
};

// A key as the window system delivers it: the physical key's scan code and the layout's character.
struct Key {
    int scanCode;
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
};

void press(QWidget* w, const Key& k) {
    QKeyEvent down(QEvent::KeyPress, k.key, k.modifiers, quint32(k.scanCode), 0, 0, k.text);
    QApplication::sendEvent(w, &down);
    QKeyEvent up(QEvent::KeyRelease, k.key, k.modifiers, quint32(k.scanCode), 0, 0, k.text);
    QApplication::sendEvent(w, &up);
}

void fire(QTimer* t, int times = 1) {
    for (int i = 0; i < times; ++i)
        QMetaObject::invokeMethod(t, "timeout");
}

// A drill screen, shown, whose sums are always 100 - 55 = . (answer 45) on "H - TE".
struct Shown {
    explicit Shown(const char* screen = "frmmindt", std::vector<int> digits = {1, 5, 5, 5})
        : screen(*findByScreen(screen), store) {
        this->screen.setRandomSource(std::make_unique<CyclingSource>(std::move(digits)));
        this->screen.showScreen();
        QVERIFY(QTest::qWaitForWindowActive(&this->screen));
    }
    template <class T = QWidget> T* get(const char* name) { return screen.findChild<T*>(name); }
    bool shown(const char* name) { return get(name)->isVisibleTo(&screen); }
    QTimer* timer(const char* name) { return screen.findChild<QTimer*>(name); }
    QString text(const char* name) { return get<QLabel>(name)->text(); }
    void start() { QTest::mouseClick(get("cmdStart"), Qt::LeftButton); }
    void play(int answers) {
        start();
        for (int i = 0; i < answers; ++i)
            QTest::keyClicks(get("txtAntwoord"), "45");
        fire(timer("Tmrchrono"), 61);
    }
    Store store;
    DrillScreen screen;
};

} // namespace

// How the pupil leaves the notice.
enum class WayOut { Ok, Minimised, MinimisedWithItsScreen, MinimisedForAMoment };

// Has the window system show the notice minimised for 40 ms as it maps it.
struct MinimisedAsShown : QObject {
    bool eventFilter(QObject* o, QEvent* e) override {
        auto* box = qobject_cast<QMessageBox*>(o);
        if (box && e->type() == QEvent::Show && !box->isMinimized()) {
            qApp->removeEventFilter(this);
            box->windowHandle()->setWindowState(Qt::WindowMinimized);
            QTimer::singleShot(40, box, [box] { box->windowHandle()->setWindowState(Qt::WindowNoState); });
        }
        return false;
    }
};

class TestDrillScreen : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands)); }

    void everyKindHasItsScreen() {
        Store store;
        for (const kinds::ExerciseKind& k : kinds::catalogue()) {
            DrillScreen s(k, store);
            const QString name = QString::fromLatin1(k.screen.data(), qsizetype(k.screen.size()));
            QCOMPARE(s.objectName(), name);
            QCOMPARE(s.client()->size(), QSize(679, 417));
            QCOMPARE(s.size(), QSize(681, 419)); // with its own thin border
            // No title bar, whatever the window manager: the window asks for no frame at all.
            QCOMPARE(s.windowType(), Qt::Dialog);
            QVERIFY(s.windowFlags().testFlag(Qt::FramelessWindowHint));
            const kinds::Rgb bg = k.theme().screenBackground, area = k.theme().areaColour;
            QCOMPARE(s.client()->palette().color(QPalette::Window), QColor(bg.r, bg.g, bg.b));
            QCOMPARE(s.findChild<QWidget*>("Picture1")->palette().color(QPalette::Window),
                     QColor(area.r, area.g, area.b));
            QCOMPARE(s.findChild<QLabel*>("Label2")->text(), QString::fromUtf8(k.theme().instruction));
            QCOMPARE(s.findChild<QLabel*>("lblvalprobleem")->width(), qRound(k.labelWidth / 15.0));
            QVERIFY(!s.findChild<QLineEdit*>("txtAntwoord")->isEnabled());
            for (const char* timer : {"tmrval", "Tmrchrono", "Timer1"})
                QVERIFY2(s.findChild<QTimer*>(timer), timer);
            QVERIFY(!s.findChild<QTimer*>("tmrval")->isActive());
            QVERIFY(!s.findChild<QTimer*>("Tmrchrono")->isActive());
            QVERIFY(s.findChild<QTimer*>("Timer1")->isActive());
            QCOMPARE(s.findChild<QTimer*>("Timer1")->interval(), 1000);
        }
    }

    void layoutDiffersByScreen_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QList<int>>("twips");
        QTest::newRow("Label2 train40") << "train40"
                                        << "Label2" << QList{6480, 720, 3375, 615};
        QTest::newRow("Label2 mintrain30") << "mintrain30"
                                           << "Label2" << QList{6600, 720, 3375, 615};
        QTest::newRow("Label2 frmsom10") << "frmsom10"
                                         << "Label2" << QList{6120, 720, 3375, 615};
        QTest::newRow("Label2 train100") << "train100"
                                         << "Label2" << QList{6480, 840, 3375, 615};
        QTest::newRow("pencil mintrain80") << "mintrain80"
                                           << "Imgpotloodgeel" << QList{6600, 3240, 3300, 615};
        QTest::newRow("Frame1 frmde") << "frmde"
                                      << "Frame1" << QList{6480, 4800, 3060, 960};
        QTest::newRow("Frame1 mintrain30") << "mintrain30"
                                           << "Frame1" << QList{6960, 4800, 3060, 960};
        QTest::newRow("Frame1 train100") << "train100"
                                         << "Frame1" << QList{6960, 4800, 3060, 960};
        QTest::newRow("Lblmoment frmde") << "frmde"
                                         << "Lblmoment" << QList{1440, 240, 1560, 195};
        QTest::newRow("Image8 frmsom10") << "frmsom10"
                                         << "Image8" << QList{9600, 5520, 480, 420};
        QTest::newRow("Image8 mintrain60") << "mintrain60"
                                           << "Image8" << QList{9600, 5760, 480, 420};
        QTest::newRow("cmdStart teleen") << "teleen"
                                         << "cmdStart" << QList{4920, 4920, 975, 855};
        QTest::newRow("answer frmminsom100") << "frmminsom100"
                                             << "txtAntwoord" << QList{2040, 4980, 1575, 795};
        QTest::newRow("answer mintrain30") << "mintrain30"
                                           << "txtAntwoord" << QList{2040, 4920, 1575, 855};
        QTest::newRow("Cmdstop over cmdoeifout") << "train40"
                                                 << "Cmdstop" << QList{3720, 4920, 975, 855};
    }
    void layoutDiffersByScreen() {
        QFETCH(QString, screen);
        QFETCH(QString, control);
        QFETCH(QList<int>, twips);
        Store store;
        DrillScreen s(*findByScreen(screen.toStdString()), store);
        QCOMPARE(s.findChild<QWidget*>(control)->geometry(),
                 (ui::Tw{twips[0], twips[1], twips[2], twips[3]}.toPixels()));
    }

    void coverAndStartColours() {
        Store store;
        DrillScreen minde(*findByScreen("frmminde"), store), sixty(*findByScreen("mintrain60"), store);
        QCOMPARE(minde.findChild<QWidget*>("Picpaddestoel")->width(), 377); // a strip stays uncovered
        QCOMPARE(sixty.findChild<QWidget*>("cmdStart")->palette().color(QPalette::Button),
                 QColor(255, 0, 255));
    }

    void states_data() {
        QTest::addColumn<QString>("state");
        // start, stop, oops, answer enabled, cover, problem, fall, countdown, score, seconds, rating
        QTest::addColumn<QString>("expected");
        QTest::newRow("Ready") << "Ready"
                               << "start cover 0 60";
        QTest::newRow("Playing") << "Playing"
                                 << "oops answer problem fall countdown 0 60";
        QTest::newRow("Ended") << "Ended"
                               << "start stop cover 3 0 rating";
        QTest::newRow("Reopened") << "Reopened"
                                  << "start cover 0 0 rating";
    }
    void states() {
        QFETCH(QString, state);
        QFETCH(QString, expected);
        Shown s;
        if (state == "Playing") s.start();
        if (state == "Ended" || state == "Reopened") s.play(3);
        if (state == "Reopened") {
            // As the flow does: the menu comes up, the screen goes; later the menu opens it again.
            ui::Screen menu("menu", 3000, 2000);
            QTest::mouseClick(s.get("Cmdstop"), Qt::LeftButton);
            menu.showScreen();
            s.screen.hide();
            QVERIFY(QTest::qWaitForWindowActive(&menu));
            s.screen.showScreen();
            QVERIFY(QTest::qWaitForWindowActive(&s.screen));
        }
        QStringList seen;
        const auto add = [&](const char* word, bool on) {
            if (on) seen << word;
        };
        add("start", s.shown("cmdStart"));
        add("stop", s.shown("Cmdstop"));
        add("oops", s.shown("cmdoeifout"));
        add("answer", s.get("txtAntwoord")->isEnabled());
        add("cover", s.shown("Picpaddestoel"));
        add("problem", s.shown("lblvalprobleem"));
        add("fall", s.timer("tmrval")->isActive());
        add("countdown", s.timer("Tmrchrono")->isActive());
        seen << s.text("Lbltotaal") << s.text("Lblchrono");
        add("rating", s.shown("Lblmemo"));
        QCOMPARE(seen.join(' '), expected);
        if (state == "Playing") QCOMPARE(QApplication::focusWidget(), s.get("txtAntwoord"));
    }

    void aGameThroughTheWidgets() {
        Shown s;
        s.store.value = "4";
        s.screen.runActivation();
        s.start();
        QCOMPARE(s.timer("Tmrchrono")->interval(), 1000);
        QCOMPARE(s.timer("tmrval")->interval(), 100);
        QCOMPARE(s.text("lblvalprobleem"), QString("100 - 55 = ."));
        QTest::keyClicks(s.get("txtAntwoord"), "45");
        QCOMPARE(s.text("Lbltotaal"), QString("1"));
        QCOMPARE(s.get<QLineEdit>("txtAntwoord")->text(), QString());

        // The sum falls 20 twips a tick and comes back to the top once past the bottom.
        auto* label = s.get("lblvalprobleem");
        const int top = label->y();
        fire(s.timer("tmrval"), 30);
        QCOMPARE(label->y(), top + ui::px(600));
        fire(s.timer("tmrval"), 160);
        QCOMPARE(label->y(), top);

        fire(s.timer("Tmrchrono"));
        QCOMPARE(s.text("Lblchrono"), QString("59"));
        fire(s.timer("Tmrchrono"), 60);
        QCOMPARE(s.text("Lblmemo"), QString(" Dat is te traag"));
        QCOMPARE(s.get("Lblmemo")->palette().color(QPalette::Window), QColor(255, 0, 0));
        QCOMPARE(s.get("Lblmemo")->palette().color(QPalette::WindowText), QColor(255, 255, 255));
        for (const char* pencil : {"Imgpotloodrood", "Imgpotloodgroen", "Imgpotloodgeel", "Imgpotloodblauw"})
            QCOMPARE(s.shown(pencil), QByteArray(pencil) == "Imgpotloodrood");

        QSignalSpy leaving(&s.screen, &DrillScreen::leaving);
        QTest::mouseClick(s.get("Cmdstop"), Qt::LeftButton);
        QCOMPARE(leaving.count(), 1);
        QCOMPARE(s.store.value, QString("5"));
        QCOMPARE(s.text("Lbltotaal"), QString("0"));
        QCOMPARE(s.text("Lblmemo"), QString(" Dat is te traag")); // kept for the next visit
    }

    void twoGamesThenStop() {
        Shown s;
        s.store.value = "7";
        s.screen.runActivation();
        s.play(2);
        s.play(3);
        QCOMPARE(s.store.value, QString("7")); // nothing reaches the store before "stop"
        QTest::mouseClick(s.get("Cmdstop"), Qt::LeftButton);
        QCOMPARE(s.store.value, QString("12"));
    }

    void notANumberShowsTheNotice() {
        Shown s;
        s.store.value = "10";
        s.screen.runActivation();
        s.start();
        QTest::keyClicks(s.get("txtAntwoord"), "45");
        QTest::keyClicks(s.get("txtAntwoord"), "a");
        // The notice is up, modal, over a game that runs on: the letter stays in the box until the
        // pupil has read it.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), QString("Let eens op !!"));
        QCOMPARE(box->text(), QString("Je mag alleen cijfers invoegen"));
        QCOMPARE(box->icon(), QMessageBox::Information);
        QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(box->isModal());
        QCOMPARE(s.get<QLineEdit>("txtAntwoord")->text(), QString("a"));
        QVERIFY(s.timer("tmrval")->isActive());
        box->button(QMessageBox::Ok)->click();
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(s.get<QLineEdit>("txtAntwoord")->text(), QString());
        QVERIFY(s.timer("Tmrchrono")->isActive());
        // The window system gives the screen its activation back when the notice closes; that is no
        // activation of the screen, so the answers of this visit stay counted.
        QEvent back(QEvent::WindowActivate);
        QApplication::sendEvent(&s.screen, &back);
        QCOMPARE(s.text("Lbltotaal"), QString("1"));
        QCOMPARE(int(s.screen.game().gemaakt()), 11);
    }

    // The answer 45 typed with the keys a pupil has under the fingers (Belgian AZERTY), numbered as
    // X11 and Wayland number them and as Windows does.
    void answerKeys_data() {
        QTest::addColumn<ScanCodes>("codes");
        QTest::addColumn<QList<Key>>("keys");
        QTest::addColumn<QString>("score");
        QTest::addColumn<int>("notices");
        const Qt::KeyboardModifiers none = Qt::NoModifier, shift = Qt::ShiftModifier,
                                    pad = Qt::KeypadModifier;
        // The physical keys in each numbering: "2", "4", "5" of the number row, keypad 4 and 5, "A".
        struct Codes {
            const char* name;
            ScanCodes codes;
            int two, four, five, pad4, pad5, a;
            Qt::KeyboardModifiers altGr;
        };
        const Codes numberings[] = {
            {"xkb", ScanCodes::Xkb, 11, 13, 14, 83, 84, 24, Qt::GroupSwitchModifier},
            {"pc", ScanCodes::Pc, 0x03, 0x05, 0x06, 0x4B, 0x4C, 0x10, Qt::ControlModifier | Qt::AltModifier},
        };
        for (const Codes& c : numberings) {
            const auto row = [&](const char* name) {
                return &(QTest::addRow("%s: %s", c.name, name) << c.codes);
            };
            *row("number row, no Shift")
                << QList<Key>{{c.four, Qt::Key_Apostrophe, none, "'"}, {c.five, Qt::Key_ParenLeft, none, "("}}
                << "1" << 0;
            *row("number row, Shift")
                << QList<Key>{{c.four, Qt::Key_4, shift, "4"}, {c.five, Qt::Key_5, shift, "5"}} << "1" << 0;
            *row("keypad, NumLock off")
                << QList<Key>{{c.pad4, Qt::Key_Left, pad, ""}, {c.pad5, Qt::Key_Clear, pad, ""}} << "1" << 0;
            *row("keypad, NumLock on")
                << QList<Key>{{c.pad4, Qt::Key_4, pad, "4"}, {c.pad5, Qt::Key_5, pad, "5"}} << "1" << 0;
            *row("a letter") << QList<Key>{{c.four, Qt::Key_Apostrophe, none, "'"},
                                           {c.a, Qt::Key_A, none, "a"}}
                             << "0" << 1;
            *row("AltGr on the number row") << QList<Key>{{c.two, Qt::Key_At, c.altGr, "@"}} << "0" << 1;
        }
    }
    void answerKeys() {
        QFETCH(ScanCodes, codes);
        QFETCH(QList<Key>, keys);
        QFETCH(QString, score);
        QFETCH(int, notices);
        const platform::WindowSystemOverride numbering(
            platform::windowSystemFor(codes == ScanCodes::Pc ? u"windows" : u"xcb"));
        Shown s;
        s.start();
        NoticeWatch watch;
        for (const Key& k : keys) {
            press(s.get("txtAntwoord"), k);
            QTRY_VERIFY(!QApplication::activeModalWidget());
            // A digit typed for the layout is recorded no more than one the layout typed.
            QVERIFY(!s.get<QLineEdit>("txtAntwoord")->isUndoAvailable());
        }
        QCOMPARE(s.text("Lbltotaal"), score);
        QCOMPARE(watch.seen, notices);
        QCOMPARE(s.get<QLineEdit>("txtAntwoord")->text(), QString());
    }

    // Every way out of the notice leaves the pupil at the game: its OK, or the window manager's
    // minimise, which would otherwise leave a modal notice out of sight. A window manager that
    // shows the notice minimised for a moment while it frames it (mutter 48) takes nothing away:
    // the pupil still sees it and reads it.
    void noticeWaysOut_data() {
        QTest::addColumn<WayOut>("way");
        QTest::newRow("OK") << WayOut::Ok;
        QTest::newRow("minimised") << WayOut::Minimised;
        // openbox minimises the drill screen with it; the screen brings itself back at once, and
        // the notice with it, before the program may have read the notice's own state.
        QTest::newRow("minimised with its drill screen") << WayOut::MinimisedWithItsScreen;
        QTest::newRow("minimised for a moment, then shown") << WayOut::MinimisedForAMoment;
    }
    void noticeWaysOut() {
        QFETCH(WayOut, way);
        Shown s;
        s.start();
        Qt::WindowFlags flags;
        bool stuck = false, upAfterTheMoment = false;
        QTimer::singleShot(50, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            flags = box->windowFlags();
            switch (way) {
            case WayOut::Ok:
                box->button(QMessageBox::Ok)->click();
                break;
            case WayOut::Minimised:
                box->showMinimized();
                break;
            case WayOut::MinimisedWithItsScreen:
                s.screen.setWindowState(s.screen.windowState() | Qt::WindowMinimized);
                break;
            case WayOut::MinimisedForAMoment:
                QTimer::singleShot(1500, box, [box, &upAfterTheMoment] {
                    upAfterTheMoment = box->isVisible() && !box->isMinimized();
                    box->button(QMessageBox::Ok)->click();
                });
                break;
            }
        });
        // The moment: as the notice is shown, before it was ever active.
        MinimisedAsShown flash;
        if (way == WayOut::MinimisedForAMoment) qApp->installEventFilter(&flash);
        QTimer::singleShot(2000, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                stuck = true;
                box->button(QMessageBox::Ok)->click();
            }
        });
        QTest::keyClicks(s.get("txtAntwoord"), "a");
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), 5000);
        QVERIFY(!stuck);
        QCOMPARE(upAfterTheMoment, way == WayOut::MinimisedForAMoment);
        // A title and OK: no close, minimise or maximise button asked for.
        QVERIFY(flags.testFlag(Qt::WindowTitleHint));
        QVERIFY(!(flags & (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowMaximizeButtonHint | Qt::WindowSystemMenuHint)));
        QVERIFY(s.timer("Tmrchrono")->isActive());
        QTest::keyClicks(s.get("txtAntwoord"), "45");
        QCOMPARE(s.text("Lbltotaal"), QString("1"));
    }

    // Where the digit pad goes: beside the falling area where the screen has room, below the drill
    // screen on a tablet held upright, and over the right-hand column where nothing else fits. The
    // drill screen is 681 x 419 and centred; its falling area is 385 x 289 at (9, 33) inside it.
    void digitPadPlace_data() {
        QTest::addColumn<QRect>("room");
        QTest::addColumn<QPoint>("screenAt");
        QTest::addColumn<QPoint>("padAt");
        QTest::newRow("wide: left") << QRect(0, 0, 1280, 1024) << QPoint(300, 303) << QPoint(102, 353);
        QTest::newRow("screen to the left: right")
            << QRect(0, 0, 1280, 1024) << QPoint(0, 303) << QPoint(687, 353);
        QTest::newRow("upright tablet: below")
            << QRect(0, 0, 800, 1280) << QPoint(60, 430) << QPoint(165, 855);
        QTest::newRow("too small: bottom right")
            << QRect(0, 0, 800, 600) << QPoint(59, 90) << QPoint(608, 346);
    }
    void digitPadPlace() {
        QFETCH(QRect, room);
        QFETCH(QPoint, screenAt);
        QFETCH(QPoint, padAt);
        const QRect screen(screenAt, QSize(681, 419));
        const QRect area(screenAt + QPoint(9, 33), QSize(385, 289));
        QCOMPARE(padPlace(screen, area, QSize(192, 254), room), padAt);
    }

    // A finger on start, or on the answer box during a game, brings the digit pad beside the
    // falling area; its digits and erase type as the keys do, and the answer box keeps the focus.
    // A mouse never brings it.
    void digitPadForFingers_data() {
        QTest::addColumn<QString>("touched");
        QTest::newRow("start") << "cmdStart";
        QTest::newRow("answer box") << "txtAntwoord";
    }
    void digitPadForFingers() {
        QFETCH(QString, touched);
        Shown s;
        const auto pad = [&s] { return s.screen.findChild<QWidget*>("digitpad"); };
        const auto touch = [&s](QWidget* w) {
            static QPointingDevice* finger = QTest::createTouchDevice();
            const QPoint at = w->mapTo(&s.screen, w->rect().center());
            QTest::touchEvent(&s.screen, finger).press(0, at, &s.screen);
            QTest::touchEvent(&s.screen, finger).release(0, at, &s.screen);
        };
        auto* answer = s.get<QLineEdit>("txtAntwoord");
        if (touched == "cmdStart") {
            touch(s.get("cmdStart"));
        } else {
            s.start();
            QTest::keyClicks(answer, "4");
            QVERIFY(!pad() || !pad()->isVisible());
            touch(answer); // a press into the box starts a new answer
        }
        QTRY_VERIFY(pad() && pad()->isVisible());
        QTRY_VERIFY(s.timer("Tmrchrono")->isActive());
        QTRY_COMPARE(answer->text(), QString());

        const auto press = [&s](const char* name) { QTest::mouseClick(s.get(name), Qt::LeftButton); };
        press("cijfer4");
        QCOMPARE(answer->text(), QString("4"));
        press("wis");
        QCOMPARE(answer->text(), QString());
        press("cijfer4");
        press("cijfer5");
        QCOMPARE(s.text("Lbltotaal"), QString("1"));
        QTRY_COMPARE(QApplication::focusWidget(), answer);
        press("cijfer7");
        QCOMPARE(answer->text(), QString("7"));

        QTest::mouseClick(s.get("Cmdstop"), Qt::LeftButton);
        s.screen.hide();
        QVERIFY(!pad()->isVisible());
    }

    void mouseBringsNoDigitPad() {
        Shown s;
        s.play(1);
        QVERIFY(!s.screen.findChild<QWidget*>("digitpad"));
    }

    // The pupil presses Enter or Space as the game ends: no button takes it, the rating stays.
    void keysAtTheEndPressNoButton_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void keysAtTheEndPressNoButton() {
        QFETCH(int, key);
        Shown s;
        QSignalSpy leaving(&s.screen, &DrillScreen::leaving);
        s.play(2);
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        QVERIFY2(!qobject_cast<QAbstractButton*>(focus), qPrintable(focus->objectName()));
        QTest::keyClick(focus, Qt::Key(key));
        QCOMPARE(leaving.count(), 0);
        QVERIFY(s.screen.isVisible());
        QVERIFY(s.shown("Lblmemo"));
        QVERIFY(s.shown("cmdStart"));
        QCOMPARE(s.text("Lbltotaal"), QString("2"));

        // Tab still reaches stop and start.
        QSet<QString> reached;
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached << QApplication::focusWidget()->objectName();
        }
        QVERIFY2(reached.contains("Cmdstop") && reached.contains("cmdStart"),
                 qPrintable(reached.values().join(' ')));
    }

    // Only a left-button click into the enabled box empties it.
    void clickIntoTheAnswerBox_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("ended");
        QTest::addColumn<QString>("left");
        QTest::newRow("left, playing") << int(Qt::LeftButton) << false << "";
        QTest::newRow("right, playing") << int(Qt::RightButton) << false << "12";
        QTest::newRow("middle, playing") << int(Qt::MiddleButton) << false << "12";
        QTest::newRow("left, game ended") << int(Qt::LeftButton) << true << "12";
    }
    void clickIntoTheAnswerBox() {
        QFETCH(int, button);
        QFETCH(bool, ended);
        QFETCH(QString, left);
        Shown s;
        s.start();
        auto* answer = s.get<QLineEdit>("txtAntwoord");
        QTest::keyClicks(answer, "12");
        if (ended) fire(s.timer("Tmrchrono"), 61);
        QCOMPARE(answer->text(), QString("12"));
        QTest::mouseClick(answer, Qt::MouseButton(button));
        QCOMPARE(answer->text(), left);
    }

    void smallAids() {
        Shown s("train100", {1, 1, 1, 1, 1, 1, 5});
        QVERIFY(!s.shown("lblTip(1)"));
        QTest::mouseMove(s.get("cmdStart"));
        QTRY_VERIFY(s.shown("lblTip(1)") && s.shown("shpTip(1)"));
        s.start(); // start is hidden now, the tip stays
        QVERIFY(s.shown("lblTip(1)"));
        QTest::mouseMove(s.get("cmdoeifout"));
        QTRY_COMPARE(s.text("lblTip(1)"), QString("Met een klik wis je een fout antwoord "));

        auto* answer = s.get<QLineEdit>("txtAntwoord");
        QTest::keyClicks(answer, "12");
        QCOMPARE(answer->text(), QString("12"));
        QTest::mouseClick(answer, Qt::LeftButton);
        QCOMPARE(answer->text(), QString());
        QTest::keyClicks(answer, "3");
        QTest::mouseClick(s.get("cmdoeifout"), Qt::LeftButton);
        QCOMPARE(answer->text(), QString());
        QCOMPARE(QApplication::focusWidget(), answer);
    }

    // Every way the answer box is emptied leaves nothing to undo: an undo history would keep every
    // character typed or removed for as long as the program runs.
    void emptiedBoxKeepsNoHistory_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("how");
        QTest::newRow("right answer") << "45"
                                      << "";
        QTest::newRow("the sum falls out") << "7"
                                           << "fall";
        QTest::newRow("oops button") << "7"
                                     << "oops";
        QTest::newRow("click into the box") << "7"
                                            << "click";
        QTest::newRow("not a number") << "7a"
                                      << "notice";
    }
    void emptiedBoxKeepsNoHistory() {
        QFETCH(QString, typed);
        QFETCH(QString, how);
        Shown s;
        s.start();
        auto* answer = s.get<QLineEdit>("txtAntwoord");
        QTest::keyClicks(answer, typed);
        if (how == "notice") {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            box->accept();
        }
        if (how == "fall") fire(s.timer("tmrval"), 200);
        if (how == "oops") QTest::mouseClick(s.get("cmdoeifout"), Qt::LeftButton);
        if (how == "click") QTest::mouseClick(answer, Qt::LeftButton);
        QCOMPARE(answer->text(), QString());
        QVERIFY(!answer->isUndoAvailable());
        QTest::keyClick(answer, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(answer->text(), QString());
    }

    void oopsTipOnlyChangesOnTrain100() {
        Shown s("train40", {1, 1, 1, 5});
        QTest::mouseMove(s.get("cmdStart"));
        QTRY_VERIFY(s.shown("lblTip(1)"));
        s.start();
        QTest::mouseMove(s.get("cmdoeifout"));
        QTest::qWait(20);
        QCOMPARE(s.text("lblTip(1)"), QString("Vul hier zo snel mogelijk de oplossing in"));
    }

    void closeCommandIsIgnored() {
        Shown s;
        QVERIFY(!s.screen.close());
        QVERIFY(s.screen.isVisible());
    }

    void dateAndTimePanel() {
        QCOMPARE(dateText(QLocale(QLocale::Dutch, QLocale::Netherlands), QDate(2026, 3, 5)),
                 QString("05  maart  2026"));
        QCOMPARE(dateText(QLocale(QLocale::English, QLocale::UnitedKingdom), QDate(2026, 12, 13)),
                 QString("13  December  2026"));
        Shown s;
        QCOMPARE(s.text("Lblmoment"), QString("#"));
        QCOMPARE(s.text("Lblnu"), QString("#"));
        fire(s.timer("Timer1"));
        QCOMPARE(s.text("Lblmoment"), dateText(QLocale(), QDate::currentDate()));
        QVERIFY(QTime::fromString(s.text("Lblnu"), "HH:mm:ss").isValid());

        // A hidden screen's clock keeps beating; its panel is current again as soon as it is shown.
        Store store;
        DrillScreen hidden(*findByScreen("train30"), store);
        QVERIFY(hidden.findChild<QTimer*>("Timer1")->isActive());
        QMetaObject::invokeMethod(hidden.findChild<QTimer*>("Timer1"), "timeout");
        hidden.showScreen();
        QCOMPARE(hidden.findChild<QLabel*>("Lblmoment")->text(), dateText(QLocale(), QDate::currentDate()));
        // Before the first beat it shows "#", also after a show.
        DrillScreen fresh(*findByScreen("train50"), store);
        fresh.showScreen();
        QCOMPARE(fresh.findChild<QLabel*>("Lblmoment")->text(), QString("#"));
    }
};

QTEST_MAIN(TestDrillScreen)
#include "tst_drillscreen.moc"
