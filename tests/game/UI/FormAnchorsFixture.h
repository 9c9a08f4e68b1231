#pragma once

#include "app/ScratchSession.h"
#include "engine/Assets/AssetDatabase.h"
#include "engine/Assets/Prefab.h"
#include "engine/Scene/GameObject.h"
#include "engine/Scene/Scene.h"
#include "engine/Serialization/Instantiate.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/Rect.h"
#include "engine/UI/RectTransform.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace UITests {

// Forms laid out in canvases of other shapes, each under a root canvas of its own that covers the
// scene's canvas, so that the forms' anchors alone decide where everything goes.
struct CanvasCase {
    const char* name;
    Engine::Vector2 size;
};

inline void PrintTo(const CanvasCase& canvas, std::ostream* out)
{
    *out << canvas.name << " " << canvas.size.x << "x" << canvas.size.y;
}

// 9:16, 9:19.5, 9:21, a 3:4 tablet and a 4:3 landscape screen.
inline const CanvasCase FormCanvases[] = {
    { "Reference", { 1080, 1920 } },
    { "Phone9x19_5", { 1080, 2340 } },
    { "Phone9x21", { 1080, 2520 } },
    { "Tablet3x4", { 1440, 1920 } },
    { "Landscape4x3", { 2560, 1920 } },
};

inline std::string CanvasCaseName(const testing::TestParamInfo<CanvasCase>& info)
{
    return info.param.name;
}

class FormAnchorsFixture : public testing::TestWithParam<CanvasCase> {
protected:
    // A form from the source assets, by its path under assets/.
    Engine::GameObject& Form(const std::string& path)
    {
        auto prefab = database.Load<Engine::Prefab>(path);
        session.Scene().SetCanvasSize(GetParam().size);
        Engine::GameObject& canvas = Engine::RectTransform::CreateObject(session.Scene(), "UI");
        canvas.AddComponent<Engine::Canvas>();
        canvas.AddComponent<Engine::CanvasScaler>();
        return Engine::Instantiate(prefab->Root(), &canvas);
    }

    static Engine::Rect RectOf(const Engine::GameObject& form, const char* path)
    {
        const Engine::GameObject* object = form.Find(path);
        EXPECT_NE(object, nullptr) << path;
        return object ? static_cast<const Engine::RectTransform&>(object->transform()).WorldRect() : Engine::Rect {};
    }

    static float Top(const Engine::Rect& rect) { return rect.y + rect.height; }
    float Width() const { return GetParam().size.x; }
    float Height() const { return GetParam().size.y; }
    float ExtraHeight() const { return Height() - 1920; }

    Engine::AssetDatabase database { LR_SOURCE_ASSETS };
    ScratchSession session;
};

}
