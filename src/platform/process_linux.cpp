/*
 * Prepares the Linux process before QApplication: UTF-8 character set, heap tuning, no
 * self-started session bus.
 */
#include "process.h"

#include "charset.h"
#include "heap.h"
#include "sessionbus.h"

namespace platform {

void prepareProcess() {
    useUtf8CharacterSet();
    returnBigBlocksAtOnce();
    keepOffAbsentSessionBus();
}

} // namespace platform
