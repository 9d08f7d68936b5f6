/*
 * Reads the running game on request and answers in JSON text, without changing the game. Json
 * looks everything up afresh on each call and leaves out the parts that do not exist at that
 * moment, so a reader has to test for a key before using it. WidgetRect turns a UI object's
 * corners into a page rectangle. In the web build two exported C functions hand these texts to the
 * page.
 */
#include "content/scenes/PageProbe.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/platform/SceneManager.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/character/PlayerController.h"
#include "game/combat/ShooterController.h"
#include "game/core/IMatch.h"
#include "game/match/GameplayManager.h"
#include "game/progression/DatabaseManager.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace content {

namespace {
const char* StateName(game::IMatch::State state) {
    switch (state) {
        case game::IMatch::State::Started:
            return "Started";
        case game::IMatch::State::Paused:
            return "Paused";
        default:
            return "NotStarted";
    }
}
}  // namespace

std::string PageProbe::Json() {
    nlohmann::json out;
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    out["scene"] = scene ? scene->name() : "";
    out["match"] = StateName(game::IMatch::state);
    // In a scene without a match manager or before a player is set, the "player" key is missing,
    // not null.
    if (auto* manager = game::GameplayManager::Instance()) {
        if (TopDownShooter::PlayerController* player = manager->Player()) {
            const engine::Vector3 p = player->transform()->position();
            nlohmann::json character = {
                {"x", p.x}, {"y", p.y}, {"z", p.z}, {"touchControls", player->UseVirtualJoyStick}};
            if (auto* shooter = player->gameObject()->GetComponent<TopDownShooter::ShooterController>())
                character["rounds"] = shooter->RoundsInHand();
            out["player"] = character;
        }
    }
    if (auto* db = engine::FindObjectOfType<game::DatabaseManager>()) {
        out["experience"] = db->PlayerData().GetExperience(game::ExperienceType::Account);
        out["name"] = db->Username().Value();
    }
    return out.dump();
}

std::string PageProbe::WidgetRect(const std::string& name) {
    // The first active object of that name with usable corners wins; later ones of the same name
    // are not looked at.
    for (engine::Scene* scene : engine::Runtime::Get().loadedScenes())
        for (engine::GameObject* go : scene->objects()) {
            if (go->name() != name || !go->activeInHierarchy()) continue;
            auto* rect = go->GetComponent<engine::ui::RectTransform>();
            engine::Vector2 c[4];
            if (!rect || !rect->GetScreenCorners(c)) continue;
            // Corners 0 and 2 lie diagonally opposite; min and max keep width and height from
            // going negative when the object is mirrored. On a screen 720 high, a top of 700 and a
            // bottom of 650 give y 20 and height 50.
            const float left = std::min(c[0].x, c[2].x), right = std::max(c[0].x, c[2].x);
            const float bottom = std::min(c[0].y, c[2].y), top = std::max(c[0].y, c[2].y);
            // The screen's y runs up; a page's runs down.
            return nlohmann::json{{"x", left},
                                  {"y", float(engine::Screen::height()) - top},
                                  {"width", right - left},
                                  {"height", top - bottom}}
                .dump();
        }
    return "{}";
}

}  // namespace content

#ifdef __EMSCRIPTEN__
// The page calls it as Module.ccall('topdown_probe', 'string') or through cwrap.
extern "C" EMSCRIPTEN_KEEPALIVE const char* topdown_probe() {
    // Static, so the returned pointer outlives the call; the next call overwrites the text, so the
    // caller must copy it first.
    static std::string last;
    last = content::PageProbe::Json();
    return last.c_str();
}
extern "C" EMSCRIPTEN_KEEPALIVE const char* topdown_widget_rect(const char* name) {
    static std::string last;
    // A null name becomes an empty one, because building a std::string from null is undefined.
    last = content::PageProbe::WidgetRect(name ? name : "");
    return last.c_str();
}
#endif
