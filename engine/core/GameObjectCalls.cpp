/*
 * Forwards free functions to GameObject members, so that callers can work with a pointer to an
 * incomplete type. Objects passed in are dereferenced unchecked and must not be null.
 */
#include "engine/core/GameObjectCalls.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

GameObject* CreateObject(const std::string& name, Transform* parent) {
    GameObject* object = GameObject::Create(name);
    // The object is created and its Transform attached before it moves under the parent, so it
    // starts out as a root.
    if (parent) object->transform()->SetParent(parent, false);
    return object;
}

void SetActive(GameObject* object, bool active) { object->SetActive(active); }
bool ActiveSelf(const GameObject* object) { return object->activeSelf(); }
bool ActiveInHierarchy(const GameObject* object) { return object->activeInHierarchy(); }
int LayerOf(const GameObject* object) { return object->layer(); }
void SetLayer(GameObject* object, int layer) { object->SetLayer(layer); }
const std::string& NameOf(const GameObject* object) { return object->name(); }
Transform* TransformOf(const GameObject* object) { return object->transform(); }

namespace detail {
void AttachComponent(GameObject* object, std::unique_ptr<Component> component, uint32_t typeId) {
    // The id must be set before Attach, which may run Awake at once: ComponentCast skips its table
    // for id 0.
    GameObject::SetTypeId(*component, typeId);
    object->Attach(std::move(component));
}
const std::vector<std::unique_ptr<Component>>& ComponentsOf(const GameObject* object) { return object->components(); }
void VisitInChildren(const GameObject* object, bool includeInactive, bool (*visit)(void*, Component*), void* context) {
    // The bool result is dropped; callers read what was found from `context`.
    object->VisitComponentsDepthFirst(includeInactive, visit, context);
}
void VisitInParents(const GameObject* object, bool (*visit)(void*, Component*), void* context) {
    object->VisitComponentsUpwards(visit, context);
}
}  // namespace detail

}  // namespace engine
