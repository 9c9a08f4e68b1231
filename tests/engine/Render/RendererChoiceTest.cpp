#include "engine/Render/RendererChoice.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace EngineTests {
namespace {

// Mesa's CPU rasterisers give way to SDL's software renderer; a GPU, a renderer asked for by name, or
// one that is no GL renderer at all is kept.
TEST(RendererChoice, OnlyGlDrawnOnTheCpuIsSwitchedAndOnlyWhenNoRendererWasAskedFor)
{
    struct Case {
        const char* requested;
        const char* accelerated;
        const char* glRenderer;
        bool useSoftware;
    };
    const Case cases[] = {
        { "", "opengl", "llvmpipe (LLVM 15.0.6, 256 bits)", true },
        { "", "opengles2", "llvmpipe (LLVM 15.0.6, 128 bits)", true },
        { "", "opengl", "softpipe", true },
        { "", "opengl", "Mesa DRI Software Rasterizer", true },
        { "", "opengl", "swrast", true },
        { "", "opengl", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false },
        { "", "opengl", "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false },
        { "", "opengl", "NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false },
        // A GL string that could not be read says nothing against the GPU.
        { "", "opengl", "", false },
        { "", "software", "", false },
        { "opengl", "opengl", "llvmpipe (LLVM 15.0.6, 256 bits)", false },
        { "opengles2", "opengles2", "llvmpipe (LLVM 15.0.6, 256 bits)", false },
        { "software", "software", "", false },
    };
    for (const auto& c : cases) {
        auto decision = Engine::RendererChoice::Decide(c.requested, c.accelerated, c.glRenderer);
        EXPECT_EQ(decision.useSoftware, c.useSoftware)
            << c.requested << " / " << c.accelerated << " / " << c.glRenderer;
        EXPECT_EQ(decision.reason.empty(), !c.useSoftware) << c.glRenderer;
    }
}

// Without a GPU, EGL lists only Mesa's software device: the software renderer is chosen before OpenGL is
// started at all. A real device among them, no list at all, or a renderer asked for leaves it to OpenGL's string.
TEST(RendererChoice, OnlyMesasSoftwareDeviceChoosesTheSoftwareRendererWithoutAskingOpenGl)
{
    const std::string software = "EGL_MESA_device_software EGL_EXT_device_drm_render_node";
    const std::string gpu = "EGL_EXT_device_drm EGL_EXT_device_drm_render_node";
    const std::string nvidia = "EGL_NV_device_cuda EGL_EXT_device_drm EGL_EXT_device_drm_render_node";
    struct Case {
        const char* requested;
        std::vector<std::string> devices;
        bool useSoftware;
    };
    const Case cases[] = {
        { "", { software }, true },
        { "", { software, software }, true },
        { "", { gpu, software }, false },
        { "", { nvidia }, false },
        { "", { "" }, false },
        { "", {}, false },
        { "opengl", { software }, false },
        { "software", { software }, false },
    };
    for (const auto& c : cases) {
        auto decision = Engine::RendererChoice::DecideFromDevices(c.requested, c.devices);
        EXPECT_EQ(decision.useSoftware, c.useSoftware) << c.requested << " / " << c.devices.size() << " devices";
        EXPECT_EQ(decision.reason.empty(), !c.useSoftware);
    }
    EXPECT_EQ(Engine::RendererChoice::DecideFromDevices("", { software }).reason,
        "render: no GPU here (EGL lists only Mesa's software device), so SDL's software renderer draws rather than "
        "OpenGL on the CPU; SDL_RENDER_DRIVER=opengl chooses OpenGL");
}

// The log line after the window's says what was offered, what it runs on, and how to keep it.
TEST(RendererChoice, TheReasonNamesTheRasteriserAndTheSettingThatKeepsIt)
{
    auto decision = Engine::RendererChoice::Decide("", "opengl", "llvmpipe (LLVM 15.0.6, 256 bits)");
    EXPECT_EQ(decision.reason,
        "render: opengl draws on the CPU here (llvmpipe (LLVM 15.0.6, 256 bits)), so SDL's software renderer "
        "draws instead; SDL_RENDER_DRIVER=opengl keeps it");
}

}
}
