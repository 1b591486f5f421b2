/*
 * Draws a row of sunken panels from left to right, each as wide as its width in twips turned into
 * pixels, showing today's date, the time or its stored text. panelRect is the one source of panel
 * geometry, used for painting, for repainting a single panel and for callers that lay a control
 * over one. A coarse one-second timer runs only while the bar is shown and repaints the whole bar.
 */
#include "statusbar.h"

#include "ui/twips.h"

#include <QDateTime>
#include <QLocale>
#include <QPainter>

namespace app {

namespace {
constexpr int Gap = 2; // between panels, and above and below them
}

StatusBar::StatusBar(QVector<Panel> panels, QWidget* parent)
    : QWidget(parent)
    , panels_(std::move(panels)) {
    clock_.setInterval(1000);
    clock_.setTimerType(Qt::CoarseTimer);
    connect(&clock_, &QTimer::timeout, this, [this] { update(); });
}

void StatusBar::setPanelText(int index, const QString& text) {
    // An unchanged text costs no repaint, and a changed one repaints only its own panel.
    if (panels_[index].text == text) return;
    panels_[index].text = text;
    update(panelRect(index));
}

QRect StatusBar::panelRect(int index) const {
    int left = 0;
    // Panel 2 starts after the pixel widths of panels 0 and 1 plus two gaps.
    for (int i = 0; i < index; ++i)
        left += ui::px(panels_[i].widthTw) + Gap;
    return {left, Gap, ui::px(panels_[index].widthTw), height() - 2 * Gap};
}

QString StatusBar::shownText(const Panel& p) const {
    const QLocale locale;
    switch (p.style) {
    case Style::Date:
        return locale.toString(QDate::currentDate(), QLocale::ShortFormat);
    case Style::Time:
        return locale.toString(QTime::currentTime(), QStringLiteral("HH:mm"));
    case Style::Text:
        break;
    }
    return p.text;
}

void StatusBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    for (int i = 0; i < count(); ++i) {
        const QRect r = panelRect(i);
        // Dark top and left edges over light bottom and right edges give the sunken look.
        p.setPen(palette().color(QPalette::Dark));
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(palette().color(QPalette::Light));
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
        p.setPen(palette().color(QPalette::WindowText));
        p.save();
        // The clip stays inside the bevel, so text longer than the panel is cut off rather than
        // drawn over the edges or the next panel.
        p.setClipRect(r.adjusted(2, 1, -2, -1));
        p.drawText(r.adjusted(3, 0, -3, 0), Qt::AlignLeft | Qt::AlignVCenter, shownText(panels_[i]));
        p.restore();
    }
}

void StatusBar::showEvent(QShowEvent*) {
    clock_.start();
}
void StatusBar::hideEvent(QHideEvent*) {
    clock_.stop();
}

} // namespace app
