// The platform the program asks Qt for: X11 through XWayland in a Wayland session that has it,
// the user's own choice before all.
#include "app/platformchoice.h"

#include <QtTest>

#include <map>

// Drives app::platformToAskFor with a made-up environment and command line for each row, so no
// real variable of the test process is read or changed.
class TestPlatformChoice : public QObject {
    Q_OBJECT

private slots:
    void choice_data() {
        QTest::addColumn<QStringList>("environment"); // NAME=value
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("asked"); // empty: Qt chooses

        // The asked value for XWayland lists xcb first and wayland after it, as one
        // semicolon-separated string.
        const QString x11 = QStringLiteral("xcb;wayland");
        QTest::newRow("Wayland session with XWayland")
            << QStringList{"WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0"} << QStringList{} << x11;
        QTest::newRow("session type only, with XWayland")
            << QStringList{"XDG_SESSION_TYPE=wayland", "DISPLAY=:1"} << QStringList{} << x11;
        QTest::newRow("Wayland without XWayland")
            << QStringList{"WAYLAND_DISPLAY=wayland-0"} << QStringList{} << QString();
        // A variable set to the empty string counts as unset, here for DISPLAY and, in the
        // QT_QPA_PLATFORM= row, for the user's own choice.
        QTest::newRow("empty DISPLAY is no XWayland")
            << QStringList{"WAYLAND_DISPLAY=wayland-0", "DISPLAY="} << QStringList{} << QString();
        QTest::newRow("X11 session") << QStringList{"DISPLAY=:0", "XDG_SESSION_TYPE=x11"} << QStringList{}
                                     << QString();
        QTest::newRow("no display at all") << QStringList{} << QStringList{} << QString();
        QTest::newRow("the user chose Wayland")
            << QStringList{"WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0", "QT_QPA_PLATFORM=wayland"}
            << QStringList{} << QString();
        QTest::newRow("an empty choice is none")
            << QStringList{"WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0", "QT_QPA_PLATFORM="} << QStringList{}
            << x11;
        QTest::newRow("-platform on the command line")
            << QStringList{"WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0"} << QStringList{"-platform", "wayland"}
            << QString();
        QTest::newRow("--platform on the command line")
            << QStringList{"WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0"} << QStringList{"--platform", "wayland"}
            << QString();
        // Here wayland follows -reverse rather than a platform option, so only -platform and
        // --platform make the next argument the user's choice.
        QTest::newRow("other arguments leave the choice")
            << QStringList{"WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0"} << QStringList{"-reverse", "wayland"}
            << x11;
    }

    void choice() {
        QFETCH(QStringList, environment);
        QFETCH(QStringList, arguments);
        QFETCH(QString, asked);

        std::map<std::string, std::string> env;
        for (const QString& e : environment) {
            // Splits at the first '=', so DISPLAY= gives an entry with an empty value rather than
            // no entry.
            const auto at = e.indexOf(QLatin1Char('='));
            env[e.left(at).toStdString()] = e.mid(at + 1).toStdString();
        }
        // Answers as getenv does: nullptr for a name with no entry, otherwise a pointer into env,
        // which outlives the call.
        const auto getenv = [&](const char* name) -> const char* {
            const auto it = env.find(name);
            return it == env.end() ? nullptr : it->second.c_str();
        };
        std::vector<std::string> args{"hoofdrekenen"};
        for (const QString& a : arguments)
            args.push_back(a.toStdString());
        // argv is filled only once args is complete: a push_back that reallocates args may move
        // short strings and leave earlier c_str pointers dangling.
        std::vector<const char*> argv;
        for (const auto& a : args)
            argv.push_back(a.c_str());

        const auto platform = app::platformToAskFor(getenv, int(argv.size()), argv.data());
        // No result is compared as the empty string, which the rows use for leaving the choice to
        // Qt.
        QCOMPARE(platform ? QString::fromStdString(*platform) : QString(), asked);
    }
};

QTEST_APPLESS_MAIN(TestPlatformChoice)
#include "tst_platformchoice.moc"
