// Drawing the arena's static geometry piece by piece against the same
// geometry merged per material (CombineChildren), in one run, offscreen;
// and the draw calls of a busy arena frame against its bare surface pass.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/Screen.h"
#include "game/feedback/CombineChildren.h"

using namespace engine;

namespace {

constexpr int W = 1280, H = 720;

// The arena's layout: the floor, four walls, buildings and low walls, plus
// `extraPieces` crates and posts of cover for a busier level.
void BuildArena(int extraPieces, bool combine) {
    Runtime::Reset();
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    auto* camera = cam->AddComponent<Camera>();
    camera->fieldOfView = 50.f;
    cam->transform()->SetPosition({0, 19, -15});
    cam->transform()->LookAt({0, 0, 0});
    GameObject* sun = GameObject::Create("Sun");
    auto* light = sun->AddComponent<Light>();
    light->type = LightType::Directional;
    light->shadows = LightShadows::Soft;
    sun->transform()->SetRotation(Euler(55, -30, 0));

    GameObject* arena = GameObject::Create("Arena");
    auto floor = Material::CreateLit(Color(0.78f, 0.76f, 0.72f), "ArenaFloor");
    auto wall = Material::CreateLit(Color(0.45f, 0.36f, 0.3f), "ArenaWall");
    auto concrete = Material::CreateLit(Color(0.62f, 0.6f, 0.56f), "Building");
    auto brick = Material::CreateLit(Color(0.55f, 0.3f, 0.24f), "Brick");
    auto piece = [&](PrimitiveType type, const Vector3& at, const Vector3& size, const std::shared_ptr<Material>& m) {
        GameObject* go = Primitives::CreateObject(type, "Piece");
        go->transform()->SetParent(arena->transform(), false);
        go->transform()->SetLocalPosition(at);
        go->transform()->SetLocalScale(size);
        auto* renderer = go->GetComponent<MeshRenderer>();
        renderer->SetSharedMaterial(m);
        return renderer;
    };
    piece(PrimitiveType::Plane, {0, 0, 0}, {6, 1, 6}, floor)->castShadows =
        false;  // as in the game: nothing lies below
    piece(PrimitiveType::Cube, {0, 1.5f, 30}, {60, 3, 1}, wall);
    piece(PrimitiveType::Cube, {0, 1.5f, -30}, {60, 3, 1}, wall);
    piece(PrimitiveType::Cube, {30, 1.5f, 0}, {1, 3, 60}, wall);
    piece(PrimitiveType::Cube, {-30, 1.5f, 0}, {1, 3, 60}, wall);
    piece(PrimitiveType::Cube, {-19, 2.5f, 4}, {8, 5, 12}, concrete);
    piece(PrimitiveType::Cube, {19, 3, -3}, {8, 6, 10}, concrete);
    piece(PrimitiveType::Cube, {2, 2, 21}, {14, 4, 6}, brick);
    piece(PrimitiveType::Cube, {-8, 0.6f, -14}, {8, 1.2f, 1}, brick);
    piece(PrimitiveType::Cube, {9, 0.6f, 13}, {1, 1.2f, 8}, brick);
    piece(PrimitiveType::Cube, {-3, 1.25f, 3}, {3, 2.5f, 3}, concrete);
    for (int i = 0; i < extraPieces; ++i) {
        float x = -14.f + float(i % 10) * 3.f, z = -24.f + float(i / 10) * 3.f;
        piece(PrimitiveType::Cube, {x, 0.5f, z}, {0.8f, 1, 0.8f}, i % 2 ? brick : concrete);
    }
    if (combine) arena->AddComponent<game::CombineChildren>();
    Runtime::Get().Frame(1.f / 60.f);  // wakes everything; the combiner merges at its first frame
}

struct Gl {
    std::unique_ptr<Window> window;
    std::unique_ptr<GLRenderer> renderer;
};
Gl* Context() {
    static Gl* gl = [] {
        auto* g = new Gl;
        WindowOptions o;
        o.width = W, o.height = H, o.hidden = true, o.preferOffscreen = true;
        std::string error;
        g->window = Window::Create(o, &error);
        if (!g->window) return g;
        g->renderer = std::make_unique<GLRenderer>();
        if (!g->renderer->Initialize(&error)) g->renderer.reset();
        Screen::SetSize(W, H);
        return g;
    }();
    return gl;
}

void RenderArena(benchmark::State& state, bool combine) {
    Gl* gl = Context();
    if (!gl->renderer) {
        state.SkipWithError("no OpenGL 3.3 context");
        return;
    }
    BuildArena(static_cast<int>(state.range(0)), combine);
    for (auto _ : state) {
        gl->renderer->BeginFrame(W, H);
        gl->renderer->Render(W, H);
        benchmark::DoNotOptimize(gl->renderer->ReadPixels(1, 1));  // waits for the frame
    }
    state.counters["draw_calls"] = gl->renderer->stats().drawCalls;
    state.counters["shadow_casters"] = gl->renderer->stats().shadowCasters;
    Runtime::Reset();
}

// Baseline: every piece its own draw call.
void BM_ArenaPieceByPiece(benchmark::State& state) { RenderArena(state, false); }
BENCHMARK(BM_ArenaPieceByPiece)->Arg(0)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_ArenaCombined(benchmark::State& state) { RenderArena(state, true); }
BENCHMARK(BM_ArenaCombined)->Arg(0)->Arg(100)->Unit(benchmark::kMillisecond);

// The merged arena in play: `props` shadow-casting crates spread over the
// whole floor (most of them out of the picture, as in a match) and a few
// effects playing in view. `shadowsAndEffects` false leaves the sun without
// shadows and the effects without particles: the bare surface pass.
void BuildBusyArena(int props, bool shadowsAndEffects) {
    BuildArena(0, true);
    auto crate = Material::CreateLit(Color(0.7f, 0.45f, 0.25f), "Crate");
    for (int i = 0; i < props; ++i) {
        GameObject* go = Primitives::CreateObject(PrimitiveType::Cube, "Crate");
        const float x = -27.f + float(i % 14) * 4.f, z = -27.f + float(i / 14 % 14) * 4.f;
        go->transform()->SetPosition({x, 0.5f + float(i / 196), z});
        go->GetComponent<MeshRenderer>()->SetSharedMaterial(crate);
    }
    std::vector<ParticleSystem*> effects;
    for (int i = 0; i < 8; ++i) {
        auto* ps = GameObject::Create("Effect")->AddComponent<ParticleSystem>();
        ps->transform()->SetPosition({-8.f + float(i) * 2.f, 1.f, -2.f});
        ps->main.startLifetime = 1e6f;
        ps->main.startSpeed = 0.5f;
        ps->main.startSize = 0.3f;
        ps->emission.rateOverTime = 0.f;
        effects.push_back(ps);
    }
    if (!shadowsAndEffects)
        for (Light* light : Light::enabledLights()) light->shadows = LightShadows::None;
    Runtime::Get().Frame(1.f / 60.f);
    if (shadowsAndEffects)
        for (ParticleSystem* ps : effects) ps->Emit(40);
}

// Times the renderer's draw calls alone (what the game reports as its scene
// draw time); the frame is then finished outside the timing.
void DrawBusyArena(benchmark::State& state, bool shadowsAndEffects) {
    Gl* gl = Context();
    if (!gl->renderer) {
        state.SkipWithError("no OpenGL 3.3 context");
        return;
    }
    BuildBusyArena(static_cast<int>(state.range(0)), shadowsAndEffects);
    for (auto _ : state) {
        gl->renderer->BeginFrame(W, H);
        const auto start = std::chrono::steady_clock::now();
        gl->renderer->Render(W, H);
        const auto end = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(gl->renderer->ReadPixels(1, 1));
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["draw_calls"] = gl->renderer->stats().drawCalls;
    state.counters["shadow_casters"] = gl->renderer->stats().shadowCasters;
    state.counters["particles"] = gl->renderer->stats().particles;
    Runtime::Reset();
}

// Baseline: the same surfaces without the shadow map and the effects.
void BM_BusyArenaSurfacesOnly(benchmark::State& state) { DrawBusyArena(state, false); }
BENCHMARK(BM_BusyArenaSurfacesOnly)->Arg(200)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_BusyArenaFrame(benchmark::State& state) { DrawBusyArena(state, true); }
BENCHMARK(BM_BusyArenaFrame)->Arg(200)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
