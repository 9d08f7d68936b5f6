/*
 * Shows the player which side a hit came from by lighting the screen's edges. DamageSource notes
 * the direction of a damaging body on contact, and DamageEdgeFlash looks for a drop in health each
 * LateUpdate. On a drop it takes the noted direction if it is fresh, turns it into four edge
 * weights and restarts a timer that fades the images. The weights, alphas, images and glow sprites
 * are all indexed by the Edge enum, so their order must agree.
 */
#include "content/hud/DamageEdgeFlash.h"

#include <algorithm>
#include <cmath>

#include "engine/core/AssetRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneQueries.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/GameObjectCalls.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/combat/Damage.h"
#include "game/combat/HitPoint.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RectTransform.h"
#include "content/art/SceneArt.h"

namespace content {

using namespace engine;

namespace {

// A red glow strong at one side of the texture and gone at the other.
Sprite* EdgeGlow(DamageEdgeFlash::Edge edge) {
    // Built once per edge and kept for the life of the program, so a rebuilt HUD reuses them.
    static Sprite* sprites[4] = {};
    if (sprites[edge]) return sprites[edge];
    const bool across = edge == DamageEdgeFlash::Left || edge == DamageEdgeFlash::Right;
    const int w = across ? 64 : 4, h = across ? 4 : 64;
    auto texture = std::make_shared<Texture2D>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float t =
                across ? (static_cast<float>(x) + 0.5f) / w : (static_cast<float>(y) + 0.5f) / h;  // 0 left/bottom
            // Top and right count from the far side, so t is 0 at the screen's border for every
            // edge.
            if (edge == DamageEdgeFlash::Top || edge == DamageEdgeFlash::Right) t = 1.f - t;
            // Squared, so the glow falls off quickly: halfway in, a quarter of it is left.
            float a = (1.f - t) * (1.f - t);
            texture->SetPixel(x, y, Color(1.f, 0.08f, 0.05f, a));
        }
    texture->Apply();
    static const char* names[] = {"DamageEdgeTop", "DamageEdgeBottom", "DamageEdgeLeft", "DamageEdgeRight"};
    sprites[edge] = AssetRegistry::Register<Sprite>(names[edge], Sprite::Create(texture, names[edge]));
    return sprites[edge];
}

}  // namespace

void BuildDamageEdgeFlash(GameObject* canvas) {
    GameObject* root = art::Child(canvas, "DamageEdgeFlash");
    engine::GetComponent<ui::RectTransform>(root)->Stretch();
    auto* flash = engine::AddComponent<DamageEdgeFlash>(root);
    const struct {
        DamageEdgeFlash::Edge edge;
        Vector2 anchorMin, anchorMax;
    } edges[] = {{DamageEdgeFlash::Top, {0, 0.78f}, {1, 1}},
                 {DamageEdgeFlash::Bottom, {0, 0}, {1, 0.22f}},
                 {DamageEdgeFlash::Left, {0, 0}, {0.16f, 1}},
                 {DamageEdgeFlash::Right, {0.84f, 0}, {1, 1}}};
    for (const auto& e : edges) {
        ui::Image* image = art::MakeImage(root, "Edge", EdgeGlow(e.edge), Color(1, 1, 1, 0));
        image->rectTransform()->SetAnchors(e.anchorMin, e.anchorMax);
        image->rectTransform()->sizeDelta = {0, 0};
        image->raycastTarget = false;
        // Starts hidden; LateUpdate enables the image once its alpha passes 0.01.
        image->SetEnabled(false);
        flash->edges[e.edge] = Ref<ui::Image>(image);
    }
}

void DamageSource::OnCollisionEnter(const Collision& collision) { Note(collision.gameObject()); }
void DamageSource::OnTriggerEnter(Collider& other) { Note(other.gameObject()); }

