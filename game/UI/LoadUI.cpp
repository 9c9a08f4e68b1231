#include "UI/LoadUI.h"

#include "UI/UIManager.h"
#include "engine/Runtime/Log.h"
#include "engine/Scene/Scene.h"

namespace UI {

void LoadUI::Start()
{
    if (startLoadUI.empty())
        return;
    auto* manager = gameObject().GetScene()->FindObjectOfType<UIManager>();
    if (!manager) {
        Engine::Log::Warn("UI.LoadUI on " + gameObject().Path() + " found no UI manager");
        return;
    }
    // Opening runs the forms' hooks, which must not see the list change under the walk.
    auto templates = startLoadUI;
    for (auto& canvas : templates) {
        if (canvas)
            manager->InstantiateUI(*canvas, LoadMode::Additive);
    }
}

}
