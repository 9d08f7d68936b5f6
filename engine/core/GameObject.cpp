/*
 * Creates game objects and walks their component lists and child trees to wake, enable, disable,
 * search and message components. A new component goes through Attach, which wakes it at once,
 * leaves it in the scene's pending list, queues it with the runtime, or waits for activation.
 * SetActive recomputes activity from the parent down through RefreshActiveInHierarchy, which makes
 * the same choices for components already held. Handlers run in the middle of these steps and can
 * change the tree, so lists are copied as Refs and state is read again after calls.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

GameObject* GameObject::Create(const std::string& name) { return Create(name, Runtime::Get().creationScene()); }

// The scene takes ownership before the Transform is added, since Attach works on an object already
// in its scene. The Transform's own Awake may run inside AddComponent, when m_transform is still
// null.
GameObject* GameObject::Create(const std::string& name, Scene* scene) {
    if (!scene) scene = Runtime::Get().creationScene();
    std::unique_ptr<GameObject> object(new GameObject(name, scene));
    GameObject* raw = scene->Adopt(std::move(object));
    raw->m_transform = raw->AddComponent<Transform>();
    return raw;
}

GameObject::GameObject(const std::string& name, Scene* scene) : m_scene(scene) { Object::SetName(name); }

GameObject::~GameObject() {
    // Components go in reverse order of addition; the transform last.
    while (!m_components.empty()) m_components.pop_back();
}

void GameObject::SetTypeId(Component& component, uint32_t id) { component.m_typeId = id; }

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    // The owner is set before registration and Awake, so both see a component that knows its
    // object.
    c->m_gameObject = this;
    m_components.push_back(std::move(component));
    ++m_componentsVersion;
    Runtime& rt = Runtime::Get();
    rt.RegisterComponent(c);
    if (!m_activeInHierarchy) return;  // wakes on activation
    if (!m_scene->awake()) {
        m_scene->m_pendingAwake.emplace_back(c);
        return;
    }
    if (rt.awakeDeferred()) {
        rt.QueueAwake(c);
        return;
    }
    c->InternalAwake();
    // Awake may have disabled the component or deactivated the object, so the conditions are
    // tested again.
    if (c->m_enabled && c->gameObject() == this && m_activeInHierarchy) c->InternalEnable();
}

// Under an inactive parent, SetActive(true) changes only m_activeSelf: false && true keeps
// activeInHierarchy false, and nothing wakes until the parent is activated.
void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    Transform* parent = m_transform->parent();
    RefreshActiveInHierarchy(parent ? parent->gameObject()->activeInHierarchy() : true);
}

void GameObject::RefreshActiveInHierarchy(bool parentActive) {
    bool now = parentActive && m_activeSelf;
    bool changed = now != m_activeInHierarchy;
    m_activeInHierarchy = now;
    if (changed && !m_scene->awake()) {
        // A scene being built: nothing wakes yet, but a newly active object must wake with the scene.
        if (now)
            for (auto& c : m_components) m_scene->m_pendingAwake.emplace_back(c.get());
    } else if (changed) {
        Runtime& rt = Runtime::Get();
        // A handler below may destroy this object; the Ref lets the code notice that before it
        // touches the members again.
        Ref<GameObject> self(this);
        if (now) {
            // Copy: Awake/OnEnable may add components.
            std::vector<Ref<Component>> list(m_components.size());
            for (size_t i = 0; i < m_components.size(); ++i) list[i] = Ref<Component>(m_components[i].get());
            for (auto& ref : list) {
                Component* c = ref.get();
                // An earlier handler may have removed this component or deactivated the object;
                // the rest of the list is then skipped.
                if (!c || !m_activeInHierarchy) continue;
                // Awake is for the first activation only; later ones go straight to enabling.
                if (!c->m_awoken) {
                    if (rt.awakeDeferred()) {
                        rt.QueueAwake(c);
                        continue;
                    }
                    c->InternalAwake();
                }
                if (c->m_enabled && m_activeInHierarchy) c->InternalEnable();
            }
        } else {
            std::vector<Ref<Component>> list(m_components.size());
            for (size_t i = 0; i < m_components.size(); ++i) list[i] = Ref<Component>(m_components[i].get());
            for (auto& ref : list)
                if (Component* c = ref.get(); c && c->m_onEnableCalled) c->InternalDisable();
            rt.StopRoutinesOf(this);
            // Timed calls of a hidden object are dropped too: a pooled copy
            // must not act while it waits in the pool.
            for (auto& c : m_components) rt.CancelInvoke(c.get(), nullptr);
        }
        if (!self) return;
    }
    // Children follow (a copy: handlers may reparent).
    std::vector<Transform*> kids = m_transform->children();
    // Passes the member rather than `now`, because a handler may have switched this object again
    // in the meantime.
    for (Transform* child : kids) child->gameObject()->RefreshActiveInHierarchy(m_activeInHierarchy);
}

// Prunes just as CollectComponentsDepthFirst does, so the reserved size fits: 2 components here
// and children with 1 and 3 give 6.
static size_t CountComponentsDepthFirst(const GameObject& go, bool includeInactive) {
    if (!includeInactive && !go.activeInHierarchy()) return 0;
    size_t n = go.components().size();
    for (Transform* child : go.transform()->children())
        n += CountComponentsDepthFirst(*child->gameObject(), includeInactive);
    return n;
}

void GameObject::CollectComponentsDepthFirst(std::vector<Component*>& out, bool includeInactive) const {
    if (!includeInactive && !m_activeInHierarchy) return;
    // The whole tree in one allocation rather than one per doubling (UI walks ask every frame).
    if (out.empty()) out.reserve(CountComponentsDepthFirst(*this, includeInactive));
    for (auto& c : m_components) out.push_back(c.get());
    for (Transform* child : m_transform->children())
        child->gameObject()->CollectComponentsDepthFirst(out, includeInactive);
}

// The true result travels up through the recursion and ends the whole walk. The lists are walked
// live, so `visit` must not add or remove components or children.
bool GameObject::VisitComponentsDepthFirst(bool includeInactive, bool (*visit)(void*, Component*),
                                           void* context) const {
    if (!includeInactive && !m_activeInHierarchy) return false;
    for (auto& c : m_components)
        if (visit(context, c.get())) return true;
    for (Transform* child : m_transform->children())
        if (child->gameObject()->VisitComponentsDepthFirst(includeInactive, visit, context)) return true;
    return false;
}

// Activity is not checked, so components of inactive parents are found too.
void GameObject::VisitComponentsUpwards(bool (*visit)(void*, Component*), void* context) const {
    for (const Transform* t = m_transform; t; t = t->parent())
        for (auto& c : t->gameObject()->components())
            if (visit(context, c.get())) return;
}

void GameObject::SendMessage(const std::string& message, const std::any& argument) {
    // Components added by a receiver miss this message; those removed or disabled before their
    // turn are skipped.
    std::vector<Ref<Component>> list;
    for (auto& c : m_components) list.emplace_back(c.get());
    for (auto& ref : list)
        if (Component* c = ref.get(); c && c->isActiveAndEnabled()) c->ReceiveMessage(message, &argument);
}

void GameObject::SendMessageUpwards(const std::string& message, const std::any& argument) {
    // The chain is fixed before the first send, so a receiver that reparents the object does not
    // change who is told.
    std::vector<Ref<GameObject>> chain;
    for (Transform* t = m_transform; t; t = t->parent()) chain.emplace_back(t->gameObject());
    for (auto& ref : chain)
        if (GameObject* go = ref.get()) go->SendMessage(message, argument);
}

template <>
Ref<GameObject>::Ref(GameObject* object) {
    if (object) m_handle = object->handle();
}
template <>
GameObject* Ref<GameObject>::get() const {
    // The cast needs no check because the constructor above takes handles only from GameObjects.
    return static_cast<GameObject*>(Object::Resolve(m_handle));
}

}  // namespace engine
