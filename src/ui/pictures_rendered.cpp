// Pictures from renderings of their SVGs made at build time at several display scales: the
// nearest rendering at least as large as asked is scaled down smoothly, so they stay sharp.
#include "pictures.h"

#include <QImageReader>

// The renderings live in a static library; this registers them before the first is drawn.
// Outside any namespace, as the resource's own functions are.
static void initPictures() {
    static const bool registered = [] {
        Q_INIT_RESOURCE(rendered);
        return true;
    }();
    Q_UNUSED(registered);
}

namespace ui {

QSizeF pictureSize(const QString& name) {
    initPictures();
    const QSize s = QImageReader(renderingPath(name, RenderedPercents.front())).size();
    return s.isEmpty() ? QSizeF(32, 32) : QSizeF(s);
}

QImage renderPicture(const QString& name, const Recolouring& recolour, QSize pixels) {
    initPictures();
    const QString key = pictureKey(name, recolour);
    QImage image;
    for (const int percent : RenderedPercents) {
        image = QImage(renderingPath(key, percent));
        if (image.isNull() || (image.width() >= pixels.width() && image.height() >= pixels.height())) break;
    }
    if (image.isNull()) {
        QImage blank(pixels, QImage::Format_ARGB32_Premultiplied);
        blank.fill(Qt::transparent);
        return blank;
    }
    return image.size() == pixels ? image
                                  : image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QIcon programIcon() {
    initPictures();
    QIcon icon;
    for (const int side : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/rendered/icon-%1px.png").arg(side), QSize(side, side));
    return icon;
}

} // namespace ui
