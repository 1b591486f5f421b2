// Shapes drawn on a screen, and the container that heads its children with a caption.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

namespace ui {

class Shape : public QWidget {
    Q_OBJECT
public:
    Shape(bool rounded, QWidget* parent = nullptr);
    void setBorder(QColor c, int width) {
        border_ = c;
        borderWidth_ = width;
        update();
    }
    void setFill(std::optional<QColor> c) {
        fill_ = c;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool rounded_;
    QColor border_ = Qt::black;
    int borderWidth_ = 1;
    std::optional<QColor> fill_;
};

// A container; with a caption it draws an etched frame headed by the caption.
class Frame : public QWidget {
    Q_OBJECT
public:
    explicit Frame(QWidget* parent = nullptr);
    void setCaption(const QString& caption);
    QString caption() const { return caption_; }
    void setBackColour(QColor c);
    QColor backColour() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString caption_;
};

} // namespace ui
