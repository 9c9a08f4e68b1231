#include "app/CommandLine.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

TEST(CommandLine, FullscreenAndWindowTakeTheLastOneGiven)
{
    struct Case {
        std::vector<std::string> arguments;
        std::optional<bool> fullscreen;
    };
    const Case cases[] = {
        { {}, std::nullopt },
        { { "--fullscreen" }, true },
        { { "--window" }, false },
        { { "--window", "--fullscreen" }, true },
        { { "--fullscreen", "--frames", "5", "--window" }, false },
    };
    for (auto& c : cases) {
        CommandLine options;
        EXPECT_EQ(CommandLine::Parse(c.arguments, options), "");
        EXPECT_EQ(options.fullscreen, c.fullscreen) << testing::PrintToString(c.arguments);
    }
    EXPECT_NE(CommandLine::Usage().find("--fullscreen"), std::string::npos);
    EXPECT_NE(CommandLine::Usage().find("--window"), std::string::npos);
}

}