void DamageSource::Note(GameObject* other) {
    if (!other || !engine::GetComponent<TopDownShooter::Damage>(other)) return;
    Vector3 way(0);
    if (auto* body = engine::GetComponent<Rigidbody>(other)) way = -body->velocity();  // back along the shot
    // A body with almost no speed along the floor tells nothing of its origin, so its position
    // relative to the character is used instead.
    if (way.x * way.x + way.z * way.z < 1e-4f) way = engine::TransformOf(other)->position() - transform()->position();
    way.y = 0.f;
    // Directly above or below there is no floor direction to normalize; the earlier note stays.
    if (way.x * way.x + way.z * way.z < 1e-6f) return;
    direction = Normalized(way);
    time = Time::time();
}

// Returns weights in Edge order. A direction of (3, 4) normalizes to (0.6, 0.8): top 0.8, right
// 0.6, bottom and left 0. A near-zero vector lights all four fully.
std::array<float, 4> DamageEdgeFlash::EdgeWeights(Vector2 onScreen) {
    if (glm::length(onScreen) < 1e-4f) return {1.f, 1.f, 1.f, 1.f};
    onScreen = glm::normalize(onScreen);
    // The edge the hit came through at full strength, its neighbours by how much the way leans to them.
    return {std::max(0.f, onScreen.y), std::max(0.f, -onScreen.y), std::max(0.f, -onScreen.x),
            std::max(0.f, onScreen.x)};
}

void DamageEdgeFlash::Flash(const Vector3& direction) {
    Vector2 onScreen(0);
    if (Camera* camera = Camera::main(); camera && glm::length(direction) > 1e-4f) {
        // The camera's right and its forward laid on the floor are the screen's x and y.
        Vector3 right = camera->transform()->right(), forward = camera->transform()->forward();
        right.y = forward.y = 0.f;
        // A camera looking straight down has no forward on the floor; onScreen then stays zero and
        // all edges light.
        if (glm::length(right) > 1e-4f && glm::length(forward) > 1e-4f)
            onScreen = {glm::dot(direction, Normalized(right)), glm::dot(direction, Normalized(forward))};
    }
    m_weight = EdgeWeights(onScreen);
    // A new hit replaces the weights and restarts the fade; flashes do not add up.
    m_timeLeft = m_duration;
}

void DamageEdgeFlash::LateUpdate() {
    TopDownShooter::HitPoint* player = m_player.get();
    if (!player) {
        GameObject* go = FindWithTag("Player");
        player = go ? engine::GetComponent<TopDownShooter::HitPoint>(go) : nullptr;
        m_player = Ref<TopDownShooter::HitPoint>(player);
        // Starting from the found player's present health keeps a newly found player from flashing
        // at once.
        m_lastHealth = player ? player->CurrentHitPoint() : -1.f;
    }
    if (player) {
        float health = player->CurrentHitPoint();
        if (m_lastHealth >= 0.f && health < m_lastHealth) {
            auto* source = player->GetComponent<DamageSource>();
            // Only a contact under 0.15 s old explains this loss; with an older one, the damage
            // counts as coming from everywhere.
            bool known = source && source->time >= 0.f && Time::time() - source->time < 0.15f;
            Flash(known ? source->direction : Vector3(0));
        }
        // Stored after healing too, so the next drop is measured from the raised value.
        m_lastHealth = health;
    }
    // Unscaled time, so the flash fades at the same pace when the game is slowed or stopped.
    m_timeLeft = std::max(0.f, m_timeLeft - Time::unscaledDeltaTime());
    const float fade = m_duration > 0.f ? m_timeLeft / m_duration : 0.f;
    for (int e = 0; e < 4; ++e) {
        // With 0.225 s of 0.45 left, weight 0.8 and peak 0.7, alpha is 0.7 * 0.8 * 0.5 = 0.28.
        m_alpha[e] = peakAlpha * m_weight[e] * fade;
        if (ui::Image* image = edges[e].get()) {
            image->color.a = m_alpha[e];
            const bool lit = m_alpha[e] > 0.01f;
            if (image->enabled() != lit) image->SetEnabled(lit);
        }
    }
}

}  // namespace content
