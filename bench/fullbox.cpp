// Full answer boxes: on each of the 24 drill screens a game is started, the box filled to its
// maximum with one big paste, and the game played to its end with the text left in the box; then
// back to the chooser. It prints the resident memory of a fresh start and after all 24, and the
// time of a keystroke in a full box (each key that types or removes text), from the key to its
// paint, and the processor time the program spent on it (which other work on the machine does not
// stretch).
#include "app/flow.h"
#include "app/program.h"
#include "drill/drillscreen.h"
#include "kinds/kinds.h"
#include "measure.h"
#include "platform/heap.h"
#include "ui/controls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTimer>
#include <QtTest/QTest>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int KeysPerScreen = 5; // rounds of every editing key

[[noreturn]] void fail(const QString& what) {
    std::fprintf(stderr, "bench-fullbox: %s\n", qPrintable(what));
    std::exit(1);
}

void settle() {
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

} // namespace

int main(int argc, char* argv[]) {
    platform::returnBigBlocksAtOnce(); // as the program starts
    QApplication application(argc, argv);
    const auto flow = app::start({.endProcess = [] {}});
    const auto control = [&](std::string_view screen, const char* name) {
        ui::Screen* s = flow->screen(std::string(screen).c_str());
        QObject* c = s ? s->findChild<QObject*>(name) : nullptr;
        if (!c)
            fail(QStringLiteral("%1/%2 not found")
                     .arg(QString::fromLatin1(screen.data(), screen.size()), name));
        return c;
    };
    const auto click = [&](std::string_view screen, std::string_view button) {
        auto* b = qobject_cast<QAbstractButton*>(control(screen, std::string(button).c_str()));
        if (!b || !b->isVisible())
            fail(QStringLiteral("%1 is not there to click")
                     .arg(QString::fromLatin1(button.data(), button.size())));
        b->click();
        settle();
    };

    bench::idle(3000);
    const long fresh = bench::vmRssKib();
    click("frmmecenaat1", "cmdkombinnen");

    std::vector<double> keys, keysCpu;
    // The keys a pupil edits a full box with; the text is digits, one word, so a word key takes
    // the half of it before or after the cursor.
    struct Edit {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers = Qt::NoModifier;
        int selected = 0;
        std::vector<double> cpu = {};
    };
    Edit edits[] = {
        {"backspace", Qt::Key_Backspace},
        {"delete", Qt::Key_Delete},
        {"ctrl_backspace", Qt::Key_Backspace, Qt::ControlModifier},
        {"ctrl_delete", Qt::Key_Delete, Qt::ControlModifier},
        {"cut", Qt::Key_X, Qt::ControlModifier, 3},
        {"digit", Qt::Key_7},
    };
    for (const kinds::ExerciseKind& kind : kinds::catalogue()) {
        click("frmSplash", kind.operation == kinds::Operation::Addition ? "cmdplus" : "cmdmin");
        click(kind.menu, kind.menuButton);
        click(kind.screen, "cmdStart");
        auto* answer = qobject_cast<QLineEdit*>(control(kind.screen, "txtAntwoord"));
        QApplication::clipboard()->setText(QString(1 << 20, QLatin1Char('7'))); // the last cut took its place
        QTest::keyClick(answer, Qt::Key_V, Qt::ControlModifier);
        settle();
        if (answer->text().size() != ui::TextBox::MaxLength)
            fail(QStringLiteral("the box is not full: %1 characters").arg(answer->text().size()));
        const QString full = answer->text();
        for (int i = 0; i < KeysPerScreen; ++i) {
            for (Edit& edit : edits) {
                // Made ready untimed: the full text, less one character for the digit to fill, and
                // the cursor or a selection in the middle.
                answer->setText(edit.key == Qt::Key_7 ? full.chopped(1) : full);
                if (edit.selected)
                    answer->setSelection(full.size() / 2, edit.selected);
                else
                    answer->setCursorPosition(full.size() / 2);
                settle();
                QElapsedTimer clock;
                const double cpu = bench::cpuSeconds();
                clock.start();
                QTest::keyClick(answer, edit.key, edit.modifiers);
                QApplication::processEvents(); // the box's paint
                const double ms = double(clock.nsecsElapsed()) / 1e6;
                const double cpuMs = (bench::cpuSeconds() - cpu) * 1e3;
                keys.push_back(ms);
                keysCpu.push_back(cpuMs);
                edit.cpu.push_back(cpuMs);
                if (answer->text() == (edit.key == Qt::Key_7 ? full.chopped(1) : full))
                    fail(QStringLiteral("%1 changed nothing").arg(QLatin1String(edit.name)));
            }
        }
        answer->setText(full);
        auto* countdown = control(kind.screen, "Tmrchrono");
        for (int i = 0; i < 61; ++i)
            QMetaObject::invokeMethod(countdown, "timeout");

        if (answer->text().size() != ui::TextBox::MaxLength) fail("the text did not stay in the box");
        click(kind.screen, "Cmdstop");
        click(kind.menu, "Cmdeinde");
    }
    bench::idle(1000);
    std::printf("rss_fresh_kib=%ld\nrss_full_boxes_kib=%ld\nscreens=%zu\nfull_key_median_ms=%.2f\n"
                "full_key_worst_ms=%.2f\nfull_key_cpu_median_ms=%.2f\nfull_key_cpu_worst_ms=%.2f\n",
                fresh, bench::vmRssKib(), kinds::catalogue().size(), bench::percentile(keys, 0.5),
                bench::percentile(keys, 1), bench::percentile(keysCpu, 0.5), bench::percentile(keysCpu, 1));
    for (const Edit& edit : edits)
        std::printf("full_%s_cpu_median_ms=%.2f\nfull_%s_cpu_worst_ms=%.2f\n", edit.name,
                    bench::percentile(edit.cpu, 0.5), edit.name, bench::percentile(edit.cpu, 1));
    return 0;
}
