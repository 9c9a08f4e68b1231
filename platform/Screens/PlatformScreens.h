#pragma once

#include "engine/Scene/Behaviour.h"
#include "engine/Serialization/Fields.h"
#include "platform/IPlatformScreens.h"
#include "platform/Screens/LoginSheet.h"
#include "platform/Screens/RealNameSheet.h"

namespace Engine {
class Scene;
}

namespace Platform {

// The platform's screens, drawn with the engine's UI above every game form:
// a root "PlatformSheets" of the scene with its own canvas at SortingOrder,
// holding the login sheet and the real-name sheet. The scene owns it; the
// program installs it with PlatformSdk::SetScreens once the scene is loaded,
// and it lives as long as the scene (it survives a scene change).
class PlatformScreens : public Engine::Behaviour, public IPlatformScreens {
    ENGINE_COMPONENT(PlatformScreens, "Platform.PlatformScreens")
public:
    static constexpr int32_t SortingOrder = 30000;
    static constexpr const char* RootName = "PlatformSheets";

    Engine::Ref<LoginSheet> loginSheet;
    Engine::Ref<RealNameSheet> realNameSheet;

    void Reflect(Engine::Fields& f)
    {
        f("loginSheet", loginSheet);
        f("realNameSheet", realNameSheet);
    }

    // Builds the root and both sheets, hidden, in `scene`.
    static PlatformScreens* Create(Engine::Scene& scene);

    void ShowLoginSheet(const LoginSheetRequest& request, LoginAnswer answer) override;
    void ShowRealNameSheet(const RealNameSheetRequest& request, RealNameAnswer answer) override;
    void HideRealNameSheet() override;
    bool IsSheetUp() const override;

protected:
    // The back key does what the top sheet's close control does.
    void Update() override;
};

}
