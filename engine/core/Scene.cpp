#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"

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
    m_objects.push_back(std::move(object));
    return raw;
}

std::unique_ptr<GameObject> Scene::Release(GameObject* object) {
    for (auto& o : m_objects)
        if (o.get() == object) return std::move(o);  // leaves a null, compacted later
    return nullptr;
}

void Scene::Compact() {
    m_objects.erase(std::remove(m_objects.begin(), m_objects.end(), nullptr), m_objects.end());
}

}  // namespace engine
