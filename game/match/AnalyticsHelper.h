#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

// Reports the app's start (on mobile builds) and every return to the
// foreground to the attribution service. One lives for the whole run; any
// later one removes its own object at once.
class AnalyticsHelper : public engine::Component {
public:
    static AnalyticsHelper* Instance() { return s_instance.get(); }

    void Awake() override;
    void OnApplicationPause(bool paused) override;
    // Obtains the client for the configured key, sets the Google Play store and connects.
    void Connect();

private:
    static inline engine::Ref<AnalyticsHelper> s_instance;
};

}  // namespace game
