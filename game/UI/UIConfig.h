#pragma once

#include <string>

namespace UI {

// The asset paths of the forms. Paths compare as exact, case-sensitive strings.
class UIConfig {
public:
    static inline const std::string MaskUI = "Assets/UI/Other/UIMask.prefab";
    static inline const std::string GameUI = "Assets/UI/Game.prefab";
    static inline const std::string MenuUI = "Assets/UI/Main.prefab";
    static inline const std::string StartUI = "Assets/UI/StartUI.prefab";
    static inline const std::string UIMessage = "Assets/UI/MessageUI.prefab";
    static inline const std::string ExitUI = "Assets/UI/ExitUI.prefab";
    // Asks before something that cannot be undone, such as a new game over a saved one.
    static inline const std::string ConfirmUI = "Assets/UI/ConfirmUI.prefab";
    static inline const std::string TransformUI = "Assets/UI/TransformUI.prefab";
    static inline const std::string SettingUI = "Assets/UI/UISetting.prefab";
    // How many rounds automatic play plays, opened from the game screen.
    // The player's own numbers, opened from the main menu.
    static inline const std::string StatsUI = "Assets/UI/StatsUI.prefab";
    static inline const std::string AutoCountUI = "Assets/UI/AutoCountUI.prefab";
    // How long this session has lasted and what it won, every so many minutes of play.
    static inline const std::string ReminderUI = "Assets/UI/ReminderUI.prefab";
    // A built-in resource, loaded by name and not through the UI manager.
    static inline const std::string PrivacyUiInResources = "PrivacyUI";

    UIConfig() = default;
};

}
