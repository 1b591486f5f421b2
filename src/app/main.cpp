#include "app/displaysettings.h"
#include "app/platformchoice.h"
#include "app/program.h"
#include "platform/process.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    platform::prepareProcess();
    app::ignoreUnusableDisplaySettings();
    app::askForPlatform(argc, argv);
    QApplication application(argc, argv);
    const auto program = app::start();
    return application.exec();
}
