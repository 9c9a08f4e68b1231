/*
 * Fills one level entry from its configuration. Init looks the parts up by child name and has to
 * run before Updata, which skips the parts that were not found. Picture keeps the unlocalized
 * sprite, so ShowPicture can be called alone after a language switch.
 */
#include "UI/LevelItem.h"

#include "UI/LocalizedPicture.h"
#include "engine/Assets/Language.h"

namespace UI {

namespace {

// A direct child of `owner` by name, hidden ones included.
Engine::GameObject* DirectChild(Engine::GameObject& owner, std::string_view name)
{
    for (size_t i = 0; i < owner.ChildCount(); ++i) {
        Engine::GameObject& child = owner.GetChild(i);
        // Destroyed children are passed over; among equal names the first wins.
        if (!child.IsDestroyed() && child.Name() == name)
            return &child;
    }
    return nullptr;
}

template<typename T> T* ComponentOn(Engine::GameObject* object)
{
    // Accepts null, so a missing child simply leaves its part null.
    return object ? object->GetComponent<T>() : nullptr;
}

}

void LevelItem::Init()
{
    Engine::GameObject* owner = Owner.Get();
    if (!owner)
        return;
    Name = ComponentOn<Engine::Text>(DirectChild(*owner, "Name"));
    Describe = ComponentOn<Engine::Text>(DirectChild(*owner, "Describe"));
    Img = ComponentOn<Engine::Image>(DirectChild(*owner, "Image"));
    Paytable = ComponentOn<PaytableView>(DirectChild(*owner, "Paytable"));
}

void LevelItem::Updata(const Level::LevelConfig& levelConfig)
{
    if (Name)
        Name->SetText(levelConfig.levelName);
    if (Describe)
        Describe->SetText(levelConfig.describe);
    Picture = levelConfig.img;
    ShowPicture();
    // A level without itemsData leaves the paytable showing what it had.
    if (Paytable && levelConfig.itemsData)
        Paytable->Show(levelConfig.itemsData->Items, 1);
}

void LevelItem::ShowPicture()
{
    if (Img)
        Img->sprite = LocalizedPicture::For(Picture, Engine::Language::Current());
}

}
