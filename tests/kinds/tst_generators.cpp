#include "kinds/kinds.h"
#include "randomscripts.h"

#include <QtTest>

#include <cmath>
#include <string>

using namespace kinds;

namespace {

const ExerciseKind& kind(const QString& screen) {
    const ExerciseKind* k = findByScreen(screen.toStdString());
    if (!k) qFatal("no kind with screen %s", qPrintable(screen));
    return *k;
}

QString qs(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Digit of a term in a column: 2 hundreds, 1 tens, 0 units.
int digitOf(int term, int column) {
    return term / (column == 2 ? 100 : column == 1 ? 10 : 1) % 10;
}

// Which columns a term fills, read from the kind's caption: "HTE" fills all three.
bool fills(std::string_view places, int column) {
    return places.find("ETH"[column]) != std::string_view::npos;
}

} // namespace

class TestGenerators : public QObject {
    Q_OBJECT

private slots:
    void digitFromRandomValue_data() {
        QTest::addColumn<float>("r");
        QTest::addColumn<int>("digit");
        QTest::newRow("zero") << 0.0f << 1;
        QTest::newRow("just below one") << std::nextafter(1.0f, 0.0f) << 9;
        QTest::newRow("middle") << 0.5f << 5;
        QTest::newRow("one ninth") << 1.0f / 9.0f << 2;
    }
    void digitFromRandomValue() {
        QFETCH(float, r);
        QFETCH(int, digit);
        QCOMPARE(digitFrom(r), digit);
    }

    // Scripted digits show the draw order, what a redraw touches and the first test of "HT - HT".
    void scriptedDraws_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<std::vector<int>>("digits");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("uitkomst");

        // Draws h1, t1, t2; the carry in the tens redraws t1 and t2 only.
        QTest::newRow("HT + T carry") << "train40" << std::vector{9, 5, 6, 2, 3} << "920 + 30 = ?" << 950;
        QTest::newRow("HT + T no carry") << "train40" << std::vector{4, 5, 4} << "450 + 40 = ?" << 490;
        // Draws e1, h2, h1, t1; the hundreds carry redraws e1 too, never t1.
        QTest::newRow("HTE + H") << "train70" << std::vector{4, 5, 6, 7, 3, 2, 4} << "473 + 200 = ?" << 673;
        QTest::newRow("HTE + E") << "train80" << std::vector{5, 1, 2, 5, 3, 4} << "123 + 4 = ?" << 127;
        // One carrying column redraws all six digits.
        QTest::newRow("HTE + HTE") << "train100" << std::vector{1, 2, 3, 4, 5, 6, 1, 6, 4, 5, 2, 3}
                                   << "142 + 653 = ?" << 795;
        QTest::newRow("H + T") << "frmsom10" << std::vector{3, 8} << "300 + 80 = ." << 380;
        QTest::newRow("H + H") << "teleen" << std::vector{5, 5, 5, 3} << "500 + 300 = ." << 800;
        QTest::newRow("HT - E order") << "mintrain50" << std::vector{5, 6, 4} << "540 - 6 = ?" << 534;
        QTest::newRow("HT - H equal") << "mintrain30" << std::vector{3, 3, 5, 7, 3} << "750 - 300 = ?" << 450;
        QTest::newRow("H - H equal") << "frmminde" << std::vector{2, 2, 7, 2} << "700 - 200 = ." << 500;
        QTest::newRow("H - TE") << "frmmindt" << std::vector{1, 9, 9} << "100 - 99 = ." << 1;
        QTest::newRow("HTE - E") << "mintrain90" << std::vector{6, 9, 2, 4, 4, 2} << "694 - 2 = ?" << 692;
        // Draws e1, e2, t1, t2, h2, h1.
        QTest::newRow("HTE - HTE") << "mintrain100" << std::vector{7, 4, 5, 2, 6, 9} << "957 - 624 = ?"
                                   << 333;
        QTest::newRow("HTE - HTE borrow")
            << "mintrain100" << std::vector{1, 4, 5, 2, 6, 9, 7, 4, 5, 2, 6, 9} << "957 - 624 = ?" << 333;
        // "HT - HT" draws h1, t1, t2, h2; a first draw needs h1 >= h2 + 2, the loop then redraws
        // t1, t2, h1, h2 and accepts h1 = h2 + 1.
        QTest::newRow("HT - HT gap two") << "mintrain60" << std::vector{6, 4, 2, 4} << "640 - 420 = ?" << 220;
        QTest::newRow("HT - HT gap one redrawn")
            << "mintrain60" << std::vector{5, 4, 2, 4, 4, 2, 5, 4} << "540 - 420 = ?" << 120;
        QTest::newRow("HT - HT loop tests tens")
            << "mintrain60" << std::vector{5, 4, 2, 4, 2, 4, 5, 4, 4, 2, 5, 4} << "540 - 420 = ?" << 120;
    }
    void scriptedDraws() {
        QFETCH(QString, screen);
        QFETCH(std::vector<int>, digits);
        QFETCH(QString, text);
        QFETCH(int, uitkomst);

        ScriptedSource source(digits);
        const Problem p = generate(kind(screen), source);
        QCOMPARE(qs(p.text), text);
        QCOMPARE(int(p.uitkomst), uitkomst);
        QCOMPARE(source.used, digits.size()); // no digit more, no digit less
        QCOMPARE(source.reseeds, 1);          // reseeded once, before the first draw
    }

