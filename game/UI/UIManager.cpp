#include "UI/UIManager.h"

#include "engine/Runtime/Log.h"

namespace UI {

void UIManager::OpenMessageUI(const std::string& message)
{
    Engine::Log::Write("OpenMessageUI: " + message);
}

}
