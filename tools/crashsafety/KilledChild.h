#pragma once

#include <functional>
#include <string>
#include <sys/types.h>

// The child both harnesses kill: forked to run `body`, which writes one byte to `ready` when it has
// reached the moment the kill is aimed at and never returns. Failures are said on standard error
// after `prefix` ("crashsafety: " or "crashsafety: claim: ").
pid_t StartChild(const std::function<void(int ready)>& body, const std::string& prefix, const char* notReady);
// Waits `microseconds`, kills the child with SIGKILL and reaps it; false when it had ended by itself.
bool KillChild(pid_t child, long microseconds, const std::string& prefix);
