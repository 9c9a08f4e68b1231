/*
 * Answers whether reduced motion is wanted: an override wins, then the browser's media query in an
 * Emscripten build; other builds say false.
 */
#include "engine/Runtime/SystemPreferences.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// clang-format off
EM_JS(int, lr_prefers_reduced_motion, (), {
    return typeof matchMedia === 'function' && matchMedia('(prefers-reduced-motion: reduce)').matches ? 1 : 0;
});
// clang-format on
#endif

namespace Engine {

namespace {
std::optional<bool> g_reducedMotionOverride;
}

bool SystemPreferences::PrefersReducedMotion()
{
    // Tests whether an override is set, not its value, so an override of false counts too.
    if (g_reducedMotionOverride)
        return *g_reducedMotionOverride;
#ifdef __EMSCRIPTEN__
    return lr_prefers_reduced_motion() != 0;
#else
    return false;
#endif
}

void SystemPreferences::OverrideReducedMotion(std::optional<bool> reduced)
{
    g_reducedMotionOverride = reduced;
}

}
