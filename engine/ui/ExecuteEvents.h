#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine::ui {

// Delivery of UI events to the components that implement a handler interface.
class ExecuteEvents {
public:
    // True when an enabled component of `go` implements T.
    template <class T>
    static bool CanHandle(GameObject* go) {
        if (!go || !go->activeInHierarchy()) return false;
        for (auto& c : go->components())
            if (dynamic_cast<T*>(c.get()) && c->isActiveAndEnabled()) return true;
        return false;
    }
    // The first object from `go` up to its root that handles T.
    template <class T>
    static GameObject* GetEventHandler(GameObject* go) {
        for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
            if (CanHandle<T>(t->gameObject())) return t->gameObject();
        return nullptr;
    }
    // Calls `fn` on every enabled component of `go` implementing T; false when there was none.
    template <class T>
    static bool Execute(GameObject* go, const std::function<void(T&)>& fn) {
        if (!go || !go->activeInHierarchy()) return false;
        std::vector<Ref<Component>> targets;
        for (auto& c : go->components())
            if (dynamic_cast<T*>(c.get())) targets.emplace_back(c.get());
        bool any = false;
        for (auto& ref : targets) {
            Component* c = ref.get();
            if (!c || !c->isActiveAndEnabled()) continue;
            fn(*dynamic_cast<T*>(c));
            any = true;
        }
        return any;
    }
    // Execute on the first object from `go` upward that handles T; that object, or nullptr.
    template <class T>
    static GameObject* ExecuteHierarchy(GameObject* go, const std::function<void(T&)>& fn) {
        GameObject* target = GetEventHandler<T>(go);
        if (target) Execute<T>(target, fn);
        return target;
    }
};

}  // namespace engine::ui
