// The program's pictures as widgets: a picture stretched to its box, and the graphical button.
#pragma once

#include <QAbstractButton>
#include <QByteArray>
#include <QColor>
#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

class QPainter;
class QRectF;

namespace ui {

// Shows one of the program's pictures sharply at any scale. Pencils and other recoloured pictures
// pass colour replacements (in the picture's SVG).
class Picture : public QWidget {
    Q_OBJECT
public:
    explicit Picture(QWidget* parent = nullptr);
    void setPicture(const QString& name, QList<QPair<QByteArray, QByteArray>> recolour = {});

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString name_;
    QList<QPair<QByteArray, QByteArray>> recolour_;
};

// Paints a named picture into a rectangle, caching renderings per size and scale.
void paintPicture(QPainter& p, const QRectF& target, const QString& name,
                  const QList<QPair<QByteArray, QByteArray>>& recolour = {});

// The colour of a button's focus ring: black or white, whichever stands out more from the button's
// back colour; and the contrast ratio of two colours (1 to 21) by their relative luminance.
QColor focusRingColour(const QColor& back);
double contrastRatio(const QColor& a, const QColor& b);

// A graphical button. Once the pupil has moved the focus with the keyboard in its window, the
// focused button wears a ring of focusRingColour() just inside its bevel.
class PictureButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit PictureButton(QWidget* parent = nullptr);
    void setPicture(const QString& name) {
        picture_ = name;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* e) override; // Enter clicks too, as Space does

private:
    QString picture_;
};

} // namespace ui
