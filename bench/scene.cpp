// Unloading a scene: the cost must grow with the number of objects, not with
// its square. The 1 000-object scene is the baseline of the 10 000 one.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

struct Mover : Component {
    float speed = 1;
    void Update() override { transform()->Translate(Vector3(0, 0, speed * Time::deltaTime())); }
};

struct Marker : Component {};

// A scene like an arena: roots with a child each, a behaviour and a plain component.
void Build(Scene* scene, int objects) {
    for (int i = 0; i < objects / 2; ++i) {
        GameObject* root = GameObject::Create("Root", scene);
        root->AddComponent<Mover>();
        GameObject* child = GameObject::Create("Child", scene);
        child->transform()->SetParent(root->transform());
        child->AddComponent<Marker>();
    }
}

void SceneUnload(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    Log::SetConsoleLevel(engine::LogLevel::Off);
    Runtime::Reset();
    Runtime& rt = Runtime::Get();
    for (auto _ : state) {
        state.PauseTiming();
        Build(rt.activeScene(), objects);
        rt.Frame(1.f / 60.f);  // started and updated once, as a played level is
        Scene* next = rt.CreateScene("Next", "", -1);
        state.ResumeTiming();
        rt.ReplaceActiveScene(next);
        rt.Frame(1.f / 60.f);  // the frame's end tidies the runtime's lists: part of the unload
    }
    state.SetComplexityN(objects);
    Runtime::Reset();
}
BENCHMARK(SceneUnload)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

// Half of a level's objects destroyed in one frame while the other half, of
// the same classes and as many, stays: the runtime's lists by class must be tidied in
// one pass, not once per component.
void DestroyHalf(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    Log::SetConsoleLevel(engine::LogLevel::Off);
    Runtime::Reset();
    Runtime& rt = Runtime::Get();
    Build(rt.activeScene(), objects);
    rt.Frame(1.f / 60.f);
    for (auto _ : state) {
        state.PauseTiming();
        const size_t staying = rt.activeScene()->GetRootGameObjects().size();
        Build(rt.activeScene(), objects);
        rt.Frame(1.f / 60.f);
        std::vector<GameObject*> doomed = rt.activeScene()->GetRootGameObjects();
        doomed.erase(doomed.begin(), doomed.begin() + static_cast<std::ptrdiff_t>(staying));
        state.ResumeTiming();
        for (GameObject* root : doomed) rt.Destroy(root);
        rt.Frame(1.f / 60.f);
    }
    state.SetComplexityN(objects);
    Runtime::Reset();
}
BENCHMARK(DestroyHalf)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity()->Iterations(20);

}  // namespace
