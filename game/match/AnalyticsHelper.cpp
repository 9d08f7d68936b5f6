/*
 * Keeps one attribution reporter alive across scene loads. Awake claims the shared s_instance or
 * retires the newcomer, then connects on mobile; OnApplicationPause goes through the same Connect
 * on a resume.
 */
#include "game/match/AnalyticsHelper.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneQueries.h"
#include "engine/core/GameObjectCalls.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/AttributionClient.h"
#include "engine/platform/PlayerPrefs.h"

namespace game {

void AnalyticsHelper::Awake() {
    if (AnalyticsHelper* living = s_instance.get(); living && living != this) {
        // Out of the scene at once; freed at the end of the frame (not from inside its own wake-up).
        engine::SetActive(gameObject(), false);
        engine::Destroy(gameObject());
        return;
    }
    s_instance = engine::Ref<AnalyticsHelper>(this);
    engine::DontDestroyOnLoad(gameObject());
    if (engine::Application::isMobilePlatform()) Connect();
    else engine::Log::Info("attribution: started on desktop; each return to the foreground is reported");
}

// Unlike Awake, this has no platform check, so a resume connects on desktop as well.
void AnalyticsHelper::OnApplicationPause(bool paused) {
    if (!paused) Connect();
}

void AnalyticsHelper::Connect() {
    const std::string key = engine::AttributionClient::ConfiguredKey(engine::PlayerPrefs::folder()).value_or("");
    engine::AttributionClient& client = engine::AttributionClient::GetInstance(key);
    // The store type is set again before each Connect, so it is in place when the connection
    // starts.
    client.SetAppStoreType(engine::AttributionClient::AppStoreType::GooglePlay);
    client.Connect();
}

}  // namespace game
