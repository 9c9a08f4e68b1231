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

TEST(QuitSignals, TerminateAndInterruptAskToQuitOnceThenEndTheProcess)
{
    Engine::QuitSignals::Install();
    for (int signal : { SIGTERM, SIGINT }) {
        Engine::Application::ResetQuit();
        EXPECT_FALSE(HandlerIsDefault(signal));
        std::raise(signal);
        EXPECT_TRUE(Engine::Application::IsQuitRequested()) << signal;
        EXPECT_TRUE(HandlerIsDefault(signal)) << "a second signal ends the process at once";
    }
    Engine::Application::ResetQuit();
}
