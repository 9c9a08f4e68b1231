/*
 * Registers Quit by name, so that a form's button can end the application.
 */
#include "UI/UIExit.h"

#include "engine/Runtime/Application.h"

namespace UI {

void UIExit::RegisterMethods(Engine::ComponentType& type)
{
    Engine::BindMethod<&UIExit::Quit>(type, "Quit");
}

void UIExit::Quit()
{
    Engine::Application::Quit();
}

}
