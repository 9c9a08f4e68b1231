/*
 * Feeds lists of words to CommandLine::Parse and compares the options or the exact error text that
 * comes out. ParseWords flattens the result into a Parsed, so the tests can compare plain fields,
 * with an empty error standing for success. The tests share no state. The usage and help texts are
 * searched just for the pieces that must be in them.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Parsed {
    CommandLine options;
    std::string error;
};

// On an error the options keep their defaults, so an option that is false or unset does not by
// itself show that the words were accepted.
Parsed ParseWords(const std::vector<std::string>& words)
{
    Parsed parsed;
    auto options = CommandLine::Parse(words);
    if (options.IsError())
        parsed.error = options.GetError().Message();
    else
        parsed.options = *options;
    return parsed;
}

}

// A value after an equals sign is the same as the next argument, for every option that takes one.
TEST(CommandLine, AValueMayFollowAnEqualsSign)
{
    // The folder's name holds an equals sign of its own: the option ends at the first one, and the
    // rest, "saves/a=b", is the value.
    auto attached = ParseWords({ "--frames=5", "--data-dir=saves/a=b", "--script=play.txt", "--screenshot=shot.png",
        "--platform-config=platform.json" });
    auto separate = ParseWords({ "--frames", "5", "--data-dir", "saves/a=b", "--script", "play.txt", "--screenshot",
        "shot.png", "--platform-config", "platform.json" });
    for (auto* parsed : { &attached, &separate }) {
        // Stops here on an error, since the options below would be mere defaults.
        ASSERT_EQ(parsed->error, "");
        EXPECT_EQ(parsed->options.frames, 5);
        EXPECT_EQ(parsed->options.dataDirectory, "saves/a=b");
        EXPECT_EQ(parsed->options.script, "play.txt");
        EXPECT_EQ(parsed->options.screenshot, "shot.png");
        EXPECT_EQ(parsed->options.platformConfig, "platform.json");
    }
}

TEST(CommandLine, RefusesWhatItCannotUse)
{
    struct Case {
        std::vector<std::string> words;
        std::string error;
    };
    // An empty value after the equals sign counts as none, yet a switch refuses even an empty one,
    // as "--help=" shows. An unknown long option is named without its value, while "-x=1" is
    // quoted whole. The sizes fail on a missing x, a wrong separator, a 0 below the least and
    // 20000 above the greatest.
    const Case cases[] = {
        { { "--frames=" }, "option --frames needs a value" },
        { { "--data-dir=" }, "option --data-dir needs a value" },
        { { "--script" }, "option --script needs a value" },
        { { "--frames=-1" }, "--frames needs a whole number of frames, not '-1'" },
        { { "--frames=5x" }, "--frames needs a whole number of frames, not '5x'" },
        { { "--headless=yes" }, "option --headless takes no value" },
        { { "--verbose=1" }, "option --verbose takes no value" },
        { { "--help=" }, "option --help takes no value" },
        { { "--speed=2" }, "unknown option '--speed'" },
        { { "-x=1" }, "unknown option '-x=1'" },
        { { "--screen" }, "option --screen needs a value" },
        { { "--screen=tall" }, "--screen needs WIDTHxHEIGHT in pixels, each 1 to 16384, not 'tall'" },
        { { "--screen", "1080*2340" }, "--screen needs WIDTHxHEIGHT in pixels, each 1 to 16384, not '1080*2340'" },
        { { "--screen", "1080x0" }, "--screen needs WIDTHxHEIGHT in pixels, each 1 to 16384, not '1080x0'" },
        { { "--screen", "20000x1920" }, "--screen needs WIDTHxHEIGHT in pixels, each 1 to 16384, not '20000x1920'" },
    };
    for (auto& c : cases) {
        auto parsed = ParseWords(c.words);
        // The whole message is compared, so a change of wording in the parser has to be made here
        // as well.
        EXPECT_EQ(parsed.error, c.error) << c.words.front();
    }
}

TEST(CommandLine, ScreenTakesAWidthAndAHeightInPixels)
{
    // Without the option the size stays unset, which a caller can tell from a size that was given.
    EXPECT_EQ(ParseWords({}).options.screen, std::nullopt);
    // The first list names its type because the loop takes the element type from it; the second is
    // then converted to the same.
    for (auto words : { std::vector<std::string> { "--screen", "390x844" }, { "--screen=390x844" } }) {
        auto parsed = ParseWords(words);
        ASSERT_EQ(parsed.error, "") << words.front();
        EXPECT_EQ(parsed.options.screen, (Engine::Vector2 { 390, 844 }));
    }
    EXPECT_NE(CommandLine::Usage().find("--screen WIDTHxHEIGHT"), std::string::npos);
    EXPECT_NE(CommandLine::Usage().find("at the canvas size"), std::string::npos);
}

TEST(CommandLine, VerboseIsOffUnlessGiven)
{
    EXPECT_FALSE(ParseWords({ "--headless" }).options.verbose);
    EXPECT_TRUE(ParseWords({ "--verbose", "--headless" }).options.verbose);
}

// The help is the terminal's man page: it names the environment and the exit codes.
TEST(CommandLine, HelpNamesTheEnvironmentAndTheExitCodes)
{
    // "1 when" and "2 for" are pieces of the sentence on exit codes, so rewording that sentence
    // can fail this test.
    std::string usage = CommandLine::Help();
    for (const char* word : { "--verbose", "XDG_DATA_HOME", "HOME", "LUCKYREELS_CLIENT_ID", "LUCKYREELS_CLIENT_TOKEN",
             "LUCKYREELS_SERVER_URL", "LUCKYREELS_START_TIME", "LUCKYREELS_ASSETS", "LUCKYREELS_PACKAGES",
             "Exit status: 0", "1 when", "2 for", "--frames=60" })
        EXPECT_NE(usage.find(word), std::string::npos) << word;
}

TEST(CommandLine, FullscreenAndWindowTakeTheLastOneGiven)
{
    struct Case {
        std::vector<std::string> arguments;
        std::optional<bool> fullscreen;
    };
    // Neither word leaves the choice unset, which is not the same as false, the answer to
    // --window. In the last case another option with its value stands between the two, and the
    // later --window still wins.
    const Case cases[] = {
        { {}, std::nullopt },
        { { "--fullscreen" }, true },
        { { "--window" }, false },
        { { "--window", "--fullscreen" }, true },
        { { "--fullscreen", "--frames", "5", "--window" }, false },
    };
    for (auto& c : cases) {
        auto parsed = ParseWords(c.arguments);
        EXPECT_EQ(parsed.error, "");
        EXPECT_EQ(parsed.options.fullscreen, c.fullscreen) << testing::PrintToString(c.arguments);
    }
    EXPECT_NE(CommandLine::Usage().find("--fullscreen"), std::string::npos);
    EXPECT_NE(CommandLine::Usage().find("--window"), std::string::npos);
}
