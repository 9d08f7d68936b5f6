/*
 * Implements the transform tree, where local values are the source of truth and world values are
 * composed along the parent chain. Setters write a local value and call MarkDirty, which raises
 * the change stamp and flags cached matrices down the subtree; localToWorldMatrix rebuilds a stale
 * matrix on the next read. World-space setters first convert through the parent into local values.
 * SetParent also carries the subtree into the new parent's scene and refreshes its active state.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

// One counter for every transform: a change anywhere takes a number larger
// than any taken before, so the largest number along the parent chain tells
// whether anything above a transform moved since a dependant last looked.
static uint64_t s_lastChange = 0;

// The stamp rises even when the matrix is already stale, because dependants compare stamps and not
// the dirty flag.
void Transform::MarkDirty() {
    m_changeStamp = ++s_lastChange;
    MarkWorldDirty();
}

// A transform whose world matrix is stale has stale children too (a child's
// matrix is only ever rebuilt through its parent's), so the walk stops there.
void Transform::MarkWorldDirty() {
    if (m_worldDirty) return;
    m_worldDirty = true;
    for (Transform* c : m_children) c->MarkWorldDirty();
}

// Climbs to the root on each call, so moving a parent needs no write to its descendants' stamps.
// Own stamp 4, parent 9 and grandparent 7 give 9.
uint64_t Transform::changeStamp() const {
    uint64_t stamp = m_changeStamp;
    for (const Transform* p = m_parent; p; p = p->m_parent) stamp = std::max(stamp, p->m_changeStamp);
    return stamp;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_parent || parent == this) return;
    if (parent && parent->IsChildOf(this)) return;  // would make a cycle
    // The world pose must be read before m_parent changes; afterwards these calls would go through
    // the new parent.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    if (m_parent) {
        auto& sib = m_parent->m_children;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    m_parent = parent;
    if (parent) parent->m_children.push_back(this);
    // A child lives in its parent's scene.
    GameObject* go = gameObject();
    if (parent && parent->gameObject()->scene() != go->scene()) {
        Scene* from = go->scene();
        Scene* to = parent->gameObject()->scene();
        // The list grows while it is walked, so the loop uses an index, as iterators would be
        // invalidated. Parents land before their children, and Adopt appends in that order.
        std::vector<GameObject*> tree{go};
        for (size_t i = 0; i < tree.size(); ++i)
            for (Transform* c : tree[i]->transform()->children()) tree.push_back(c->gameObject());
        for (GameObject* o : tree) to->Adopt(from->Release(o));
    }
    if (worldPositionStays) {
        if (parent) {
            Quaternion pr = parent->rotation();
            Vector3 ps = parent->lossyScale();
            m_localPosition = parent->InverseTransformPoint(worldPos);
            m_localRotation = glm::normalize(glm::inverse(pr) * worldRot);
            // Divides the parent's scale out per axis: world 6 under parent 2 gives local 3. A
            // zero parent axis cannot be divided out, so the local axis becomes 0.
            m_localScale = Vector3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                                   ps.z != 0 ? worldScale.z / ps.z : 0);
        } else {
            m_localPosition = worldPos;
            m_localRotation = worldRot;
            m_localScale = worldScale;
        }
    }
    // Needed even when the local values were kept, since the same local pose under another parent
    // gives another world matrix.
    MarkDirty();
    go->RefreshActiveInHierarchy(parent ? parent->gameObject()->activeInHierarchy() : true);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->m_parent) t = t->m_parent;
    return t;
}

Transform* Transform::Find(const std::string& path) const {
    std::stringstream ss(path);
    std::string part;
    const Transform* cur = this;
    while (std::getline(ss, part, '/')) {
        const Transform* next = nullptr;
        // The first child with a matching name is followed without backtracking: for "A/B" with
        // two children named A, only the first is searched for B.
        for (Transform* c : cur->m_children)
            if (c->gameObject()->name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Transform*>(cur);
}

// The walk starts at this transform, so it counts as a child of itself; SetParent's cycle check
// goes through here. A null argument gives false.
bool Transform::IsChildOf(const Transform* parent) const {
    for (const Transform* t = this; t; t = t->m_parent)
        if (t == parent) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!m_parent) return 0;
    auto& s = m_parent->m_children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetAsLastSibling() {
    if (!m_parent) return;
    auto& s = m_parent->m_children;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    s.push_back(this);
}

void Transform::SetLocalPosition(const Vector3& p) {
    m_localPosition = p;
    MarkDirty();
}
void Transform::SetLocalRotation(const Quaternion& q) {
    m_localRotation = glm::normalize(q);
    MarkDirty();
}
void Transform::SetLocalScale(const Vector3& s) {
    m_localScale = s;
    MarkDirty();
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    if (m_worldDirty) {
        Matrix4x4 local = glm::translate(Matrix4x4(1), m_localPosition) * glm::mat4_cast(m_localRotation) *
                          glm::scale(Matrix4x4(1), m_localScale);
        // Scale applies first, then rotation, then translation: with scale 2 and position (5,0,0),
        // the local point (1,0,0) lands at (7,0,0). The recursive call refreshes stale ancestors
        // on the way.
        m_world = m_parent ? m_parent->localToWorldMatrix() * local : local;
        m_worldDirty = false;
    }
    return m_world;
}

Vector3 Transform::position() const {
    if (!m_parent) return m_localPosition;
    return Vector3(localToWorldMatrix()[3]);
}

// Multiplies the stored quaternions instead of extracting a rotation from the matrix, where scale
// would be mixed in.
Quaternion Transform::rotation() const {
    Quaternion q = m_localRotation;
    for (const Transform* t = m_parent; t; t = t->m_parent) q = t->m_localRotation * q;
    return q;
}

// A product per axis that ignores rotations, so it cannot express the skew of a rotated child
// under an unevenly scaled parent.
Vector3 Transform::lossyScale() const {
    Vector3 s = m_localScale;
    for (const Transform* t = m_parent; t; t = t->m_parent) s *= t->m_localScale;
    return s;
}

void Transform::SetPosition(const Vector3& p) {
    m_localPosition = m_parent ? m_parent->InverseTransformPoint(p) : p;
    MarkDirty();
}

void Transform::SetRotation(const Quaternion& q) {
    m_localRotation = glm::normalize(m_parent ? glm::inverse(m_parent->rotation()) * q : q);
    MarkDirty();
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::TransformPoint(const Vector3& p) const { return Vector3(localToWorldMatrix() * Vector4(p, 1.f)); }
Vector3 Transform::TransformVector(const Vector3& v) const { return Vector3(localToWorldMatrix() * Vector4(v, 0.f)); }
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(glm::inverse(localToWorldMatrix()) * Vector4(p, 1.f));
}
Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    return Vector3(glm::inverse(localToWorldMatrix()) * Vector4(v, 0.f));
}

void Transform::Translate(const Vector3& delta, bool worldSpace) {
    // A local delta is rotated but not scaled, so its length is in world units.
    SetPosition(position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(const Vector3& eulerDegrees, bool worldSpace) {
    Quaternion q = Euler(eulerDegrees);
    // Multiplying on the left turns about the world axes, on the right about the transform's own.
    if (worldSpace) SetRotation(q * rotation());
    else SetLocalRotation(m_localRotation * q);
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    Quaternion q = AngleAxis(degrees, axis);
    // Swings the offset from the point: (3,0,0) turned 180 degrees about y around the origin ends
    // at (-3,0,0). The same turn is then applied to the orientation.
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    Vector3 d = worldPosition - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation is kept.
    if (SqrMagnitude(d) < 1e-12f) return;
    SetRotation(LookRotation(d, worldUp));
}

}  // namespace engine
