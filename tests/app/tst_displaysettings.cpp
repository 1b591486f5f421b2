// A scale or font resolution Qt cannot use is left out with one line saying so, and the program
// starts as without it; a usable one is left as it is.
#include "app/displaysettings.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryFile>
#include <QtTest>

#include <cstdio>

// Most tests call app::ignoreUnusableDisplaySettings in this process and read the environment
// after it. The environment is shared by every row, so each test unsets what it set before it
// returns. programStarts instead runs the real program as a child process.
class TestDisplaySettings : public QObject {
    Q_OBJECT

    static QByteArray messagesOf(const char* name, const QByteArray& value) {
        // The variable must be set before messages() runs, because the filter reads the
        // environment at the moment it is called.
        qputenv(name, value);
        return messages();
    }
    // What the filter writes for the environment as it is.
    static QByteArray messages() {
        // The filter writes to a FILE*, so a temporary file catches its text. Without the rewind,
        // the position would still be at the end of what was written and fread would return
        // nothing.
        std::FILE* f = std::tmpfile();
        app::ignoreUnusableDisplaySettings(f);
        std::rewind(f);
        // At most 4096 bytes are read back; the buffer is then shrunk to the count fread returned,
        // so an empty output gives an empty array.
        QByteArray out(4096, '\0');
        out.resize(qsizetype(std::fread(out.data(), 1, size_t(out.size()), f)));
        std::fclose(f);
        return out;
    }

private slots:
    // The rows mark the edges the filter keeps. A scale is kept from 0.25 to 8, so 0.2 and 100 are
    // dropped. A font dpi is kept from 24 to 960 and must be a whole number. For screen factors,
    // one bad entry in a list ("1;100") drops the whole variable, and a list with no factor (";")
    // is dropped too.
    void settings_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("kept");
        const QByteArray scale = "QT_SCALE_FACTOR", dpi = "QT_FONT_DPI", screens = "QT_SCREEN_SCALE_FACTORS";
        // clang-format off
        QTest::newRow("scale 1")           << scale << QByteArray("1") << true;
        QTest::newRow("scale 0.25")        << scale << QByteArray("0.25") << true;
        QTest::newRow("scale 1.5")         << scale << QByteArray("1.5") << true;
        QTest::newRow("scale 8")           << scale << QByteArray("8") << true;
        QTest::newRow("scale -1")          << scale << QByteArray("-1") << false;
        QTest::newRow("scale 0")           << scale << QByteArray("0") << false;
        QTest::newRow("scale 0.2")         << scale << QByteArray("0.2") << false;
        QTest::newRow("scale 100")         << scale << QByteArray("100") << false;
        QTest::newRow("scale empty")       << scale << QByteArray("") << false;
        QTest::newRow("scale a word")      << scale << QByteArray("groot") << false;
        QTest::newRow("scale nan")         << scale << QByteArray("nan") << false;
        QTest::newRow("scale inf")         << scale << QByteArray("inf") << false;
        QTest::newRow("font dpi 96")       << dpi << QByteArray("96") << true;
        QTest::newRow("font dpi 24")       << dpi << QByteArray("24") << true;
        QTest::newRow("font dpi 960")      << dpi << QByteArray("960") << true;
        QTest::newRow("font dpi 23")       << dpi << QByteArray("23") << false;
        QTest::newRow("font dpi 100000")   << dpi << QByteArray("100000") << false;
        QTest::newRow("font dpi -96")      << dpi << QByteArray("-96") << false;
        QTest::newRow("font dpi 96.5")     << dpi << QByteArray("96.5") << false;
        QTest::newRow("screens 2")         << screens << QByteArray("2") << true;
        QTest::newRow("screens in order")  << screens << QByteArray("1;1.5;") << true;
        QTest::newRow("screens by name")   << screens << QByteArray("eDP-1=1.5;HDMI-1=8") << true;
        QTest::newRow("screens 100")       << screens << QByteArray("100") << false;
        QTest::newRow("screens one of 100") << screens << QByteArray("1;100") << false;
        QTest::newRow("screens a word")    << screens << QByteArray("HDMI-1=groot") << false;
        QTest::newRow("screens 0")         << screens << QByteArray("0") << false;
        QTest::newRow("screens none")      << screens << QByteArray(";") << false;
        // clang-format on
    }
    void settings() {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, value);
        QFETCH(bool, kept);
        const QByteArray messages = messagesOf(name.constData(), value);
        // A kept value is still set afterwards; a dropped one is unset, not left empty.
        QCOMPARE(qEnvironmentVariableIsSet(name.constData()), kept);
        if (kept) {
            QCOMPARE(qgetenv(name.constData()), value);
            QCOMPARE(messages, QByteArray());
        } else {
            // A dropped value gives exactly one line naming it. For the row "scale 0" that line
            // contains "QT_SCALE_FACTOR=0 is ignored".
            QCOMPARE(messages.count('\n'), 1);
            QVERIFY2(messages.contains(name + "=" + value + " is ignored"), messages.constData());
        }
        // Unset here so the next row starts without this variable.
        qunsetenv(name.constData());
    }

    // Settings each usable alone may multiply to a size no window fits in memory at: the scale factor
    // brings the whole back to 10 times (or a quarter), with one line, and the rest stays as given.
    void settingsTogether_data() {
        // The rows' numbers work with font dpi 96 counting as 1. Scale 8 with screens 8 gives 64,
        // so the scale becomes 1.25 and 1.25 × 8 = 10. Scale 8 with dpi 960 gives 8 × 10, so the
        // scale becomes 1. Scale 0.25 with dpi 24 gives 1/16, so the scale becomes 1, which leaves
        // a quarter. Scale 2 with screens up to 3 gives 6 and stays as it is.
        QTest::addColumn<QByteArrayList>("settings");
        QTest::addColumn<QByteArray>("scaleAfter"); // empty: not set
        QTest::addColumn<int>("lines");
        // clang-format off
        QTest::newRow("scale 8, font dpi 960")    << QByteArrayList{"QT_SCALE_FACTOR=8", "QT_FONT_DPI=960"} << QByteArray("1") << 1;
        QTest::newRow("scale 8, screens 8")       << QByteArrayList{"QT_SCALE_FACTOR=8", "QT_SCREEN_SCALE_FACTORS=8"} << QByteArray("1.25") << 1;
        QTest::newRow("screens up to 8, dpi 960") << QByteArrayList{"QT_SCREEN_SCALE_FACTORS=1;8", "QT_FONT_DPI=960"} << QByteArray("0.125") << 1;
        QTest::newRow("scale 0.25, font dpi 24")  << QByteArrayList{"QT_SCALE_FACTOR=0.25", "QT_FONT_DPI=24"} << QByteArray("1") << 1;
        QTest::newRow("scale 2, screens 2 and 3") << QByteArrayList{"QT_SCALE_FACTOR=2", "QT_SCREEN_SCALE_FACTORS=2;3"} << QByteArray("2") << 0;
        QTest::newRow("scale 8 alone")            << QByteArrayList{"QT_SCALE_FACTOR=8"} << QByteArray("8") << 0;
        QTest::newRow("font dpi 960 alone")       << QByteArrayList{"QT_FONT_DPI=960"} << QByteArray() << 0;
        // Scale 100 is dropped on its own, which leaves dpi 960 alone. The one line is the drop,
        // and no scale is set.
        QTest::newRow("scale 100, font dpi 960")  << QByteArrayList{"QT_SCALE_FACTOR=100", "QT_FONT_DPI=960"} << QByteArray() << 1;
        // The screen factor 100 is dropped (the one line), and the remaining 4 × 2 = 8 needs no
        // change.
        QTest::newRow("scale 4, screens 100, dpi 192") << QByteArrayList{"QT_SCALE_FACTOR=4", "QT_SCREEN_SCALE_FACTORS=100", "QT_FONT_DPI=192"} << QByteArray("4") << 1;
        // clang-format on
    }
    void settingsTogether() {
        QFETCH(QByteArrayList, settings);
        QFETCH(QByteArray, scaleAfter);
        QFETCH(int, lines);
        // All three are cleared first so each row sees only its own settings.
        for (const char* name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI"})
            qunsetenv(name);
        for (const QByteArray& setting : settings)
            qputenv(setting.left(setting.indexOf('=')).constData(), setting.mid(setting.indexOf('=') + 1));
        QCOMPARE(messages().count('\n'), lines);
        // An empty scaleAfter means QT_SCALE_FACTOR must be absent, either never given or dropped.
        QCOMPARE(qEnvironmentVariableIsSet("QT_SCALE_FACTOR"), !scaleAfter.isEmpty());
        QCOMPARE(qgetenv("QT_SCALE_FACTOR"), scaleAfter);
        for (const QByteArray& setting : settings) { // the others stay as given, where usable
            const QByteArray name = setting.left(setting.indexOf('='));
            // The scale factor is skipped because the filter may rewrite it, and variables the
            // filter dropped are skipped because they are no longer set.
            if (name != "QT_SCALE_FACTOR" && qEnvironmentVariableIsSet(name.constData()))
                QCOMPARE(name + '=' + qgetenv(name.constData()), setting);
        }
        for (const char* name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI"})
            qunsetenv(name);
    }

    // The real program, given what once crashed it or filled the memory, starts, shows its frame and
    // stays within 1 GB.
    void programStarts_data() {
        // message is a substring expected on standard error. The rescale rows end in a space so
        // that "set to 1 " cannot match "set to 1.25".
        QTest::addColumn<QByteArrayList>("settings");
        QTest::addColumn<QByteArray>("message");
        // clang-format off
        QTest::newRow("scale -1")          << QByteArrayList{"QT_SCALE_FACTOR=-1"} << QByteArray("QT_SCALE_FACTOR=-1 is ignored");
        QTest::newRow("scale 0")           << QByteArrayList{"QT_SCALE_FACTOR=0"} << QByteArray("QT_SCALE_FACTOR=0 is ignored");
        QTest::newRow("scale 100")         << QByteArrayList{"QT_SCALE_FACTOR=100"} << QByteArray("QT_SCALE_FACTOR=100 is ignored");
        QTest::newRow("font dpi 100000")   << QByteArrayList{"QT_FONT_DPI=100000"} << QByteArray("QT_FONT_DPI=100000 is ignored");
        QTest::newRow("screens 100")       << QByteArrayList{"QT_SCREEN_SCALE_FACTORS=100"} << QByteArray("QT_SCREEN_SCALE_FACTORS=100 is ignored");
        QTest::newRow("scale 8, font dpi 960") << QByteArrayList{"QT_SCALE_FACTOR=8", "QT_FONT_DPI=960"} << QByteArray("QT_SCALE_FACTOR is set to 1 ");
        QTest::newRow("scale 8, screens 8") << QByteArrayList{"QT_SCALE_FACTOR=8", "QT_SCREEN_SCALE_FACTORS=8"} << QByteArray("QT_SCALE_FACTOR is set to 1.25 ");
        // clang-format on
    }
    void programStarts() {
        QFETCH(QByteArrayList, settings);
        QFETCH(QByteArray, message);
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The row's settings are inserted after the platform, on top of the system environment.
        env.insert("QT_QPA_PLATFORM", "xcb"); // where -1 once crashed it
        for (const QByteArray& setting : settings)
            env.insert(QString::fromLatin1(setting.left(setting.indexOf('='))),
                       QString::fromLatin1(setting.mid(setting.indexOf('=') + 1)));
        program.setProcessEnvironment(env);
        program.start(HR_PROGRAM, {});
        QVERIFY(program.waitForStarted());
        // The line comes before the application is made; the program then lives until it is ended.
        QByteArray errors;
        // readAllStandardError empties Qt's buffer, so each poll appends to errors. The wait is up
        // to 20 s.
        QTRY_VERIFY_WITH_TIMEOUT((errors += program.readAllStandardError()).contains(message), 20000);
        // A false result means the program was still running after 3 s rather than exiting or
        // crashing.
        QVERIFY(!program.waitForFinished(3000));
        QCOMPARE(program.state(), QProcess::Running);
        // The resident size is read from the Linux /proc status file, on a line such as "VmRSS:
        // 123456 kB". mid(6) skips the label, and the first field is in KiB. A missing line leaves
        // rss empty, so kib is 0 and the check fails.
        QFile status(QStringLiteral("/proc/%1/status").arg(program.processId()));
        QVERIFY(status.open(QIODevice::ReadOnly));
        QByteArray rss;
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmRSS:")) rss = line;
        const qint64 kib = rss.mid(6).trimmed().split(' ').value(0).toLongLong();
        // 1024 × 1024 KiB is 1 GiB.
        QVERIFY2(kib > 0 && kib < 1024 * 1024, rss.constData());
        // The program is killed and waited for before the rest of its error output is read.
        program.kill();
        program.waitForFinished();
        errors += program.readAllStandardError();
        // The prefix appears once in everything collected, so the program printed its message a
        // single time.
        QCOMPARE(errors.count("hoofdrekenen: "), 1);
    }
};

// No GUI application is made in the test process. The filter is called directly, and the real
// program runs as its own process.
QTEST_GUILESS_MAIN(TestDisplaySettings)
#include "tst_displaysettings.moc"
