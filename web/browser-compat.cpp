// C library calls the game makes that emscripten 3.1.6 does not provide.
#include <cerrno>
#include <cstddef>
#include <spawn.h>
#include <sys/types.h>
#include <unistd.h>

extern "C" {

// The browser's cryptographic random source, through getentropy's 256-byte pieces.
ssize_t getrandom(void* buffer, size_t length, unsigned int)
{
    auto* bytes = static_cast<unsigned char*>(buffer);
    size_t done = 0;
    while (done < length) {
        size_t piece = length - done < 256 ? length - done : 256;
        if (getentropy(bytes + done, piece) != 0)
            return done > 0 ? static_cast<ssize_t>(done) : -1;
        done += piece;
    }
    return static_cast<ssize_t>(done);
}

// A page starts no programs; links open through the page instead.
int posix_spawnp(
    pid_t*, const char*, const posix_spawn_file_actions_t*, const posix_spawnattr_t*, char* const[], char* const[])
{
    return ENOSYS;
}
}
