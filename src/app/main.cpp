/*
 * Prepares the process with five steps that run before QApplication is made, then starts the
 * program, kept alive until the event loop returns.
 */
#include "app/charset.h"
#include "app/displaysettings.h"
#include "app/heap.h"
#include "app/platformchoice.h"
#include "app/program.h"
#include "app/sessionbus.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    app::useUtf8CharacterSet();
    app::returnBigBlocksAtOnce();
    app::keepOffAbsentSessionBus();
    app::ignoreUnusableDisplaySettings();
    app::askForPlatform(argc, argv);
    QApplication application(argc, argv);
    const auto program = app::start();
    return application.exec();
}
