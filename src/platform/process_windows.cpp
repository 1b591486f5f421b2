#include "process.h"

namespace platform {

// Windows has no session bus to keep off, and its heap gives big blocks back by itself.
void prepareProcess() {}

} // namespace platform
