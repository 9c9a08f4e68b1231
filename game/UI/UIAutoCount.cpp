#include "UI/UIAutoCount.h"

#include "UI/UIComponent.h"
#include "engine/Scene/Bind.h"
#include "engine/Scene/GameObject.h"

namespace UI {

void UIAutoCount::Start()
{
    const std::pair<Engine::Button*, int32_t> choices[]
        = { { autoCount10.Get(), 10 }, { autoCount50.Get(), 50 }, { autoCount100.Get(), 100 } };
    for (auto [button, rounds] : choices) {
        if (button)
            button->onClick.AddListener(Engine::Bind(this, &UIAutoCount::Choose, rounds));
    }
}

void UIAutoCount::Choose(int32_t rounds)
{
    // Closed before play starts, so the animation block opens above the screen and not above this dialog.
    if (auto* form = GetComponent<UIComponent>())
        form->Close();
    else
        gameObject().SetActive(false);
    onChosen.Invoke(rounds);
}

}
