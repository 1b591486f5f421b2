#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow frame;
    frame.setWindowTitle(QStringLiteral(" Alle kinderen moeten alle kansen krijgen."));
    frame.showMaximized();
    return app.exec();
}
