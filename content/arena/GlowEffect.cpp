/*
 * Builds a glow template once per name and hands back the registered one from then on. The lambda
 * given to the Prefab is the recipe: a primitive under the root, a timed removal and a sound
 * attached by name. It captures by value because it can run after the arguments are gone, and the
 * material is made outside it so that instances share one.
 */
#include "content/arena/GlowEffect.h"

#include <memory>

#include "content/audio/GameSounds.h"
#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/spawning/DestroyByTime.h"

namespace content {

using namespace engine;

Prefab* GlowEffect(const std::string& name, PrimitiveType shape, const Vector3& scale, const Color& tint,
                   float seconds) {
    // The first registration wins: a later call with the same name gets that prefab, and its own
    // shape, scale, tint and seconds are ignored.
    if (Prefab* existing = AssetRegistry::Find<Prefab>(name)) return existing;
    auto material = Material::CreateEffect(tint, /*additive=*/true, name);
    return AssetRegistry::Register<Prefab>(name, std::make_shared<Prefab>(name, [=](GameObject& root) {
                                               GameObject* glow = Primitives::CreateObject(shape, "Glow");
                                               glow->transform()->SetParent(root.transform(), false);
                                               glow->transform()->SetLocalPosition({0, scale.y * 0.5f, 0});
                                               glow->transform()->SetLocalScale(scale);
                                               glow->GetComponent<MeshRenderer>()->SetSharedMaterial(material);
                                               root.AddComponent<game::DestroyByTime>()->TimeToDestroy = seconds;
                                               AttachEffectSound(root, name);
                                           }));
}

}  // namespace content
