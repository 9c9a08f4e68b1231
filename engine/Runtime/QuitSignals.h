#pragma once

namespace Engine {

// SIGTERM and SIGINT ask the program to quit as closing the window does: the
// frame loop ends after its frame and the program winds down the usual way,
// so the saves still on their way to the disk are finished. A second signal
// ends the process at once: a disk that hangs cannot make it unkillable.
class QuitSignals {
public:
    static void Install();
};

}
