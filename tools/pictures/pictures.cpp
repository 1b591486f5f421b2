// Renders the program's SVG pictures at build time, for platforms where the program draws them
// from renderings instead of QtSvg (Windows):
//
//   hoofdrekenen-pictures render SVGDIR OUTDIR
//       every SVGDIR/<name>.svg at each display scale the program knows, the pencils in each of
//       their colours, and the icon at the sizes of a window icon, as OUTDIR/<key>@<percent>.png;
//       OUTDIR/rendered.qrc lists them under ":/rendered/".
//   hoofdrekenen-pictures ico PICTURE.svg OUT.ico
//       a Windows icon file with the picture at 16 to 256 pixels.
//
// Two pictures hold text, so this runs as a GUI application (on the offscreen platform).
#include "drill/pencils.h"
#include "ui/picturekey.h"

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

#include <cmath>

namespace {

constexpr int IconSides[] = {16, 24, 32, 48, 64, 128, 256};

int fail(const QString& message) {
    QTextStream(stderr) << "hoofdrekenen-pictures: " << message << '\n';
    return 1;
}

QByteArray recoloured(const QString& svgFile, const ui::Recolouring& recolour) {
    QFile f(svgFile);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QByteArray svg = f.readAll();
    for (const auto& [from, to] : recolour)
        svg.replace(from, to);
    return svg;
}

// The picture stretched over the whole image, as the program draws it into a fitted rectangle.
QImage render(QSvgRenderer& renderer, QSize pixels) {
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    renderer.render(&p);
    return image;
}

// A square image with the picture centred in it, its aspect ratio kept.
QImage renderSquare(QSvgRenderer& renderer, int side) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSizeF size = renderer.defaultSize();
    size.scale(side, side, Qt::KeepAspectRatio);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    renderer.render(&p, QRectF(QPointF((side - size.width()) / 2, (side - size.height()) / 2), size));
    return image;
}

QByteArray png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

int renderAll(const QString& svgDir, const QString& outDir) {
    const QDir in(svgDir), out(outDir);
    if (!QDir().mkpath(outDir)) return fail("cannot make " + outDir);
    QStringList files;
    const auto save = [&](const QImage& image, const QString& file) {
        if (!image.save(out.filePath(file), "PNG")) return false;
        files << file;
        return true;
    };

    struct Job {
        QString name;
        ui::Recolouring recolour;
    };
    QList<Job> jobs;
    for (const QString& svg : in.entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name))
        jobs.append({QFileInfo(svg).completeBaseName(), {}});
    for (const drill::RatingPencil& pencil : drill::RatingPencils)
        jobs.append(
            {QString::fromLatin1(drill::PencilPicture),
             {{drill::PencilPictureColour, pencil.colour}, {drill::PencilPictureShade, pencil.shade}}});

    for (const Job& job : jobs) {
        QSvgRenderer renderer(recoloured(in.filePath(job.name + ".svg"), job.recolour));
        if (!renderer.isValid()) return fail(job.name + ".svg is no SVG picture");
        const QString key = ui::pictureKey(job.name, job.recolour);
        for (const int percent : ui::RenderedPercents) {
            const QSize pixels(int(std::lround(renderer.defaultSize().width() * percent / 100.0)),
                               int(std::lround(renderer.defaultSize().height() * percent / 100.0)));
            if (!save(render(renderer, pixels), QStringLiteral("%1@%2.png").arg(key).arg(percent)))
                return fail("cannot write a rendering of " + key);
        }
    }

    QSvgRenderer icon(in.filePath(QStringLiteral("icon.svg")));
    for (const int side : IconSides)
        if (!save(renderSquare(icon, side), QStringLiteral("icon-%1px.png").arg(side)))
            return fail("cannot write the icon");

    QFile qrc(out.filePath(QStringLiteral("rendered.qrc")));
    if (!qrc.open(QIODevice::WriteOnly | QIODevice::Text)) return fail("cannot write rendered.qrc");
    QTextStream s(&qrc);
    s << "<!DOCTYPE RCC><RCC version=\"1.0\">\n<qresource prefix=\"/rendered\">\n";
    for (const QString& f : files)
        s << "    <file>" << f << "</file>\n";
    s << "</qresource>\n</RCC>\n";
    return 0;
}

// An ICO file whose images are PNGs, as Windows has read them since Vista.
int writeIco(const QString& svgFile, const QString& icoFile) {
    QSvgRenderer renderer(svgFile);
    if (!renderer.isValid()) return fail(svgFile + " is no SVG picture");
    QList<QByteArray> images;
    for (const int side : IconSides)
        images << png(renderSquare(renderer, side));

    QFile f(icoFile);
    if (!f.open(QIODevice::WriteOnly)) return fail("cannot write " + icoFile);
    QDataStream s(&f);
    s.setByteOrder(QDataStream::LittleEndian);
    s << quint16(0) << quint16(1) << quint16(images.size()); // reserved, type icon, count
    quint32 offset = 6 + 16 * quint32(images.size());
    for (int i = 0; i < images.size(); ++i) {
        const int side = IconSides[i];
        s << quint8(side >= 256 ? 0 : side) << quint8(side >= 256 ? 0 : side) // 0 stands for 256
          << quint8(0) << quint8(0)                                           // no palette, reserved
          << quint16(1) << quint16(32)                                        // planes, bits per pixel
          << quint32(images[i].size()) << offset;
        offset += quint32(images[i].size());
    }
    for (const QByteArray& image : images)
        s.writeRawData(image.constData(), int(image.size()));
    return s.status() == QDataStream::Ok ? 0 : fail("cannot write " + icoFile);
}

} // namespace

int main(int argc, char* argv[]) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() == 3 && args[0] == QLatin1String("render")) return renderAll(args[1], args[2]);
    if (args.size() == 3 && args[0] == QLatin1String("ico")) return writeIco(args[1], args[2]);
    return fail("usage: hoofdrekenen-pictures render SVGDIR OUTDIR | ico PICTURE.svg OUT.ico");
}
