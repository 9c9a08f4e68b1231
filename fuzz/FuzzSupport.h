#pragma once

#include "engine/Runtime/Log.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace Fuzz {

inline std::string_view TextOf(const uint8_t* data, size_t size)
{
    return { reinterpret_cast<const char*>(data), size };
}

// The log would print a line for every refused input and slow the run to a crawl.
inline void QuietLog()
{
    Engine::Log::SetEchoToStandardError(Engine::Log::Echo::Nothing);
}

// A broken promise of the code under test: libFuzzer keeps the input that caused it.
[[noreturn]] inline void Fail(const char* what)
{
    std::fprintf(stderr, "fuzz: %s\n", what);
    std::abort();
}

}
