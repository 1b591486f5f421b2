// Pictures drawn from their SVGs with QtSvg, sharp at any size.
#include "pictures.h"

#include <QCoreApplication>
#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

#include <memory>
#include <unordered_map>

// The pictures live in a static library; this registers them before the first is drawn. Outside
// any namespace, as the resource's own functions are.
static void initPictures() {
    Q_INIT_RESOURCE(resources);
}

namespace ui {

namespace {

// The parsed pictures, one per name and colouring. They live until the application object goes:
// a post-routine of QCoreApplication frees them, and the next application starts afresh.
std::unordered_map<QString, std::unique_ptr<QSvgRenderer>>& renderers() {
    static std::unordered_map<QString, std::unique_ptr<QSvgRenderer>> cache;
    return cache;
}

void freeRenderers() {
    renderers().clear();
}

QSvgRenderer* renderer(const QString& name, const Recolouring& recolour) {
    static const bool registered = (initPictures(), true);
    Q_UNUSED(registered);
    const QString key = pictureKey(name, recolour);
    auto& cache = renderers();
    if (const auto it = cache.find(key); it != cache.end()) return it->second.get();
    QFile file(QStringLiteral(":/pictures/%1.svg").arg(name));
    QByteArray svg;
    if (file.open(QIODevice::ReadOnly)) svg = file.readAll();
    for (const auto& [from, to] : recolour)
        svg.replace(from, to);
    // Post-routines run once and are then forgotten: register again whenever the cache fills anew.
    if (cache.empty()) qAddPostRoutine(freeRenderers);
    return cache.emplace(key, std::make_unique<QSvgRenderer>(svg)).first->second.get();
}

} // namespace

QSizeF pictureSize(const QString& name) {
    const QSize s = renderer(name, {})->defaultSize();
    return s.isEmpty() ? QSizeF(32, 32) : QSizeF(s);
}

QImage renderPicture(const QString& name, const Recolouring& recolour, QSize pixels) {
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    renderer(name, recolour)->render(&p);
    return image;
}

QIcon programIcon() {
    static const bool registered = (initPictures(), true);
    Q_UNUSED(registered);
    return QIcon(QStringLiteral(":/pictures/icon.svg"));
}

} // namespace ui
