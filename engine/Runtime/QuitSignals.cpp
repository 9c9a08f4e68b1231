#include "engine/Runtime/QuitSignals.h"

#include "engine/Runtime/Application.h"

#include <csignal>

namespace Engine {

namespace {

void RequestQuit(int)
{
    // Only sets a lock-free flag, which a signal handler may do.
    Application::Quit();
}

}

void QuitSignals::Install()
{
    // The flag's storage exists before the first signal can come.
    static_cast<void>(Application::IsQuitRequested());
    struct sigaction action { };
    action.sa_handler = &RequestQuit;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    for (int signal : { SIGTERM, SIGINT })
        sigaction(signal, &action, nullptr);
}

}
