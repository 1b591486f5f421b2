/*
 * Draws the program's pictures into widgets and paints the picture buttons. paintPicture() renders
 * a named, recoloured picture at the device's pixel size through renderPicture() and keeps the
 * result in QPixmapCache, so a repaint at the same size reuses it. Picture and PictureButton both
 * draw through it. PictureButton paints its own bevel, caption, picture and focus ring, with the
 * ring's colour chosen by its contrast to the background. It also clicks on Return or Enter,
 * besides the keys QAbstractButton handles.
 */
#include "picturewidgets.h"

#include "pictures.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPixmapCache>

#include <algorithm>
#include <cmath>

namespace ui {

void paintPicture(QPainter& p, const QRectF& target, const QString& name,
                  const QList<QPair<QByteArray, QByteArray>>& recolour) {
    // Nothing is drawn for an unnamed picture or an empty target.
    if (name.isEmpty() || target.isEmpty()) return;
    const qreal dpr = p.device()->devicePixelRatioF();
    // The picture is rendered in device pixels: a 32 × 32 target at a pixel ratio of 1.5 is
    // rendered at 48 × 48.
    const QSize pixels = (target.size() * dpr).toSize();
    // The key holds the name, the pixel size and each replacement colour, so every size and
    // colouring is cached on its own.
    QString key = QStringLiteral("pic:%1:%2x%3").arg(name).arg(pixels.width()).arg(pixels.height());
    for (const auto& [from, to] : recolour)
        key += QLatin1Char(':') + QString::fromLatin1(to);
    QPixmap pm;
    if (!QPixmapCache::find(key, &pm)) {
        pm = QPixmap::fromImage(renderPicture(name, recolour, pixels));
        QPixmapCache::insert(key, pm);
    }
    // With the ratio set, the 48 × 48 pixmap covers the 32 × 32 target in logical units.
    pm.setDevicePixelRatio(dpr);
    p.drawPixmap(target.topLeft(), pm);
}

// Gives the largest size of the picture's shape that fits the box, centred. For example, a 32 × 32
// picture in a 100 × 50 box becomes 50 × 50, placed at x 25.
static QRectF fitted(const QRectF& box, QSizeF size) {
    size.scale(box.size(), Qt::KeepAspectRatio);
    return {box.center() - QPointF(size.width() / 2, size.height() / 2), size};
}

Picture::Picture(QWidget* parent)
    : QWidget(parent) {}

void Picture::setPicture(const QString& name, QList<QPair<QByteArray, QByteArray>> recolour) {
    name_ = name;
    recolour_ = std::move(recolour);
    update();
}

void Picture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (name_.isEmpty()) return;
    paintPicture(p, fitted(rect(), pictureSize(name_)).toAlignedRect(), name_, recolour_);
}

// ---------------------------------------------------------------------------------------------------------
// Buttons

namespace {

// The ring lies just inside the bevel, over the picture's edge.
constexpr int FocusRingInset = 3;
constexpr int FocusRingWidth = 3;

// Gives the relative luminance of an sRGB colour: each channel is made linear, then weighted by
// its share of perceived brightness. The result runs from 0 for black to 1 for white.
double luminance(const QColor& c) {
    const auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

} // namespace

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    // Runs from 1 for two equal colours up to 21 for black on white, which is (1 + 0.05) / (0 +
    // 0.05).
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor focusRingColour(const QColor& back) {
    const QColor black(0, 0, 0), white(255, 255, 255);
    // The ring is black or white, whichever stands out more against the background; a tie goes to
    // black.
    return contrastRatio(back, black) >= contrastRatio(back, white) ? black : white;
}

PictureButton::PictureButton(QWidget* parent)
    : QAbstractButton(parent) {
    // The button takes the focus both by tab and by click.
    setFocusPolicy(Qt::StrongFocus);
}

void PictureButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, palette().color(QPalette::Button));

    // A raised bevel; sunken while pressed.
    const bool down = isDown();
    const QColor light = down ? QColor(64, 64, 64) : QColor(255, 255, 255);
    const QColor dark = down ? QColor(255, 255, 255) : QColor(64, 64, 64);
    p.setPen(QPen(light, 2));
    p.drawLine(r.topLeft() + QPoint(1, 1), r.topRight() + QPoint(-1, 1));
    p.drawLine(r.topLeft() + QPoint(1, 1), r.bottomLeft() + QPoint(1, -1));
    p.setPen(QPen(dark, 2));
    p.drawLine(r.bottomLeft() + QPoint(1, 0), r.bottomRight());
    p.drawLine(r.topRight() + QPoint(0, 1), r.bottomRight());

    // The content stays 4 pixels inside the edge, clear of the 2-pixel bevel. While pressed, it
    // shifts by one pixel, as if pushed in.
    QRectF inner = QRectF(r).adjusted(4, 4, -4, -4);
    if (down) inner.translate(1, 1);
    if (!text().isEmpty()) {
        p.setFont(font());
        p.setPen(palette().color(QPalette::ButtonText));
        const QFontMetricsF fm(font());
        const qreal h = fm.height();
        // The caption sits under the picture, or in the middle without one.
        const QRectF textRect =
            picture_.isEmpty() ? inner : QRectF(inner.left(), inner.bottom() - h, inner.width(), h);
        p.drawText(textRect, Qt::AlignCenter, text());
        // The picture gets the space above the caption, less a 2-pixel gap.
        inner.setBottom(textRect.top() - 2);
    }
    if (!picture_.isEmpty()) {
        QSizeF size = pictureSize(picture_);
        // Pictures shrink to fit but are never enlarged beyond their natural size.
        if (size.width() > inner.width() || size.height() > inner.height())
            size.scale(inner.size(), Qt::KeepAspectRatio);
        const QRectF target(inner.center() - QPointF(size.width() / 2, size.height() / 2), size);
        paintPicture(p, target.toAlignedRect(), picture_);
    }
    // The ring is drawn only once the focus has moved by keyboard in this window, not after a
    // mouse click alone.
    if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        const QColor ring = focusRingColour(palette().color(QPalette::Button));
        const QRect box = r.adjusted(FocusRingInset, FocusRingInset, -FocusRingInset, -FocusRingInset);
        const int w = FocusRingWidth;
        // Four bands, each FocusRingWidth pixels wide, along the inside of the box make up the
        // ring.
        p.fillRect(QRect(box.left(), box.top(), box.width(), w), ring);
        p.fillRect(QRect(box.left(), box.bottom() - w + 1, box.width(), w), ring);
        p.fillRect(QRect(box.left(), box.top(), w, box.height()), ring);
        p.fillRect(QRect(box.right() - w + 1, box.top(), w, box.height()), ring);
    }
}

void PictureButton::keyPressEvent(QKeyEvent* e) {
    // Return and Enter press the button; Space and every other key go on to QAbstractButton.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(e);
}

} // namespace ui
