/*
 * Gives game code free functions over the current runtime: destruction and persistence are
 * forwarded to it, while searches read its loaded scenes afresh on each call. Name and tag lookups
 * filter one shared list of active objects. The header's typed lookups instead walk the component
 * index, using the detail helpers to filter and order what they find.
 */
#include "engine/core/SceneQueries.h"

#include <algorithm>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

void Destroy(Object* object, float delay) { Runtime::Get().Destroy(object, delay); }
// The cast selects the Object overload; without it this function would call itself forever.
void Destroy(GameObject* object, float delay) { Destroy(static_cast<Object*>(object), delay); }
void DestroyImmediate(Object* object) { Runtime::Get().DestroyImmediate(object); }

// Climbs to the root first, so passing a child moves its whole hierarchy.
void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    Runtime::Get().MoveToPersistentScene(object->transform()->root()->gameObject());
}

std::vector<GameObject*> AllActiveGameObjects() {
    std::vector<GameObject*> out;
    for (Scene* scene : Runtime::Get().loadedScenes())
        for (GameObject* go : scene->objects())
            if (go->activeInHierarchy()) out.push_back(go);
    return out;
}

namespace detail {

bool Findable(const Component* c) {
    const GameObject* go = c->gameObject();
    return go && go->activeInHierarchy() && Runtime::Get().loadedSceneRank(go->scene()) >= 0;
}

// Rank decides first, then slot, then id: (0, 7, 50) sorts before (1, 2, 10). The component must
// have a game object, which Findable checks beforehand.
static auto SceneOrderKey(const Component* c) {
    const GameObject* go = c->gameObject();
    // Within one object, components were added in the order of their ids.
    return std::make_tuple(Runtime::Get().loadedSceneRank(go->scene()), go->sceneIndex(), c->GetInstanceID());
}

bool SceneOrderLess(const Component* a, const Component* b) { return SceneOrderKey(a) < SceneOrderKey(b); }

void SortInSceneOrder(std::vector<Component*>& components) {
    std::sort(components.begin(), components.end(), SceneOrderLess);
}

// One buffer per thread; the next typed search on that thread overwrites its contents.
std::vector<Component*>& SearchBuffer() {
    static thread_local std::vector<Component*> buffer;
    return buffer;
}

}  // namespace detail

GameObject* FindWithTag(const std::string& tag) {
    for (GameObject* go : AllActiveGameObjects())
        if (go->CompareTag(tag)) return go;
    return nullptr;
}

std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    for (GameObject* go : AllActiveGameObjects())
        if (go->CompareTag(tag)) out.push_back(go);
    return out;
}

// Builds the full list even when the first object matches; null if none does.
GameObject* Find(const std::string& name) {
    for (GameObject* go : AllActiveGameObjects())
        if (go->name() == name) return go;
    return nullptr;
}

}  // namespace engine
