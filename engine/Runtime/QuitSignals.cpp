#include "engine/Runtime/QuitSignals.h"

#include "engine/Runtime/Application.h"

#include <atomic>
#include <csignal>

namespace Engine {

namespace {

constexpr int Signals[] = { SIGTERM, SIGINT, SIGHUP };

std::atomic<int> received { 0 };
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler may only touch lock-free atomics");

void RequestQuit(int signal)
{
    received = signal;
    // The next signal of any of the three ends the process; sigaction may be called from a handler.
    struct sigaction fallback { };
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    for (int other : Signals)
        sigaction(other, &fallback, nullptr);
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
    // One handler at a time: a second signal waits for the first one's handler, then ends the process.
    for (int signal : Signals)
        sigaddset(&action.sa_mask, signal);
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    for (int signal : Signals)
        sigaction(signal, &action, nullptr);
}

int QuitSignals::Received()
{
    return received;
}

void QuitSignals::ResetReceived()
{
    received = 0;
}

}
