#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Component;

// A loaded scene: owns its objects in creation order.
class Scene {
public:
    Scene(std::string name, std::string path, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return m_name; }
    const std::string& path() const { return m_path; }
    int buildIndex() const { return m_buildIndex; }

    // Live objects in creation order (objects awaiting destruction included).
    std::vector<GameObject*> objects() const;
    std::vector<GameObject*> GetRootGameObjects() const;
    size_t objectCount() const;
    // False while the scene is being built: its objects wake when it is activated.
    bool awake() const { return m_awake; }

private:
    friend class GameObject;
    friend class Runtime;
    friend class Transform;
    GameObject* Adopt(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Release(GameObject* object);
    void Compact();

    std::string m_name;
    std::string m_path;
    int m_buildIndex;
    std::vector<std::unique_ptr<GameObject>> m_objects;  // may hold nulls until compacted
    bool m_awake = true;
    bool m_holes = false;  // released objects left nulls
    std::vector<Ref<Component>> m_pendingAwake;
};

}  // namespace engine
