// The PNG icons rendered at build time: each has the size its theme folder names, keeps the
// transparent corners of the picture and is filled by the picture.
#include <QImage>
#include <QtTest/QTest>

class TestIcons : public QObject {
    Q_OBJECT

private slots:
    void rendered_data() {
        QTest::addColumn<int>("side");
        for (const QString& size : QStringLiteral(HR_ICON_SIZES).split(','))
            QTest::newRow(qPrintable(size + "px")) << size.toInt();
    }

    void rendered() {
        QFETCH(int, side);
        const QString file = QStringLiteral("%1/%2x%2/apps/%3.png").arg(HR_ICON_DIR).arg(side).arg(HR_APP_ID);
        const QImage image(file);
        QVERIFY2(!image.isNull(), qPrintable(file + " is no picture"));
        QCOMPARE(image.size(), QSize(side, side));
        QVERIFY(image.hasAlphaChannel());

        // The rounded square of the icon leaves its four corners see-through.
        const int last = side - 1;
        for (const QPoint corner : {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last)})
            QCOMPARE(qAlpha(image.pixel(corner)), 0);

        // The (mostly) opaque part spans nine tenths of the square or more: the picture fills the square
        // rather than sitting in a corner of it at its own size.
        QRect opaque;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                if (qAlpha(image.pixel(x, y)) >= 128) opaque |= QRect(x, y, 1, 1);
        QVERIFY2(opaque.width() * 10 >= side * 9 && opaque.height() * 10 >= side * 9,
                 qPrintable(QStringLiteral("opaque part %1x%2").arg(opaque.width()).arg(opaque.height())));
    }
};

QTEST_GUILESS_MAIN(TestIcons)
#include "tst_icons.moc"
