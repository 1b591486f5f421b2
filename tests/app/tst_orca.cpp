// What a pupil hears through the screen reader Orca on a whole visit: the welcome, the chooser and
// its count, the addition menu, a game (its first sum, a right answer and the next sum, a sum that
// falls out, the oops button, the rating), the way back to the chooser, and the farewell. The
// program runs in this process with Qt's accessibility bridge on; Orca runs beside it on an X
// server and a session bus of the test's own (tst_atspi.sh), and writes its debug log, with every
// text it speaks, which the test reads as it grows. The pupil's keys go through the X server, so
// that Orca hears them as a keyboard's. Where Orca is not installed the test is skipped.
// HR_ORCA_LOG=FILE keeps Orca's whole log.
#include "ownxserver.h"
#include "programdriver.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <atomic>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr int SkipCode = 77;

// Waits until done() holds, at most ms milliseconds; returns whether it does. Unlike QTest::qWaitFor,
// which sleeps between its looks, the event loop runs all the while: Orca asks the program many
// questions over the accessibility bus for every event, and each answer would wait for the sleep.
bool waitFor(const std::function<bool()>& done, int ms) {
    if (done()) return true;
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (done() || clock.elapsed() > ms) loop.quit();
    });
    look.start(20);
    loop.exec();
    return done();
}

// What a program writes to a terminal, read as it comes: Python writes a file line by line only
// when it is a terminal, and a block at a time otherwise. A thread of its own takes it in, so the
// writer never waits for the test.
class Terminal {
public:
    Terminal() {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
        termios raw{};
        if (tcgetattr(master_, &raw) == 0) {
            cfmakeraw(&raw); // no carriage returns added, nothing echoed
            tcsetattr(master_, TCSANOW, &raw);
        }
        path_ = QString::fromLocal8Bit(ptsname(master_));
        reader_ = std::thread([this] {
            char buffer[4096];
            while (!stop_) {
                pollfd p{master_, POLLIN, 0};
                if (poll(&p, 1, 100) <= 0) continue;
                const ssize_t n = ::read(master_, buffer, sizeof buffer);
                if (n <= 0) {
                    // Nobody holds the other end yet, or any more.
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                    continue;
                }
                const std::lock_guard lock(mutex_);
                data_.append(buffer, n);
            }
        });
    }
    ~Terminal() {
        stop_ = true;
        if (reader_.joinable()) reader_.join();
        if (master_ >= 0) ::close(master_);
    }
    // The name to open it by; empty if there is none.
    QString path() const { return path_; }
    // What was written since the last call.
    QByteArray take() {
        const std::lock_guard lock(mutex_);
        return std::exchange(data_, {});
    }

private:
    int master_ = -1;
    QString path_;
    std::thread reader_;
    std::atomic<bool> stop_ = false;
    std::mutex mutex_;
    QByteArray data_;
};

// Orca, writing its debug log to a terminal. Every record of the log starts with the time
// ("12:34:56.789012 - "); a spoken text is "SPEECH OUTPUT: '<text>'", followed by the voice where the log
// says it, and a text that holds a line break goes on over the next lines of the log.
class Orca {
public:
    explicit Orca(const QString& dir) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Orca's own words (roles, states) in English, whatever the machine's language.
        env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        env.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
        env.remove(QStringLiteral("LC_ALL"));
        process_.setProcessEnvironment(env);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.setStandardOutputFile(QProcess::nullDevice());
        process_.start(QStringLiteral("orca"),
                       {QStringLiteral("--user-prefs"), dir + QStringLiteral("/prefs"),
                        QStringLiteral("--debug-file"), log_.path()});
    }
    ~Orca() {
        process_.terminate();
        if (!process_.waitForFinished(5000)) {
            process_.kill();
            process_.waitForFinished();
        }
    }

    // How many texts were spoken so far: a mark to wait from.
    qsizetype mark() {
        read();
        return spoken_.size();
    }

    // Waits until a text spoken since the mark matches; returns whether one did.
    bool heard(const QString& pattern, qsizetype since, int ms = 20000) {
        const QRegularExpression re(pattern);
        return waitFor(
            [&] {
                read();
                for (qsizetype i = since; i < spoken_.size(); ++i)
                    if (re.match(spoken_[i]).hasMatch()) return true;
                return false;
            },
            ms);
    }

    // The texts spoken since the mark, one a line, to show with a failure.
    QString since(qsizetype mark) {
        read();
        return QStringList(spoken_.mid(mark)).join(QLatin1Char('\n'));
    }
    // The end of the log, as Orca wrote it.
    QString tail() {
        read();
        return QString::fromUtf8(tail_);
    }
    // What Orca heard of the program and what it did and said, lately.
    QString story() {
        read();
        return QStringList(story_.mid(std::max<qsizetype>(0, story_.size() - 400))).join(QLatin1Char('\n'));
    }
    // Where the first text since the mark that matches is; -1 if none does.
    qsizetype find(const QString& pattern, qsizetype since) {
        read();
        const QRegularExpression re(pattern);
        for (qsizetype i = since; i < spoken_.size(); ++i)
            if (re.match(spoken_[i]).hasMatch()) return i;
        return -1;
    }
    // How many texts since the mark match.
    qsizetype count(const QString& pattern, qsizetype since) {
        read();
        const QRegularExpression re(pattern);
        return std::count_if(spoken_.begin() + since, spoken_.end(),
                             [&](const QString& t) { return re.match(t).hasMatch(); });
    }
    // Whether Orca cut off what it was saying before it said any of the texts from first to last.
    bool interrupted(qsizetype first, qsizetype last) {
        read();
        return std::any_of(interruptions_.begin(), interruptions_.end(),
                           [&](qsizetype i) { return i >= first && i <= last; });
    }

