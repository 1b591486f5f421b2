// Each of Qt's platform plugins gets the window-system behaviour that belongs to it.
#include "platform/windowsystem.h"

#include <QWidget>
#include <QtTest>

using platform::ScanCodes;

class TestWindowSystem : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs a Qt platform plugin's name with the scan codes and the window placement
    // expected for it; of the four rows, only Wayland places windows itself.
    void chosenByPlatformPlugin_data() {
        QTest::addColumn<QString>("plugin");
        QTest::addColumn<ScanCodes>("codes");
        QTest::addColumn<bool>("placesWindowsItself");
        QTest::newRow("X11") << "xcb" << ScanCodes::Xkb << false;
        QTest::newRow("Wayland") << "wayland" << ScanCodes::Xkb << true;
        QTest::newRow("Windows") << "windows" << ScanCodes::Pc << false;
        QTest::newRow("offscreen") << "offscreen" << ScanCodes::Xkb << false;
    }
    void chosenByPlatformPlugin() {
        QFETCH(QString, plugin);
        QFETCH(ScanCodes, codes);
        QFETCH(bool, placesWindowsItself);
        // The behaviour is looked up by the plugin's name, not taken from the running platform, so
        // every row is checked whatever platform runs the test.
        const platform::WindowSystem& ws = platform::windowSystemFor(plugin);
        QCOMPARE(ws.scanCodes(), codes);
        QCOMPARE(ws.placesWindowsItself(), placesWindowsItself);
    }

    // Off X11 nothing is read from the window system: Qt's own frame geometry stands.
    void frameFromQtOffX11() {
        QWidget w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(platform::windowSystem().frameOf(&w), std::optional<QMargins>());
    }

    void overrideLastsItsScope() {
        // The reference taken before the override lets the last check compare addresses: the very
        // same object must come back, not just one that behaves alike.
        const platform::WindowSystem& running = platform::windowSystem();
        {
            // The override holds only while pc lives; inside this block windowSystem() answers
            // with the Windows behaviour, whichever plugin runs the test.
            const platform::WindowSystemOverride pc(platform::windowSystemFor(u"windows"));
            QCOMPARE(platform::windowSystem().scanCodes(), ScanCodes::Pc);
        }
        QCOMPARE(&platform::windowSystem(), &running);
    }
};

QTEST_MAIN(TestWindowSystem)
#include "tst_windowsystem.moc"
