/*
 * Hands the id of the nearest link to the system as a URL; a negative index opens nothing.
 */
#include "UI/UIPrivacy.h"

#include "engine/Runtime/Application.h"

namespace UI {

void UIPrivacy::OnPointerClick(Engine::PointerEventData& eventData)
{
    if (!text)
        return;
    int link = text->FindNearestLink(eventData.position);
    if (link < 0)
        return;
    Engine::Application::OpenURL(text->Links()[static_cast<size_t>(link)].id);
}

}
