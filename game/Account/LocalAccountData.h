#pragma once

#include "engine/Serialization/Fields.h"

#include <cstdint>

namespace Account {

// The local half of the account: "LocalAccountData.json".
struct LocalAccountData {
    static constexpr const char* TypeName = "Account.LocalAccountData";

    float SoundVolume { 0 };
    bool MusicActive { false };
    // Windows file times (100 ns since 1601-01-01 UTC); 0 means never.
    int64_t LastRecoverPhysicalTime { 0 };
    int64_t GetEnterGameRewardTime { 0 };

    void Reflect(Engine::Fields& f)
    {
        f("SoundVolume", SoundVolume);
        f("MusicActive", MusicActive);
        f("LastRecoverPhysicalTime", LastRecoverPhysicalTime);
        f("GetEnterGameRewardTime", GetEnterGameRewardTime);
    }
};

}
