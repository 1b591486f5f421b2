// Renders an SVG picture to square PNG files in the layout of an icon theme:
//
//   hoofdrekenen-icons PICTURE.svg OUTDIR NAME SIZE...
//
// writes OUTDIR/<SIZE>x<SIZE>/apps/NAME.png for every SIZE. The picture is scaled to fill the
// square with its aspect ratio kept and centred; the rest stays transparent.
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

namespace {

int fail(const QString& message) {
    QTextStream(stderr) << "hoofdrekenen-icons: " << message << '\n';
    return 1;
}

QRectF centred(QSizeF picture, int side) {
    picture.scale(side, side, Qt::KeepAspectRatio);
    return {(side - picture.width()) / 2, (side - picture.height()) / 2, picture.width(), picture.height()};
}

} // namespace

int main(int argc, char* argv[]) {
    // Pictures without text need no windowing system: this runs at build time without a display.
    QCoreApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() < 4) return fail("usage: hoofdrekenen-icons PICTURE.svg OUTDIR NAME SIZE...");

    QSvgRenderer renderer(args[0]);
    if (!renderer.isValid()) return fail(args[0] + " is no SVG picture");
    const QDir out(args[1]);
    const QString& name = args[2];

    for (const QString& arg : args.mid(3)) {
        bool ok = false;
        const int side = arg.toInt(&ok);
        if (!ok || side <= 0) return fail(arg + " is no size in pixels");
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, centred(renderer.defaultSize(), side));
        painter.end();

        const QString dir = QStringLiteral("%1x%1/apps").arg(side);
        const QString file = out.filePath(dir + '/' + name + ".png");
        if (!out.mkpath(dir) || !image.save(file, "PNG")) return fail("cannot write " + file);
    }
    return 0;
}
