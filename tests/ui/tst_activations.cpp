/*
 * Replays a scripted sequence of focus moves between two widgets through
 * ui::Activations::windowActivated and compares the windows it reports, in order, with the row's
 * expected list.
 */
#include "ui/screen.h"

#include <QtTest>

// Which moves of the program's focus count as an activation of a window.
class TestActivations : public QObject {
    Q_OBJECT

private slots:
    void moves_data() {
        QTest::addColumn<QStringList>("moves"); // window, "+" when freshly shown, "-" when disabled
        QTest::addColumn<QString>("activations");
        QTest::newRow("shown") << QStringList{"a+"} << "a";
        QTest::newRow("back from another program") << QStringList{"a+", "a"} << "a";
        QTest::newRow("from another window of the program") << QStringList{"a+", "b+", "a"} << "a b a";
        QTest::newRow("shown again") << QStringList{"a+", "a+"} << "a a";
        // The disabled b is not reported, and focus coming back to a after it is not reported as a
        // new activation either.
        QTest::newRow("a disabled window is passed over") << QStringList{"a+", "b-", "a"} << "a";
    }
    void moves() {
        QFETCH(QStringList, moves);
        QFETCH(QString, activations);
        QWidget a, b;
        a.setObjectName("a");
        b.setObjectName("b");
        QStringList seen;
        for (const QString& m : moves) {
            QWidget* w = m.startsWith('a') ? &a : &b;
            // Enablement is set again on every move, so a "-" disables the window for that move
            // only.
            w->setEnabled(!m.endsWith('-'));
            if (ui::Activations::windowActivated(w, m.endsWith('+'))) seen << w->objectName();
        }
        QCOMPARE(seen.join(' '), activations);
    }
};

QTEST_MAIN(TestActivations)
#include "tst_activations.moc"
