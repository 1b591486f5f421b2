#include "drill/drillscreen.h"
#include "ui/controls.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTimer>

namespace {

class Store : public drill::CountStore {
public:
    QString value = "0";
    QString count() const override { return value; }
    void setCount(const QString& c) override { value = c; }
};

void save(QWidget* w, const QString& dir, const QString& name) {
    QApplication::processEvents();
    w->grab().save(QDir(dir).filePath(name + ".png"));
}

void fire(QTimer* t, int times) {
    for (int i = 0; i < times; ++i) QMetaObject::invokeMethod(t, "timeout");
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    ui::installFontSubstitutes();
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    QDir().mkpath(dir);
    Store store;
    for (const char* name : {"train40", "mintrain30", "frmsom10", "train100"}) {
        drill::DrillScreen s(*kinds::findByScreen(name), store);
        s.showScreen();
        fire(s.findChild<QTimer*>("Timer1"), 1);
        save(&s, dir, QString::fromLatin1(name) + "-ready");
        QMetaObject::invokeMethod(s.findChild<QWidget*>("cmdStart"), "click");
        s.findChild<QLineEdit*>("txtAntwoord")->setText("12");
        fire(s.findChild<QTimer*>("tmrval"), 40);
        save(&s, dir, QString::fromLatin1(name) + "-playing");
        fire(s.findChild<QTimer*>("Tmrchrono"), 61);
        save(&s, dir, QString::fromLatin1(name) + "-rated");
    }
    return 0;
}
