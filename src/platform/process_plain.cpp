#include "process.h"

namespace platform {

// Windows and the browser have no session bus to keep off, and their heaps need no tuning.
void prepareProcess() {}

} // namespace platform
