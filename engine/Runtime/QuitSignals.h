#pragma once

namespace Engine {

// SIGTERM, SIGINT and SIGHUP (a closed terminal) ask the program to quit as
// closing the window does: the frame loop ends after its frame and the
// program winds down the usual way, so the saves still on their way to the
// disk are finished. A second signal, of any of the three, ends the process
// at once: a disk that hangs cannot make it unkillable.
class QuitSignals {
public:
    static void Install();
    // The signal that asked to quit, 0 while none has: a script it ended did not run to its end.
    static int Received();
    // Forgets the signal received (tests).
    static void ResetReceived();
};

}
