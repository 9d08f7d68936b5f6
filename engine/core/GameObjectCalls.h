#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ComponentType.h"

namespace engine {

class Component;
class GameObject;
class Transform;

// Out-of-line calls on a game object for files that only hold GameObject
// pointers: they need no GameObject definition, so a change to that class does
// not rebuild them.

// Creates an empty, active object in the scene being built or the active
// scene; with a parent it is placed under it (keeping its local pose).
GameObject* CreateObject(const std::string& name, Transform* parent = nullptr);

void SetActive(GameObject* object, bool active);
bool ActiveSelf(const GameObject* object);
bool ActiveInHierarchy(const GameObject* object);
int LayerOf(const GameObject* object);
void SetLayer(GameObject* object, int layer);
const std::string& NameOf(const GameObject* object);
Transform* TransformOf(const GameObject* object);

namespace detail {
void AttachComponent(GameObject* object, std::unique_ptr<Component> component, uint32_t typeId);
const std::vector<std::unique_ptr<Component>>& ComponentsOf(const GameObject* object);
// Depth first, this object first; stops when `visit` returns true.
void VisitInChildren(const GameObject* object, bool includeInactive, bool (*visit)(void*, Component*), void* context);
// This object's components, then its parents'; stops when `visit` returns true.
void VisitInParents(const GameObject* object, bool (*visit)(void*, Component*), void* context);
template <class T>
bool FirstOf(void* context, Component* c) {
    return (*static_cast<T**>(context) = ComponentCast<T>(c)) != nullptr;
}
template <class T>
bool EveryOf(void* context, Component* c) {
    if (auto* t = ComponentCast<T>(c)) static_cast<std::vector<T*>*>(context)->push_back(t);
    return false;
}
}  // namespace detail

template <class T, class... Args>
T* AddComponent(GameObject* object, Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    detail::AttachComponent(object, std::move(component), ComponentTypeId<T>());
    return raw;
}
template <class T>
T* GetComponent(const GameObject* object) {
    for (auto& c : detail::ComponentsOf(object))
        if (auto* t = ComponentCast<T>(c.get())) return t;
    return nullptr;
}
template <class T>
std::vector<T*> GetComponents(const GameObject* object) {
    std::vector<T*> out;
    for (auto& c : detail::ComponentsOf(object))
        if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    return out;
}
template <class T>
T* GetComponentInChildren(const GameObject* object, bool includeInactive = false) {
    T* found = nullptr;
    detail::VisitInChildren(object, includeInactive, &detail::FirstOf<T>, &found);
    return found;
}
template <class T>
std::vector<T*> GetComponentsInChildren(const GameObject* object, bool includeInactive = false) {
    std::vector<T*> out;
    detail::VisitInChildren(object, includeInactive, &detail::EveryOf<T>, &out);
    return out;
}
template <class T>
T* GetComponentInParent(const GameObject* object) {
    T* found = nullptr;
    detail::VisitInParents(object, &detail::FirstOf<T>, &found);
    return found;
}

}  // namespace engine
