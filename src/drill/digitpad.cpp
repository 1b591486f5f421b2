#include "digitpad.h"

#include <QEvent>
#include <QGridLayout>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace drill {

namespace {

constexpr int Key = 56; // a finger's width and more, in pixels
constexpr int Gap = 6;

QPushButton* padButton(const QString& text, const QString& name, const QString& spoken, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAccessibleName(spoken);
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedSize(Key, Key);
    b->setAutoRepeat(false);
    return b;
}

} // namespace

QPoint padPlace(const QRect& ownerFrame, const QRect& area, const QSize& pad, const QRect& room) {
    const int level =
        qBound(room.top(), area.center().y() - pad.height() / 2, room.bottom() + 1 - pad.height());
    const int under =
        qBound(room.left(), area.center().x() - pad.width() / 2, room.right() + 1 - pad.width());
    const QPoint tries[] = {
        {ownerFrame.left() - Gap - pad.width(), level},
        {ownerFrame.right() + 1 + Gap, level},
        {under, ownerFrame.bottom() + 1 + Gap},
        {under, ownerFrame.top() - Gap - pad.height()},
    };
    for (const QPoint& at : tries)
        if (room.contains(QRect(at, pad))) return at;
    return {room.right() + 1 - pad.width(), room.bottom() + 1 - pad.height()};
}

DigitPad::DigitPad(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
    , owner_(owner) {
    setObjectName(QStringLiteral("digitpad"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAccessibleName(QStringLiteral("cijfers"));
    // Navy around white keys with navy digits, as the program's own buttons and labels.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0, 0, 128));
    colours.setColor(QPalette::Button, Qt::white);
    colours.setColor(QPalette::ButtonText, QColor(0, 0, 128));
    setPalette(colours);
    setAutoFillBackground(true);
    QFont keys = font();
    keys.setPointSizeF(20);
    keys.setBold(true);
    setFont(keys);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(Gap, Gap, Gap, Gap);
    grid->setSpacing(Gap);
    // As on a telephone: 1 2 3 at the top, 0 and erase at the bottom.
    for (int d = 1; d <= 9; ++d) {
        const QString text = QString::number(d);
        QPushButton* b = padButton(text, QStringLiteral("cijfer%1").arg(d), text, this);
        grid->addWidget(b, (d - 1) / 3, (d - 1) % 3);
        connect(b, &QPushButton::clicked, this, [this, d] { emit digit(QChar(u'0' + d)); });
    }
    QPushButton* zero = padButton(QStringLiteral("0"), QStringLiteral("cijfer0"), QStringLiteral("0"), this);
    grid->addWidget(zero, 3, 0);
    connect(zero, &QPushButton::clicked, this, [this] { emit digit(u'0'); });
    QPushButton* wis =
        padButton(QStringLiteral("wis"), QStringLiteral("wis"), QStringLiteral("wissen"), this);
    grid->addWidget(wis, 3, 1, 1, 2);
    wis->setFixedWidth(2 * Key + Gap);
    connect(wis, &QPushButton::clicked, this, &DigitPad::erase);
    adjustSize();
}

bool DigitPad::event(QEvent* e) {
    // A window system that makes the tapped pad the active window gets the drill screen back as
    // the active one: its answer box keeps the keyboard, for a pupil who has one after all.
    if (e->type() == QEvent::WindowActivate)
        QTimer::singleShot(0, owner_, [o = owner_] { o->activateWindow(); });
    return QWidget::event(e);
}

void DigitPad::showBeside(const QRect& area) {
    adjustSize();
    const QRect onScreen(owner_->mapToGlobal(area.topLeft()), area.size());
    const QScreen* screen = owner_->screen();
    const QRect room = screen ? screen->availableGeometry() : QRect(owner_->frameGeometry());
    move(padPlace(owner_->frameGeometry(), onScreen, frameGeometry().size(), room));
    show();
    raise();
}

} // namespace drill
