// The faces the screens ask for are there, or their stand-ins are: from the system on Linux, from
// the program's resources where Windows (or Wine, or Qt's offscreen platform there) lacks them.
#include "platform/resources.h"
#include "ui/controls.h"

#include <QFontInfo>
#include <QRawFont>
#include <QtTest>

class TestStandInFonts : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        platform::provideStandInFonts();
        ui::installFontSubstitutes();
    }

    void faceOrStandIn_data() {
        QTest::addColumn<QString>("face");
        QTest::addColumn<QString>("standIn");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::newRow("MS Sans Serif") << "MS Sans Serif"
                                       << "Liberation Sans" << false << false;
        QTest::newRow("MS Sans Serif, bold") << "MS Sans Serif"
                                             << "Liberation Sans" << true << false;
        QTest::newRow("MS Sans Serif, italic") << "MS Sans Serif"
                                               << "Liberation Sans" << false << true;
        QTest::newRow("Arial, bold") << "Arial"
                                     << "Liberation Sans" << true << false;
        QTest::newRow("Baskerville Old Face") << "Baskerville Old Face"
                                              << "Liberation Serif" << false << false;
        QTest::newRow("Baskerville Old Face, bold italic") << "Baskerville Old Face"
                                                           << "Liberation Serif" << true << true;
        QTest::newRow("Comic Sans MS") << "Comic Sans MS"
                                       << "Comic Neue" << false << false;
    }
    void faceOrStandIn() {
        QFETCH(QString, face);
        QFETCH(QString, standIn);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFont font(face);
        font.setPixelSize(13);
        font.setBold(bold);
        font.setItalic(italic);
        const QString family = QFontInfo(font).family();
        QVERIFY2(family.compare(face, Qt::CaseInsensitive) == 0 ||
                     family.compare(standIn, Qt::CaseInsensitive) == 0,
                 qPrintable(face + " came out as " + family));

        // Every letter the screens, the dates in Dutch and English and Qt's Dutch texts show is in
        // the face (the stand-ins the program brings are cut down to the Latin letters).
        QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
                                         " !\"#%&'()*+,-./:;<=>?@[]_ éëïöü");
        for (const QLocale& locale : {QLocale(QLocale::Dutch), QLocale(QLocale::English)})
            for (int month = 1; month <= 12; ++month)
                letters += locale.monthName(month);
        const QRawFont raw = QRawFont::fromFont(font);
        QVERIFY(raw.isValid());
        for (const QChar c : std::as_const(letters))
            QVERIFY2(raw.supportsCharacter(c), qPrintable(family + " lacks " + QString(c)));
    }
};

QTEST_MAIN(TestStandInFonts)
#include "tst_standinfonts.moc"
