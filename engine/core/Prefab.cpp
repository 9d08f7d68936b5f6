/*
 * Turns a prefab into a live hierarchy. The Instantiate overloads all go through Build, which
 * poses the root, runs the builder and applies activeSelf inside a deferred-awake section, so
 * queued components wake after the tree is complete.
 */
#include "engine/core/Prefab.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace engine {

Prefab::Prefab(std::string name, Builder builder) : m_builder(std::move(builder)) { SetName(std::move(name)); }

static GameObject* Build(const Prefab& prefab, Transform* parent, const Vector3* position, const Quaternion* rotation) {
    Runtime& rt = Runtime::Get();
    // Sections nest: a prefab instantiated inside a builder wakes with the outermost one.
    rt.BeginDeferredAwake();
    GameObject* go = GameObject::Create(prefab.name() + "(Clone)");
    go->SetLayer(prefab.layer);
    go->SetTag(prefab.tag);
    Transform* t = go->transform();
    if (parent) t->SetParent(parent, false);
    t->SetLocalPosition(prefab.localPosition);
    t->SetLocalRotation(prefab.localRotation);
    t->SetLocalScale(prefab.localScale);
    // Comes after parenting and the default local pose, so that the requested pose wins.
    if (position) t->SetPosition(*position);
    if (rotation) t->SetRotation(*rotation);
    if (prefab.builder()) prefab.builder()(*go);
    // Must precede EndDeferredAwake, which skips components on inactive objects.
    if (!prefab.activeSelf) go->SetActive(false);
    rt.EndDeferredAwake();
    return go;
}

GameObject* Instantiate(const Prefab& prefab) { return Build(prefab, nullptr, nullptr, nullptr); }
GameObject* Instantiate(const Prefab& prefab, Transform* parent) { return Build(prefab, parent, nullptr, nullptr); }
GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    return Build(prefab, parent, &position, &rotation);
}

}  // namespace engine
