// What a screen reader finds through the desktop's accessibility bus (AT-SPI): the program runs in
// this process with Qt's bridge on, and a small AT-SPI client reads its tree and hears its events,
// as Orca would. The test runs on a session bus of its own (dbus-run-session) and an X server of
// its own.
#include "ownxserver.h"
#include "programdriver.h"

#include <QMouseEvent>

namespace {

const OwnXServer* xServer = nullptr;

// The client, run while this process goes on serving its questions.
class Probe {
public:
    explicit Probe(const QStringList& arguments) {
        process_.start(QStringLiteral("/usr/bin/python3"), QStringList{HR_ATSPI_PROBE} + arguments);
    }
    ~Probe() {
        process_.kill();
        process_.waitForFinished();
    }
    // Waits until a line of its output matches; returns whether one did.
    bool heard(const QString& pattern, int ms = 20000) {
        const QRegularExpression re(pattern);
        return QTest::qWaitFor(
            [&] {
                while (process_.canReadLine())
                    lines_ << QString::fromUtf8(process_.readLine()).trimmed();
                for (const QString& l : std::as_const(lines_))
                    if (re.match(l).hasMatch()) return true;
                return false;
            },
            ms);
    }
    // All its output, once it has ended by itself.
    QStringList finish() {
        if (!QTest::qWaitFor([&] { return process_.state() == QProcess::NotRunning; }, 30000)) return {};
        while (process_.canReadLine())
            lines_ << QString::fromUtf8(process_.readLine()).trimmed();
        return lines_;
    }

private:
    QProcess process_;
    QStringList lines_;
};

} // namespace

class TestAtSpi : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramDriver> program_;

private slots:
    void initTestCase() {
        program_ = std::make_unique<ProgramDriver>();
        QVERIFY(QTest::qWaitForWindowExposed(program_->frame()));
        program_->click("frmmecenaat1", "cmdkombinnen");
        program_->click("frmSplash", "cmdplus");
        QVERIFY(QTest::qWaitForWindowExposed(program_->screen("frmbasis")));
    }
    void cleanupTestCase() { program_.reset(); }

    // The menu's texts are in the tree with their words, and no object says its name twice.
    void tree() {
        // The accessibility bus comes up with the first client; the program registers on it then.
        QStringList lines;
        for (int i = 0; i < 50 && lines.size() < 20; ++i) {
            lines = Probe({"tree", "hoofdrekenen"}).finish();
            if (lines.size() < 20) QTest::qWait(200);
        }
        QVERIFY2(lines.size() > 20, qPrintable(lines.join('\n')));
        const auto has = [&](const QString& pattern) {
            const QRegularExpression re(pattern);
            return std::any_of(lines.begin(), lines.end(),
                               [&](const QString& l) { return re.match(l).hasMatch(); });
        };
        QVERIFY(has(
            "^[^|]*\\|In 1 minuut zoveel mogelijk oefeningen maken van 1 bepaalde soort optellingen\\. \\|"));
        QVERIFY(has("^[^|]*\\|derde leerjaar\\|"));
        QVERIFY(has("^[^|]*\\|KIES OM DE OPTELLING TE OEFENEN\\|"));
        // Compared as a listener hears them: letters and digits, whatever their case.
        const auto words = [](const QString& text) {
            QString w;
            for (const QChar c : text)
                if (c.isLetterOrNumber()) w += c.toLower();
            return w;
        };
        for (const QString& line : lines) {
            const QStringList f = line.split('|');
            QVERIFY2(f.size() < 3 || words(f[1]).isEmpty() || words(f[1]) != words(f[2]), qPrintable(line));
        }
    }

    // A screen reader hears the explanation change under the pointer, and the rating come up.
    void events() {
        Probe probe({"events"});
        QVERIFY(probe.heard("^ready$"));
        QWidget* kind = program_->control("frmbasis", "Cmd60");
        const QPoint middle = kind->rect().center();
        QMouseEvent move(QEvent::MouseMove, middle, kind->mapToGlobal(middle), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(kind, &move);
        QVERIFY(
            probe.heard("^object:property-change:accessible-name:0\\|[^|]*\\| Honderdtallen en tientallen"));

        program_->openKind("train40", {2, 3, 4, 5});
        QVERIFY(QTest::qWaitForWindowExposed(program_->screen("train40")));
        program_->click("train40", "cmdStart");
        program_->fire("train40", "Tmrchrono", 61);
        QVERIFY(probe.heard("^object:state-changed:showing:1\\|alert\\| Dat is te traag$"));
    }
};

int main(int argc, char* argv[]) {
    OwnXServer server;
    if (!server.started()) {
        qCritical("Xvfb did not start: %s", qPrintable(server.error()));
        return 1;
    }
    xServer = &server;
    // The bridge as it is with a screen reader running.
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    QApplication app(argc, argv);
    TestAtSpi test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_atspi.moc"
