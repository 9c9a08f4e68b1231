#pragma once

#include "engine/Render/HeadlessRenderer.h"
#include "engine/Scene/GameObject.h"
#include "engine/Scene/Math.h"
#include "engine/Scene/Scene.h"
#include "engine/Scene/Transform.h"
#include "engine/UI/Rect.h"
#include "engine/UI/RectTransform.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace UITests {

struct Rgb {
    int r;
    int g;
    int b;

    friend bool operator==(const Rgb&, const Rgb&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Rgb& rgb)
    {
        return out << "rgb(" << rgb.r << ", " << rgb.g << ", " << rgb.b << ")";
    }
};

// Draws a scene at the canvas's full 1080×1920 and reads its pixels at canvas
// points; a fixture takes it as a base. Set LR_UI_SCREENSHOTS to a folder to keep the pictures.
class RenderProbe {
public:
    testing::AssertionResult Draw(const Engine::Scene& scene, const std::string& name)
    {
        if (!renderer.IsReady())
            return testing::AssertionFailure() << "the headless renderer did not start";
        if (!renderer.Render(scene))
            return testing::AssertionFailure() << "the scene was not drawn";
        if (const char* folder = std::getenv("LR_UI_SCREENSHOTS"))
            (void)renderer.SaveScreenshot(std::filesystem::path(folder) / (name + ".png"));
        return testing::AssertionSuccess();
    }

    // The pixel at a point of the canvas, whose y runs up.
    Rgb PixelAt(Engine::Vector2 point) const
    {
        uint32_t argb = renderer.PixelAt(static_cast<int>(point.x), 1920 - 1 - static_cast<int>(point.y));
        return { static_cast<int>((argb >> 16) & 0xff), static_cast<int>((argb >> 8) & 0xff),
            static_cast<int>(argb & 0xff) };
    }

    static Engine::Rect RectOf(const Engine::Transform& transform)
    {
        return static_cast<const Engine::RectTransform&>(transform).WorldRect();
    }
    static Engine::Rect RectOf(const Engine::GameObject& object) { return RectOf(object.transform()); }

    Engine::HeadlessRenderer renderer;
};

}
