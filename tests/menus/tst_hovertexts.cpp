// A kind button's explanation teaches the place values of its sums: the first term, the operation,
// the second term and the result. Each is read back from the words and compared with sums the
// kind really draws, so a text that says "HE" where every result has tens fails here.
#include "menus/menulayout.h"
#include "randomscripts.h"

#include <QtTest>

namespace {

// The places a term or result is made of, as letters in H, T, E order.
QString placesOf(int number) {
    QString p;
    if (number / 100 % 10) p += 'H';
    if (number / 10 % 10) p += 'T';
    if (number % 10) p += 'E';
    return p;
}

// "Honderdtallen en tientallen" → "HT".
QString placesInWords(const QString& line) {
    const QString l = line.toLower();
    QString p;
    if (l.contains("honderdtallen")) p += 'H';
    if (l.contains("tientallen")) p += 'T';
    if (l.contains("eenheden")) p += 'E';
    return p;
}

QString unionOf(const QString& a, const QString& b) {
    QString p;
    for (QChar c : QStringLiteral("HTE"))
        if (a.contains(c) || b.contains(c)) p += c;
    return p;
}

} // namespace

class TestHoverTexts : public QObject {
    Q_OBJECT

private slots:
    void explanationMatchesTheSums_data() {
        QTest::addColumn<QString>("screen");
        for (const kinds::ExerciseKind& k : kinds::catalogue())
            QTest::newRow(std::string(k.name()).c_str())
                << QString::fromLatin1(k.screen.data(), k.screen.size());
    }
    void explanationMatchesTheSums() {
        QFETCH(QString, screen);
        const kinds::ExerciseKind* kind = kinds::findByScreen(screen.toStdString());
        QVERIFY(kind);
        const QStringList lines = menus::buttonExplanation(*kind).split("\r\n");
        QVERIFY(lines.size() >= 4);

        QCOMPARE(lines[1].trimmed(), kind->operation == kinds::Operation::Addition ? "plus" : "min");
        QVERIFY2(lines[3].trimmed().startsWith("is gelijk aan "), qPrintable(lines[3]));
        const QString result = lines[3].trimmed().section(' ', -1);

        // Every place a term or result ever has, over many sums.
        SeededSource random(20261213);
        QString first, second, sum;
        for (int i = 0; i < 2000; ++i) {
            const kinds::Problem p = kinds::generate(*kind, random);
            first = unionOf(first, placesOf(p.getal1));
            second = unionOf(second, placesOf(p.getal2));
            sum = unionOf(sum, placesOf(p.uitkomst));
        }
        QCOMPARE(placesInWords(lines[0]), first);
        QCOMPARE(placesInWords(lines[2]), second);
        QCOMPARE(result, sum);
    }
};

QTEST_APPLESS_MAIN(TestHoverTexts)
#include "tst_hovertexts.moc"
