/*
 * Checks the wording of the play-time reminder and how its stored interval is read back.
 */
#include "UI/SessionReminder.h"

#include "engine/Runtime/StoredSettings.h"
#include "engine/Serialization/SerializationFixture.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(SessionReminderTest, ItsTextNamesTheMinutesAndTheSignedNet)
{
    struct Case {
        int64_t minutes;
        double net;
        const char* text;
    };
    // A loss carries the minus sign −, not the ASCII hyphen, a gain carries +, and zero has no
    // sign.
    const Case cases[] = {
        { 30, -120, "本次已游戏 30 分钟，净收益 −120 金币" },
        { 60, 75, "本次已游戏 60 分钟，净收益 +75 金币" },
        { 15, 0, "本次已游戏 15 分钟，净收益 0 金币" },
        { 90, -1234567, "本次已游戏 90 分钟，净收益 −1234567 金币" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(UI::SessionReminder::Text(c.minutes, c.net), c.text);
}

TEST(SessionReminderTest, AStoredIntervalThatIsNoChoiceReadsAsTheDefault)
{
    SerializationTest::TempFolder folder;
    Engine::StoredSettings::Open(folder.Path());
    EXPECT_EQ(UI::SessionReminder::StoredMinutes(), 30) << "nothing stored";
    // 0 is a choice of its own and must not fall back to 30.
    for (int minutes : { 0, 15, 60 }) {
        UI::SessionReminder::StoreMinutes(minutes);
        EXPECT_EQ(UI::SessionReminder::StoredMinutes(), minutes);
    }
    // Written straight under the key, past StoreMinutes.
    Engine::StoredSettings::SetInt(UI::SessionReminder::MinutesKey, 7);
    EXPECT_EQ(UI::SessionReminder::StoredMinutes(), 30);
    // The settings are opened statically, so they are closed before the temporary folder goes.
    Engine::StoredSettings::Close();
}

}
