// The digit pad for pupils on a touch screen with no keyboard: 0 to 9 and erase, in a small window
// of its own beside the drill screen's falling area. Its buttons never take the keyboard focus, so
// the answer box keeps it.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>

namespace drill {

// Where the pad's outer frame goes on a screen whose free room is `room`: left of the owner's frame,
// level with `area` (on the screen, the falling area); else right of it; else below or above the
// owner, under the area; on a screen too small for any of these, at the bottom right, over the
// owner's right-hand column rather than the falling area and the answer box.
QPoint padPlace(const QRect& ownerFrame, const QRect& area, const QSize& pad, const QRect& room);

class DigitPad : public QWidget {
    Q_OBJECT
public:
    explicit DigitPad(QWidget* owner);

    // Shows the pad beside the owner, by padPlace; `area` is in the owner's coordinates.
    void showBeside(const QRect& area);

signals:
    void digit(QChar digit);
    void erase();

protected:
    bool event(QEvent* e) override;

private:
    QWidget* owner_;
};

} // namespace drill
