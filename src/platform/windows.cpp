// Windows: Qt's frame geometry and activation are the system's own, and the window flags alone
// give a title bar without buttons; keys come with PC scan codes.
#include "windowsystems.h"

namespace platform {

namespace {

class Windows : public WindowSystem {
public:
    ScanCodes scanCodes() const override { return ScanCodes::Pc; }
};

} // namespace

const WindowSystem& windows() {
    static const Windows ws;
    return ws;
}

} // namespace platform
