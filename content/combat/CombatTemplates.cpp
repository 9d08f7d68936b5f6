/*
 * Keeps one template or material per name, so repeated registrations and copies reuse the same
 * object. Templates live in the asset registry, materials in static maps that hold them until the
 * program ends.
 */
#include "content/combat/CombatTemplates.h"

#include <map>

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "game/spawning/PoolItemAutodestroyer.h"

namespace content::combat {

using namespace engine;

Prefab* Template(const std::string& name) { return AssetRegistry::Find<Prefab>(name); }

Prefab* RegisterTemplate(const std::string& name, Prefab::Builder builder) {
    if (Prefab* existing = Template(name)) return existing;
    return AssetRegistry::Register<Prefab>(name, std::make_shared<Prefab>(name, std::move(builder)));
}

// The colour counts only on the first call for a name; later calls get the existing material
// unchanged.
std::shared_ptr<Material> SharedLit(const std::string& name, const Color& color) {
    static std::map<std::string, std::shared_ptr<Material>> materials;
    auto& m = materials[name];
    if (!m) m = Material::CreateLit(color, name);
    return m;
}

// Repainting affects every object that already uses this material, not just the next copy.
std::shared_ptr<Material> TunedLit(const std::string& name, const Color& color) {
    auto m = SharedLit(name, color);
    const Color now = m->color();
    if (now.r != color.r || now.g != color.g || now.b != color.b || now.a != color.a) m->SetColor(color);
    return m;
}

// Has its own map, so a lit and an effect material may share a name.
std::shared_ptr<Material> SharedEffect(const std::string& name, const Color& color) {
    static std::map<std::string, std::shared_ptr<Material>> materials;
    auto& m = materials[name];
    if (!m) m = Material::CreateEffect(color, true, name);
    return m;
}

void ReturnAfter(GameObject& g, float seconds) { g.AddComponent<game::PoolItemAutodestroyer>()->m_duration = seconds; }

}  // namespace content::combat