private:
    // Takes in the log's new complete records.
    void read() {
        const QByteArray bytes = log_.take();
        if (!qEnvironmentVariableIsEmpty("HR_ORCA_LOG")) {
            QFile f(qEnvironmentVariable("HR_ORCA_LOG"));
            if (f.open(QIODevice::Append)) f.write(bytes);
        }
        pending_ += QString::fromUtf8(bytes);
        tail_ = (tail_ + bytes).right(4000);
        static const QRegularExpression recordStart(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d\\.\\d+ - "),
                                                    QRegularExpression::MultilineOption);
        // A record is complete once the next one has begun.
        QList<qsizetype> starts;
        for (auto it = recordStart.globalMatch(pending_); it.hasNext();)
            starts << it.next().capturedStart();
        if (starts.size() < 2) return;
        for (qsizetype i = 0; i + 1 < starts.size(); ++i)
            take(pending_.mid(starts[i], starts[i + 1] - starts[i]));
        pending_.remove(0, starts.last());
    }
    void take(const QString& record) {
        static const QRegularExpression speech(
            QStringLiteral("^[^-]* - SPEECH OUTPUT: '(.*)'(?: voice=\\w+)?\\s*(?:\\{.*\\})?\\s*$"),
            QRegularExpression::DotMatchesEverythingOption);
        static const QRegularExpression story(QStringLiteral(
            "SPEECH OUTPUT|OBJECT EVENT|Interrupting presentation|[Cc]hanging locus ?[Oo]f ?[Ff]ocus"));
        for (const QString& line : record.split(QLatin1Char('\n')))
            if (story.match(line).hasMatch()) story_ << line.trimmed().left(200);
        if (record.contains(QLatin1String(" - DEFAULT: Interrupting presentation")))
            interruptions_ << spoken_.size();
        const auto m = speech.match(record);
        if (m.hasMatch()) spoken_ << m.captured(1).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified();
    }

    Terminal log_;
    QProcess process_;
    QString pending_;
    QByteArray tail_;   // the end of the log as it came, to show when Orca said nothing we know
    QStringList story_; // what Orca heard and did, a line each, to show when a test failed
    QStringList spoken_;
    QList<qsizetype> interruptions_;
};

std::unique_ptr<Orca> orca;

// Types keys on the X server's keyboard, as a pupil does: Orca hears them too.
bool type(const QStringList& keys) {
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"),
                  QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("100")} +
                      keys);
    if (!waitFor([&] { return xdotool.state() == QProcess::NotRunning; }, 20000)) return false;
    return xdotool.exitStatus() == QProcess::NormalExit && xdotool.exitCode() == 0;
}

} // namespace

class TestOrca : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramDriver> program_;
    qsizetype mark_ = 0; // where the step began in what Orca said
    bool failed_ = false;

    // Waits until Orca says a text matching the pattern in this step; returns where, or -1 after
    // telling what it said instead.
    qsizetype heard(const QString& pattern) {
        if (orca->heard(pattern, mark_)) return orca->find(pattern, mark_);
        qWarning("waiting for \"%s\", heard:\n%s", qPrintable(pattern), qPrintable(orca->since(mark_)));
        return -1;
    }
    void nextStep() { mark_ = orca->mark(); }

    QWidget* answerBox() const { return program_->control("train40", "txtAntwoord"); }

