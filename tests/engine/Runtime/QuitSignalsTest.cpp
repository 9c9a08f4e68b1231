/*
 * Raises each quit signal in the test process itself and checks that the first one only asks the
 * application to quit, while a further one would end the process.
 */
#include "engine/Runtime/QuitSignals.h"

#include "engine/Runtime/Application.h"

#include <csignal>
#include <gtest/gtest.h>

namespace {

bool HandlerIsDefault(int signal)
{
    struct sigaction current { };
    sigaction(signal, nullptr, &current);
    return current.sa_handler == SIG_DFL;
}

}

TEST(QuitSignals, TerminateInterruptAndHangUpAskToQuitOnceThenEndTheProcess)
{
    for (int signal : { SIGTERM, SIGINT, SIGHUP }) {
        // Needed in every pass: the signal raised before put all three handlers back to the
        // default, so the next raise would kill the test process.
        Engine::QuitSignals::Install();
        Engine::QuitSignals::ResetReceived();
        Engine::Application::ResetQuit();
        EXPECT_FALSE(HandlerIsDefault(signal));
        EXPECT_EQ(Engine::QuitSignals::Received(), 0);
        std::raise(signal);
        EXPECT_TRUE(Engine::Application::IsQuitRequested()) << signal;
        EXPECT_EQ(Engine::QuitSignals::Received(), signal);
        for (int next : { SIGTERM, SIGINT, SIGHUP })
            EXPECT_TRUE(HandlerIsDefault(next)) << "after " << signal << ", signal " << next << " ends the process";
    }
    Engine::QuitSignals::ResetReceived();
    Engine::Application::ResetQuit();
}
