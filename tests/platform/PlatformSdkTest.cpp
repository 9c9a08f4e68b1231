/*
 * Checks that starting the sdk on a used folder removes the hidden temporary files beside the
 * records, while a stored login and an unrelated file survive. The token saved before the restart
 * must be the one read back after it.
 */
#include "platform/PlatformFixture.h"

#include <fstream>

using namespace Platform;
using PlatformTests::PlatformFixture;

namespace {

using PlatformSdkTest = PlatformFixture;

}

TEST_F(PlatformSdkTest, StartingDropsTheTemporaryFilesOfInterruptedSavesAndKeepsTheRecords)
{
    Restart();
    sdk->GetLoginService().Init(sdk->Settings().clientId);
    sdk->GetScript().QueueLoginAs("小明");
    auto token = Await(sdk->GetLoginService().Login());
    // The sdk is gone before the leftovers are planted, so it is the next start that has to remove
    // them.
    sdk.reset();
    // A crash in the middle of a save leaves its temporary file beside the whole record.
    for (const char* name : { ".login.json.a1B2c3", ".accounts.json.XyZ123" })
        std::ofstream(PlatformFolder() / name) << "{\"half";
    std::ofstream(PlatformFolder() / "notes.txt") << "not the platform's";

    Restart();
    EXPECT_FALSE(std::filesystem::exists(PlatformFolder() / ".login.json.a1B2c3"));
    EXPECT_FALSE(std::filesystem::exists(PlatformFolder() / ".accounts.json.XyZ123"));
    EXPECT_TRUE(std::filesystem::exists(PlatformFolder() / "notes.txt"));
    sdk->GetLoginService().Init(sdk->Settings().clientId);
    EXPECT_EQ(Await(sdk->GetLoginService().GetStoredAccessToken()), token);
}
