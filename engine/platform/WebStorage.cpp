#include "engine/platform/WebStorage.h"

#include "engine/core/ProcessState.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

// web/storage.js defines Module.topdownStorage; without it (a page that did not
// mount the folder) the files live in memory only and there is nothing to flush.
// The JavaScript below keeps its own layout.
// clang-format off
EM_JS(void, topdown_storage_flush, (), {
    if (Module["topdownStorage"]) Module["topdownStorage"].flush();
});
EM_JS(int, topdown_storage_persistent, (),
      { return Module["topdownStorage"] && Module["topdownStorage"].persistent() ? 1 : 0; });
// clang-format on
#endif

namespace engine {

namespace {
uint64_t& Requests() {
    static uint64_t n = 0;
    static const bool resettable = ProcessState::AddReset(&WebStorage::ResetForTests);
    (void)resettable;
    return n;
}
}  // namespace

void WebStorage::Flush() {
    ++Requests();
#ifdef __EMSCRIPTEN__
    topdown_storage_flush();
#endif
}

uint64_t WebStorage::flushRequests() { return Requests(); }

bool WebStorage::persistent() {
#ifdef __EMSCRIPTEN__
    return topdown_storage_persistent() != 0;
#else
    return true;
#endif
}

void WebStorage::ResetForTests() { Requests() = 0; }

}  // namespace engine
