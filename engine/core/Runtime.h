#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;
class GameObject;
class Scene;

// Points of the player loop where engine areas hook their own work.
enum class LoopPhase {
    PhysicsStep,    // once per fixed step, after FixedUpdate; argument: the step
    PostPhysics,    // once per fixed step, after the physics step (contact delivery)
    Input,          // once per frame, before Update
    PreLateUpdate,  // after Update, routines and invokes (animation, navigation)
    SceneLoad,      // after LateUpdate
    Render,         // drawing and OnGUI
};

// The one runtime of the process: scenes, the component registry, the player
// loop, routines, timed calls and deferred destruction.
class Runtime {
public:
    static Runtime& Get();
    // Process-unique number of this runtime; a reset runtime gets a new one even
    // when it lands at the old address (engine areas compare it to rebuild their state).
    uint64_t serial() const { return m_serial; }
    // Destroys every scene and forgets all state; tests start from here.
    static void Reset();

    // One frame of the player loop with the given unscaled frame time.
    void Frame(float unscaledDelta);

    using Hook = std::function<void(float dt)>;
    // Returns an id for RemoveHook. Hooks run in the order they were added.
    int AddHook(LoopPhase phase, Hook hook);
    void RemoveHook(int id);
    // Called whenever a GameObject is about to be deleted (engine areas drop their caches).
    int AddDestroyListener(std::function<void(GameObject&)> listener);
    void RemoveDestroyListener(int id);

    // Scenes.
    Scene* activeScene() const { return m_activeScene; }
    Scene* persistentScene() const { return m_persistentScene.get(); }
    // A scene made asleep holds its objects' Awake/OnEnable until WakeScene.
    Scene* CreateScene(const std::string& name, const std::string& path, int buildIndex, bool awake = true);
    void WakeScene(Scene* scene);
    // Makes `scene` the active scene and deletes the previous one (its objects get OnDisable/OnDestroy).
    void ReplaceActiveScene(Scene* scene);
    // Scene new objects go into while a scene is being built (nullptr: the active scene).
    void SetBuildTarget(Scene* scene) { m_buildTarget = scene; }
    Scene* creationScene() const;
    std::vector<Scene*> loadedScenes() const;
    void MoveToPersistentScene(GameObject* root);

    // Awake/OnEnable calls are held while building a hierarchy and run together at the end.
    void BeginDeferredAwake();
    void EndDeferredAwake();
    bool awakeDeferred() const { return m_deferAwakeDepth > 0; }

    // Destruction.
    void Destroy(Object* object, float delay = 0.f);
    void DestroyImmediate(Object* object);

    // Routines and timed calls.
    Coroutine StartRoutine(Component* owner, Routine routine);
    void StopRoutine(Coroutine routine);
    void StopRoutines(Component* owner);
    void StopRoutinesOf(GameObject* object);
    size_t runningRoutineCount() const;
    void AddInvoke(Component* owner, const std::string& name, float delay, float rate, std::function<void()> fn);
    void CancelInvoke(Component* owner, const std::string* name);
    bool IsInvoking(const Component* owner, const std::string* name) const;

    // Routine plumbing used by the wait awaitables.
    void Suspend(RoutineTask* task, WaitKind kind, float seconds = 0.f, std::function<bool()> predicate = {});

    // Component registry used by the loop.
    void RegisterComponent(Component* c);
    void UnregisterComponent(Component* c);
    void QueueAwake(Component* c);
    void QueueStart(Component* c);
    // Live components by class (ComponentTypeId) for the type lookups; a
    // list may hold nulls until the end of the frame.
    const std::vector<std::vector<Component*>>& componentsByType() const;
    // 0 for the active scene, 1 for the persistent one, -1 for a scene not loaded.
    int loadedSceneRank(const Scene* scene) const {
        return scene == m_activeScene ? 0 : scene == m_persistentScene.get() ? 1 : -1;
    }

    // Time state (read through engine::Time).
    struct TimeState {
        float deltaTime = 0, unscaledDeltaTime = 0, fixedDeltaTime = 0.02f, maximumDeltaTime = 1.f / 3.f;
        double time = 0, fixedTime = 0, unscaledTime = 0, realtime = 0, levelLoadTime = 0;
        float timeScale = 1;
        uint64_t frameCount = 0;
        int targetFrameRate = -1;
        bool inFixedStep = false;
    } timeState;
    void MarkLevelLoaded();

    ~Runtime();

private:
    Runtime();
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    static uint64_t NextSerial() {
        static uint64_t next = 0;
        return ++next;
    }
    uint64_t m_serial = NextSerial();
    Scene* m_activeScene = nullptr;
    Scene* m_buildTarget = nullptr;
    std::unique_ptr<Scene> m_persistentScene;
    std::vector<std::unique_ptr<Scene>> m_scenes;
    int m_deferAwakeDepth = 0;
    friend class Component;
    friend class GameObject;
    void DestroyNow(Object* object);
    void RetireTree(const std::vector<Ref<GameObject>>& tree);
    void TearDown();
    void MoveTree(GameObject* object, Scene* from, Scene* to);
    void RunStarts();
    void RunDestroyQueue();
    void CompactScenes();
};

}  // namespace engine
