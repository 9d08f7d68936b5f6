/*
 * Drives the game frame by frame and keeps the lists behind it: components by phase, pending
 * starts, routines, timed calls, hooks and queued destruction. Frame runs starts and fixed steps,
 * then updates, routines, timed calls, late updates, scene loading, rendering and GUI, and
 * destroys and compacts last. Game code called from these walks may add or remove entries, so the
 * walks rely on indices, handles and lists taken beforehand, and removal often leaves a null or a
 * flag to be cleared later. A component enters the phase lists when it starts and leaves them when
 * destroyed or when it turns out not to implement a phase.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Presentation.h"
#include "engine/core/RoutineTask.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
struct HookEntry {
    int id;
    LoopPhase phase;
    // Shared so that a hook can run while hooks are added or removed, without copying the function each frame.
    std::shared_ptr<const Runtime::Hook> fn;
};
// A timed call. ownerKey is only compared and used as a map key, never dereferenced, because the
// owner may be gone while the entry still waits to be erased.
struct InvokeEntry {
    Ref<Component> owner;
    const Component* ownerKey;
    std::string name;
    double time;
    float rate;  // < 0: once
    std::function<void()> fn;
    bool cancelled = false;
};
// Holds a handle rather than a pointer, because the object may be destroyed by other means before
// its time comes.
struct DestroyEntry {
    ObjectHandle handle;
    double time;
};
}  // namespace

// The loop's per-phase lists: started components in registration order, each
// knowing its slot, so removal is O(1) (a null, compacted at the end of the
// frame). A component enters them when it starts: pooled objects that never
// woke cost the loop nothing. Beside them, every component by class for the
// type lookups.
struct RuntimePhases {
    struct Entry {
        Component* c;
        uint64_t sequence;  // kept when the slot is nulled, so the list stays sorted
    };
    std::vector<Entry> lists[Component::kPhaseCount];
    uint64_t nextSequence = 1;
    bool dirty[Component::kPhaseCount] = {};
    std::vector<std::vector<Component*>> byType;
    std::vector<uint32_t> dirtyTypes;  // each class once, however many of it went
    std::vector<bool> typeDirty;       // by class: already in dirtyTypes

    void Add(Component* c) {
        c->m_registered = true;
        if (c->m_typeId >= byType.size()) byType.resize(c->m_typeId + 1);
        auto& same = byType[c->m_typeId];
        c->m_typeIndex = static_cast<int32_t>(same.size());
        same.push_back(c);
        c->m_isBehaviour = c->IsBehaviour();
        c->m_presentationOnly = c->PresentationOnly();
        // Registration order, kept as the sort key for Enter, which may come much later.
        c->m_sequence = nextSequence++;
    }
    // Called as the component starts (never inside a phase's walk).
    void Enter(Component* c) {
        if (!c->m_registered || !c->m_isBehaviour) return;  // a transform or a collider is never updated
        // A behaviour enters every phase at first; Run later drops it from those it does not
        // implement.
        for (int p = 0; p < Component::kPhaseCount; ++p) {
            if (c->m_phaseIndex[p] >= 0) continue;
            auto& v = lists[p];
            // The lists are sorted by registration, not by start. With sequences 1, 4 and 7
            // present, a component numbered 5 goes in at index 2, and the slots from there on are
            // renumbered.
            auto at = std::lower_bound(v.begin(), v.end(), c->m_sequence,
                                       [](const Entry& e, uint64_t s) { return e.sequence < s; });
            size_t i = static_cast<size_t>(at - v.begin());
            v.insert(at, Entry{c, c->m_sequence});
            for (size_t k = i; k < v.size(); ++k)
                if (v[k].c) v[k].c->m_phaseIndex[p] = static_cast<int32_t>(k);
        }
    }
    // Nulls the slot instead of erasing it, so a walk in progress and the indices stored in other
    // components stay right. The index is taken by reference, so setting it to -1 marks the
    // component as out of the list and makes a second Drop do nothing.
    void Drop(Component* c, int p) {
        int32_t& i = c->m_phaseIndex[p];
        if (i < 0) return;
        lists[p][static_cast<size_t>(i)].c = nullptr;
        i = -1;
        dirty[p] = true;
    }
    void Remove(Component* c) {
        c->m_registered = false;
        if (c->m_typeIndex >= 0) {
            auto& same = byType[c->m_typeId];
            same[static_cast<size_t>(c->m_typeIndex)] = nullptr;
            c->m_typeIndex = -1;
            if (c->m_typeId >= typeDirty.size()) typeDirty.resize(c->m_typeId + 1);
            if (!typeDirty[c->m_typeId]) {
                typeDirty[c->m_typeId] = true;
                dirtyTypes.push_back(c->m_typeId);
            }
        }
        for (int p = 0; p < Component::kPhaseCount; ++p) Drop(c, p);
    }
    // Closes the holes and renumbers the survivors, touching only lists marked dirty. It moves
    // slots, so it must not run during a phase's walk.
    void Compact() {
        for (uint32_t id : dirtyTypes) {
            typeDirty[id] = false;
            auto& v = byType[id];
            std::erase(v, nullptr);
            for (size_t i = 0; i < v.size(); ++i) v[i]->m_typeIndex = static_cast<int32_t>(i);
        }
        dirtyTypes.clear();
        for (int p = 0; p < Component::kPhaseCount; ++p) {
            if (!dirty[p]) continue;
            dirty[p] = false;
            auto& v = lists[p];
            std::erase_if(v, [](const Entry& e) { return e.c == nullptr; });
            for (size_t i = 0; i < v.size(); ++i) v[i].c->m_phaseIndex[p] = static_cast<int32_t>(i);
        }
    }
    // Calls `call` on every started, active and enabled component of the phase.
    // A component that reaches the default implementation leaves the list.
    template <class Call>
    void Run(int p, uint8_t bit, Call call) {
        auto& v = lists[p];
        const size_t n = v.size();  // components added meanwhile wait for the next frame
        for (size_t i = 0; i < n; ++i) {
            Component* c = v[i].c;
            // Disabled or inactive components are skipped but keep their slot, so enabling them
            // again needs no insertion.
            if (!c || !c->m_enabled || !c->m_awoken) continue;
            GameObject* go = c->m_gameObject;
            if (!go || !go->activeInHierarchy()) continue;
            Presentation::Run(c->m_presentationOnly, [&] { call(c); });
            // Still in its slot means still alive (a destroyed one was nulled).
            if (v[i].c == c && (c->m_inheritedPhases & bit)) Drop(c, p);
        }
    }
};

struct Runtime::Impl {
    RuntimePhases phases;
    std::vector<Ref<Component>> awakeQueue;
    std::vector<Ref<Component>> startQueue;
    // Owns the tasks. The two maps below hold raw pointers into it, so whoever erases a task must
    // take out its map entries as well.
    std::vector<std::unique_ptr<RoutineTask>> tasks;
    std::unordered_map<uint64_t, RoutineTask*> taskById;
    std::unordered_map<const Component*, std::vector<RoutineTask*>> tasksByOwner;
    std::unordered_map<const Component*, int> invokesByOwner;  // entries not yet erased
    // Starts at 1 because an id of 0 means no routine in Coroutine.
    uint64_t nextTaskId = 1;
    uint64_t fixedStepCount = 0;
    std::vector<InvokeEntry> invokes;
    std::vector<DestroyEntry> destroyQueue;
    std::vector<HookEntry> hooks;
    std::vector<std::pair<int, std::function<void(GameObject&)>>> destroyListeners;
    int destroyListenerDepth = 0;  // > 0 while listeners run: removal leaves a hole
    bool destroyListenerHoles = false;
    int nextHookId = 1;

    void RunDestroyListeners(GameObject& object) {
        ++destroyListenerDepth;
        // By index: a listener may add or remove listeners.
        for (size_t i = 0; i < destroyListeners.size(); ++i) {
            if (!destroyListeners[i].second) continue;
            // Copied, since the listener may grow the vector or empty its own entry while it runs.
            auto fn = destroyListeners[i].second;
            fn(object);
        }
        // Listeners may destroy further objects and so nest this call. Only the outermost one
        // closes the holes; an inner one would shift entries under the walks around it.
        if (--destroyListenerDepth == 0 && destroyListenerHoles) {
            destroyListenerHoles = false;
            std::erase_if(destroyListeners, [](auto& e) { return !e.second; });
        }
    }

    void EraseFinishedTasks() {
        std::erase_if(tasks, [this](const std::unique_ptr<RoutineTask>& t) {
            // A task marked running has its coroutine on the call stack, and erasing it would
            // destroy that coroutine in mid-execution.
            if (!t->done || t->running) return false;
            taskById.erase(t->id);
            auto it = tasksByOwner.find(t->ownerKey);
            if (it != tasksByOwner.end()) {
                std::erase(it->second, t.get());
                if (it->second.empty()) tasksByOwner.erase(it);
            }
            return true;
        });
    }

    void RunHooks(LoopPhase phase, float dt) {
        // Hooks may add hooks; read the count once.
        size_t n = hooks.size();
        // The second bound keeps the walk inside the list when a hook removes hooks.
        for (size_t i = 0; i < n && i < hooks.size(); ++i)
            if (hooks[i].phase == phase && hooks[i].fn && *hooks[i].fn) {
                // Keeps the function alive even if it removes its own entry.
                std::shared_ptr<const Hook> fn = hooks[i].fn;
                (*fn)(dt);
            }
    }
};

// Returns a reference to the pointer itself, so Get and Reset can both replace the runtime.
static Runtime*& Current() {
    static Runtime* current = nullptr;
    return current;
}

Runtime& Runtime::Get() {
    Runtime*& current = Current();
    if (!current) current = new Runtime();
    return *current;
}

void Runtime::Reset() {
    Runtime*& current = Current();
    if (current) {
        // Tear down while the runtime is still reachable: OnDestroy handlers may use it.
        current->TearDown();
        delete current;
    }
    current = new Runtime();
}

// Destroys every root of the scene; OnDestroy may create objects (even
// scenes) meanwhile, so the roots are taken as handles and taken again until
// none are left (bounded, against handlers that always make more).
static void DestroyRoots(const std::vector<Scene*>& scenes, const std::function<void(GameObject*)>& destroy) {
    std::vector<Ref<GameObject>> roots;
    for (Scene* scene : scenes)
        for (GameObject* root : scene->GetRootGameObjects()) roots.emplace_back(root);
    for (auto& r : roots)
        if (GameObject* o = r.get()) destroy(o);
}

void Runtime::TearDown() {
    for (int pass = 0; pass < 8; ++pass) {
        std::vector<Scene*> scenes;
        size_t objects = 0;
        // Taken afresh in each pass, since OnDestroy handlers may create scenes.
        for (size_t i = 0; i < m_scenes.size(); ++i) scenes.push_back(m_scenes[i].get());
        if (m_persistentScene) scenes.push_back(m_persistentScene.get());
        for (Scene* s : scenes) objects += s->objectCount();
        if (objects == 0) break;
        DestroyRoots(scenes, [this](GameObject* o) { DestroyNow(o); });
    }
    // Cleared after the objects, because their handlers may still start or stop routines, which
    // uses these containers.
    m_impl->tasks.clear();
    m_impl->taskById.clear();
    m_impl->tasksByOwner.clear();
}

Runtime::Runtime() : m_impl(std::make_unique<Impl>()) {
    // Kept outside m_scenes, so erasing a replaced scene from that list can never touch it.
    m_persistentScene = std::make_unique<Scene>("DontDestroyOnLoad", "", -1);
    m_scenes.push_back(std::make_unique<Scene>("Untitled", "", -1));
    m_activeScene = m_scenes.back().get();
}

Runtime::~Runtime() {
    // Dropping the tasks destroys their coroutines and the locals inside them. This comes first,
    // while the objects those locals may refer to still exist.
    m_impl->tasks.clear();
    m_impl->taskById.clear();
    m_impl->tasksByOwner.clear();
    m_scenes.clear();
    m_persistentScene.reset();
}

int Runtime::AddHook(LoopPhase phase, Hook hook) {
    int id = m_impl->nextHookId++;
    m_impl->hooks.push_back({id, phase, std::make_shared<const Hook>(std::move(hook))});
    return id;
}

void Runtime::RemoveHook(int id) {
    auto& h = m_impl->hooks;
    h.erase(std::remove_if(h.begin(), h.end(), [id](const HookEntry& e) { return e.id == id; }), h.end());
}

int Runtime::AddDestroyListener(std::function<void(GameObject&)> listener) {
    // Shares the counter with hooks, so an id never belongs to both a hook and a listener.
    int id = m_impl->nextHookId++;
    m_impl->destroyListeners.emplace_back(id, std::move(listener));
    return id;
}

void Runtime::RemoveDestroyListener(int id) {
    auto& l = m_impl->destroyListeners;
    // While listeners run, the entry is emptied rather than erased, so the indices in
    // RunDestroyListeners hold; the outermost walk erases the holes when it ends.
    if (m_impl->destroyListenerDepth > 0) {
        for (auto& e : l)
            if (e.first == id) {
                e.second = nullptr;
                m_impl->destroyListenerHoles = true;
            }
        return;
    }
    l.erase(std::remove_if(l.begin(), l.end(), [id](auto& e) { return e.first == id; }), l.end());
}

// ---------------------------------------------------------------- scenes

Scene* Runtime::CreateScene(const std::string& name, const std::string& path, int buildIndex, bool awake) {
    // The new scene does not become active here; ReplaceActiveScene does that. One made with awake
    // false stays asleep until WakeScene.
    m_scenes.push_back(std::make_unique<Scene>(name, path, buildIndex));
    m_scenes.back()->m_awake = awake;
    return m_scenes.back().get();
}

void Runtime::WakeScene(Scene* scene) {
    if (scene->m_awake) return;
    // The flag is set and the list swapped out before any handler runs, so a nested call returns
    // at once and nothing is added to the list being walked.
    scene->m_awake = true;
    std::vector<Ref<Component>> pending;
    pending.swap(scene->m_pendingAwake);
    for (auto& ref : pending) {
        Component* c = ref.get();
        if (!c || c->m_awoken || !c->gameObject()->activeInHierarchy()) continue;
        c->InternalAwake();
        // Tested again because Awake may have disabled the component or deactivated its object.
        if (c->m_enabled && c->gameObject()->activeInHierarchy()) c->InternalEnable();
    }
}

void Runtime::ReplaceActiveScene(Scene* scene) {
    Scene* old = m_activeScene;
    // Switched before the old scene is torn down, so that creationScene no longer names the old
    // scene through m_activeScene while OnDestroy handlers run.
    m_activeScene = scene;
    if (m_buildTarget == scene) m_buildTarget = nullptr;
    if (old && old != scene) {
        for (int pass = 0; pass < 8 && old->objectCount() > 0; ++pass)
            DestroyRoots({old}, [this](GameObject* o) { DestroyNow(o); });
        // Frees the old scene itself, along with whatever handlers still left in it after eight
        // passes.
        m_scenes.erase(std::remove_if(m_scenes.begin(), m_scenes.end(),
                                      [old](const std::unique_ptr<Scene>& s) { return s.get() == old; }),
                       m_scenes.end());
    }
    MarkLevelLoaded();
}

// A build target takes precedence over the active scene, so a scene can be filled before it goes
// live; ReplaceActiveScene clears the target at that point.
Scene* Runtime::creationScene() const { return m_buildTarget ? m_buildTarget : m_activeScene; }

// Lists only the active and the persistent scene. Other entries of m_scenes, such as one still
// being built, are left out.
std::vector<Scene*> Runtime::loadedScenes() const {
    std::vector<Scene*> out;
    if (m_activeScene) out.push_back(m_activeScene);
    out.push_back(m_persistentScene.get());
    return out;
}

void Runtime::MoveToPersistentScene(GameObject* root) {
    if (!root || root->scene() == m_persistentScene.get()) return;
    // Detached first, because the old parent stays behind in the other scene.
    root->transform()->SetParent(nullptr, true);
    MoveTree(root, root->scene(), m_persistentScene.get());
}

void Runtime::MoveTree(GameObject* object, Scene* from, Scene* to) {
    if (from == to) return;
    // Ownership passes object by object, since a scene owns each object directly and not through
    // its parent.
    to->Adopt(from->Release(object));
    for (Transform* child : object->transform()->children()) MoveTree(child->gameObject(), from, to);
}

void Runtime::MarkLevelLoaded() { timeState.levelLoadTime = timeState.time; }

// ---------------------------------------------------------------- lifecycle

void Runtime::BeginDeferredAwake() { ++m_deferAwakeDepth; }

void Runtime::EndDeferredAwake() {
    // Calls nest, and only the outermost end wakes the queue. An end without a begin does nothing.
    if (m_deferAwakeDepth == 0 || --m_deferAwakeDepth > 0) return;
    // Awake and OnEnable of everything built meanwhile, in creation order.
    size_t i = 0;
    // The size is read again on each turn, so components queued by an Awake in this walk are woken
    // in it too.
    while (i < m_impl->awakeQueue.size()) {
        Component* c = m_impl->awakeQueue[i++].get();
        // The m_awoken test keeps a component from waking twice if it was queued twice or woken in
        // the meantime.
        if (!c || c->m_awoken || !c->gameObject()->activeInHierarchy()) continue;
        c->InternalAwake();
        if (c->m_enabled) c->InternalEnable();
    }
    m_impl->awakeQueue.clear();
}

void Runtime::QueueAwake(Component* c) { m_impl->awakeQueue.emplace_back(c); }

void Runtime::QueueStart(Component* c) { m_impl->startQueue.emplace_back(c); }

const std::vector<std::vector<Component*>>& Runtime::componentsByType() const { return m_impl->phases.byType; }

void Runtime::RegisterComponent(Component* c) { m_impl->phases.Add(c); }

void Runtime::UnregisterComponent(Component* c) {
    if (c->m_registered) m_impl->phases.Remove(c);
}

void Runtime::RunStarts() {
    if (m_impl->startQueue.empty()) return;
    std::vector<Ref<Component>> pending;
    // Swapped out, so components queued by a Start wait for the next RunStarts, which comes after
    // a fixed step or at the beginning of the next frame.
    pending.swap(m_impl->startQueue);
    for (auto& ref : pending) {
        Component* c = ref.get();
        // An inactive or disabled component leaves the queue here unstarted, and needs another
        // QueueStart to get its turn.
        if (!c || c->m_started || !c->isActiveAndEnabled()) continue;
        c->m_started = true;
        // Entered before Start runs, because Start may destroy the component; its removal then
        // clears these slots again.
        m_impl->phases.Enter(c);
        Presentation::Run(c->m_presentationOnly, [&] { c->Start(); });
    }
}

// ---------------------------------------------------------------- destruction

void Runtime::Destroy(Object* object, float delay) {
    if (!object) return;
    // Set at once, although the object itself lives on until RunDestroyQueue reaches it.
    if (auto* go = dynamic_cast<GameObject*>(object)) go->m_destroyRequested = true;
    // The delay counts in scaled game time, and a negative one acts as zero. Even at zero the
    // object stays until the queue is processed, late in the frame.
    m_impl->destroyQueue.push_back({object->handle(), timeState.time + std::max(0.f, delay)});
}

void Runtime::DestroyImmediate(Object* object) { DestroyNow(object); }

// A root A with children B and C, where B has a child D, gives D, B, C, A.
static void CollectTree(GameObject* go, std::vector<GameObject*>& out) {
    for (Transform* child : go->transform()->children()) CollectTree(child->gameObject(), out);
    out.push_back(go);  // children first
}

// Takes handles, because a handler may erase entries from the component list while the caller
// walks it.
static std::vector<Ref<Component>> ComponentRefs(const GameObject& o) {
    std::vector<Ref<Component>> refs;
    refs.reserve(o.components().size());
    for (auto& c : o.components()) refs.emplace_back(c.get());
    return refs;
}

// OnDisable of every component of the tree, then OnDestroy. Handlers may add
// or destroy components and objects: each pass walks handles taken before it,
// and passes repeat until one finds nothing left to do.
void Runtime::RetireTree(const std::vector<Ref<GameObject>>& refs) {
    // The whole tree is disabled before the first OnDestroy below, so a handler there does not
    // meet siblings or parents that are still waiting for their OnDisable.
    for (auto& r : refs)
        if (GameObject* o = r.get())
            for (auto& ref : ComponentRefs(*o))
                if (Component* c = ref.get(); c && c->m_onEnableCalled) c->InternalDisable();
    for (auto& r : refs) {
        if (!r) continue;
        StopRoutinesOf(r.get());
        bool again = true;
        // The limit stops handlers that add a component in each pass from looping forever.
        for (int pass = 0; again && pass < 16 && r; ++pass) {
            again = false;
            for (auto& ref : ComponentRefs(*r.get())) {
                Component* c = ref.get();
                if (!c) continue;
                if (c->m_onEnableCalled) {
                    c->InternalDisable();
                    again = true;
                    // OnDisable may have destroyed this very component.
                    if (!ref) continue;
                }
                CancelInvoke(c, nullptr);
                // Components that never woke get no OnDestroy. The flag is set before the call, so
                // a nested destruction from inside the handler does not call it a second time.
                if (c->m_awoken && !c->m_destroyed) {
                    c->m_destroyed = true;
                    c->OnDestroy();
                    again = true;
                }
            }
        }
        if (GameObject* o = r.get()) StopRoutinesOf(o);  // routines started by the handlers
    }
}

void Runtime::DestroyNow(Object* object) {
    if (!object) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        // Any handler below may destroy the root through a nested call, so from here on it is
        // checked by handle.
        Ref<GameObject> guard(go);
        std::vector<GameObject*> tree;
        CollectTree(go, tree);
        std::vector<Ref<GameObject>> refs(tree.begin(), tree.end());
        RetireTree(refs);
        // Children the handlers attached to the tree go with it.
        for (int pass = 0; pass < 8 && guard; ++pass) {
            tree.clear();
            CollectTree(guard.get(), tree);
            std::unordered_set<uint32_t> known;
            for (auto& r : refs) known.insert(r.handle().slot);
            std::vector<Ref<GameObject>> added;
            for (GameObject* o : tree)
                if (!known.count(o->handle().slot)) added.emplace_back(o);
            if (added.empty()) break;
            RetireTree(added);
            // New objects go in front, so that they are deleted before the parents they were
            // attached to.
            refs.insert(refs.begin(), added.begin(), added.end());
        }
        if (!guard) return;  // a handler destroyed it already
        for (auto& r : refs)
            if (GameObject* o = r.get()) m_impl->RunDestroyListeners(*o);
        // Resolved again, since a listener may have destroyed the root.
        GameObject* target = guard.get();
        if (!target) return;
        // Detach from the parent, then delete the tree (children own nothing;
        // the scene owns every object).
        target->transform()->SetParent(nullptr, false);
        for (auto& r : refs)
            if (GameObject* o = r.get()) {
                // The phase lists and the lists by type hold raw pointers, so they must let go of
                // the components before the object is freed.
                for (auto& c : o->m_components) UnregisterComponent(c.get());
                Scene* scene = o->m_scene;
                auto owned = scene->Release(o);
                // The children were deleted earlier in this loop, so the list holds stale pointers
                // and is emptied without being read.
                owned->transform()->m_children.clear();
                owned->transform()->m_parent = nullptr;
                owned.reset();
            }
        return;
    }
    auto* component = dynamic_cast<Component*>(object);
    // Assets (templates, materials, clips) belong to whoever made them, most
    // often a shared pointer: destroying one here would free it twice.
    if (!component) return;
    if (dynamic_cast<Transform*>(component)) return;  // a transform goes only with its object
    // OnDisable and OnDestroy may destroy the component from within, so the handle is tested after
    // each of them before the pointer is used again.
    Ref<Component> self(component);
    if (component->m_onEnableCalled) component->InternalDisable();
    if (!self) return;
    StopRoutines(component);
    CancelInvoke(component, nullptr);
    if (component->m_awoken && !component->m_destroyed) {
        component->m_destroyed = true;
        component->OnDestroy();
        if (!self) return;
    }
    // Once more, for routines that OnDestroy started.
    StopRoutines(component);
    UnregisterComponent(component);
    GameObject* owner = component->gameObject();
    auto& list = owner->m_components;
    auto it = std::find_if(list.begin(), list.end(), [component](auto& p) { return p.get() == component; });
    if (it != list.end()) {
        list.erase(it);
        ++owner->m_componentsVersion;
    }
}

void Runtime::RunDestroyQueue() {
    auto& queue = m_impl->destroyQueue;
    // The small slack absorbs rounding in the accumulated time.
    const double now = timeState.time + 1e-9;
    // Most frames only wait for later ones: nothing to split.
    if (std::none_of(queue.begin(), queue.end(), [now](const DestroyEntry& e) { return e.time <= now; })) return;
    std::vector<DestroyEntry> due, later;
    for (auto& e : queue) (e.time <= now ? due : later).push_back(e);
    // The queue is replaced before anything is destroyed, because handlers may call Destroy and
    // append to it. Such entries wait for the next frame even with no delay.
    m_impl->destroyQueue.swap(later);
    for (auto& e : due) DestroyNow(Object::Resolve(e.handle));
}

void Runtime::CompactScenes() {
    for (auto& s : m_scenes) s->Compact();
    m_persistentScene->Compact();
    m_impl->phases.Compact();
}

// ---------------------------------------------------------------- routines

Coroutine Runtime::StartRoutine(Component* owner, Routine routine) {
    // An empty routine gives a Coroutine with id 0, which tests as false.
    if (!routine.valid()) return {};
    auto task = std::make_unique<RoutineTask>();
    task->id = m_impl->nextTaskId++;
    task->owner = Ref<Component>(owner);
    task->ownerKey = owner;
    task->root = std::move(routine);
    task->leaf = task->root.handle();
    // The way back from coroutine to task: nested routines copy this pointer when awaited, and the
    // wait types pass it to Suspend.
    task->root.handle().promise().task = task.get();
    RoutineTask* raw = task.get();
    uint64_t id = raw->id;
    // Stored and indexed before the first resume, so a stop by owner made inside the routine
    // already finds it. The raw pointer stays good when the vector grows, as only the unique_ptr
    // moves.
    m_impl->tasks.push_back(std::move(task));
    m_impl->taskById.emplace(id, raw);
    m_impl->tasksByOwner[owner].push_back(raw);
    // Runs at once up to its first wait.
    raw->running = true;
    raw->leaf.resume();
    raw->running = false;
    if (raw->root.handle().promise().error) {
        try {
            std::rethrow_exception(raw->root.handle().promise().error);
        } catch (const std::exception& e) {
            Log::Error("routine failed: {}", e.what());
        } catch (...) {
            Log::Error("routine failed");
        }
        raw->done = true;
    }
    // The routine ended or was stopped during its first run, so there is nothing to stop later and
    // the caller gets an empty Coroutine. The task itself is erased at the end of a frame.
    if (raw->done || raw->cancelled) {
        raw->done = true;
        return {};
    }
    return Coroutine{id};
}

void Runtime::Suspend(RoutineTask* task, WaitKind kind, float seconds, std::function<bool()> predicate) {
    // A coroutine that was not started through StartRoutine has no task to record the wait in.
    if (!task) return;
    task->kind = kind;
    task->predicate = std::move(predicate);
    // Fixed-step waits are stamped with the step count and others with the frame. Frame compares
    // the stamp with the current count, so these waits cannot end in the pass they began in;
    // end-of-frame waits ignore it.
    if (kind == WaitKind::FixedUpdate) {
        task->stamp = m_impl->fixedStepCount;
    } else {
        task->stamp = timeState.frameCount;
    }
    // A wait of 0.5 seconds begun at time 2.0 stores 2.5 and ends in the first later frame that
    // reaches it. Only the two timed kinds read this value.
    if (kind == WaitKind::SecondsRealtime) task->until = timeState.unscaledTime + seconds;
    else task->until = timeState.time + seconds;
}

static void FinishTask(RoutineTask& t) {
    t.done = true;
    t.kind = WaitKind::None;
    t.predicate = nullptr;
}

// A running routine cannot be ended from inside its own call, so it is only flagged, and
// StartRoutine or ResumeTask finishes it once it suspends. A suspended one ends at once, though
// its coroutine is freed only when EraseFinishedTasks runs.
static void StopTask(RoutineTask& t) {
    if (t.done) return;
    if (t.running) t.cancelled = true;
    else FinishTask(t);
}

void Runtime::StopRoutine(Coroutine routine) {
    // Ids are not reused within a runtime, so a Coroutine kept after its routine was erased simply
    // finds nothing.
    auto it = m_impl->taskById.find(routine.id);
    if (it != m_impl->taskById.end()) StopTask(*it->second);
}

void Runtime::StopRoutines(Component* owner) {
    // The index is keyed by address, and a new component may get the address of a freed one whose
    // tasks still linger. The handle comparison below tells them apart.
    auto it = m_impl->tasksByOwner.find(owner);
    if (it == m_impl->tasksByOwner.end()) return;
    // Stopping runs no game code, so the list stays put.
    for (RoutineTask* t : it->second)
        if (t->owner.handle() == owner->handle()) StopTask(*t);
}

void Runtime::StopRoutinesOf(GameObject* object) {
    for (auto& c : object->components()) StopRoutines(c.get());
}

size_t Runtime::runningRoutineCount() const {
    size_t n = 0;
    for (auto& t : m_impl->tasks) n += !t->done;
    return n;
}

namespace {
void ResumeTask(RoutineTask& t) {
    // Cleared before resuming, so that the routine's next wait can set them afresh through
    // Suspend.
    t.kind = WaitKind::None;
    t.predicate = nullptr;
    t.running = true;
    // The leaf is the innermost nested routine. If it ends, control passes to its parent within
    // this same call.
    t.leaf.resume();
    t.running = false;
    // Only the root's error is read: a nested one is rethrown into its parent by await_resume and
    // gets here only if no routine on the way catches it.
    auto& err = t.root.handle().promise().error;
    if (err) {
        try {
            std::rethrow_exception(err);
        } catch (const std::exception& e) {
            Log::Error("routine failed: {}", e.what());
        } catch (...) {
            Log::Error("routine failed");
        }
        err = nullptr;
        t.done = true;
    }
    // A stop requested while the routine ran takes effect now, whatever wait it has just recorded.
    if (t.cancelled) t.done = true;
}
}  // namespace

template <class Pred>
static void ResumeEligible(std::vector<std::unique_ptr<RoutineTask>>& tasks, Pred eligible) {
    // Decide who runs before running anyone: a routine that waits again in
    // this pass waits for the next one. By index: a wait predicate may start
    // routines, which grows the list. Tasks are only erased at the end of the
    // frame, so the pointers stay good through the pass.
    std::vector<RoutineTask*> due;
    for (size_t i = 0; i < tasks.size(); ++i) {
        RoutineTask* t = tasks[i].get();
        // A task whose kind is None is not at a wait, for example one that is being resumed right
        // now.
        if (!t->done && t->kind != WaitKind::None && eligible(*t)) due.push_back(t);
    }
    for (RoutineTask* task : due) {
        // A routine that ran earlier in this pass may have stopped this one.
        if (task->done) continue;
        Component* owner = task->owner.get();
        // A dead owner or an inactive object ends the routine for good instead of pausing it.
        // Disabling only the component does not stop it.
        if (!owner || !owner->gameObject()->activeInHierarchy()) {
            FinishTask(*task);
            continue;
        }
        Presentation::Run(owner->presentationOnly(), [&] { ResumeTask(*task); });
    }
}

// ---------------------------------------------------------------- invokes

void Runtime::AddInvoke(Component* owner, const std::string& name, float delay, float rate, std::function<void()> fn) {
    m_impl->invokes.push_back(
        {Ref<Component>(owner), owner, name, timeState.time + std::max(0.f, delay), rate, std::move(fn)});
    // Counts cancelled entries too, until Frame erases them, so a missing key proves that the
    // owner has no entries at all.
    ++m_impl->invokesByOwner[owner];
}

void Runtime::CancelInvoke(Component* owner, const std::string* name) {
    if (!m_impl->invokesByOwner.count(owner)) return;  // most objects have none
    // A null name cancels all the owner's calls. Entries are only flagged, because this may run
    // from a timed call while Frame still holds indices into the list.
    for (auto& e : m_impl->invokes)
        if (e.ownerKey == owner && (!name || e.name == *name)) e.cancelled = true;
}

bool Runtime::IsInvoking(const Component* owner, const std::string* name) const {
    // The alive test rules out entries left by a dead component whose address this owner now has.
    for (auto& e : m_impl->invokes)
        if (!e.cancelled && e.ownerKey == owner && e.owner.alive() && (!name || e.name == *name)) return true;
    return false;
}

// ---------------------------------------------------------------- the frame

void Runtime::Frame(float unscaledDelta) {
    TimeState& ts = timeState;
    Impl& im = *m_impl;
    ++ts.frameCount;
    ts.unscaledDeltaTime = unscaledDelta;
    ts.unscaledTime += unscaledDelta;
    ts.realtime += unscaledDelta;
    // A long frame is cut before it is scaled: with a maximum of 0.1 and a time scale of 0.5, a
    // frame of 0.4 seconds moves game time by 0.05. The unscaled clocks above take the full 0.4.
    ts.deltaTime = std::min(unscaledDelta, ts.maximumDeltaTime) * ts.timeScale;
    ts.time += ts.deltaTime;

    // Comes first, so components queued since the last frame get Start before their first
    // FixedUpdate or Update.
    RunStarts();

    // Fixed steps.
    while (ts.fixedTime + ts.fixedDeltaTime <= ts.time + 1e-7) {
        // With fixedTime at 1.00, a step of 0.02 and time at 1.05, the loop runs twice, up to
        // 1.04, and the remaining 0.01 counts towards a later frame.
        ts.fixedTime += ts.fixedDeltaTime;
        ts.inFixedStep = true;
        im.phases.Run(0, Component::kFixedUpdatePhase, [](Component* c) { c->FixedUpdate(); });
        im.RunHooks(LoopPhase::PhysicsStep, ts.fixedDeltaTime);
        im.RunHooks(LoopPhase::PostPhysics, ts.fixedDeltaTime);
        // Raised before routines resume: those that began waiting before or during this step have
        // a lower stamp and run now, while one that waits again in this pass gets the new count
        // and stays for the next step.
        ++im.fixedStepCount;
        const uint64_t step = im.fixedStepCount;
        ResumeEligible(im.tasks,
                       [step](const RoutineTask& t) { return t.kind == WaitKind::FixedUpdate && t.stamp < step; });
        ts.inFixedStep = false;
        // Components queued during this step start before the next step or the coming Update.
        RunStarts();
    }

    im.RunHooks(LoopPhase::Input, ts.deltaTime);

    // Update, then routines and timed calls.
    {
        im.phases.Run(1, Component::kUpdatePhase, [](Component* c) { c->Update(); });
    }
    const uint64_t frame = ts.frameCount;
    const double now = ts.time, unscaledNow = ts.unscaledTime;
    ResumeEligible(im.tasks, [frame, now, unscaledNow](const RoutineTask& t) {
        // A wait begun earlier in this frame, say from Update, carries the current frame number
        // and is held until the next one.
        if (t.stamp >= frame) return false;
        switch (t.kind) {
            case WaitKind::NextFrame:
                return true;
            case WaitKind::Seconds:
                return now + 1e-7 >= t.until;
            case WaitKind::SecondsRealtime:
                return unscaledNow + 1e-7 >= t.until;
            case WaitKind::Until:
                return t.predicate && t.predicate();
            default:
                return false;
        }
    });
    {
        // Due calls are chosen first and kept as indices, since a call may add entries and
        // reallocate the list. Added entries wait for the next frame, and nothing is erased until
        // the pass is over.
        std::vector<size_t> due;
        for (size_t i = 0; i < im.invokes.size(); ++i)
            if (!im.invokes[i].cancelled && im.invokes[i].time <= now + 1e-7) due.push_back(i);
        for (size_t i : due) {
            InvokeEntry& e = im.invokes[i];
            if (e.cancelled) continue;
            Component* owner = e.owner.get();
            if (!owner) {
                e.cancelled = true;
                continue;
            }
            // The call may add entries and leave e dangling, so the function is copied and the
            // entry is updated before the call. This order also lets the call cancel its own
            // repetition.
            auto fn = e.fn;
            // Counts from the planned time, not from now, so lateness does not add up: a call due
            // at 1.00 with rate 0.5 that runs at 1.03 is next due at 1.50. The floor keeps a rate
            // of 0 moving forward.
            if (e.rate >= 0.f) e.time += std::max(e.rate, 1e-4f);
            else e.cancelled = true;
            Presentation::Run(owner->m_presentationOnly, [&] { fn(); });
        }
        std::erase_if(im.invokes, [&im](const InvokeEntry& e) {
            if (!e.cancelled) return false;
            auto it = im.invokesByOwner.find(e.ownerKey);
            // The key goes with the owner's last entry, which keeps the early return in
            // CancelInvoke correct.
            if (it != im.invokesByOwner.end() && --it->second <= 0) im.invokesByOwner.erase(it);
            return true;
        });
    }

    im.RunHooks(LoopPhase::PreLateUpdate, ts.deltaTime);
    {
        im.phases.Run(2, Component::kLateUpdatePhase, [](Component* c) { c->LateUpdate(); });
    }
    // Placed between the late updates and rendering, outside any phase walk, so a hook here may
    // replace the scene.
    im.RunHooks(LoopPhase::SceneLoad, ts.deltaTime);
    im.RunHooks(LoopPhase::Render, ts.deltaTime);
    {
        im.phases.Run(3, Component::kOnGUIPhase, [](Component* c) { c->OnGUI(); });
    }
    // No stamp test, so a wait begun earlier in this frame ends in it. A routine that waits again
    // here is held until the next frame, because the due list is already fixed.
    ResumeEligible(im.tasks, [](const RoutineTask& t) { return t.kind == WaitKind::EndOfFrame; });
    // Comes after GUI and the end-of-frame routines, which can therefore still use objects whose
    // destruction was requested in this frame.
    RunDestroyQueue();

    // Erasing and compacting wait until here, when no walk of this frame still holds task pointers
    // or slot indices.
    im.EraseFinishedTasks();
    CompactScenes();
}

}  // namespace engine
