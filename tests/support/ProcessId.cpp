/*
 * Asks the operating system for the process id, or node's `process` object in a web build, giving
 * 0 where that is absent.
 */
#include "support/ProcessId.h"

#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

int ProcessId() {
#ifdef __EMSCRIPTEN__
    // clang-format off
    return EM_ASM_INT({ return (typeof process != "undefined" && process.pid) ? process.pid : 0; });
    // clang-format on
#else
    return static_cast<int>(::getpid());
#endif
}
