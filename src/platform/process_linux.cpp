#include "process.h"

#include "heap.h"
#include "sessionbus.h"

namespace platform {

void prepareProcess() {
    returnBigBlocksAtOnce();
    keepOffAbsentSessionBus();
}

} // namespace platform
