/*
 * Prefers the stored choice and otherwise asks the system at each call, without storing the
 * answer, so later system changes still count.
 */
#include "UI/MotionSetting.h"

#include "engine/Runtime/StoredSettings.h"
#include "engine/Runtime/SystemPreferences.h"

namespace UI {

bool MotionSetting::IsReduced()
{
    if (!Engine::StoredSettings::HasKey(StoredKey))
        return Engine::SystemPreferences::PrefersReducedMotion();
    return Engine::StoredSettings::GetInt(StoredKey) != 0;
}

void MotionSetting::SetReduced(bool reduced)
{
    Engine::StoredSettings::SetInt(StoredKey, reduced ? 1 : 0);
}

}
