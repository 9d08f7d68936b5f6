/*
 * Keeps one shared list of enabled markers: enabling appends, disabling removes, and Active()
 * hands out raw pointers in list order.
 */
#include "engine/ui/MinimapMarker.h"

#include <algorithm>

namespace engine::ui {

namespace {
std::vector<Ref<MinimapMarker>>& Registry() {
    static std::vector<Ref<MinimapMarker>> markers;
    return markers;
}
}  // namespace

void MinimapMarker::OnEnable() { Registry().emplace_back(this); }

void MinimapMarker::OnDisable() {
    std::erase_if(Registry(), [this](const Ref<MinimapMarker>& r) { return !r || r.get() == this; });
}

std::vector<MinimapMarker*> MinimapMarker::Active() {
    auto& all = Registry();
    // References whose object is gone are dropped first, so no null pointer reaches the caller.
    std::erase_if(all, [](const Ref<MinimapMarker>& r) { return !r; });
    std::vector<MinimapMarker*> out;
    out.reserve(all.size());
    for (auto& r : all) out.push_back(r.get());
    return out;
}

}  // namespace engine::ui
