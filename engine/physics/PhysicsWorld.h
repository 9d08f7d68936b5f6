#pragma once
// The Bullet world behind engine/physics (internal: game code uses Physics,
// the colliders, Rigidbody and CharacterController).
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/ContactPoint.h"
#include "engine/physics/PhysicsDispatcher.h"

namespace engine {

class CharacterController;
class Collider;
class Component;
class GameObject;
class Rigidbody;
class Runtime;

// One per runtime, made on first use and replaced when the runtime is reset.
// It steps Bullet from the player loop's physics step with the fixed step, and
// delivers trigger and collision callbacks right after.
class PhysicsWorld {
public:
    static PhysicsWorld& Get();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    btDiscreteDynamicsWorld& dynamics() { return *m_dynamics; }

    void Register(Collider* collider);
    void Unregister(Collider* collider);
    void Register(Rigidbody* body);
    void Unregister(Rigidbody* body);
    // Something about this object's colliders or body changed: rebuild its Bullet objects.
    void MarkDirty(GameObject* object);
    void ResolveDirty();
    // Brings Bullet up to date with every transform that code has moved.
    void SyncTransforms();

    void Step(float dt);
    void DeliverContacts();

    Vector3 gravity() const { return m_gravity; }
    void SetGravity(const Vector3& gravity);
    bool LayersCollide(int a, int b) const;
    void SetLayerCollision(int a, int b, bool collide);
    uint32_t LayerRow(int layer) const { return m_layerRows[layer & 31]; }

    // World pose of a collider's shape from its transform.
    btTransform ShapePose(const Collider& collider) const;
    // Moves a standalone collider's Bullet object to its transform at once.
    void UpdatePose(Collider& collider);
    // A mover swept through triggers in a move: its pairs go out with the next delivery.
    void NoteTouchedTriggers(CharacterController& mover);

    static Collider* ColliderOf(const btCollisionObject* object) {
        return object ? static_cast<Collider*>(object->getUserPointer()) : nullptr;
    }
    uint64_t stepCount() const { return m_stepCount; }

private:
    explicit PhysicsWorld(Runtime& runtime);
    void Rebuild(GameObject* object);
    void RemoveBullet(Collider* collider);
    void RemoveBullet(Rigidbody* body);
    void AddStandalone(Collider* collider);
    void CreateBody(Rigidbody* body, Collider* collider);
    btCollisionShape* EnsureShape(Collider* collider);
    // A sphere, box or capsule of a size already in use comes back as the shape in use.
    std::shared_ptr<btCollisionShape> Share(std::unique_ptr<btCollisionShape> shape);
    void ForgetPairs(const Collider* collider);
    void WriteBack(Rigidbody* body);

    struct PairFilter : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
    };
    struct Pair {
        Ref<Collider> a, b;  // a has the lower instance id
        bool trigger = false;
    };
    using PairKey = std::pair<uint64_t, uint64_t>;
    struct KnownPair {
        PairKey key;
        Pair pair;
    };
    // Two colliders found touching after a step: by a manifold, or by a mover's sweep.
    struct Touch {
        PairKey key;
        Pair pair;
        const btPersistentManifold* manifold = nullptr;  // none for a swept trigger
        bool flipped = false;                            // the manifold's body 0 is pair.b
    };
    enum class ContactEventKind : uint8_t { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };
    struct ContactEvent {
        ContactEventKind kind;
        Pair pair;
        std::vector<ContactPoint> contacts;  // of a collision, seen from pair.a
    };
    // Buffers of one delivery, kept between steps so that a step allocates nothing.
    struct DeliveryBuffers {
        std::vector<Touch> touches;
        std::vector<KnownPair> pairs;
        std::vector<ContactEvent> exits, events;
        std::vector<Ref<Component>> receivers;
    };
    void CollectManifoldTouches(std::vector<Touch>& touches) const;
    void CollectSweptTriggers(std::vector<Touch>& touches);
    void UpdatePairs(std::vector<Touch>& touches, DeliveryBuffers& buffers);
    static void ContactsOf(const Touch* first, const Touch* last, std::vector<ContactPoint>& out);
    static void Dispatch(const ContactEvent& event, std::vector<Ref<Component>>& receivers);
    static void TellCollision(const ContactEvent& event, std::vector<Ref<Component>>& receivers);

    uint64_t m_runtimeSerial = 0;
    std::unique_ptr<btDefaultCollisionConfiguration> m_config;
    std::unique_ptr<PhysicsDispatcher> m_dispatcher;
    std::unique_ptr<btDbvtBroadphase> m_broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> m_solver;
    std::unique_ptr<btDiscreteDynamicsWorld> m_dynamics;
    PairFilter m_filter;

    std::vector<Collider*> m_colliders;
    // Movers whose last moves swept through triggers, for the next delivery.
    std::vector<Ref<CharacterController>> m_touchedControllers;
    std::vector<Rigidbody*> m_bodies;
    std::vector<Ref<GameObject>> m_dirty;
    struct ShapeKey {
        int type = 0, axis = 0;
        float x = 0, y = 0, z = 0, margin = 0;
        auto operator<=>(const ShapeKey&) const = default;
    };
    std::map<ShapeKey, std::weak_ptr<btCollisionShape>> m_sharedShapes;
    size_t m_pruneSharedShapesAt = 64;  // shapes gone out of use are forgotten when the map grows past this
    std::vector<KnownPair> m_pairs;     // touching last step, sorted by key
    DeliveryBuffers m_delivery;
    Vector3 m_gravity{0.f, -9.81f, 0.f};
    uint32_t m_layerRows[32];
    uint64_t m_stepCount = 0;
};

}  // namespace engine
