#pragma once

#include "Achieve/AchieveBean.h"
#include "engine/Assets/Language.h"
#include "engine/Scene/GameObject.h"
#include "engine/Scene/Ref.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"

#include <string>

namespace UI {

// The achievement screen's detail panel: the description, rewards and
// progress of one achievement on the label of the child "Text", its picture
// on the child "Image". The optional children "Name" (the achievement's name)
// and "DoneMark" (shown once every counter reached its target) belong to the
// panel's look and may be left out.
class UIAchieveMessage {
public:
    Engine::Ref<Engine::GameObject> ownerGo;
    Engine::Ref<Engine::Text> text;
    Engine::Ref<Engine::Image> _image;

    // Finds the panel's children, then shows an empty achievement.
    void Init(Engine::GameObject* ownerGo);
    // Shows the panel with this achievement.
    void Show(const Achieve::AchieveBean& achieveBean);

    // The label's text: the description, "奖励：" with each reward as
    // "{Value}*{Name}", "进度：" with each counter as "{CurrentValue}/{MaxValue}",
    // one per line, with nothing between the entries of a line.
    static std::string FormatText(const Achieve::AchieveBean& achieveBean);

    static constexpr const char* ClaimedText = Engine::Translatable("已领取");
    // What DoneMark's label reads before the claim; empty, Init takes it from the form.
    std::string doneText;

private:
    Engine::Ref<Engine::Text> m_name;
    Engine::Ref<Engine::GameObject> m_doneMark;
    Engine::Ref<Engine::Text> m_doneLabel;
};

}
