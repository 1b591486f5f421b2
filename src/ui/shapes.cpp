/*
 * Paints shapes and captioned frames on a screen. A shape draws its border wholly inside its own
 * rectangle, rounded and filled as set, and lets the pointer through to what lies beneath. A frame
 * draws an etched box whose top line runs through the middle of its caption, and tells screen
 * readers when the caption changes.
 */
#include "shapes.h"

#include "controls.h"

#include <QAccessible>
#include <QPainter>

#include <algorithm>

namespace ui {

Shape::Shape(bool rounded, QWidget* parent)
    : QWidget(parent)
    , rounded_(rounded) {
    // Shapes are only drawn: the pointer over them is over whatever lies beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Shape::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, rounded_);
    const qreal half = borderWidth_ / 2.0;
    // Half the pen's width is inset on each side: a 4-pixel border moves 2 pixels in, so its outer
    // edge meets the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(half, half, -half, -half); // the border lies inside
    p.setPen(QPen(border_, borderWidth_));
    p.setBrush(fill_ ? QBrush(*fill_) : Qt::NoBrush);
    if (rounded_) {
        // A sixth of the shorter side: a 60 by 30 box gets corners of radius 5.
        const qreal radius = std::min(box.width(), box.height()) / 6.0;
        p.drawRoundedRect(box, radius, radius);
    } else {
        p.drawRect(box);
    }
}

Frame::Frame(QWidget* parent)
    : QWidget(parent) {}

void Frame::setCaption(const QString& caption) {
    caption_ = caption;
    update();
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

void Frame::setBackColour(QColor c) {
    setColours(this, c.rgb(), std::nullopt);
    update();
}

QColor Frame::backColour() const {
    return palette().color(QPalette::Window);
}

void Frame::paintEvent(QPaintEvent*) {
    if (caption_.isEmpty()) return;
    QPainter p(this);
    const QFontMetrics fm(font());
    // Half the font's height, so the box's top line crosses the caption at its middle.
    const int top = fm.height() / 2;
    const QRect box = rect().adjusted(0, top, -1, -1);
    p.setPen(QColor(128, 128, 128));
    p.drawRect(box);
    p.setPen(QColor(255, 255, 255));
    // A white copy, one pixel lower, further right and smaller, etches the grey line.
    p.drawRect(box.translated(1, 1).adjusted(0, 0, -1, -1));
    const QRect textRect(8, 0, fm.horizontalAdvance(caption_) + 4, fm.height());
    // Filling the caption's area with the back colour clears the frame's line beneath the text.
    p.fillRect(textRect, palette().color(QPalette::Window));
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(textRect, Qt::AlignCenter, caption_);
}

} // namespace ui
