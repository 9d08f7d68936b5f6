/*
 * Queues scene loads and builds each new scene one step at a time beside the active one, then
 * swaps it in. LoadSceneAsync looks the name up in the build list and appends an operation;
 * Update, run by a runtime hook or directly by LoadScene, works on the front operation. The build
 * list, the queue and the hook's identity sit in one State reached through S(). The build list has
 * to be set before a load is requested, because a name it does not hold is refused.
 */
#include "engine/platform/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
struct State {
    std::vector<SceneEntry> buildList;
    std::vector<std::shared_ptr<AsyncOperation>> loads;
    int hookId = 0;
    uint64_t hookedRuntime = 0;  // serial of the runtime the hook lives in
};
State& S() {
    static State s;
    // The static initialiser runs once, on the first use of S(), so Reset is registered a single
    // time.
    static const bool resettable = ProcessState::AddReset(&SceneManager::Reset);
    (void)resettable;
    return s;
}

void EnsureHook() {
    State& s = S();
    Runtime& rt = Runtime::Get();
    // The serial shows whether the current runtime already carries the hook, so repeated loads do
    // not add a second one.
    if (s.hookedRuntime == rt.serial()) return;
    // A fresh runtime (tests reset it) has no hook yet; loads of the old one are void.
    s.loads.clear();
    s.hookedRuntime = rt.serial();
    s.hookId = rt.AddHook(LoopPhase::SceneLoad, [](float) { SceneManager::Update(); });
}

int FindIndex(const std::string& nameOrPath) {
    auto& list = S().buildList;
    // The first match wins: with A/Menu listed before B/Menu, the name Menu finds A/Menu and the
    // other needs its full path.
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].path == nameOrPath || SceneManager::FileNameWithoutExtension(list[i].path) == nameOrPath)
            return static_cast<int>(i);
    return -1;
}

void Activate(Scene* scene) {
    Runtime& rt = Runtime::Get();
    rt.SetBuildTarget(nullptr);
    rt.ReplaceActiveScene(scene);
    rt.WakeScene(scene);
}
}  // namespace

void SceneManager::SetBuildList(std::vector<SceneEntry> scenes) { S().buildList = std::move(scenes); }
int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(S().buildList.size()); }

std::string SceneManager::GetScenePathByBuildIndex(int index) {
    auto& list = S().buildList;
    if (index < 0 || index >= static_cast<int>(list.size())) return "";
    return list[index].path;
}

std::string SceneManager::FileNameWithoutExtension(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = file.find_last_of('.');
    // A leading dot belongs to the name: .hidden stays whole, while a.b.unity becomes a.b.
    return dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    return LoadSceneAsync(GetScenePathByBuildIndex(buildIndex));
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& nameOrPath) {
    EnsureHook();
    int index = FindIndex(nameOrPath);
    if (index < 0) {
        Log::Error("scene '{}' is not in the build list", nameOrPath);
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->m_buildIndex = index;
    op->m_path = S().buildList[index].path;
    op->m_sceneName = FileNameWithoutExtension(op->m_path);
    S().loads.push_back(op);
    return op;
}

bool SceneManager::LoadScene(const std::string& nameOrPath) {
    // Update serves the queue from the front, so loads requested earlier are finished and
    // activated before this one.
    auto op = LoadSceneAsync(nameOrPath);
    if (!op) return false;
    while (!op->isDone()) Update();
    return true;
}

Scene* SceneManager::GetActiveScene() { return Runtime::Get().activeScene(); }

void SceneManager::Update() {
    State& s = S();
    if (s.loads.empty()) return;
    // One load at a time, in request order; each frame one build step.
    auto op = s.loads.front();
    Runtime& rt = Runtime::Get();
    // The first call creates the sleeping scene and lets the builder list its steps, without
    // running them. A load of n steps thus takes n + 2 calls, the last of which activates the
    // scene.
    if (!op->m_started) {
        op->m_started = true;
        op->m_scene = rt.CreateScene(op->m_sceneName, op->m_path, op->m_buildIndex, /*awake=*/false);
        auto& entry = s.buildList[op->m_buildIndex];
        if (entry.builder) entry.builder(op->m_build);
        op->m_progress = 0.f;
        return;
    }
    auto& steps = op->m_build.steps();
    if (op->m_nextStep < steps.size()) {
        // Objects made by the step belong to the new scene and wake only when it is activated.
        rt.SetBuildTarget(op->m_scene);
        steps[op->m_nextStep].run();
        rt.SetBuildTarget(nullptr);
        ++op->m_nextStep;
        // Dividing by steps + 1 keeps a share back for the activation: two steps report 0.3 and
        // 0.6, then 1.
        op->m_progress = 0.9f * static_cast<float>(op->m_nextStep) / static_cast<float>(steps.size() + 1);
        return;
    }
    Activate(op->m_scene);
    op->m_progress = 1.f;
    op->m_done = true;
    Log::Info("scene {} loaded", op->m_sceneName);
    s.loads.erase(s.loads.begin());
}

void SceneManager::Reset() {
    State& s = S();
    Runtime& rt = Runtime::Get();
    // The hook id has a meaning only in the runtime that issued it, so the serial is compared
    // before removing it.
    if (s.hookedRuntime == rt.serial()) rt.RemoveHook(s.hookId);
    s = State{};
}

}  // namespace engine
