/*
 * Declares the component that places a game object in a parent-child tree and converts points,
 * directions and vectors between local and world space. The stored pose is local; world getters
 * derive from it, and the inline helpers here build on rotation() and localToWorldMatrix(). Code
 * that changes a local field directly has to call MarkDirty, or cached matrices and change stamps
 * fall behind.
 */
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Position, rotation and scale of a GameObject, relative to its parent.
// World values are derived on demand and cached until something changes.
class Transform : public Component {
public:
    bool IsBehaviour() const override { return false; }

    Transform* parent() const { return m_parent; }
    // Reparents; with worldPositionStays the world pose is kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();
    int childCount() const { return static_cast<int>(m_children.size()); }
    // An index outside the list, negative ones included, makes at() throw std::out_of_range.
    Transform* GetChild(int index) const { return m_children.at(index); }
    // This is the live list: reparenting or reordering a child while iterating over it invalidates
    // the iterators, so loop over a copy in that case.
    const std::vector<Transform*>& children() const { return m_children; }
    // Direct child by name, or a slash-separated path of names.
    Transform* Find(const std::string& path) const;
    bool IsChildOf(const Transform* parent) const;
    int GetSiblingIndex() const;
    void SetAsLastSibling();

    const Vector3& localPosition() const { return m_localPosition; }
    const Quaternion& localRotation() const { return m_localRotation; }
    const Vector3& localScale() const { return m_localScale; }
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& q);
    void SetLocalScale(const Vector3& s);
    // Computed back from the quaternion, so the angles need not be the numbers last set.
    Vector3 localEulerAngles() const { return EulerAngles(m_localRotation); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Euler(e)); }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    Vector3 eulerAngles() const { return EulerAngles(rotation()); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Euler(e)); }

    Vector3 forward() const { return rotation() * Vec3::forward; }
    Vector3 right() const { return rotation() * Vec3::right; }
    Vector3 up() const { return rotation() * Vec3::up; }
    void SetForward(const Vector3& f) { SetRotation(LookRotation(f)); }

    const Matrix4x4& localToWorldMatrix() const;
    // Inverted anew on each call; keep the result when converting many points.
    Matrix4x4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
    Vector3 TransformPoint(const Vector3& p) const;
    // Applies rotation only, so length is kept: with scale 2 a unit direction stays 1 long, while
    // TransformVector makes it 2.
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 TransformVector(const Vector3& v) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }
    Vector3 InverseTransformVector(const Vector3& v) const;

    void Translate(const Vector3& delta, bool worldSpace = false);
    void Rotate(const Vector3& eulerDegrees, bool worldSpace = false);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vec3::up);

    // Grows with every change of this transform or its parents; lets dependants
    // (colliders, renderers) skip work when nothing moved.
    uint64_t changeStamp() const;

private:
    friend class GameObject;
    friend class Runtime;
    void MarkDirty();
    void MarkWorldDirty();

    // Links are raw pointers in both directions, and SetParent updates the two sides together.
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    Vector3 m_localPosition{0};
    // The identity rotation, with w given first.
    Quaternion m_localRotation{1, 0, 0, 0};
    Vector3 m_localScale{1};
    // Mutable so that const getters can rebuild it, which means that even a const read may write
    // here.
    mutable Matrix4x4 m_world{1};
    mutable bool m_worldDirty = true;
    uint64_t m_changeStamp = 0;
};

}  // namespace engine
