/*
 * Draws and assembles effect art in code: a fireball sprite sheet painted from noise, a dust puff,
 * an explosion's fireball with its lamp, and the jetpack's flames. The sheet is painted on first
 * use, then reused through one static material for every fireball. The frame layout is shared
 * knowledge: the painter, the tile counts and the loop start in AddFireball must change together.
 * The puff is a registered prefab, while the fireball and the jetpack flames are added as children
 * to an object the caller already has.
 */
#include "content/combat/EffectArt.h"

#include <cmath>
#include <memory>

#include "game/camera/FaceCamera.h"
#include "content/combat/JetpackFlame.h"
#include "game/character/MovementCharacterController.h"
#include "game/character/PlayerController.h"
#include "engine/core/AssetRegistry.h"
#include "engine/core/Engine.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/Texture2D.h"
#include "game/feedback/AutoDestructShuriken.h"
#include "game/feedback/LightFlashing.h"
#include "game/feedback/Tiled_Texture_Animation.h"

namespace content {

using namespace engine;

namespace {

// Cheap value noise from integer hashing: the art is the same on every run and takes nothing from the game's random
// stream.
float Hash(int x, int y, int seed) {
    // The casts make negative coordinates wrap to large unsigned values, and unsigned overflow is
    // well defined, so a lattice point gives the same number on each run.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // Only the low 16 bits are kept, so the result lies from 0 to 1, both ends included.
    return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.f;
}

float Noise(float x, float y, int seed) {
    // Floor, not a plain cast, keeps the fractions between 0 and 1 below zero too: -0.3 gives cell
    // -1 and fraction 0.7, where truncation would give cell 0 and fraction -0.3.
    int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    float fx = x - static_cast<float>(ix), fy = y - static_cast<float>(iy);
    float a = Hash(ix, iy, seed), b = Hash(ix + 1, iy, seed), c = Hash(ix, iy + 1, seed),
          d = Hash(ix + 1, iy + 1, seed);
    // The smooth curve flattens the blend at the cell borders, so the lattice doesn't show as
    // creases: a fraction of 0.25 becomes about 0.156, while 0 and 1 stay as they are.
    float u = fx * fx * (3.f - 2.f * fx), v = fy * fy * (3.f - 2.f * fy);
    return (a * (1 - u) + b * u) * (1 - v) + (c * (1 - u) + d * u) * v;
}

}  // namespace

Texture2D* FireballSheet() {
    // The lambda runs once, on the first call; later calls return the same registered texture.
    static Texture2D* sheet = [] {
        constexpr int kFrame = 64, kCols = 4, kRows = 2;
        auto texture = std::make_shared<Texture2D>(kFrame * kCols, kFrame * kRows);
        for (int frame = 0; frame < kCols * kRows; ++frame) {
            // Frames run left to right along the top row, then the bottom row (texture rows count from the bottom).
            const int col = frame % kCols, row = kRows - 1 - frame / kCols;
            // The ball's radius grows through 0.45, 0.63 and 0.81, then stays at 0.95 from frame 3
            // on, which is the part that can loop.
            const float grow = frame < 3 ? 0.45f + 0.18f * static_cast<float>(frame) : 0.95f;
            for (int y = 0; y < kFrame; ++y)
                for (int x = 0; x < kFrame; ++x) {
                    // The half samples the pixel's centre and keeps the range symmetric: x 0 gives
                    // about -0.984 and x 63 gives 0.984.
                    float u = (static_cast<float>(x) + 0.5f) / kFrame * 2.f - 1.f;
                    float v = (static_cast<float>(y) + 0.5f) / kFrame * 2.f - 1.f;
                    // A coarse and a fine layer add up to between 0 and 0.5. The frame number
                    // shifts both, so the outline changes from frame to frame.
                    float n = Noise(u * 3.f + static_cast<float>(frame) * 1.7f, v * 3.f, 7) * 0.35f +
                              Noise(u * 7.f, v * 7.f + static_cast<float>(frame), 11) * 0.15f;
                    // Taking off 0.25 centres the noise, so it moves the edge in or out by at most
                    // 0.25 instead of only shrinking the ball.
                    float r = std::sqrt(u * u + v * v) / grow + n - 0.25f;
                    float heat = Clamp01(1.f - r);
                    // Heat runs from clear red at the rim to pale yellow at the core: 0.5 gives
                    // green 0.7, blue 0.2 and alpha 0.8. Alpha is full from heat 0.625 up, so only
                    // the rim is see-through.
                    Color c(1.f, Clamp01(0.25f + heat * 0.9f), Clamp01(heat * heat * 0.8f), Clamp01(heat * 1.6f));
                    texture->SetPixel(col * kFrame + x, row * kFrame + y, c);
                }
        }
        texture->Apply();
        return AssetRegistry::Register<Texture2D>("FireballSheet", texture);
    }();
    return sheet;
}

Prefab* SoftPuffEffect(const std::string& name, const Color& color, float spread) {
    // A known name returns at once, so a different colour or spread needs a name of its own.
    if (Prefab* existing = AssetRegistry::Find<Prefab>(name)) return existing;
    // Made outside the builder and captured by it, so that one material serves every copy of this
    // puff.
    auto material = Material::CreateEffect(Color::white(), false, name);
    return AssetRegistry::Register<Prefab>(
        name, std::make_shared<Prefab>(name, [=](GameObject& root) {
            GameObject* dust = GameObject::Create("Dust");
            dust->transform()->SetParent(root.transform(), false);
            dust->transform()->SetLocalPosition({0, 0.08f, 0});
            dust->transform()->SetLocalRotation(Euler(90, 0, 0));  // the emitting circle lies on the floor
            auto* ps = dust->AddComponent<ParticleSystem>();
            ps->main.duration = 0.1f;
            ps->main.loop = false;
            ps->main.startLifetime = MinMaxCurve(0.35f, 0.55f);
            // Spread scales only the speed: 1 gives grains from 2 to 3.2, and 0 would leave them
            // where they start.
            ps->main.startSpeed = MinMaxCurve(spread * 2.f, spread * 3.2f);
            ps->main.startSize = MinMaxCurve(0.35f, 0.6f);
            ps->main.startRotation = MinMaxCurve(0.f, 360.f);
            ps->main.startColor.colorMax = color;
            ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
            // With no steady rate and no loop, the 22 grains of the burst at time 0 are the whole
            // puff.
            ps->emission.rateOverTime = 0.f;
            ps->emission.bursts = {{0.f, 22}};
            ps->shape.shapeType = ParticleSystemShapeType::Circle;
            ps->shape.radius = 0.3f;
            ps->sizeOverLifetime.enabled = true;
            ps->sizeOverLifetime.start = 0.8f;
            ps->sizeOverLifetime.end = 2.4f;
            ps->colorOverLifetime.enabled = true;
            ps->colorOverLifetime.start = color;
            ps->colorOverLifetime.end = Color(color.r, color.g, color.b, 0.f);
            ps->renderer.renderMode = ParticleSystemRenderMode::HorizontalBillboard;
            ps->renderer.material = material;
            // Gone once the last grain has faded.
            root.AddComponent<game::AutoDestructShuriken>()->particle = Ref<ParticleSystem>(ps);
        }));
}

void AddFireball(GameObject& parent, float size) {
    // Shared by all fireballs, so the sheet is requested and bound only once.
    static const std::shared_ptr<Material> material = [] {
        auto m = Material::CreateEffect(Color::white(), true, "Fireball");
        m->SetMainTexture(FireballSheet());
        return m;
    }();
    GameObject* ball = Primitives::CreateObject(PrimitiveType::Quad, "Fireball");
    ball->transform()->SetParent(parent.transform(), false);
    ball->transform()->SetLocalPosition({0, size * 0.35f, 0});
    ball->transform()->SetLocalScale({size, size, size});
    auto* renderer = ball->GetComponent<MeshRenderer>();
    renderer->SetSharedMaterial(material);  // the sheet animation takes its own copy
    renderer->castShadows = false;
    ball->AddComponent<game::FaceCamera>();
    auto* sheet = ball->AddComponent<game::Tiled_Texture_Animation>();
    // These counts must match the 4 columns and 2 rows FireballSheet paints, or the tiles would
    // cut across frames.
    sheet->_uvTieX = 4;
    sheet->_uvTieY = 2;
    sheet->_fps = 16.f;
    // Frames 0 to 2 are the flare, which at 16 frames a second lasts about 0.19 seconds; looping
    // from 3 keeps the ball from shrinking back.
    sheet->mLoopStartFrame = 3;

    GameObject* lamp = GameObject::Create("FireLight");
    lamp->transform()->SetParent(parent.transform(), false);
    lamp->transform()->SetLocalPosition({0, 1.f, 0});
    auto* light = lamp->AddComponent<Light>();
    light->type = LightType::Point;
    light->color = Color(1.f, 0.55f, 0.2f);
    light->range = size * 4.f;
    light->intensity = 3.f;
    auto* flicker = lamp->AddComponent<game::LightFlashing>();
    flicker->time = 0.05f;
    flicker->min = 1.5f;
    flicker->max = 4.f;
    flicker->mGlow = Ref<GameObject>(ball);
}

void AttachJetpackFlame(GameObject& root, TopDownShooter::MovementCharacterController& movement,
                        TopDownShooter::PlayerController& input) {
    static const std::shared_ptr<Material> material =
        Material::CreateEffect(Color(1.f, 0.7f, 0.3f, 1.f), true, "JetpackFlame");
    // This component does the switching; the particle systems and the lamp built below are handed
    // to it by reference.
    auto* flame = root.AddComponent<JetpackFlame>();
    flame->movement = Ref<TopDownShooter::MovementCharacterController>(&movement);
    flame->controller = Ref<TopDownShooter::PlayerController>(&input);
    for (float side : {-0.17f, 0.17f}) {
        GameObject* nozzle = GameObject::Create("JetFlame");
        nozzle->transform()->SetParent(root.transform(), false);
        nozzle->transform()->SetLocalPosition({side, 0.68f, -0.45f});
        nozzle->transform()->SetLocalRotation(Euler(90, 0, 0));  // the cone blows down
        auto* ps = nozzle->AddComponent<ParticleSystem>();
        ps->main.duration = 1.f;
        ps->main.loop = true;
        // JetpackFlame decides when the flames burn, so they must not start by themselves.
        ps->main.playOnAwake = false;
        ps->main.startLifetime = MinMaxCurve(0.22f, 0.35f);
        ps->main.startSpeed = MinMaxCurve(5.f, 7.f);
        ps->main.startSize = MinMaxCurve(0.4f, 0.6f);
        ps->main.startColor.colorMax = Color(1.f, 0.85f, 0.45f, 1.f);
        // In world space, flames already blown out stay behind as the character moves, instead of
        // being carried along with it.
        ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
        ps->emission.rateOverTime = 90.f;
        ps->shape.shapeType = ParticleSystemShapeType::Cone;
        ps->shape.angle = 8.f;
        ps->shape.radius = 0.05f;
        ps->sizeOverLifetime.enabled = true;
        ps->sizeOverLifetime.start = 1.f;
        ps->sizeOverLifetime.end = 0.3f;
        ps->colorOverLifetime.enabled = true;
        ps->colorOverLifetime.start = Color(1.f, 0.95f, 0.6f, 1.f);
        ps->colorOverLifetime.end = Color(1.f, 0.3f, 0.05f, 0.f);
        ps->renderer.material = material;
        // A nozzle left out of this list would never be lit.
        flame->flames.push_back(Ref<ParticleSystem>(ps));
    }
    GameObject* glow = GameObject::Create("JetGlow");
    glow->transform()->SetParent(root.transform(), false);
    glow->transform()->SetLocalPosition({0, 0.4f, -0.5f});
    auto* light = glow->AddComponent<Light>();
    light->type = LightType::Point;
    light->color = Color(1.f, 0.6f, 0.25f);
    light->range = 4.f;
    light->intensity = 2.5f;
    flame->m_light = Ref<Light>(light);
}

}  // namespace content
