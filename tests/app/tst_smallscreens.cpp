// On a display smaller than a screen, the centring rule would put the screen's top left corner off
// the display, out of the pupil's reach: every screen starts inside the display's free area (a
// screen in the main frame: inside the frame's inner area) and still works. The X server of the
// test is as small as HR_TEST_SCREEN says.
#include "ownxserver.h"
#include "programdriver.h"

#include <QScreen>

namespace {
const OwnXServer* xServer = nullptr;
} // namespace

class TestSmallScreens : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramDriver> program_;

    // Where the screen's outer top left corner lies, and the area it must lie in.
    std::pair<QPoint, QRect> placeOf(const char* name) const {
        ui::Screen* s = program_->screen(name);
        if (s->isWindow()) return {s->frameGeometry().topLeft(), s->screen()->availableGeometry()};
        return {s->pos(), s->parentWidget()->rect()};
    }

private slots:
    void initTestCase() {
        program_ = std::make_unique<ProgramDriver>();
        QVERIFY(QTest::qWaitForWindowExposed(program_->frame()));
        const QSize display = program_->frame()->screen()->size();
        QCOMPARE(QString("%1x%2").arg(display.width()).arg(display.height()),
                 qEnvironmentVariable("HR_TEST_SCREEN", "1280x1024"));
    }
    void cleanupTestCase() { program_.reset(); }

    // The screens in the order a pupil meets them.
    void screenStartsOnTheDisplay_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("screenBefore"); // and the button there that shows it
        QTest::addColumn<QString>("button");
        QTest::newRow("welcome") << "frmmecenaat1"
                                 << ""
                                 << "";
        QTest::newRow("chooser") << "frmSplash"
                                 << "frmmecenaat1"
                                 << "cmdkombinnen";
        QTest::newRow("addition menu") << "frmbasis"
                                       << "frmSplash"
                                       << "cmdplus";
        QTest::newRow("drill screen") << "train40"
                                      << "frmbasis"
                                      << "Cmd60";
        QTest::newRow("back on the menu") << "frmbasis"
                                          << "train40"
                                          << "Cmdstop";
        QTest::newRow("chooser again") << "frmSplash"
                                       << "frmbasis"
                                       << "Cmdeinde";
        QTest::newRow("subtraction menu") << "frmbasis2"
                                          << "frmSplash"
                                          << "cmdmin";
        QTest::newRow("a subtraction") << "mintrain60"
                                       << "frmbasis2"
                                       << "Cmd70";
    }
    void screenStartsOnTheDisplay() {
        QFETCH(QString, screen);
        QFETCH(QString, screenBefore);
        QFETCH(QString, button);
        const QByteArray name = screen.toLatin1();
        if (screen == "frmbasis" && screenBefore == "train40") {
            // stop comes only after a game
            program_->click("train40", "cmdStart");
            program_->fire("train40", "Tmrchrono", 61);
        }
        if (!button.isEmpty()) program_->click(qPrintable(screenBefore), qPrintable(button));
        QTRY_VERIFY(program_->shown(name));
        ui::Screen* s = program_->screen(name);
        if (s->isWindow()) QVERIFY(QTest::qWaitForWindowExposed(s));
        QTest::qWait(50); // any move of its own after it is shown
        const auto [at, area] = placeOf(name);
        QVERIFY2(at.x() >= area.left() && at.y() >= area.top(),
                 qPrintable(QString("%1 starts at %2, %3, outside %4, %5")
                                .arg(screen)
                                .arg(at.x())
                                .arg(at.y())
                                .arg(area.left())
                                .arg(area.top())));
    }
};

HR_TEST_ON_OWN_X_SERVER(TestSmallScreens)

#include "tst_smallscreens.moc"
