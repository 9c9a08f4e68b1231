#include "engine/Runtime/Log.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Tests read the log through listeners; echoing it would bury the results.
    Engine::Log::SetEchoToStandardError(Engine::Log::Echo::Nothing);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
