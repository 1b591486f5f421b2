// Every picture the screens show is there at its natural size and draws at every display scale
// from 100 % to 300 %: from its SVG on Linux, from the renderings made at build time on Windows.
#include "drill/pencils.h"
#include "ui/pictures.h"

#include <QtTest>

namespace {

// The share of pixels that are not transparent.
double coverage(const QImage& image) {
    // Any alpha above zero counts as drawn, so antialiased edges count as much as solid fill.
    qsizetype opaque = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            opaque += qAlpha(image.pixel(x, y)) > 0;
    // For example, a 40 × 40 image with 400 drawn pixels gives 400 / 1600 = 0.25.
    return double(opaque) / double(image.width() * image.height());
}

} // namespace

class TestPictures : public QObject {
    Q_OBJECT

private slots:
    void drawnAtEveryScale_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<ui::Recolouring>("recolour");
        QTest::addColumn<QSize>("natural");
        // The sizes pictureSize must report, and the base that every display scale below
        // multiplies.
        const QList<std::pair<const char*, QSize>> pictures = {
            {"aftrekken", {385, 289}}, {"hondje", {32, 28}},   {"icon", {64, 64}},
            {"lanto", {32, 32}},       {"leraar", {465, 255}}, {"mascotte", {41, 50}},
            {"min", {40, 40}},         {"oeps", {48, 48}},     {"optellen", {385, 289}},
            {"plus", {40, 40}},        {"potlood", {220, 41}}, {"sierbeeld", {109, 114}},
            {"start", {48, 48}},       {"stop", {56, 56}},     {"uil", {80, 85}},
            {"voet", {27, 27}},        {"wapen", {160, 150}},  {"zon", {168, 174}},
        };
        // An empty Recolouring draws each picture in its own colours.
        for (const auto& [name, natural] : pictures)
            QTest::newRow(name) << QString::fromLatin1(name) << ui::Recolouring() << natural;
        // Each rating pencil adds a row named after its control: the one pencil picture with that
        // pencil's colour and shade put in, at the pencil's size of 220 × 41.
        for (const drill::RatingPencil& p : drill::RatingPencils)
            QTest::newRow(p.control) << QString::fromLatin1(drill::PencilPicture)
                                     << ui::Recolouring{{drill::PencilPictureColour, p.colour},
                                                        {drill::PencilPictureShade, p.shade}}
                                     << QSize(220, 41);
    }
    void drawnAtEveryScale() {
        QFETCH(QString, name);
        QFETCH(ui::Recolouring, recolour);
        QFETCH(QSize, natural);
        QCOMPARE(ui::pictureSize(name), QSizeF(natural));
        for (const double scale : {1.0, 1.25, 1.5, 2.0, 2.5, 3.0}) {
            // For example, "oeps" at 1.25 gives 60 × 60; "voet" at 1.25 gives 33.75 a side, which
            // toSize rounds to 34.
            const QSize pixels = (QSizeF(natural) * scale).toSize();
            const QImage image = ui::renderPicture(name, recolour, pixels);
            QCOMPARE(image.size(), pixels);
            // More than 5 % of the pixels must be drawn, so an image of the right size that stayed
            // transparent still fails.
            QVERIFY2(coverage(image) > 0.05, qPrintable(QStringLiteral("blank at %1 %").arg(scale * 100)));
        }
    }

    // The pencils differ by colour: each is its own picture, not the red one again.
    void pencilsDiffer() {
        QSet<QRgb> middles;
        for (const drill::RatingPencil& p : drill::RatingPencils) {
            // Drawn at twice the natural size, so (220, 30) lies half way across the picture, the
            // point whose colour each pencil must change.
            const QImage image = ui::renderPicture(
                QString::fromLatin1(drill::PencilPicture),
                {{drill::PencilPictureColour, p.colour}, {drill::PencilPictureShade, p.shade}},
                QSize(440, 82));
            middles.insert(image.pixel(220, 30));
        }
        // As many distinct pixels as pencils means no two recolourings gave the same colour there.
        QCOMPARE(middles.size(), int(drill::RatingPencils.size()));
    }

    void iconFromSmallToLarge() {
        const QIcon icon = ui::programIcon();
        // Each size must come back exactly, and more than 30 % drawn, a higher bar than the 5 %
        // the pictures get.
        for (const int side : {16, 32, 48, 256}) {
            const QImage image = icon.pixmap(QSize(side, side)).toImage();
            QCOMPARE(image.size(), QSize(side, side));
            QVERIFY2(coverage(image) > 0.3, qPrintable(QString::number(side)));
        }
    }
};

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
