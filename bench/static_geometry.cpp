// Drawing the arena's static geometry piece by piece against the same
// geometry merged per material (CombineChildren), in one run, offscreen.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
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
        go->GetComponent<MeshRenderer>()->SetSharedMaterial(m);
    };
    piece(PrimitiveType::Plane, {0, 0, 0}, {6, 1, 6}, floor);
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

}  // namespace
