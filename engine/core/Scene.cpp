#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

Scene::Scene(std::string name, std::string path, int buildIndex)
    : m_name(std::move(name)), m_path(std::move(path)), m_buildIndex(buildIndex) {}

Scene::~Scene() {
    // Objects left here were torn down by the runtime already; delete leaves
    // first so parents never outlive a child that points at them.
    for (auto it = m_objects.rbegin(); it != m_objects.rend(); ++it) it->reset();
}

std::vector<GameObject*> Scene::objects() const {
    std::vector<GameObject*> out;
    out.reserve(m_objects.size());
    for (auto& o : m_objects)
        if (o) out.push_back(o.get());
    return out;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (auto& o : m_objects)
        if (o && !o->transform()->parent()) out.push_back(o.get());
    return out;
}

size_t Scene::objectCount() const {
    return static_cast<size_t>(std::count_if(m_objects.begin(), m_objects.end(), [](auto& o) { return o != nullptr; }));
}

GameObject* Scene::Adopt(std::unique_ptr<GameObject> object) {
    GameObject* raw = object.get();
    raw->m_scene = this;
    raw->m_sceneIndex = m_objects.size();
    m_objects.push_back(std::move(object));
    return raw;
}

std::unique_ptr<GameObject> Scene::Release(GameObject* object) {
    // The object knows its slot: unloading a scene of N objects stays O(N).
    size_t i = object->m_sceneIndex;
    if (i >= m_objects.size() || m_objects[i].get() != object) return nullptr;
    m_holes = true;
    return std::move(m_objects[i]);  // leaves a null, compacted later
}

void Scene::Compact() {
    if (!m_holes) return;
    m_holes = false;
    m_objects.erase(std::remove(m_objects.begin(), m_objects.end(), nullptr), m_objects.end());
    for (size_t i = 0; i < m_objects.size(); ++i) m_objects[i]->m_sceneIndex = i;
}

}  // namespace engine
