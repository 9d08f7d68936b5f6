#pragma once
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

// A named template object: default local pose and a builder that adds the
// components and children. Instantiate runs the builder, then wakes the new
// hierarchy (Awake/OnEnable) at once; Start comes before its first update.
class Prefab : public Object {
public:
    using Builder = std::function<void(GameObject& root)>;
    Prefab(std::string name, Builder builder);

    Vector3 localPosition{0};
    Quaternion localRotation{1, 0, 0, 0};
    Vector3 localScale{1};
    bool activeSelf = true;
    int layer = 0;
    std::string tag = "Untagged";

    const Builder& builder() const { return m_builder; }

private:
    Builder m_builder;
};

// Builds a copy of the template named "<name>(Clone)".
GameObject* Instantiate(const Prefab& prefab);
GameObject* Instantiate(const Prefab& prefab, Transform* parent);
GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

}  // namespace engine
