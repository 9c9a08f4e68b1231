#include "UI/UIMagnification.h"

#include "Main.h"
#include "engine/Runtime/NumberFormat.h"
#include "engine/Scene/Bind.h"

namespace UI {

void UIMagnification::OnEnable()
{
    // Without a Main, the value the field holds at that moment serves as the default.
    if (auto main = Main::Instance())
        m_levelDefault = main->magnification;
    else
        m_levelDefault = magnification;
    num = 0;
    magnification = m_levelDefault;
    UpdateText();
}

void UIMagnification::Start()
{
    UpdateText();
    // Listeners are added here and not in OnEnable, which runs again on each opening and would
    // make one click count several times.
    if (addButton)
        addButton->onClick.AddListener(Engine::Bind(this, &UIMagnification::AddMagnification));
    if (reduceButton)
        reduceButton->onClick.AddListener(Engine::Bind(this, &UIMagnification::ReduceMagnification));
}

void UIMagnification::AddMagnification()
{
    if (num >= MaximumSteps)
        return;
    ++num;
    magnification = Scaled();
    UpdateText();
}

void UIMagnification::ReduceMagnification()
{
    if (num < 1)
        return;
    --num;
    magnification = Scaled();
    UpdateText();
}

float UIMagnification::Scaled() const
{
    // From the default each time: the value is always the default times a power of ten.
    float value = m_levelDefault;
    // With a default of 2 and num at 2, value goes 2, 20, 200.
    for (int32_t step = 0; step < num; ++step)
        value *= 10;
    return value;
}

void UIMagnification::UpdateText()
{
    if (textMesh)
        textMesh->SetText("X" + Engine::FormatGeneral(magnification));
    UpdateButtons();
}

void UIMagnification::UpdateButtons()
{
    // A step that cannot be taken is drawn greyed rather than looking usable.
    if (addButton)
        addButton->interactable = num < MaximumSteps;
    if (reduceButton)
        reduceButton->interactable = num > 0;
}

}
