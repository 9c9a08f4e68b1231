#pragma once

#include <cstddef>
#include <string>

namespace Platform {

// Random values from the operating system (getrandom, else /dev/urandom),
// for tokens and identifiers that must not be guessable.
class SecureRandom {
public:
    // `byteCount` random bytes as lower-case hex text.
    static std::string HexString(size_t byteCount);
    // Fills `size` bytes; throws std::runtime_error when the system has no random source.
    static void Fill(void* buffer, size_t size);
};

}
