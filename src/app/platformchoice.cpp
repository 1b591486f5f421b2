/*
 * Decides before the application starts whether to ask Qt for X11: platformToAskFor works only on
 * an injected getenv and the command line, and askForPlatform feeds it the real environment and
 * writes its answer into QT_QPA_PLATFORM.
 */
#include "platformchoice.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstdlib>
#include <string_view>

namespace app {

std::optional<std::string> platformToAskFor(const std::function<const char*(const char*)>& getenv, int argc,
                                            const char* const* argv) {
    // A variable counts as set only when present and non-empty, so an empty QT_QPA_PLATFORM still
    // lets the checks below decide.
    const auto set = [&](const char* name) {
        const char* value = getenv(name);
        return value && *value;
    };
    if (set("QT_QPA_PLATFORM")) return std::nullopt;
    // Starts at 1 because argv[0] is the program itself.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Qt reads "-platform NAME" and "--platform NAME".
        if (arg == "-platform" || arg == "--platform") return std::nullopt;
    }
    const char* session = getenv("XDG_SESSION_TYPE");
    const bool wayland = set("WAYLAND_DISPLAY") || (session && std::string_view(session) == "wayland");
    // Wayland without DISPLAY gets no answer: X11 would have no server to reach.
    if (wayland && set("DISPLAY")) return std::string("xcb;wayland");
    return std::nullopt;
}

void askForPlatform(int argc, const char* const* argv) {
    if (const auto platform =
            platformToAskFor([](const char* name) { return std::getenv(name); }, argc, argv))
        qputenv("QT_QPA_PLATFORM", QByteArray(platform->c_str()));
}

} // namespace app
