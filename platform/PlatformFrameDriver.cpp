/*
 * Passes each frame's update on to the platform, if one is installed.
 */
#include "platform/PlatformFrameDriver.h"

#include "platform/PlatformSdk.h"

namespace Platform {

void PlatformFrameDriver::Update()
{
    if (PlatformSdk::IsInstalled())
        PlatformSdk::Instance().Update();
}

}
