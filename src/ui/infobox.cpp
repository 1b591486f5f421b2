#include "infobox.h"

#include <QAccessible>
#include <QPainter>

#include <algorithm>

namespace ui {

InfoBox::InfoBox(QWidget* parent)
    : QFrame(parent) {
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
}

void InfoBox::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    update();
    // A screen reader reads the box by its text: it is told when that changes.
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

void InfoBox::paintEvent(QPaintEvent* e) {
    QFrame::paintEvent(e);
    QPainter p(this);
    // Windows' own style draws the sunken panel as a text field, white inside: the box's colour
    // goes back over it (white goal text on white was unreadable).
    if (autoFillBackground()) p.fillRect(contentsRect(), palette().color(QPalette::Base));
    p.setPen(palette().color(QPalette::Text));
    const QStringList lines = text_.split(QStringLiteral("\r\n"));
    const QRect box = contentsRect().adjusted(1, 1, -1, -1);
    const QFontMetrics fm(font());
    // Each line centred; a text taller than the box closes up its lines rather than lose the last.
    const int step =
        std::min(fm.lineSpacing(), std::max(1, (box.height() - fm.descent()) / int(lines.size())));
    int top = box.top(); // a text box's text starts at its top, one line as many
    for (const QString& line : lines) {
        p.drawText(QRect(box.left(), top, box.width(), fm.height()), Qt::AlignHCenter | Qt::AlignTop, line);
        top += step;
    }
}

} // namespace ui
