/*
 * Registers the barrel flashes, one recipe at three sizes. Each is a star of four flat quads under
 * a child object, which the muzzle component on the root takes as its target. All lengths scale
 * with the one size value, so a new flash needs only a name and a number.
 */
#include "content/combat/MuzzleFlashes.h"

#include "content/art/SceneArt.h"
#include "content/combat/CombatTemplates.h"
#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "game/combat/Muzzle.h"

namespace content {

using namespace engine;
using namespace TopDownShooter;
using namespace combat;

namespace {

void RegisterMuzzle(const std::string& name, float size) {
    RegisterTemplate(name, [=](GameObject& g) {
        GameObject* star = GameObject::Create("Star");
        star->transform()->SetParent(g.transform(), false);
        // One glow material serves all three sizes; without the circle sprite it simply stays
        // untextured.
        static const std::shared_ptr<Material> glow = [] {
            auto m = Material::CreateEffect(Color(1.f, 0.85f, 0.45f, 1.f), true, "muzzle_glow");
            if (Sprite* soft = art::sprite("Circle")) m->SetMainTexture(soft->texture());
            return m;
        }();
        for (int i = 0; i < 2; ++i) {
            GameObject* quad =
                art::Piece(star, PrimitiveType::Quad, "Flash", {0, 0, size * 0.3f}, {size, size * 0.35f, 1.f},
                           SharedEffect("muzzle", Color(1.f, 0.85f, 0.4f, 1.f)));
            // The right-hand turn applies first: it rolls the quad upright, then the yaw of 0 or
            // 90 degrees crosses the pair.
            quad->transform()->SetLocalRotation(Euler(0, 90.f * static_cast<float>(i), 0) * Euler(0, 0, 90));
        }
        // Two long blades along the barrel, crossed: whatever the flash's spin, one lies open to the camera above.
        for (int i = 0; i < 2; ++i) {
            // At size 0.5 a blade is 1.6 long and centred 0.65 ahead, so it reaches from 0.15
            // behind the origin to 1.45 in front.
            GameObject* blade = art::Piece(star, PrimitiveType::Quad, "Blade", {0, 0, size * 1.3f},
                                           {size * 1.2f, size * 3.2f, 1.f}, glow);
            blade->transform()->SetLocalRotation(Euler(0, 0, 90.f * static_cast<float>(i)) * Euler(90, 0, 0));
        }
        auto* muzzle = g.AddComponent<Muzzle>();
        muzzle->m_target = RefTo(star->transform());
        muzzle->m_color = Color(1.f, 0.9f, 0.5f, 1.f);
        muzzle->m_duration = 0.08f;
    });
}

}  // namespace

void RegisterMuzzleFlashes() {
    RegisterMuzzle("muzzle_small", 0.35f);
    RegisterMuzzle("muzzle_rifle", 0.5f);
    RegisterMuzzle("muzzle_big", 0.8f);
}

}  // namespace content
