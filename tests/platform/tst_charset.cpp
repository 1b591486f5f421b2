// The program starts in a UTF-8 character set and without Qt's notice about switching to one,
// whatever locale the environment names, and its dates and decimal sign follow that locale as
// before. Each row starts this test again as a child with the row's environment: the locale is
// chosen once per process, before QApplication.
#include "platform/charset.h"

#include <QApplication>
#include <QLocale>
#include <QProcess>
#include <QTest>

#include <clocale>
#include <cstdio>
#include <langinfo.h>

namespace {

// The child: what the program does at start, then what the pupil would see of the locale.
int child(int argc, char* argv[]) {
    platform::useUtf8CharacterSet();
    QApplication application(argc, argv);
    const QLocale locale;
    std::printf("%s|%s|%s\n", nl_langinfo(CODESET), qPrintable(locale.monthName(3)),
                qPrintable(locale.decimalPoint()));
    return 0;
}

} // namespace

class TestCharset : public QObject {
    Q_OBJECT

private slots:
    void locale_data() {
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QString>("month");   // March in the locale the environment names
        QTest::addColumn<QString>("decimal"); // the decimal sign of that locale
        // nl_BE.UTF-8 is not generated on a minimal install: the C library cannot load it, Qt's
        // locale knows it all the same.
        QTest::newRow("nothing set") << QStringList{} << "March"
                                     << ".";
        QTest::newRow("LANG=C") << QStringList{"LANG=C"} << "March"
                                << ".";
        QTest::newRow("LC_ALL=POSIX over a Dutch LANG")
            << QStringList{"LANG=nl_BE.UTF-8", "LC_ALL=POSIX"} << "March"
            << ".";
        QTest::newRow("LANG=C.UTF-8") << QStringList{"LANG=C.UTF-8"} << "March"
                                      << ".";
        QTest::newRow("LANG=nl_BE.UTF-8") << QStringList{"LANG=nl_BE.UTF-8"} << "maart"
                                          << ",";
        QTest::newRow("LC_ALL=nl_BE.UTF-8 over LANG=C and LC_TIME=C")
            << QStringList{"LANG=C", "LC_TIME=C", "LC_ALL=nl_BE.UTF-8"} << "maart"
            << ",";
        QTest::newRow("LANG=C, LC_TIME=nl_BE.UTF-8")
            << QStringList{"LANG=C", "LC_TIME=nl_BE.UTF-8"} << "maart"
            << ".";
        QTest::newRow("LANG=nl_BE, no character set") << QStringList{"LANG=nl_BE"} << "maart"
                                                      << ",";
    }
    void locale() {
        QFETCH(QStringList, environment);
        QFETCH(QString, month);
        QFETCH(QString, decimal);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const QString& name : env.keys())
            if (name == "LANG" || name == "LANGUAGE" || name.startsWith("LC_")) env.remove(name);
        for (const QString& setting : environment)
            env.insert(setting.section('=', 0, 0), setting.section('=', 1));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QCoreApplication::applicationFilePath(), {"child"});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        const QString said = QString::fromUtf8(p.readAllStandardError());
        QVERIFY2(!said.contains("locale"), qPrintable(said));
        QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()).trimmed(), "UTF-8|" + month + "|" + decimal);
    }
};

int main(int argc, char* argv[]) {
    if (argc > 1 && qstrcmp(argv[1], "child") == 0) return child(argc, argv);
    QCoreApplication application(argc, argv);
    TestCharset test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_charset.moc"