private slots:
    void initTestCase() {
        // Orca says so once it listens to the desktop; the program comes up after that.
        QVERIFY2(orca->heard(QStringLiteral("^Screen reader on"), 0, 60000),
                 qPrintable("said:\n" + orca->since(0) + "\nthe end of its log:\n" + orca->tail()));
        nextStep();
        program_ = std::make_unique<ProgramDriver>();
    }
    void cleanup() { failed_ = failed_ || QTest::currentTestFailed(); }
    void cleanupTestCase() {
        if (failed_) qInfo("What Orca heard, did and said:\n%s", qPrintable(orca->story()));
        program_.reset();
    }

    void welcome() { QVERIFY(heard("^Klik hier en start ! (push )?button") >= 0); }

    // The chooser says its count once the focus is on "plus", without cutting that off.
    void chooser() {
        nextStep();
        program_->click("frmmecenaat1", "cmdkombinnen");
        const qsizetype plus = heard("^alle optellingen");
        const qsizetype count = heard("^(notification )?Aantal gemaakte oefeningen: 0");
        QVERIFY(plus >= 0 && count > plus);
        QVERIFY(!orca->interrupted(plus + 1, count));
    }

    void menu() {
        nextStep();
        program_->click("frmSplash", "cmdplus");
        QVERIFY(heard("^KIES OM DE OPTELLING TE OEFENEN frame") >= 0);
        QVERIFY(heard("^einde (push )?button") >= 0);
        QVERIFY(heard("^Tot de volgende keer") >= 0);
    }

    void drill() {
        nextStep();
        // 230 + 40, then 120 + 30, then 310 + 20 (the last digit of each places it).
        program_->openKind("train40", {2, 3, 4, 5, 1, 2, 3, 5, 3, 1, 2, 5});
        QVERIFY(heard("^HT \\+ T frame") >= 0);
        QVERIFY(heard("^start (push )?button") >= 0);
    }

    // The first sum comes with the focus on the answer box.
    void firstSum() {
        nextStep();
        program_->click("train40", "cmdStart");
        program_->control<QTimer>("train40", "tmrval")->stop(); // the test lets the sum fall
        QVERIFY(heard("^antwoord text") >= 0);
        QVERIFY(heard("^(notification )?230 \\+ 40 = \\?") >= 0);
    }

    // Each later sum is said as it comes, after the pupil's last digit, and the pupil types on in
    // the box. The first one was said once.
    void nextSum() {
        nextStep();
        QVERIFY(type({"2", "7", "0"}));
        const qsizetype lastDigit = heard("^0$");
        const qsizetype next = heard("^(notification )?120 \\+ 30 = \\?");
        QVERIFY(lastDigit >= 0 && next > lastDigit);
        QVERIFY2(!orca->interrupted(lastDigit + 1, next), qPrintable(orca->since(mark_)));
        QCOMPARE(QApplication::focusWidget(), answerBox());
        QCOMPARE(orca->count("230 \\+ 40 = \\?", 0), 1);
    }

    // A sum that falls out of the area is replaced, and the new one is said too.
    void fallenSum() {
        nextStep();
        auto* problem = program_->control<QLabel>("train40", "lblvalprobleem");
        const QString before = problem->text();
        for (int i = 0; i < 1000 && problem->text() == before; ++i)
            program_->fire("train40", "tmrval");
        QCOMPARE(problem->text(), QString("310 + 20 = ?"));
        QVERIFY(heard("^(notification )?310 \\+ 20 = \\?") >= 0);
        QCOMPARE(QApplication::focusWidget(), answerBox());
        QCOMPARE(orca->count("120 \\+ 30 = \\?", 0), 1); // the sum before was said once
    }

    // "oei, een fout" says its name once, though its tooltip says it again.
    void oopsSaysItsNameOnce() {
        nextStep();
        QVERIFY(type({"Tab"}));
        const qsizetype oops = heard("^oei, een fout (push )?button");
        QVERIFY(type({"shift+Tab"}));
        const qsizetype back = heard("^antwoord text");
        QVERIFY(oops >= 0 && back > oops);
        QCOMPARE(orca->count("(?i)^oei,? een fout", mark_), 1);
    }

    // The rating is said when the game ends.
    void rating() {
        nextStep();
        program_->fire("train40", "Tmrchrono", 61);
        const QString rating = program_->text("train40", "Lblmemo").simplified();
        QVERIFY(!rating.isEmpty());
        QVERIFY(heard("^(notification )?" + QRegularExpression::escape(rating)) >= 0);
    }

    // Back on the chooser, the count says the right answer.
    void backToTheChooser() {
        nextStep();
        program_->click("train40", "Cmdstop");
        QVERIFY(heard("^HT \\+ T +(push )?button") >= 0);
        nextStep();
        program_->click("frmbasis", "Cmdeinde");
        const qsizetype plus = heard("^alle optellingen");
        const qsizetype count = heard("^(notification )?Aantal gemaakte oefeningen: 1");
        QVERIFY(plus >= 0 && count > plus);
    }

    // The farewell says its credits. (Its progress bar's name is in tst_accessibility: Orca says only
    // how far the bar is.)
    void farewell() {
        nextStep();
        program_->click("frmSplash", "Command1");
        QVERIFY(
            heard(
                "^(notification )?Voor jou gemaakt door MERELWERK software om te trainen .*"
                "Gratis sinds de 50ste verjaardag van Lanto\\. Voor leerkrachten op www\\.merelwerk\\.be") >=
            0);
    }
};

int main(int argc, char* argv[]) {
    if (QStandardPaths::findExecutable(QStringLiteral("orca")).isEmpty()) {
        std::puts("SKIP: Orca is not installed (Debian: apt-get install orca)");
        return SkipCode;
    }
    OwnXServer server;
    if (!server.started()) {
        qCritical("Xvfb did not start: %s", qPrintable(server.error()));
        return 1;
    }
    QTemporaryDir dir;
    orca = std::make_unique<Orca>(dir.path());
    // The bridge as it is with a screen reader running.
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    QApplication app(argc, argv);
    TestOrca test;
    const int failed = QTest::qExec(&test, argc, argv);
    orca.reset();
    return failed;
}

#include "tst_orca.moc"
