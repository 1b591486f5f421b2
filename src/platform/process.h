// What the process sets up before QApplication exists, as the system it runs on needs it.
#pragma once

namespace platform {

// On Linux: the C library's character set is UTF-8, the heap gives big blocks back at once, and an
// absent session bus is not started.
// Elsewhere (Windows, the browser) nothing is needed.
void prepareProcess();

} // namespace platform
