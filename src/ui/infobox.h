// A read-only box of centred lines.
#pragma once

#include <QFrame>
#include <QString>

namespace ui {

// A read-only text box of several lines, each centred. Lines are separated by CR LF.
class InfoBox : public QFrame {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
public:
    explicit InfoBox(QWidget* parent = nullptr);
    QString text() const { return text_; }
    void setText(const QString& text);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString text_;
};

} // namespace ui
