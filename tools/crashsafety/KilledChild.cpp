/*
 * Forks a child and learns through a pipe when it is ready to be killed; the pid StartChild
 * returns then goes to KillChild, which ends and reaps it.
 */
#include "KilledChild.h"

#include <csignal>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

pid_t StartChild(const std::function<void(int ready)>& body, const std::string& prefix, const char* notReady)
{
    int ready[2];
    if (::pipe(ready) != 0) {
        std::perror((prefix + "pipe").c_str());
        return -1;
    }
    // Output still buffered would be copied by the fork and could be printed twice.
    std::fflush(nullptr);
    pid_t child = ::fork();
    if (child < 0) {
        std::perror((prefix + "fork").c_str());
        return -1;
    }
    if (child == 0) {
        ::close(ready[0]);
        body(ready[1]);
        _exit(3);
    }
    ::close(ready[1]);
    char byte = 0;
    // With the parent's write end closed, a child that exits early gives end of file here instead
    // of a read that blocks.
    bool reached = ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    if (!reached) {
        std::fprintf(stderr, "%s%s\n", prefix.c_str(), notReady);
        return -1;
    }
    return child;
}

bool KillChild(pid_t child, long microseconds, const std::string& prefix)
{
    ::usleep(static_cast<useconds_t>(microseconds));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFSIGNALED(status)) {
        std::fprintf(stderr, "%sthe child ended by itself (status %d)\n", prefix.c_str(), status);
        return false;
    }
    return true;
}
