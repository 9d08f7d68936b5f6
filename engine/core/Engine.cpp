/*
 * Offers object destruction and scene lookups as free functions over the runtime. The lookups by
 * tag or name build a new list of active objects, scene by scene in each scene's order, and test
 * it from the front, so the first match wins and inactive objects are not found.
 */
#include "engine/core/Engine.h"

namespace engine {

void Destroy(Object* object, float delay) { Runtime::Get().Destroy(object, delay); }
void DestroyImmediate(Object* object) { Runtime::Get().DestroyImmediate(object); }

void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // Passes the root, so a call on a child acts on the top of its hierarchy.
    Runtime::Get().MoveToPersistentScene(object->transform()->root()->gameObject());
}

std::vector<GameObject*> AllActiveGameObjects() {
    std::vector<GameObject*> out;
    for (Scene* scene : Runtime::Get().loadedScenes())
        for (GameObject* go : scene->objects())
            if (go->activeInHierarchy()) out.push_back(go);
    return out;
}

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

GameObject* Find(const std::string& name) {
    for (GameObject* go : AllActiveGameObjects())
        if (go->name() == name) return go;
    return nullptr;
}

}  // namespace engine
