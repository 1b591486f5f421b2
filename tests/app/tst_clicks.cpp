// Quick runs of clicks through a real X server, as a pupil's mouse makes them: the server stamps
// each press, and Qt turns every second press of a run into a double-click. A run that starts on
// one screen ends on that screen, whatever came up under the pointer after its first click.
#include "ownxserver.h"
#include "programdriver.h"

#include <QStyleHints>

namespace {
const OwnXServer* xServer = nullptr;

// The X server's times of the left presses and releases that reach the program, the ones its guard
// drops too (a filter installed after the guard's sees each event first).
class ClickTimes : public QObject {
public:
    ClickTimes() { qApp->installEventFilter(this); }
    ~ClickTimes() override { qApp->removeEventFilter(this); }

    // The longest time from a release to the next press: a busy machine may stretch a run.
    quint64 longestGap() const {
        quint64 longest = 0;
        for (size_t i = 1; i < times_.size(); ++i)
            if (times_[i].first != QEvent::MouseButtonRelease &&
                times_[i - 1].first == QEvent::MouseButtonRelease)
                longest = std::max(longest, times_[i].second - times_[i - 1].second);
        return longest;
    }
    int count() const { return int(times_.size()); }
    QString describe() const {
        QStringList out;
        for (const auto& [type, time] : times_)
            out << QStringLiteral("%1 %2")
                       .arg(type == QEvent::MouseButtonRelease ? "release" : "press")
                       .arg(time);
        return out.join(QStringLiteral(", "));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        QEvent::Type type = e->type();
        if (!watched->isWidgetType() ||
            (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
             type != QEvent::MouseButtonDblClick))
            return false;
        if (type == QEvent::MouseButtonDblClick)
            type = QEvent::MouseButtonPress; // the second press of a pair
        const auto* mouse = static_cast<QMouseEvent*>(e);
        const std::pair<QEvent::Type, quint64> seen{type, mouse->timestamp()};
        // An event a widget leaves goes on to its parent, a press may come as a double-click too:
        // each is counted once.
        if (mouse->button() == Qt::LeftButton && (times_.empty() || times_.back() != seen))
            times_.push_back(seen);
        return false;
    }

private:
    std::vector<std::pair<QEvent::Type, quint64>> times_;
};
} // namespace

class TestClicks : public QObject {
    Q_OBJECT

private slots:
    void runOfClicks_data() {
        QTest::addColumn<QString>("button"); // on the welcome screen or the chooser
        QTest::addColumn<int>("clicks");
        QTest::addColumn<int>("gap"); // ms between clicks
        QTest::addColumn<QString>("then");
        for (const char* button : {"cmdkombinnen", "cmdplus"}) {
            const QString then = QString(button) == "cmdkombinnen" ? "frmSplash" : "frmbasis";
            // Past the system's double-click interval too: a young pupil's double click is slow.
            for (const auto& [clicks, gap] : QList<std::pair<int, int>>{{2, 100},
                                                                        {2, 250},
                                                                        {3, 100},
                                                                        {3, 210},
                                                                        {3, 250},
                                                                        {4, 100},
                                                                        {4, 250},
                                                                        {2, 450},
                                                                        {2, 550},
                                                                        {2, 650},
                                                                        {3, 450},
                                                                        {3, 650}})
                QTest::addRow("%s, %d clicks %d ms apart", button, clicks, gap)
                    << button << clicks << gap << then;
        }
        // A deliberate second click, once the run is over, is the pupil's own.
        QTest::newRow("cmdkombinnen, then a click 800 ms later") << "cmdkombinnen" << 2 << 800 << "frminfo";
        QTest::newRow("cmdplus, then a click 800 ms later") << "cmdplus" << 2 << 800 << "H + E";
    }
    void runOfClicks() {
        QFETCH(QString, button);
        QFETCH(int, clicks);
        QFETCH(int, gap);
        QFETCH(QString, then);
        const int runGap = std::max(int(ui::DoubleClickGuard::RunGap),
                                    QGuiApplication::styleHints()->mouseDoubleClickInterval());
        // A busy machine may stretch the gaps of a run past a run's: such a try tells nothing, and
        // the row is tried again.
        for (int attempt = 1;; ++attempt) {
            ProgramDriver program;
            QVERIFY(QTest::qWaitForWindowExposed(program.frame()));
            const char* screen = button == "cmdkombinnen" ? "frmmecenaat1" : "frmSplash";
            const auto centreOf = [&](const char* screenName, const char* name) {
                QWidget* w = program.control(screenName, name);
                return w->mapToGlobal(w->rect().center());
            };
            if (button == "cmdplus") {
                // Through the X server as well: its clock stamps every click the guard compares.
                const QPoint welcome = centreOf("frmmecenaat1", "cmdkombinnen");
                QCOMPARE(xServer->run("xdotool", {"mousemove", QString::number(welcome.x()),
                                                  QString::number(welcome.y()), "click", "1"}),
                         0);
                QTRY_VERIFY(program.shown("frmSplash"));
                QTest::qWait(runGap + 100);
            }
            const QPoint at = centreOf(screen, qPrintable(button));

            ClickTimes times;
            // (No --sync: xdotool waits for a move that never comes when the pointer is there already.)
            QCOMPARE(xServer->run("xdotool", {"mousemove", QString::number(at.x()), QString::number(at.y()),
                                              "click", "--repeat", QString::number(clicks), "--delay",
                                              QString::number(gap), "1"}),
                     0);
            QTRY_VERIFY2_WITH_TIMEOUT(times.count() == 2 * clicks, qPrintable(times.describe()), 10000);
            QTest::qWait(50);
            if (gap < runGap && times.longestGap() >= quint64(runGap)) {
                QVERIFY2(attempt < 5, qPrintable("the machine stretched every run: " + times.describe()));
                qWarning("A gap of the run was stretched past %d ms (%s): once more.", runGap,
                         qPrintable(times.describe()));
                continue;
            }

            QStringList drills;
            for (const kinds::ExerciseKind& k : kinds::catalogue())
                if (program.shown(k.screen.data()))
                    drills << QString::fromLatin1(k.name().data(), k.name().size());
            if (then == "frmSplash" || then == "frmbasis") {
                QVERIFY2(program.shown(qPrintable(then)), qPrintable(times.describe()));
                QVERIFY2(!program.shown("frminfo"), qPrintable(times.describe()));
                QCOMPARE(drills, QStringList());
            } else if (then == "frminfo") {
                QVERIFY2(program.shown("frminfo"), qPrintable(times.describe()));
            } else {
                QCOMPARE(drills, QStringList{then});
            }
            QCOMPARE(program.ended, 0);
            return;
        }
    }
};

HR_TEST_ON_OWN_X_SERVER(TestClicks)

#include "tst_clicks.moc"
