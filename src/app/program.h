#pragma once

#include "flow.h"

#include <functional>
#include <memory>

namespace app {

struct Options {
    // How the program ends; by default the event loop is left and the process exits.
    std::function<void()> endProcess;
};

// Starts the program in the running QApplication: the main frame comes up maximised with the
// welcome screen in it. The program runs as long as the returned flow lives.
std::unique_ptr<Flow> start(Options options = {});

} // namespace app
