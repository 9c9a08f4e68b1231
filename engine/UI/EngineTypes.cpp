/*
 * Fills the type registry with the engine's components and with the names files use for three
 * enums. Nothing here runs by itself: RegisterEngineTypes has to be called before a scene file
 * that names these types is read. A new engine component needs a line here to be found by name.
 */
#include "engine/UI/EngineTypes.h"

#include "engine/Scene/Transform.h"
#include "engine/Serialization/TypeRegistry.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/Image.h"
#include "engine/UI/InputField.h"
#include "engine/UI/KeyShortcut.h"
#include "engine/UI/RectMask.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/ScrollRect.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Text.h"
#include "engine/UI/Toggle.h"
#include "engine/UI/VerticalLayoutGroup.h"

namespace Engine {

void RegisterEngineTypes()
{
    TypeRegistry::Register<Transform>();
    // Goes through its own entry so that a file's "rect" member can make this transform; that
    // entry also registers it as a component type.
    TypeRegistry::RegisterRectTransform<RectTransform>();
    TypeRegistry::Register<Canvas>();
    TypeRegistry::Register<CanvasScaler>();
    TypeRegistry::Register<EventSystem>();
    TypeRegistry::Register<Image>();
    TypeRegistry::Register<Text>();
    TypeRegistry::Register<Button>();
    TypeRegistry::Register<Slider>();
    TypeRegistry::Register<Toggle>();
    TypeRegistry::Register<ScrollRect>();
    TypeRegistry::Register<VerticalLayoutGroup>();
    TypeRegistry::Register<RectMask>();
    TypeRegistry::Register<InputField>();
    TypeRegistry::Register<KeyShortcut>();

    // These strings are file format: changing one breaks the files that already use it, while the
    // C++ enumerators can be renamed freely.
    TypeRegistry::RegisterEnum<TextAlignment>({
        { "topLeft", TextAlignment::TopLeft },
        { "top", TextAlignment::Top },
        { "topRight", TextAlignment::TopRight },
        { "left", TextAlignment::Left },
        { "center", TextAlignment::Center },
        { "right", TextAlignment::Right },
        { "bottomLeft", TextAlignment::BottomLeft },
        { "bottom", TextAlignment::Bottom },
        { "bottomRight", TextAlignment::BottomRight },
    });
    // These names start with a capital, unlike the alignment names above.
    TypeRegistry::RegisterEnum<ScrollMovementType>({
        { "Unrestricted", ScrollMovementType::Unrestricted },
        { "Elastic", ScrollMovementType::Elastic },
        { "Clamped", ScrollMovementType::Clamped },
    });
    TypeRegistry::RegisterEnum<InputContentType>({
        { "Standard", InputContentType::Standard },
        { "Digits", InputContentType::Digits },
    });
}

}
