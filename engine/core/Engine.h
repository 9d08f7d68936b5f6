#pragma once
// Everything game code needs from the core: objects, components, the loop,
// routines, lookups, time, random and the log.
#include <vector>

#include "engine/core/AssetRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

// Destroys a game object (with its children) or a component at the end of the
// frame, or after `delay` seconds.
void Destroy(Object* object, float delay = 0.f);
inline void Destroy(GameObject* object, float delay = 0.f) { Destroy(static_cast<Object*>(object), delay); }
void DestroyImmediate(Object* object);
// Keeps a root object (and its children) alive across scene loads.
void DontDestroyOnLoad(GameObject* object);

// Objects of the loaded scenes, active ones only, in scene order.
std::vector<GameObject*> AllActiveGameObjects();
GameObject* FindWithTag(const std::string& tag);
std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);
GameObject* Find(const std::string& name);

template <class T> T* FindObjectOfType() {
    for (GameObject* go : AllActiveGameObjects())
        for (auto& c : go->components())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}
template <class T> std::vector<T*> FindObjectsOfType() {
    std::vector<T*> out;
    for (GameObject* go : AllActiveGameObjects())
        for (auto& c : go->components())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

}  // namespace engine
