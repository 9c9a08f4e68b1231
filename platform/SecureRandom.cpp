/*
 * Fills buffers with random bytes from the kernel, trying getrandom first and the random device if
 * that fails, and builds hex text on top of it. When both fail it throws, so a caller can't
 * mistake an unfilled buffer for random data.
 */
#include "platform/SecureRandom.h"

#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <sys/random.h>
#include <unistd.h>
#include <vector>

namespace Platform {

namespace {

bool FillFromGetrandom(unsigned char* bytes, size_t size)
{
    size_t done = 0;
    while (done < size) {
        // A call may deliver fewer bytes than asked for, so the loop goes on from what is done; a
        // call interrupted by a signal is repeated.
        ssize_t got = getrandom(bytes + done, size - done, 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<size_t>(got);
    }
    return true;
}

bool FillFromDevice(unsigned char* bytes, size_t size)
{
    int fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    size_t done = 0;
    while (done < size) {
        ssize_t got = ::read(fd, bytes + done, size - done);
        // A read of zero bytes counts as a failure, since retrying it could loop forever.
        if (got <= 0) {
            if (got < 0 && errno == EINTR)
                continue;
            ::close(fd);
            return false;
        }
        done += static_cast<size_t>(got);
    }
    ::close(fd);
    return true;
}

}

void SecureRandom::Fill(void* buffer, size_t size)
{
    auto* bytes = static_cast<unsigned char*>(buffer);
    // The device starts again from the first byte, overwriting anything a failed getrandom left.
    if (FillFromGetrandom(bytes, size) || FillFromDevice(bytes, size))
        return;
    throw std::runtime_error("The system offers no source of random numbers");
}

std::string SecureRandom::HexString(size_t byteCount)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::vector<unsigned char> bytes(byteCount);
    Fill(bytes.data(), bytes.size());
    std::string text;
    text.reserve(byteCount * 2);
    for (unsigned char byte : bytes) {
        // High half first: the byte 0x3F becomes "3f".
        text.push_back(digits[byte >> 4]);
        text.push_back(digits[byte & 0xF]);
    }
    return text;
}

}