    // Many problems of every kind keep to the kind's ranges, text and place values.
    void everyKindKeepsItsRules_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QList<int>>("ranges"); // getal1, getal2, uitkomst: min and max each
        const auto r = [](const char* s, QList<int> v) { QTest::newRow(s) << s << v; };
        r("teleen", {100, 800, 100, 800, 200, 900});
        r("frmsom10", {100, 900, 10, 90, 110, 990});
        r("frmde", {100, 900, 1, 9, 101, 909});
        r("frmtene", {100, 900, 11, 99, 111, 999});
        r("train50", {110, 890, 100, 800, 210, 990});
        r("train40", {110, 980, 10, 80, 120, 990});
        r("train30", {110, 990, 1, 9, 111, 999});
        r("train60", {110, 980, 11, 89, 121, 999});
        r("train70", {111, 899, 100, 800, 211, 999});
        r("train90", {111, 989, 10, 80, 121, 999});
        r("train80", {111, 998, 1, 8, 112, 999});
        r("train100", {111, 888, 111, 888, 222, 999});
        r("mintrain30", {210, 990, 100, 800, 110, 890});
        r("mintrain40", {120, 990, 10, 80, 110, 980});
        r("mintrain50", {110, 990, 1, 9, 101, 989});
        r("mintrain60", {220, 990, 110, 880, 110, 880});
        r("mintrain70", {211, 999, 100, 800, 111, 899});
        r("mintrain80", {121, 999, 10, 80, 111, 989});
        r("mintrain90", {112, 999, 1, 8, 111, 998});
        r("mintrain100", {222, 999, 111, 888, 111, 888});
        r("frmminde", {200, 900, 100, 800, 100, 800});
        r("frmminsom10", {100, 900, 1, 9, 91, 899});
        r("frmminsom100", {100, 900, 10, 90, 10, 890});
        r("frmmindt", {100, 900, 11, 99, 1, 889});
    }
    void everyKindKeepsItsRules() {
        QFETCH(QString, screen);
        QFETCH(QList<int>, ranges);
        const ExerciseKind& k = kind(screen);
        const bool add = k.operation == Operation::Addition;
        const std::string_view name = k.name();
        const std::string_view places1 = name.substr(0, name.find(' '));
        const std::string_view places2 = name.substr(name.rfind(' ') + 1);

        DefaultRandomSource source;
        for (int i = 0; i < 3000; ++i) {
            const Problem p = generate(k, source);
            const int a = p.getal1, b = p.getal2, u = p.uitkomst;
            const std::string expected =
                std::to_string(a) + (add ? " + " : " - ") + std::to_string(b) + " = " + k.endMark;
            QCOMPARE(p.text, expected);
            QCOMPARE(u, add ? a + b : a - b);
            QVERIFY2(a >= ranges[0] && a <= ranges[1], p.text.c_str());
            QVERIFY2(b >= ranges[2] && b <= ranges[3], p.text.c_str());
            QVERIFY2(u >= ranges[4] && u <= ranges[5], p.text.c_str());
            if (!add) QVERIFY2(a != b, p.text.c_str());

            bool borrows = false;
            for (int c = 0; c < 3; ++c) {
                const int d1 = digitOf(a, c), d2 = digitOf(b, c);
                // A place the caption names never holds 0; a place it does not name always does.
                QVERIFY2((d1 != 0) == fills(places1, c), p.text.c_str());
                QVERIFY2((d2 != 0) == fills(places2, c), p.text.c_str());
                if (add)
                    QVERIFY2(d1 + d2 <= 9, p.text.c_str()); // no carry, ever
                else if (d1 < d2)
                    borrows = true;
                else if (d2 != 0)
                    QVERIFY2(d1 > d2, p.text.c_str());
            }
            // A subtraction borrows exactly when the second term fills a column the first leaves empty.
            bool mustBorrow = false;
            for (int c = 0; c < 3; ++c)
                mustBorrow |= fills(places2, c) && !fills(places1, c);
            if (!add) QVERIFY2(borrows == mustBorrow, p.text.c_str());
        }
    }

    // Seeded counts: tested digits are skewed as the accepted pairs make them, the others uniform.
    void digitDistributions_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("term");   // 1 or 2
        QTest::addColumn<int>("column"); // 2 hundreds, 1 tens, 0 units
        QTest::addColumn<QString>("law");
        QTest::newRow("HT + T t1") << "train40" << 1 << 1 << "low";
        QTest::newRow("HT + T t2") << "train40" << 2 << 1 << "low";
        QTest::newRow("HT + T h1") << "train40" << 1 << 2 << "uniform";
        QTest::newRow("HTE + H h1") << "train70" << 1 << 2 << "low";
        QTest::newRow("HTE + H e1 redrawn untested") << "train70" << 1 << 0 << "uniform";
        QTest::newRow("HTE + H t1") << "train70" << 1 << 1 << "uniform";
        QTest::newRow("HTE + HTE e2") << "train100" << 2 << 0 << "low";
        QTest::newRow("HT - T t1") << "mintrain40" << 1 << 1 << "high";
        QTest::newRow("HT - T t2") << "mintrain40" << 2 << 1 << "low";
        QTest::newRow("HTE - HTE h1") << "mintrain100" << 1 << 2 << "high";
        QTest::newRow("HTE - E t1") << "mintrain90" << 1 << 1 << "uniform";
        QTest::newRow("H - TE e2") << "frmmindt" << 2 << 0 << "uniform";
    }
    void digitDistributions() {
        QFETCH(QString, screen);
        QFETCH(int, term);
        QFETCH(int, column);
        QFETCH(QString, law);
        const int n = 36000;
        SeededSource source(20261213);
        int count[10] = {};
        for (int i = 0; i < n; ++i) {
            const Problem p = generate(kind(screen), source);
            ++count[digitOf(term == 1 ? p.getal1 : p.getal2, column)];
        }
        QCOMPARE(count[0], 0);
        for (int k = 1; k <= 9; ++k) {
            const double expected = law == "uniform" ? 1.0 / 9
                                    : law == "low"   ? (9.0 - k) / 36
                                                     : (k - 1.0) / 36;
            const double seen = double(count[k]) / n;
            // About five standard deviations at this n; the seed makes the counts the same every run.
            QVERIFY2(std::abs(seen - expected) < 0.011,
                     qPrintable(QString("digit %1: %2 against %3").arg(k).arg(seen).arg(expected)));
        }
    }

    void htMinusHtHundredsDifferByOneLessOften() {
        const int n = 60000;
        SeededSource source(7);
        int byOne = 0;
        for (int i = 0; i < n; ++i) {
            const Problem p = generate(kind("mintrain60"), source);
            byOne += p.getal1 / 100 - p.getal2 / 100 == 1;
        }
        const double seen = double(byOne) / n;
        QVERIFY2(std::abs(seen - 11106.0 / 59049) < 0.008, qPrintable(QString::number(seen)));
        // A plain redraw loop would give 8/36; the first test makes the difference.
        QVERIFY(std::abs(seen - 8.0 / 36) > 0.025);
    }
};

QTEST_APPLESS_MAIN(TestGenerators)
#include "tst_generators.moc"
