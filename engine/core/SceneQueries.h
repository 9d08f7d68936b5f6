#pragma once
// Finding and destroying objects of the loaded scenes, without the object
// model's full headers (Engine.h brings those as well).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Runtime.h"

namespace engine {

// Destroys a game object (with its children) or a component at the end of the
// frame, or after `delay` seconds.
void Destroy(Object* object, float delay = 0.f);
void Destroy(GameObject* object, float delay = 0.f);
void DestroyImmediate(Object* object);
// Keeps a root object (and its children) alive across scene loads.
void DontDestroyOnLoad(GameObject* object);

// Objects of the loaded scenes, active ones only, in scene order.
std::vector<GameObject*> AllActiveGameObjects();
GameObject* FindWithTag(const std::string& tag);
std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);
GameObject* Find(const std::string& name);

namespace detail {
// On an active object of a loaded scene.
bool Findable(const Component* c);
// Scene order: the active scene, then the persistent one; objects in their
// scene's order, components in their object's order.
bool SceneOrderLess(const Component* a, const Component* b);
void SortInSceneOrder(std::vector<Component*>& components);
// Scratch space of the searches (kept between them to spare its growth each time).
std::vector<Component*>& SearchBuffer();

// Walks the components of every class that casts to T (the per-class index:
// a class already known to be or not to be a T costs one table read, an
// unknown one a cast of one of its components).
template <class T, class Visit>
void ForEachOfType(Visit visit) {
    const auto& byType = Runtime::Get().componentsByType();
    const auto& known = castCache<T>;
    for (size_t id = 0; id < byType.size(); ++id) {
        const int8_t state = id != 0 && id < known.size() ? known[id].state : 0;
        if (state < 0) continue;  // known not to be a T: its components are not touched
        const auto& same = byType[id];
        if (state == 0) {
            Component* sample = nullptr;
            for (Component* c : same)
                if (c) {
                    sample = c;
                    break;
                }
            if (!sample) continue;
            // Classes added without a number (id 0) are checked one by one.
            if (id != 0 && !ComponentCast<T>(sample)) continue;
        }
        for (Component* c : same)
            if (c && (id != 0 || ComponentCast<T>(c)) && Findable(c)) visit(c);
    }
}
}  // namespace detail

template <class T>
T* FindObjectOfType() {
    Component* first = nullptr;
    detail::ForEachOfType<T>([&first](Component* c) {
        if (!first || detail::SceneOrderLess(c, first)) first = c;
    });
    return first ? ComponentCast<T>(first) : nullptr;
}
template <class T>
std::vector<T*> FindObjectsOfType() {
    // The walk and the sort run no game code, so one buffer serves every search.
    std::vector<Component*>& found = detail::SearchBuffer();
    found.clear();
    detail::ForEachOfType<T>([&found](Component* c) { found.push_back(c); });
    detail::SortInSceneOrder(found);
    std::vector<T*> out;
    out.reserve(found.size());
    for (Component* c : found) out.push_back(ComponentCast<T>(c));
    return out;
}

}  // namespace engine
