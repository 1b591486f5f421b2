#include "app/program.h"
#include "platform/process.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    platform::prepareProcess();
    QApplication application(argc, argv);
    const auto program = app::start();
    return application.exec();
}
