#pragma once

namespace UI {

// The form paths in the package, and the privacy form's built-in resource name.
class UIConfig {
public:
    static constexpr const char* MaskUI = "Assets/UI/Other/UIMask.prefab";
    static constexpr const char* GameUI = "Assets/UI/Game.prefab";
    static constexpr const char* MenuUI = "Assets/UI/Main.prefab";
    static constexpr const char* StartUI = "Assets/UI/StartUI.prefab";
    static constexpr const char* UIMessage = "Assets/UI/MessageUI.prefab";
    static constexpr const char* ExitUI = "Assets/UI/ExitUI.prefab";
    static constexpr const char* TransformUI = "Assets/UI/TransformUI.prefab";
    static constexpr const char* SettingUI = "Assets/UI/UISetting.prefab";
    static constexpr const char* PrivacyUiInResources = "PrivacyUI";
};

}
