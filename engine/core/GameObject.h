#pragma once
#include <any>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObjectCalls.h"
#include "engine/core/Object.h"

namespace engine {

class Component;
class Transform;
class Scene;

// A scene object: name, tag, layer, activity, a Transform and components.
// Objects are owned by their scene; create them with GameObject::Create.
class GameObject final : public Object {
public:
    // Creates an empty, active object in the scene being built or the active scene.
    static GameObject* Create(const std::string& name = "GameObject");
    static GameObject* Create(const std::string& name, Scene* scene);
    ~GameObject() override;

    Transform* transform() const { return m_transform; }
    Scene* scene() const { return m_scene; }
    // Position in the scene's object order (lookups sort by it).
    size_t sceneIndex() const { return m_sceneIndex; }

    const std::string& tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return m_tag == tag; }
    int layer() const { return m_layer; }
    void SetLayer(int layer) { m_layer = layer; }

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        SetTypeId(*component, ComponentTypeId<T>());
        Attach(std::move(component));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : m_components)
            if (auto* t = ComponentCast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : m_components)
            if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first, this object first. Inactive objects are skipped unless asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object, then its parents.
    template <class T>
    T* GetComponentInParent() const {
        T* found = nullptr;
        VisitComponentsUpwards(
            [](void* context, Component* c) { return (*static_cast<T**>(context) = ComponentCast<T>(c)) != nullptr; },
            &found);
        return found;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }
    // Changes whenever a component is added or removed (for caches of what an object holds).
    uint32_t componentsVersion() const { return m_componentsVersion; }

    // Calls ReceiveMessage on every active component of this object and of its parents.
    void SendMessageUpwards(const std::string& message, const std::any& argument = {});
    void SendMessage(const std::string& message, const std::any& argument = {});

    // True once Destroy has been asked for (the object still exists until the end of the frame).
    bool destroyRequested() const { return m_destroyRequested; }

private:
    friend class Scene;
    friend class Runtime;
    friend class Transform;
    friend class Component;
    friend void detail::AttachComponent(GameObject*, std::unique_ptr<Component>, uint32_t);
    friend void detail::VisitInChildren(const GameObject*, bool, bool (*)(void*, Component*), void*);
    friend void detail::VisitInParents(const GameObject*, bool (*)(void*, Component*), void*);
    GameObject(const std::string& name, Scene* scene);
    void Attach(std::unique_ptr<Component> component);
    static void SetTypeId(Component& component, uint32_t id);
    void RefreshActiveInHierarchy(bool parentActive);
    void CollectComponentsDepthFirst(std::vector<Component*>& out, bool includeInactive) const;
    // Depth first, this object first; stops when `visit` returns true.
    bool VisitComponentsDepthFirst(bool includeInactive, bool (*visit)(void* context, Component* c),
                                   void* context) const;
    // This object's components, then its parents'; stops when `visit` returns true.
    void VisitComponentsUpwards(bool (*visit)(void* context, Component* c), void* context) const;

    Transform* m_transform = nullptr;
    Scene* m_scene = nullptr;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_destroyRequested = false;
    size_t m_sceneIndex = 0;  // slot in the owning scene's object list
    std::vector<std::unique_ptr<Component>> m_components;
    uint32_t m_componentsVersion = 0;
};

}  // namespace engine

namespace engine {

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    VisitComponentsDepthFirst(
        includeInactive,
        [](void* context, Component* c) { return (*static_cast<T**>(context) = ComponentCast<T>(c)) != nullptr; },
        &found);
    return found;
}
template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<Component*> all;
    CollectComponentsDepthFirst(all, includeInactive);
    std::vector<T*> out;
    for (Component* c : all)
        if (auto* t = ComponentCast<T>(c)) out.push_back(t);
    return out;
}

}  // namespace engine
