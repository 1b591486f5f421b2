// A scale or font resolution Qt cannot use is left out with one line saying so, and the program
// starts as without it; a usable one is left as it is.
#include "app/displaysettings.h"

#include <QProcess>
#include <QTemporaryFile>
#include <QtTest>

#include <cstdio>

class TestDisplaySettings : public QObject {
    Q_OBJECT

    static QByteArray messagesOf(const char* name, const QByteArray& value) {
        qputenv(name, value);
        std::FILE* f = std::tmpfile();
        app::ignoreUnusableDisplaySettings(f);
        std::rewind(f);
        QByteArray out(4096, '\0');
        out.resize(qsizetype(std::fread(out.data(), 1, size_t(out.size()), f)));
        std::fclose(f);
        return out;
    }

private slots:
    void settings_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("kept");
        const QByteArray scale = "QT_SCALE_FACTOR", dpi = "QT_FONT_DPI";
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
        // clang-format on
    }
    void settings() {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, value);
        QFETCH(bool, kept);
        const QByteArray messages = messagesOf(name.constData(), value);
        QCOMPARE(qEnvironmentVariableIsSet(name.constData()), kept);
        if (kept) {
            QCOMPARE(qgetenv(name.constData()), value);
            QCOMPARE(messages, QByteArray());
        } else {
            QCOMPARE(messages.count('\n'), 1);
            QVERIFY2(messages.contains(name + "=" + value + " is ignored"), messages.constData());
        }
        qunsetenv(name.constData());
    }

    // The real program, given what once crashed it or filled the memory, starts and shows its frame.
    void programStarts_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("scale -1") << QByteArray("QT_SCALE_FACTOR") << QByteArray("-1");
        QTest::newRow("scale 0") << QByteArray("QT_SCALE_FACTOR") << QByteArray("0");
        QTest::newRow("scale 100") << QByteArray("QT_SCALE_FACTOR") << QByteArray("100");
        QTest::newRow("font dpi 100000") << QByteArray("QT_FONT_DPI") << QByteArray("100000");
    }
    void programStarts() {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, value);
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "xcb"); // where -1 once crashed it
        env.insert(QString::fromLatin1(name), QString::fromLatin1(value));
        program.setProcessEnvironment(env);
        program.start(HR_PROGRAM, {});
        QVERIFY(program.waitForStarted());
        // The line comes before the application is made; the program then lives until it is ended.
        QByteArray errors;
        QTRY_VERIFY_WITH_TIMEOUT(
            (errors += program.readAllStandardError()).contains(name + "=" + value + " is ignored"), 20000);
        QVERIFY(!program.waitForFinished(3000));
        QCOMPARE(program.state(), QProcess::Running);
        program.kill();
        program.waitForFinished();
        errors += program.readAllStandardError();
        QCOMPARE(errors.count("is ignored"), 1);
    }
};

QTEST_GUILESS_MAIN(TestDisplaySettings)
#include "tst_displaysettings.moc"
