#pragma once

#include "engine/Runtime/AtomicFile.h"

#include <cerrno>
#include <unistd.h>

namespace GameTests {

// A full disk under the file writer: after the first `writesThatSucceed`
// writes, every write fails with ENOSPC, until the object goes.
class FailingDisk {
public:
    explicit FailingDisk(int writesThatSucceed = 0)
    {
        s_writesLeft = writesThatSucceed;
        Engine::AtomicFile::SetWriteCall(&Write);
    }
    ~FailingDisk() { Engine::AtomicFile::SetWriteCall(nullptr); }
    FailingDisk(const FailingDisk&) = delete;
    FailingDisk& operator=(const FailingDisk&) = delete;

private:
    static ssize_t Write(int fd, const void* data, size_t size)
    {
        if (s_writesLeft > 0) {
            --s_writesLeft;
            return ::write(fd, data, size);
        }
        errno = ENOSPC;
        return -1;
    }

    static inline int s_writesLeft { 0 };
};

}
