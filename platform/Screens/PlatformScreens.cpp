/*
 * Puts the login and real-name sheets on a canvas of their own and passes requests to them. A
 * request carries an answer callback; if its sheet is gone, the callback is told at once that the
 * player cancelled or closed, so the caller is not left waiting. Update sends the back key to the
 * sheet on top.
 */
#include "platform/Screens/PlatformScreens.h"

#include "engine/Runtime/Log.h"
#include "engine/Scene/GameObject.h"
#include "engine/Scene/Scene.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/Input.h"
#include "engine/UI/RectTransform.h"
#include "platform/Screens/SheetWidgets.h"

namespace Platform {

PlatformScreens* PlatformScreens::Create(Engine::Scene& scene)
{
    auto& root = Engine::RectTransform::CreateObject(scene, RootName);
    root.SetDontDestroyOnLoad();
    SheetWidgets::Stretch(root);
    auto* canvas = root.AddComponent<Engine::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = SortingOrder;
    root.AddComponent<Engine::CanvasScaler>();
    auto* screens = root.AddComponent<PlatformScreens>();
    screens->loginSheet = &LoginSheet::Create(scene, root);
    screens->realNameSheet = &RealNameSheet::Create(scene, root);
    return screens;
}

void PlatformScreens::ShowLoginSheet(const LoginSheetRequest& request, LoginAnswer answer)
{
    auto* sheet = loginSheet.Get();
    if (!sheet) {
        // Nothing the player could answer with: the login ends as cancelled rather than waiting for ever.
        Engine::Log::Write("The platform's login sheet is gone; the login is cancelled");
        answer({ LoginSheetAction::Cancel, {}, {} });
        return;
    }
    sheet->Show(request, std::move(answer));
}

void PlatformScreens::ShowRealNameSheet(const RealNameSheetRequest& request, RealNameAnswer answer)
{
    auto* sheet = realNameSheet.Get();
    if (!sheet) {
        Engine::Log::Write("The platform's real-name sheet is gone; the verification is closed");
        answer({ RealNameSheetAction::Close, {} });
        return;
    }
    sheet->Show(request, std::move(answer));
}

bool PlatformScreens::IsSheetUp() const
{
    // This tests ActiveSelf rather than IsShown, so a sheet that is sliding out still counts as up
    // until its own Update deactivates it.
    auto up = [](const PlatformSheet* sheet) { return sheet && sheet->gameObject().ActiveSelf(); };
    return up(loginSheet.Get()) || up(realNameSheet.Get());
}

void PlatformScreens::Update()
{
    if (!Engine::Input::GetKeyUp(Engine::Input::EscapeKey))
        return;
    // The sheet shown last lies on top.
    PlatformSheet* top = nullptr;
    for (PlatformSheet* sheet :
        { static_cast<PlatformSheet*>(loginSheet.Get()), static_cast<PlatformSheet*>(realNameSheet.Get()) }) {
        // SlideIn makes a sheet the last sibling, so the higher index belongs to the one shown
        // later. A sheet on its way out is passed over, and the key goes to the other one if that
        // is shown.
        if (sheet && sheet->IsShown()
            && (!top || sheet->transform().GetSiblingIndex() > top->transform().GetSiblingIndex()))
            top = sheet;
    }
    if (top)
        top->Back();
}

void PlatformScreens::HideRealNameSheet()
{
    if (auto* sheet = realNameSheet.Get())
        sheet->Hide();
}

}
