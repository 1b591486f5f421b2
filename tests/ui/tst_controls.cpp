#include "ui/controls.h"

#include <QtTest>

// The controls' own drawing: the focus ring of the picture buttons, on every back colour the
// screens give them, and where an information box puts its text.
class TestControls : public QObject {
    Q_OBJECT

    // The first row where the box's picture differs from the empty box's: where its text begins.
    static int firstTextRow(ui::InfoBox& box, const QString& text) {
        box.setText(QString());
        const QImage empty = box.grab().toImage();
        box.setText(text);
        const QImage image = box.grab().toImage();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != empty.pixel(x, y)) return y;
        return -1;
    }

private slots:
    // An information box's text starts at its top, whether it has one line or several.
    void infoBoxTextStartsAtTheTop() {
        ui::InfoBox box;
        box.resize(300, 120);
        const int oneLine = firstTextRow(box, " Tot de volgende keer. ");
        const int fourLines =
            firstTextRow(box, " Honderdtallen \r\nplus \r\nhonderdtallen \r\nis gelijk aan H ");
        QVERIFY(oneLine > 0);
        QCOMPARE(oneLine, fourLines);
    }

    void focusRing_data() {
        QTest::addColumn<QColor>("back");
        QTest::newRow("welcome start, white") << QColor(255, 255, 255);
        QTest::newRow("plus, light orange") << QColor(255, 192, 128);
        QTest::newRow("min, orange") << QColor(255, 128, 0);
        QTest::newRow("stop signs, dark red") << QColor(128, 0, 0);
        QTest::newRow("start, purple") << QColor(192, 0, 192);
        QTest::newRow("start on mintrain60, magenta") << QColor(255, 0, 255);
        QTest::newRow("oops, lilac") << QColor(128, 128, 255);
        QTest::newRow("kind buttons, the system's grey") << QColor(239, 239, 239);
        QTest::newRow("black") << QColor(0, 0, 0);
    }
    void focusRing() {
        QFETCH(QColor, back);
        const QColor ring = ui::focusRingColour(back);
        QVERIFY2(ui::contrastRatio(back, ring) >= 4.5, qPrintable(ring.name()));

        QWidget window;
        window.resize(200, 120);
        auto* other = new ui::PictureButton(&window);
        other->setGeometry(0, 0, 60, 60);
        auto* button = new ui::PictureButton(&window);
        button->setGeometry(80, 0, 65, 57);
        button->setPicture("stop");
        ui::setColours(button, back.rgb(), qRgb(0, 0, 0));
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const QImage plain = button->grab().toImage();

        // Focused by the program, before any Tab: no ring yet.
        button->setFocus();
        QVERIFY(button->hasFocus());
        QCOMPARE(button->grab().toImage(), plain);

        // Tab: the ring goes round the button, over the bevel's inside and the picture's edge.
        other->setFocus();
        QTest::keyClick(other, Qt::Key_Tab);
        QVERIFY(button->hasFocus());
        const QImage focused = button->grab().toImage();
        const int w = focused.width(), h = focused.height();
        for (const QPoint at :
             {QPoint(w / 2, 4), QPoint(w / 2, h - 5), QPoint(4, h / 2), QPoint(w - 5, h / 2)})
            QCOMPARE(focused.pixelColor(at), ring);
    }
};

QTEST_MAIN(TestControls)
#include "tst_controls.moc"
