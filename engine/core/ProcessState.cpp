#include "engine/core/ProcessState.h"

#include <mutex>
#include <vector>

namespace engine {

namespace {
struct Resets {
    std::mutex mutex;
    std::vector<std::function<void()>> list;
};
Resets& R() {
    static Resets resets;
    return resets;
}
}  // namespace

bool ProcessState::AddReset(std::function<void()> reset) {
    Resets& r = R();
    std::lock_guard lock(r.mutex);
    r.list.push_back(std::move(reset));
    return true;
}

void ProcessState::ResetAll() {
    Resets& r = R();
    // Not under the lock: a reset may touch a state for the first time, which adds one.
    for (size_t i = 0;; ++i) {
        std::function<void()> reset;
        {
            std::lock_guard lock(r.mutex);
            if (i >= r.list.size()) break;
            reset = r.list[i];
        }
        reset();
    }
}

}  // namespace engine
