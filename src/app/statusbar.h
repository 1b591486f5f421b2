// A status bar of panels, each with a text and a stored copy of it, and the rectangle of each
// panel so that another control can be laid over one.
#pragma once

#include <QTimer>
#include <QWidget>

namespace app {

class StatusBar : public QWidget {
    Q_OBJECT
public:
    enum class Style { Text, Date, Time };
    struct Panel {
        int widthTw;
        Style style = Style::Text;
        QString text = {};
        QString tag = {}; // a stored copy that is never shown
    };

    explicit StatusBar(QVector<Panel> panels, QWidget* parent = nullptr);

    int count() const { return int(panels_.size()); }
    Panel& panel(int index) { return panels_[index]; }
    const Panel& panel(int index) const { return panels_[index]; }
    void setPanelText(int index, const QString& text);

    // The rectangle of a panel in pixels, relative to the status bar.
    QRect panelRect(int index) const;

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    QString shownText(const Panel& p) const;

    QVector<Panel> panels_;
    QTimer clock_; // keeps the date and time panels current while the bar is shown
};

} // namespace app
