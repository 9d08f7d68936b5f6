// Costs of the presentation layer per frame, each against the bare work it wraps.
#include <benchmark/benchmark.h>
#include <imgui.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIGraph.h"
#include "engine/ui/UIRenderer.h"

using namespace engine;

namespace {

constexpr int kParticles = 2000;
constexpr int kWidgets = 200;

// A particle system holding kParticles that live long enough for the run.
void BM_ParticleSystemSimulate(benchmark::State& state) {
    Runtime::Reset();
    auto* ps = GameObject::Create("Effect")->AddComponent<ParticleSystem>();
    ps->main.maxParticles = kParticles;
    ps->main.startLifetime = 1e6f;
    ps->main.gravityModifier = 1.f;
    ps->emission.rateOverTime = 0.f;
    Runtime::Get().Frame(1.f / 60.f);
    ps->Emit(kParticles);
    for (auto _ : state) ps->Simulate(1.f / 60.f);
    benchmark::DoNotOptimize(ps->particleCount());
    Runtime::Reset();
}
BENCHMARK(BM_ParticleSystemSimulate);

// Baseline: the same ageing and integration over a plain array.
void BM_PlainParticleLoop(benchmark::State& state) {
    struct P {
        Vector3 position, velocity;
        float life;
    };
    std::vector<P> ps(kParticles, P{Vector3(0), Vector3(0, 5, 0), 1e6f});
    const Vector3 g(0, -9.81f, 0);
    const float dt = 1.f / 60.f;
    for (auto _ : state) {
        for (P& p : ps) {
            p.life -= dt;
            p.velocity += g * dt;
            p.position += p.velocity * dt;
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainParticleLoop);

// kWidgets rows (an image with a stretched label each) on one canvas.
GameObject* BuildRows() {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<ui::Canvas>();
    canvas->AddComponent<ui::RectTransform>();
    for (int i = 0; i < kWidgets; ++i) {
        GameObject* go = GameObject::Create("Row");
        go->transform()->SetParent(canvas->transform(), false);
        auto* rt = go->AddComponent<ui::RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->anchoredPosition = {float(100 + (i % 10) * 110), float(40 + (i / 10) * 32)};
        rt->sizeDelta = {100, 28};
        go->AddComponent<ui::Image>()->color = Color(0.2f, 0.3f, 0.4f);
        GameObject* label = GameObject::Create("Label");
        label->transform()->SetParent(go->transform(), false);
        label->AddComponent<ui::RectTransform>()->Stretch();
        label->AddComponent<ui::Text>()->text = "Row " + std::to_string(i);
    }
    Runtime::Get().Frame(1.f / 60.f);
    return canvas;
}

// The UI renderer laying out and drawing the rows.
void BM_UIRendererPaint(benchmark::State& state) {
    Runtime::Reset();
    ui::UIRenderer renderer;
    BuildRows();
    for (auto _ : state) renderer.Paint(1280, 720, 1.f / 60.f);
    Runtime::Reset();
}
BENCHMARK(BM_UIRendererPaint);

// The same with one label changing every frame (a HUD's clock or ammo count):
// that canvas is walked and checked widget by widget again each time.
void BM_UIRendererPaintOneLabelChanges(benchmark::State& state) {
    Runtime::Reset();
    ui::UIRenderer renderer;
    GameObject* root = BuildRows();
    auto* label = root->transform()->GetChild(0)->GetChild(0)->gameObject()->GetComponent<ui::Text>();
    int n = 0;
    for (auto _ : state) {
        label->text = "Row " + std::to_string(n++ % 100);
        renderer.Paint(1280, 720, 1.f / 60.f);
    }
    Runtime::Reset();
}
BENCHMARK(BM_UIRendererPaintOneLabelChanges);

// The walk that drawing and hit testing share, over rows that stay put (a
// HUD between changes)...
void BM_UIWalkUnchanged(benchmark::State& state) {
    Runtime::Reset();
    auto* canvas = BuildRows()->GetComponent<ui::Canvas>();
    std::vector<ui::UIElement> elements;
    for (auto _ : state) {
        elements.clear();
        ui::UIGraph::Collect(*canvas, elements);
        benchmark::DoNotOptimize(elements.data());
    }
    Runtime::Reset();
}
BENCHMARK(BM_UIWalkUnchanged);

// ...against the baseline of the same walk where every row moves each time,
// so every rectangle is placed again.
void BM_UIWalkEveryRowMoves(benchmark::State& state) {
    Runtime::Reset();
    GameObject* root = BuildRows();
    auto* canvas = root->GetComponent<ui::Canvas>();
    std::vector<ui::RectTransform*> rows;
    for (Transform* t : root->transform()->children())
        rows.push_back(t->gameObject()->GetComponent<ui::RectTransform>());
    std::vector<ui::UIElement> elements;
    float shift = 0.f;
    for (auto _ : state) {
        shift = shift > 0.f ? 0.f : 1.f;
        for (ui::RectTransform* rt : rows) rt->anchoredPosition.x += shift > 0.f ? 1.f : -1.f;
        elements.clear();
        ui::UIGraph::Collect(*canvas, elements);
        benchmark::DoNotOptimize(elements.data());
    }
    Runtime::Reset();
}
BENCHMARK(BM_UIWalkEveryRowMoves);

// What a frame put in the background draw list, to check that both sides draw the same.
struct DrawnFrame {
    std::vector<ImDrawVert> vertices;
    std::vector<ImDrawIdx> indices;
    int commands = 0;
    bool operator==(const DrawnFrame& o) const {
        return commands == o.commands && indices == o.indices && vertices.size() == o.vertices.size() &&
               std::memcmp(vertices.data(), o.vertices.data(), vertices.size() * sizeof(ImDrawVert)) == 0;
    }
};

DrawnFrame BackgroundList() {
    const ImDrawList* dl = ImGui::GetBackgroundDrawList();
    return {
        {dl->VtxBuffer.begin(), dl->VtxBuffer.end()}, {dl->IdxBuffer.begin(), dl->IdxBuffer.end()}, dl->CmdBuffer.Size};
}

// Baseline: the same rectangles and labels straight into an ImGui draw list,
// each label's text held as the widgets hold theirs. The quads and glyphs
// come out exactly as the UI renderer's (checked before timing).
void BM_RawImGuiDrawList(benchmark::State& state) {
    Runtime::Reset();
    ui::UIRenderer renderer;  // for the same context and fonts
    BuildRows();
    renderer.Paint(1280, 720, 1.f / 60.f);
    const DrawnFrame painted = BackgroundList();
    Runtime::Reset();

    ImFont* font = ImGui::GetIO().Fonts->Fonts[0];
    const ImVec2 white = ImGui::GetIO().Fonts->TexUvWhitePixel;
    std::vector<std::string> texts;
    for (int i = 0; i < kWidgets; ++i) texts.push_back("Row " + std::to_string(i));
    auto frame = [&] {
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = ImVec2(1280, 720);
        io.DeltaTime = 1.f / 60.f;
        ImGui::NewFrame();
        ImDrawList* dl = ImGui::GetBackgroundDrawList();
        for (int i = 0; i < kWidgets; ++i) {
            const float x = float(50 + (i % 10) * 110), y = float(720 - 54 - (i / 10) * 32);
            // Corners from the bottom left, clockwise, as the UI lays its quads.
            dl->AddImageQuad(io.Fonts->TexID, ImVec2(x, y + 28), ImVec2(x, y), ImVec2(x + 100, y),
                             ImVec2(x + 100, y + 28), white, white, white, white, IM_COL32(51, 77, 102, 255));
            const std::string& text = texts[size_t(i)];
            dl->AddText(font, 14.f, ImVec2(x, y), IM_COL32_WHITE, text.data(), text.data() + text.size());
        }
    };
    frame();
    if (!(BackgroundList() == painted)) {
        ImGui::Render();
        state.SkipWithError("the raw drawing differs from the UI renderer's");
        return;
    }
    ImGui::Render();
    for (auto _ : state) {
        frame();
        ImGui::Render();
    }
}
BENCHMARK(BM_RawImGuiDrawList);

}  // namespace
