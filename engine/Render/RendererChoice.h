#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Which of SDL's renderers the window draws with. SDL counts OpenGL as
// accelerated even where Mesa draws it on the CPU (llvmpipe, softpipe,
// swrast); there SDL's own software renderer, its picture going straight to
// the window, costs a fraction of that CPU time and starts no threads.
class RendererChoice {
public:
    struct Decision {
        bool useSoftware { false };
        // Empty unless the renderer is switched: why, for the log line that follows the window's.
        std::string reason;
    };

    // True for a GL_RENDERER string of one of Mesa's CPU rasterisers.
    static bool IsCpuRasteriser(std::string_view glRenderer);
    // `requested` is SDL_RENDER_DRIVER (empty when unset): a renderer asked for is kept.
    // `accelerated` is the name SDL gives its accelerated renderer, `glRenderer` its GL_RENDERER
    // string (empty when it is no GL renderer).
    static Decision Decide(std::string_view requested, std::string_view accelerated, std::string_view glRenderer);
    // `deviceExtensions` holds the extension string of each device EGL lists: where every one is Mesa's
    // software device there is no GPU, and SDL's OpenGL could only draw on the CPU, so the software
    // renderer is chosen without starting OpenGL to ask it. Where nothing was listed, it is asked.
    static Decision DecideFromDevices(std::string_view requested, const std::vector<std::string>& deviceExtensions);
    // The rasteriser threads a GL renderer on the CPU may start: the window is small, and a thread a
    // core costs more in start-up and wake-ups than it saves.
    static constexpr const char* CpuRasteriserThreads = "2";
};

}
