/*
 * Keeps a Bullet world in line with the engine's colliders and rigidbodies, steps it and reports
 * touches to components. Registration and settings that need new Bullet objects only mark a
 * GameObject dirty; ResolveDirty later rebuilds its objects, at the start and end of
 * SyncTransforms. Step syncs moved transforms, runs Bullet once and writes the poses of active
 * bodies back. DeliverContacts then compares the touching pairs with those of the previous
 * delivery and calls the behaviours on both sides. Change stamps shared by sync and write-back
 * tell a transform moved by code from one moved by the simulation.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// Holds the single world; empty until Get fills it.
std::unique_ptr<PhysicsWorld>& Slot() {
    static std::unique_ptr<PhysicsWorld> world;
    return world;
}

// A solid contact counts from this separation on (Bullet keeps points a little
// before they touch); a trigger needs a real overlap (its pairs with convex
// shapes hold a point only while they overlap, see TriggerOverlapAlgorithm).
constexpr float kSolidContactSlop = 0.01f;
constexpr float kTriggerContactSlop = 0.f;

bool IsDynamic(const btCollisionObject* o) { return !o->isStaticOrKinematicObject(); }
bool IsTriggerObject(const btCollisionObject* o) {
    return (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

// Calls `fn` on every enabled behaviour of the collider's object. The list is
// copied first (into `list`, reused between calls): a callback may add, remove
// or destroy components.
template <class Fn>
void CallOn(const Ref<Collider>& collider, std::vector<Ref<Component>>& list, Fn&& fn) {
    Collider* c = collider.get();
    if (!c || !c->gameObject() || !c->gameObject()->activeInHierarchy()) return;
    GameObject* go = c->gameObject();
    list.clear();
    for (auto& comp : go->components()) list.emplace_back(comp.get());
    for (auto& ref : list) {
        Component* comp = ref.get();
        // Checked right before each call, because an earlier callback in this loop may have
        // destroyed or disabled the component.
        if (!comp || !comp->IsBehaviour() || !comp->isActiveAndEnabled()) continue;
        fn(*comp);
    }
}

// A pair's key: the two instance ids, lower first.
std::pair<uint64_t, uint64_t> KeyOf(const Collider* x, const Collider* y) {
    uint64_t a = x->GetInstanceID(), b = y->GetInstanceID();
    return a < b ? std::pair{a, b} : std::pair{b, a};
}

// Contacts are told after the solver has already changed the speeds, so a body gives the velocity
// that Step recorded before the simulation. A collider with neither body nor controller counts as
// standing still.
Vector3 VelocityOf(const Collider* c) {
    if (!c) return Vector3(0);
    if (Rigidbody* rb = c->attachedRigidbody()) return rb->preStepVelocity();
    if (auto* cc = dynamic_cast<const CharacterController*>(c)) return cc->velocity();
    return Vector3(0);
}

}  // namespace

// ---------------------------------------------------------------- lifetime

PhysicsWorld& PhysicsWorld::Get() {
    // A world belongs to one runtime, known by its serial. The first call under a new runtime
    // destroys the old world, so a reference from here must not be kept across runtimes.
    Runtime& rt = Runtime::Get();
    auto& slot = Slot();
    if (!slot || slot->m_runtimeSerial != rt.serial()) {
        slot.reset();  // the old runtime is gone, and its hooks with it
        slot.reset(new PhysicsWorld(rt));
    }
    return *slot;
}

PhysicsWorld::PhysicsWorld(Runtime& runtime) : m_runtimeSerial(runtime.serial()) {
    // All bits set: every layer meets every layer until SetLayerCollision says otherwise.
    std::fill(std::begin(m_layerRows), std::end(m_layerRows), 0xFFFFFFFFu);
    m_config = std::make_unique<btDefaultCollisionConfiguration>();
    m_dispatcher = std::make_unique<PhysicsDispatcher>(m_config.get());
    m_broadphase = std::make_unique<btDbvtBroadphase>();
    m_solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    // The world keeps plain pointers to the four parts made above, so they have to exist first and
    // outlive it.
    m_dynamics = std::make_unique<btDiscreteDynamicsWorld>(m_dispatcher.get(), m_broadphase.get(), m_solver.get(),
                                                           m_config.get());
    m_dynamics->setGravity(bt::ToBt(m_gravity));
    m_dynamics->getPairCache()->setOverlapFilterCallback(&m_filter);
    // Static objects only need their boxes refreshed when they move; we do that ourselves.
    m_dynamics->setForceUpdateAllAabbs(false);
    // Same inputs, same results: no random solver order.
    m_dynamics->getSolverInfo().m_solverMode &= ~SOLVER_RANDMIZE_ORDER;
    // Both hooks capture this world, which is why Get ties its life to the runtime's serial.
    runtime.AddHook(LoopPhase::PhysicsStep, [this](float dt) { Step(dt); });
    runtime.AddHook(LoopPhase::PostPhysics, [this](float) { DeliverContacts(); });
}

PhysicsWorld::~PhysicsWorld() {
    // Take every object out while the world is alive, then let the components forget us.
    for (Rigidbody* rb : m_bodies) {
        RemoveBullet(rb);
        // With no world set, a later Unregister does nothing and a new world accepts the
        // component. A pointer left behind could match a new world at the same address and make
        // Register return early.
        rb->m_world = nullptr;
    }
    for (Collider* c : m_colliders) {
        RemoveBullet(c);
        c->m_world = nullptr;
    }
    // Destroyed by hand so that it goes before the solver, broadphase and dispatcher it points to,
    // whatever the order of the members.
    m_dynamics.reset();
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::Register(Collider* c) {
    // Registering twice does nothing. The Bullet object is not made here but in Rebuild, so
    // several components added to one object together cost a single rebuild.
    if (c->m_world == this) return;
    c->m_world = this;
    m_colliders.push_back(c);
    MarkDirty(c->gameObject());
}

void PhysicsWorld::Unregister(Collider* c) {
    if (c->m_world != this) return;
    RemoveBullet(c);
    // Its pairs are dropped without an event: a trigger that is unregistered while something
    // touches it sends no exit.
    ForgetPairs(c);
    c->m_world = nullptr;
    m_colliders.erase(std::remove(m_colliders.begin(), m_colliders.end(), c), m_colliders.end());
    // A body that carried it picks another shape.
    if (c->m_body) {
        Rigidbody* rb = c->m_body;
        c->m_body = nullptr;
        if (rb->m_collider == c) {
            if (rb->m_body) {
                // The Bullet body is about to be destroyed, so its speeds are kept in the
                // component, from where CreateBody gives them to the next one.
                rb->m_velocity = bt::FromBt(rb->m_body->getLinearVelocity());
                rb->m_angularVelocity = bt::FromBt(rb->m_body->getAngularVelocity());
            }
            // The body points to this collider and its shape, so it must not outlive the link
            // between them.
            RemoveBullet(rb);
            rb->m_collider = nullptr;
        }
    }
    if (c->gameObject()) MarkDirty(c->gameObject());
}

void PhysicsWorld::Register(Rigidbody* rb) {
    if (rb->m_world == this) return;
    rb->m_world = this;
    m_bodies.push_back(rb);
    MarkDirty(rb->gameObject());
}

void PhysicsWorld::Unregister(Rigidbody* rb) {
    if (rb->m_world != this) return;
    // Speeds are saved here as well, so a body that is registered again goes on with the motion it
    // had.
    if (rb->m_body) {
        rb->m_velocity = bt::FromBt(rb->m_body->getLinearVelocity());
        rb->m_angularVelocity = bt::FromBt(rb->m_body->getAngularVelocity());
    }
    RemoveBullet(rb);
    rb->m_world = nullptr;
    m_bodies.erase(std::remove(m_bodies.begin(), m_bodies.end(), rb), m_bodies.end());
    for (Collider* c : m_colliders)
        if (c->m_body == rb) c->m_body = nullptr;
    // A collider that rode in this body has no Bullet object in the world now; the rebuild puts it
    // back as a standalone one.
    if (rb->gameObject()) MarkDirty(rb->gameObject());
}

void PhysicsWorld::MarkDirty(GameObject* go) {
    if (!go) return;
    // An object is listed once however often it is marked. The list holds Refs, so one destroyed
    // before the rebuild is skipped by ResolveDirty.
    for (auto& r : m_dirty)
        if (r.get() == go) return;
    m_dirty.emplace_back(go);
}

void PhysicsWorld::ResolveDirty() {
    if (m_dirty.empty()) return;
    std::vector<Ref<GameObject>> dirty;
    // Taken out first: a mark made during a rebuild lands in the fresh list and waits for the next
    // call instead of growing the vector being walked.
    dirty.swap(m_dirty);
    for (auto& ref : dirty)
        if (GameObject* go = ref.get()) Rebuild(go);
}

void PhysicsWorld::Rebuild(GameObject* go) {
    // Takes the object's Bullet parts out and puts them back from the current components. With a
    // rigidbody, one collider gives the body its shape and the others become kinematic objects of
    // their own; without one, every collider stands alone.
    Rigidbody* rb = nullptr;
    for (Rigidbody* b : m_bodies)
        if (b->gameObject() == go) {
            rb = b;
            break;
        }
    // This object's registered colliders, in component order.
    std::vector<Collider*> colliders;
    for (auto& comp : go->components())
        if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->m_world == this) colliders.push_back(c);

    // The old body is destroyed below, so its speeds are read out while it still exists.
    if (rb && rb->m_body) {
        rb->m_velocity = bt::FromBt(rb->m_body->getLinearVelocity());
        rb->m_angularVelocity = bt::FromBt(rb->m_body->getAngularVelocity());
    }
    if (rb) RemoveBullet(rb);
    std::vector<Rigidbody*> previousBody;
    for (Collider* c : colliders) {
        RemoveBullet(c);
        // Remembered so that a collider joining a different body can be told from one that stays
        // with its own.
        previousBody.push_back(c->m_body);
        c->m_body = nullptr;
    }

    // The first solid collider is carried, or the first trigger if none is solid: a trigger box
    // followed by a solid sphere gives the sphere. Character controllers are passed over. If
    // nothing is left, CreateBody uses an empty shape.
    Collider* carried = nullptr;
    if (rb) {
        for (Collider* c : colliders)
            if (!dynamic_cast<CharacterController*>(c) && !c->isTrigger()) {
                carried = c;
                break;
            }
        if (!carried)
            for (Collider* c : colliders)
                if (!dynamic_cast<CharacterController*>(c)) {
                    carried = c;
                    break;
                }
    }
    for (size_t i = 0; i < colliders.size(); ++i) {
        Collider* c = colliders[i];
        if (c == carried) {
            if (previousBody[i] != rb) c->m_shapeDirty = true;  // a mesh turns convex on a dynamic body
            c->m_body = rb;
            continue;
        }
        if (rb) c->m_moved = true;  // rides along with the body
        AddStandalone(c);
    }
    if (rb) CreateBody(rb, carried);
}

// Only takes the object out of the world; the object itself is kept, and AddStandalone uses it
// again.
void PhysicsWorld::RemoveBullet(Collider* c) {
    if (c->m_object && c->m_inWorld) m_dynamics->removeCollisionObject(c->m_object.get());
    c->m_inWorld = false;
}

// Unlike a collider's object, the body is destroyed too. Callers that want its speeds have to save
// them before this.
void PhysicsWorld::RemoveBullet(Rigidbody* rb) {
    if (rb->m_body) m_dynamics->removeRigidBody(rb->m_body.get());
    rb->m_body.reset();
}

void PhysicsWorld::ForgetPairs(const Collider* c) {
    // Pairs with a collider that has since been destroyed are swept out in passing. Erasing keeps
    // the rest sorted by key, which UpdatePairs relies on.
    std::erase_if(m_pairs, [c](const KnownPair& known) {
        return known.pair.a.get() == c || known.pair.b.get() == c || !known.pair.a || !known.pair.b;
    });
}

btCollisionShape* PhysicsWorld::EnsureShape(Collider* c) {
    // The sign of the scale is dropped, so a mirrored object uses the same shape. The shape is
    // made anew when it is missing, marked dirty, or when any axis has changed by more than 1e-5;
    // smaller differences count as rounding.
    Vector3 s = glm::abs(c->transform()->lossyScale());
    if (!c->m_shape || c->m_shapeDirty || glm::any(glm::greaterThan(glm::abs(s - c->m_shapeScale), Vector3(1e-5f)))) {
        c->m_shape = Share(c->CreateShape(s));
        c->m_shapeScale = s;
        c->m_shapeDirty = false;
    }
    return c->m_shape.get();
}

std::shared_ptr<btCollisionShape> PhysicsWorld::Share(std::unique_ptr<btCollisionShape> shape) {
    // Equal spheres, boxes and capsules use one Bullet shape between them: a hundred unit spheres
    // with the same margin need one. A shape returned from here must therefore not be changed in
    // place, since other colliders may hold it.
    ShapeKey key;
    key.type = shape->getShapeType();
    key.margin = shape->getMargin();
    if (key.type == SPHERE_SHAPE_PROXYTYPE) {
        key.x = static_cast<btSphereShape*>(shape.get())->getRadius();
    } else if (key.type == BOX_SHAPE_PROXYTYPE) {
        btVector3 h = static_cast<btBoxShape*>(shape.get())->getHalfExtentsWithMargin();
        key.x = h.x(), key.y = h.y(), key.z = h.z();
    } else if (key.type == CAPSULE_SHAPE_PROXYTYPE) {
        auto* capsule = static_cast<btCapsuleShape*>(shape.get());
        key.axis = capsule->getUpAxis();
        key.x = capsule->getRadius();
        key.y = capsule->getHalfHeight();
    } else {
        return shape;  // meshes and hulls are each their own
    }
    // NaN does not compare like an ordinary number, so it cannot serve in a map key; such a shape
    // stays unshared.
    for (float v : {key.x, key.y, key.z, key.margin})
        if (std::isnan(v)) return shape;
    // The map holds weak pointers, so a shape dies with its last user. A slot whose shape is gone
    // is simply filled again.
    std::weak_ptr<btCollisionShape>& slot = m_sharedShapes[key];
    if (std::shared_ptr<btCollisionShape> inUse = slot.lock()) return inUse;
    std::shared_ptr<btCollisionShape> made = std::move(shape);
    slot = made;
    // Dead entries are cleared when the map reaches the limit, which is then set to twice what is
    // left but at least 64: 50 live entries give 100, 10 give 64. The cost is thus spread over
    // many insertions. `made` keeps the new entry alive through this.
    if (m_sharedShapes.size() >= m_pruneSharedShapesAt) {
        std::erase_if(m_sharedShapes, [](const auto& entry) { return entry.second.expired(); });
        m_pruneSharedShapesAt = std::max<size_t>(64, 2 * m_sharedShapes.size());
    }
    return made;
}

btTransform PhysicsWorld::ShapePose(const Collider& c) const {
    Transform* t = c.transform();
    Quaternion q = t->rotation();
    // The centre is scaled, then rotated, then added: position (1,0,0), centre (0,1,0) and scale 2
    // without rotation give (1,2,0). A shape that does not follow the rotation stays upright, but
    // its offset still turns with the object.
    Vector3 offset = q * (c.center() * t->lossyScale());
    return bt::Pose(t->position() + offset, c.followsRotation() ? q : kIdentity);
}

// One bit per layer: layer 3 gives 8. Numbers outside 0 to 31 wrap, so 33 counts as layer 1.
static int GroupOf(int layer) { return static_cast<int>(1u << (layer & 31)); }

void PhysicsWorld::AddStandalone(Collider* c) {
    btCollisionShape* shape = EnsureShape(c);
    if (!c->m_object) c->m_object = std::make_unique<btCollisionObject>();
    btCollisionObject* o = c->m_object.get();
    o->setCollisionShape(shape);
    o->setUserPointer(c);
    o->setWorldTransform(ShapePose(*c));
    o->setInterpolationWorldTransform(o->getWorldTransform());
    int flags = 0;
    // A character controller is kept solid here even if it is marked as a trigger.
    if (c->isTrigger() && !dynamic_cast<CharacterController*>(c)) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // Things that move are kinematic, the rest static. PairFilter needs the difference: a trigger
    // and a static object are paired only if one side is kinematic.
    bool kinematic = c->m_moved || dynamic_cast<CharacterController*>(c);
    flags |= kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    o->setCollisionFlags(flags);
    // Kept awake because Bullet skips a pair whose objects are both asleep and, with the forced
    // update off, does not refresh the boxes of sleeping objects.
    if (kinematic) o->forceActivationState(DISABLE_DEACTIVATION);
    int layer = c->gameObject()->layer() & 31;
    m_dynamics->addCollisionObject(o, GroupOf(layer), static_cast<int>(m_layerRows[layer]));
    c->m_inWorld = true;
    // SyncTransforms compares against this stamp and layer, so an object just added does not look
    // moved.
    c->m_stamp = c->transform()->changeStamp();
    c->m_registeredLayer = c->gameObject()->layer();
}

void PhysicsWorld::CreateBody(Rigidbody* rb, Collider* c) {
    btCollisionShape* shape = nullptr;
    if (c) {
        shape = EnsureShape(c);
    } else {
        // Bullet needs a shape even for a body without colliders. The empty one belongs to the
        // rigidbody and is made once.
        if (!rb->m_emptyShape) rb->m_emptyShape = std::make_unique<btEmptyShape>();
        shape = rb->m_emptyShape.get();
    }
    // Bullet takes zero mass to mean immovable, which suits a kinematic body. A dynamic one is
    // held at 1e-4 or more so that it does not turn static by accident.
    float mass = rb->m_isKinematic ? 0.f : std::max(rb->m_mass, 1e-4f);
    btVector3 inertia(0, 0, 0);
    if (mass > 0.f) {
        if (c && !shape->isConcave()) shape->calculateLocalInertia(mass, inertia);
        else inertia = btVector3(mass, mass, mass) * 0.4f;  // a small sphere's worth
    }
    // No motion state is given, so poses pass through the body's world transform alone:
    // SyncTransforms sets it and WriteBack reads it.
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform = c ? ShapePose(*c) : bt::Pose(rb->transform()->position(), rb->transform()->rotation());
    rb->m_body = std::make_unique<btRigidBody>(info);
    btRigidBody* body = rb->m_body.get();
    // Null for a body without colliders, which keeps it out of query results and contact events.
    body->setUserPointer(c);
    int flags = body->getCollisionFlags();
    if (rb->m_isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (!c || c->isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body->setCollisionFlags(flags);
    if (rb->m_isKinematic) body->forceActivationState(DISABLE_DEACTIVATION);
    // Without this flag Bullet would give the body the world's gravity when it is added and again
    // whenever the world's gravity is set.
    if (!rb->m_useGravity) body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    if (rb->m_freezeRotation) body->setAngularFactor(0.f);
    int layer = rb->gameObject()->layer() & 31;
    m_dynamics->addRigidBody(body, GroupOf(layer), static_cast<int>(m_layerRows[layer]));
    // Set after adding, because addRigidBody may itself write the body's gravity.
    body->setGravity(rb->m_useGravity ? bt::ToBt(m_gravity) : btVector3(0, 0, 0));
    // The sweep starts once a step moves the body further than half its thinnest side: a box of 1
    // by 0.2 by 2 has a threshold of 0.1 and a swept sphere of radius 0.09, small enough to lie
    // inside it. The floor of 0.01 keeps very flat shapes from getting a threshold near zero.
    if (rb->m_detection == CollisionDetectionMode::Continuous && c) {
        btVector3 mn, mx;
        shape->getAabb(btTransform::getIdentity(), mn, mx);
        btVector3 size = mx - mn;
        float r = std::max(0.01f, 0.5f * std::min({size.x(), size.y(), size.z()}));
        body->setCcdMotionThreshold(r);
        body->setCcdSweptSphereRadius(r * 0.9f);
    }
    // A kinematic body gets no speed here: Bullet derives it from how the pose changes.
    if (!rb->m_isKinematic) {
        body->setLinearVelocity(bt::ToBt(rb->m_velocity));
        body->setAngularVelocity(bt::ToBt(rb->m_angularVelocity));
    }
    rb->m_collider = c;
    rb->m_stamp = rb->transform()->changeStamp();
    // The collider shares the body's transform, so it takes the same stamp. Its own m_inWorld
    // stays false, as the body stands for it in Bullet.
    if (c) {
        c->m_stamp = rb->m_stamp;
        c->m_registeredLayer = c->gameObject()->layer();
    }
}

// ---------------------------------------------------------------- syncing

void PhysicsWorld::UpdatePose(Collider& c) {
    // Moves a standalone collider at once, without waiting for SyncTransforms; the new stamp then
    // keeps the sync from doing it again. A collider carried by a body is not in the world itself
    // and is left alone.
    if (!c.m_inWorld || !c.m_object) return;
    c.m_object->setWorldTransform(ShapePose(c));
    m_dynamics->updateSingleAabb(c.m_object.get());
    c.m_stamp = c.transform()->changeStamp();
}

void PhysicsWorld::SyncTransforms() {
    // Brings in what was registered or changed since the last sync, so the loops below compare
    // against current shapes, layers and stamps.
    ResolveDirty();
    for (Collider* c : m_colliders) {
        // Checked before m_inWorld so that a collider carried by a body is covered too. Bullet
        // fixes the filter when an object is added, so a new layer calls for a rebuild.
        if (c->gameObject()->layer() != c->m_registeredLayer) {
            MarkDirty(c->gameObject());
            continue;
        }
        if (!c->m_inWorld) continue;
        uint64_t stamp = c->transform()->changeStamp();
        if (stamp == c->m_stamp) continue;
        Vector3 s = glm::abs(c->transform()->lossyScale());
        // A new scale needs another shape, not just another pose. The stamp is left old on
        // purpose; the rebuild writes it.
        if (glm::any(glm::greaterThan(glm::abs(s - c->m_shapeScale), Vector3(1e-5f)))) {
            MarkDirty(c->gameObject());
            continue;
        }
        btCollisionObject* o = c->m_object.get();
        if (!c->m_moved && !dynamic_cast<CharacterController*>(c)) {
            // Moved by code: from now on it is a kinematic object, so pairs with statics are found.
            c->m_moved = true;
            MarkDirty(c->gameObject());
            continue;
        }
        o->setWorldTransform(ShapePose(*c));
        // The automatic refresh of all boxes is switched off, so without this the broadphase would
        // look for the object where it used to be.
        m_dynamics->updateSingleAabb(o);
        c->m_stamp = stamp;
    }
    for (Rigidbody* rb : m_bodies) {
        btRigidBody* body = rb->m_body.get();
        if (!body) continue;
        // For a body without a collider no layer was recorded, so there is nothing to compare.
        if (rb->m_collider && rb->gameObject()->layer() != rb->m_collider->m_registeredLayer) {
            MarkDirty(rb->gameObject());
            continue;
        }
        uint64_t stamp = rb->transform()->changeStamp();
        if (stamp == rb->m_stamp) continue;
        if (rb->m_collider) {
            Vector3 s = glm::abs(rb->transform()->lossyScale());
            if (glm::any(glm::greaterThan(glm::abs(s - rb->m_collider->m_shapeScale), Vector3(1e-5f)))) {
                MarkDirty(rb->gameObject());
                continue;
            }
        }
        btTransform pose = rb->m_collider ? ShapePose(*rb->m_collider)
                                          : bt::Pose(rb->transform()->position(), rb->transform()->rotation());
        body->setWorldTransform(pose);
        // For a kinematic body the old interpolation pose must stay: Bullet takes the speed from
        // the difference, so a move of 0.1 in a step of 0.02 pushes others at 5. A dynamic body
        // placed by code is moved without gaining speed, so both poses are set.
        if (!rb->m_isKinematic) body->setInterpolationWorldTransform(pose);
        // A sleeping body would otherwise hang where it was put, even with nothing beneath it.
        body->activate(true);
        m_dynamics->updateSingleAabb(body);
        rb->m_stamp = stamp;
        if (rb->m_collider) rb->m_collider->m_stamp = stamp;
    }
    // Rebuilds what the two loops marked, so the caller finds the world complete.
    ResolveDirty();
}

void PhysicsWorld::WriteBack(Rigidbody* rb) {
    btRigidBody* body = rb->m_body.get();
    const btTransform& pose = body->getWorldTransform();
    Quaternion q = bt::FromBt(pose.getRotation());
    Vector3 p = bt::FromBt(pose.getOrigin());
    Transform* t = rb->transform();
    // Undoes ShapePose: Bullet's origin is the shape's centre, the transform's is the object's.
    // Origin (1,2,0) with centre (0,1,0) and scale 2 gives back (1,0,0).
    if (rb->m_collider && rb->m_collider->center() != Vector3(0)) p -= q * (rb->m_collider->center() * t->lossyScale());
    t->SetPositionAndRotation(p, q);
    // Read again after the write, so that the next SyncTransforms does not take the simulation's
    // own move for one made by code and wake the body.
    rb->m_stamp = t->changeStamp();
    if (rb->m_collider) rb->m_collider->m_stamp = rb->m_stamp;
}

// ---------------------------------------------------------------- stepping

void PhysicsWorld::Step(float dt) {
    // A step of no length is skipped entirely and not counted; the damping formula below divides
    // by the step.
    if (dt <= 0.f) return;
    SyncTransforms();
    // Bullet scales speed by (1 - d)^dt each step; choose d so that the step
    // divides it by (1 + drag * dt) instead. Bodies mostly share their drags:
    // the last one worked out is kept.
    struct Damping {
        float drag = -1.f, value = 0.f;
        float For(float d, float step) {
            if (d <= 0.f) return 0.f;
            // The starting drag of -1 matches no positive drag, so the first one is worked out.
            // The step need not be compared, because the cache lives for one call of Step.
            if (d != drag) {
                drag = d;
                // Solves (1 - d)^dt = 1 / (1 + drag * dt) for d. Drag 1 with dt 0.02 gives d = 1 -
                // 1.02^-50, about 0.63, and 0.37^0.02 is about 1 / 1.02 again.
                value = Clamp(1.f - std::pow(1.f + d * step, -1.f / step), 0.f, 1.f);
            }
            return value;
        }
    } linear, angular;
    for (Rigidbody* rb : m_bodies) {
        btRigidBody* body = rb->m_body.get();
        if (!body) continue;
        // Recorded for kinematic bodies too, before they are skipped: VelocityOf reads it when a
        // collision is told.
        rb->m_preStepVelocity = bt::FromBt(body->getLinearVelocity());
        if (rb->m_isKinematic) continue;
        body->setDamping(linear.For(rb->m_drag, dt), angular.For(rb->m_angularDrag, dt));
    }
    // One exact step of dt: no substeps, no interpolation, no wall clock.
    m_dynamics->stepSimulation(dt, 0, dt);
    for (Rigidbody* rb : m_bodies) {
        btRigidBody* body = rb->m_body.get();
        // A sleeping body has not moved, so its transform and stamp are left as they are. A
        // kinematic body follows its transform and not the other way round.
        if (!body || rb->m_isKinematic || !body->isActive()) continue;
        WriteBack(rb);
    }
    ++m_stepCount;
}

// ---------------------------------------------------------------- contacts

bool PhysicsWorld::PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    // This callback takes the place of Bullet's own group and mask test, so the layers are checked
    // here, and both sides must accept.
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
        return false;
    auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
    auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
    if (IsDynamic(o0) || IsDynamic(o1)) return true;
    // Among static and kinematic objects only trigger overlaps matter, and only
    // when one of the two can move.
    if (!IsTriggerObject(o0) && !IsTriggerObject(o1)) return false;
    return o0->isKinematicObject() || o1->isKinematicObject();
}

// Only the mover is noted; the triggers it touched stay in its own list until CollectSweptTriggers
// empties it. Noting a mover twice is harmless, since the second turn finds that list empty.
void PhysicsWorld::NoteTouchedTriggers(CharacterController& mover) { m_touchedControllers.emplace_back(&mover); }

// After each step: who touches whom now, against who touched whom before, told
// to both sides (exits first, then enters, stays and collisions, in pair order).
void PhysicsWorld::DeliverContacts() {
    // The buffers are taken for the call: a callback that steps a world of its own finds empty ones.
    DeliveryBuffers buffers = std::move(m_delivery);
    buffers.touches.clear();
    CollectManifoldTouches(buffers.touches);
    CollectSweptTriggers(buffers.touches);
    // By pair: several manifolds of one pair (compound shapes, sweeps) come together.
    std::stable_sort(buffers.touches.begin(), buffers.touches.end(),
                     [](const Touch& x, const Touch& y) { return x.key < y.key; });
    // Events and their contact points are worked out in full before the first callback, because a
    // callback may move or destroy objects and so upset the manifolds they come from.
    UpdatePairs(buffers.touches, buffers);
    for (const ContactEvent& e : buffers.exits) Dispatch(e, buffers.receivers);
    for (const ContactEvent& e : buffers.events) Dispatch(e, buffers.receivers);
    // Clearing lets go of the Refs but keeps the memory, which goes back to m_delivery for the
    // next call.
    buffers.exits.clear();
    buffers.events.clear();
    buffers.receivers.clear();
    m_delivery = std::move(buffers);
}

void PhysicsWorld::CollectManifoldTouches(std::vector<Touch>& touches) const {
    const int n = m_dispatcher->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = m_dispatcher->getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        Collider* c0 = ColliderOf(o0);
        Collider* c1 = ColliderOf(o1);
        if (!c0 || !c1 || c0 == c1) continue;
        bool trigger = IsTriggerObject(o0) || IsTriggerObject(o1);
        // Two solid objects that the solver moves neither of do not make a collision.
        if (!trigger && !IsDynamic(o0) && !IsDynamic(o1)) continue;
        float slop = trigger ? kTriggerContactSlop : kSolidContactSlop;
        // One point close enough settles it. A separation of 0.005 counts between solids, whose
        // limit is 0.01, but not for a trigger, which needs 0 or less.
        bool touching = false;
        for (int k = 0; k < m->getNumContacts() && !touching; ++k)
            touching = m->getContactPoint(k).getDistance() <= slop;
        if (!touching) continue;
        // The collider with the lower id becomes `a`, matching KeyOf. The swap is remembered
        // because Bullet's normal still refers to the manifold's own order.
        bool flip = c0->GetInstanceID() > c1->GetInstanceID();
        Touch t;
        t.key = KeyOf(c0, c1);
        t.pair.a = flip ? c1 : c0;
        t.pair.b = flip ? c0 : c1;
        t.pair.trigger = trigger;
        t.manifold = m;
        t.flipped = flip;
        touches.push_back(t);
    }
}

// Triggers that capsule movers swept through (the movers noted themselves; the
// touches are sorted afterwards, so their order does not matter).
void PhysicsWorld::CollectSweptTriggers(std::vector<Touch>& touches) {
    std::vector<Ref<CharacterController>> touched;
    touched.swap(m_touchedControllers);
    for (auto& mover : touched) {
        CharacterController* cc = mover.get();
        if (!cc) continue;
        if (cc->m_world != this) {  // left this world since
            cc->m_touchedTriggers.clear();
            continue;
        }
        for (auto& ref : cc->m_touchedTriggers) {
            Collider* trigger = ref.get();
            // The trigger may have been destroyed or have left this world after the mover passed
            // through it.
            if (!trigger || trigger->m_world != this || trigger == cc) continue;
            bool flip = cc->GetInstanceID() > trigger->GetInstanceID();
            Touch t;
            t.key = KeyOf(cc, trigger);
            t.pair.a = flip ? static_cast<Collider*>(trigger) : cc;
            t.pair.b = flip ? static_cast<Collider*>(cc) : trigger;
            t.pair.trigger = true;
            touches.push_back(t);
        }
        // Emptied so that a sweep counts for one delivery; a mover that stays inside has to note
        // the trigger again or the pair exits.
        cc->m_touchedTriggers.clear();
    }
    touched.clear();
    if (m_touchedControllers.empty()) m_touchedControllers.swap(touched);  // keep the capacity
}

// The solid contact points of one pair's touches, seen from the pair's first collider.
void PhysicsWorld::ContactsOf(const Touch* first, const Touch* last, std::vector<ContactPoint>& out) {
    for (const Touch* t = first; t != last; ++t) {
        // Swept touches have no manifold, and triggers report no points.
        if (!t->manifold || t->pair.trigger) continue;
        const btPersistentManifold* m = t->manifold;
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const btManifoldPoint& p = m->getContactPoint(k);
            // Tested for every point, because a manifold that touches at one point may hold others
            // that are still apart.
            if (p.getDistance() > kSolidContactSlop) continue;
            // Bullet's normal points from body 1 towards body 0.
            Vector3 normal = bt::FromBt(p.m_normalWorldOnB);
            ContactPoint cp;
            // The two surfaces may overlap or stand slightly apart, so the point halfway between
            // them is given.
            cp.point = bt::FromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
            // Turned when the pair was swapped, so the normal points towards pair.a either way.
            cp.normal = t->flipped ? -normal : normal;
            cp.separation = p.getDistance();
            cp.thisCollider = t->pair.a;
            cp.otherCollider = t->pair.b;
            out.push_back(cp);
        }
    }
}

// Walks this step's touches (sorted by pair) beside last step's pairs: a new
// trigger pair enters, a known one stays, a new solid pair collides, and a
// trigger pair no longer touching exits. The touching pairs become the known ones.
void PhysicsWorld::UpdatePairs(std::vector<Touch>& touches, DeliveryBuffers& buffers) {
    std::vector<KnownPair>& next = buffers.pairs;
    next.clear();
    size_t old = 0;
    // Passes over the old pairs that sort before `key`, or all that remain when it is null, and
    // reports an exit for the triggers among them. Solid pairs end without an event.
    auto exitUpTo = [&](const PairKey* key) {
        for (; old < m_pairs.size() && (!key || m_pairs[old].key < *key); ++old)
            if (m_pairs[old].pair.trigger)
                buffers.exits.push_back({ContactEventKind::TriggerExit, m_pairs[old].pair, {}});
    };
    // Both lists are sorted by key, so one pass is enough. With trigger pairs (1,2) and (1,5)
    // known and (1,2) and (3,4) touching now, (1,2) stays, (1,5) exits and (3,4) enters.
    for (size_t i = 0; i < touches.size();) {
        // Touches with the same key form one run and give one event, however many manifolds they
        // came from.
        size_t end = i + 1;
        while (end < touches.size() && touches[end].key == touches[i].key) ++end;
        const Touch& first = touches[i];
        exitUpTo(&first.key);
        // The smaller old pairs have been passed, so the next one either is this pair or shows
        // that it is new.
        bool known = old < m_pairs.size() && m_pairs[old].key == first.key;
        if (known) ++old;
        next.push_back({first.key, first.pair});
        if (first.pair.trigger) {
            buffers.events.push_back(
                {known ? ContactEventKind::TriggerStay : ContactEventKind::TriggerEnter, first.pair, {}});
        } else if (!known) {
            ContactEvent e{ContactEventKind::CollisionEnter, first.pair, {}};
            ContactsOf(touches.data() + i, touches.data() + end, e.contacts);
            buffers.events.push_back(std::move(e));
        }
        i = end;
    }
    exitUpTo(nullptr);
    // The new list is in key order, as the next call needs. The old one's storage goes back to the
    // buffers for reuse.
    m_pairs.swap(next);
}

void PhysicsWorld::Dispatch(const ContactEvent& e, std::vector<Ref<Component>>& receivers) {
    // An earlier callback may have destroyed one of the two, and then neither side is told.
    if (!e.pair.a || !e.pair.b) return;
    switch (e.kind) {
        case ContactEventKind::TriggerExit:
            CallOn(e.pair.a, receivers, [&](Component& comp) {
                // The other collider is looked up again for every component, since the one called
                // before may have destroyed it.
                if (Collider* o = e.pair.b.get()) comp.OnTriggerExit(*o);
            });
            CallOn(e.pair.b, receivers, [&](Component& comp) {
                if (Collider* o = e.pair.a.get()) comp.OnTriggerExit(*o);
            });
            break;
        case ContactEventKind::TriggerEnter:
        case ContactEventKind::TriggerStay: {
            bool enter = e.kind == ContactEventKind::TriggerEnter;
            CallOn(e.pair.a, receivers, [&](Component& comp) {
                if (Collider* o = e.pair.b.get()) enter ? comp.OnTriggerEnter(*o) : comp.OnTriggerStay(*o);
            });
            CallOn(e.pair.b, receivers, [&](Component& comp) {
                if (Collider* o = e.pair.a.get()) enter ? comp.OnTriggerEnter(*o) : comp.OnTriggerStay(*o);
            });
            break;
        }
        case ContactEventKind::CollisionEnter:
            TellCollision(e, receivers);
            break;
    }
}

// Each side hears of the other: its collider, its body, how fast it came, and
// the contact points turned to face this side.
void PhysicsWorld::TellCollision(const ContactEvent& e, std::vector<Ref<Component>>& receivers) {
    Collider* a = e.pair.a.get();
    Collider* b = e.pair.b.get();
    Vector3 va = VelocityOf(a), vb = VelocityOf(b);
    // Both reports are finished before the first callback runs, because it may destroy either
    // collider. Dispatch has made sure that both exist on entry.
    Collision forA;
    forA.collider = e.pair.b;
    forA.rigidbody = b->attachedRigidbody();
    // The other's speed as seen from this side: if `a` moves at (3,0,0) and `b` stands still, `a`
    // is told (-3,0,0) and `b` (3,0,0).
    forA.relativeVelocity = vb - va;
    forA.contacts = e.contacts;
    Collision forB;
    forB.collider = e.pair.a;
    forB.rigidbody = a->attachedRigidbody();
    forB.relativeVelocity = va - vb;
    forB.contacts = e.contacts;
    // ContactsOf wrote the points as seen from `a`, so for `b` the normals and the two colliders
    // are turned round.
    for (auto& cp : forB.contacts) {
        cp.normal = -cp.normal;
        std::swap(cp.thisCollider, cp.otherCollider);
    }
    CallOn(e.pair.a, receivers, [&](Component& comp) { comp.OnCollisionEnter(forA); });
    CallOn(e.pair.b, receivers, [&](Component& comp) { comp.OnCollisionEnter(forB); });
}

// ---------------------------------------------------------------- settings

void PhysicsWorld::SetGravity(const Vector3& g) {
    m_gravity = g;
    m_dynamics->setGravity(bt::ToBt(g));
    // Bullet passes a new world gravity on to awake bodies only, so each body that uses gravity is
    // told here and woken, or a resting one would ignore the change.
    for (Rigidbody* rb : m_bodies)
        if (rb->m_body && rb->m_useGravity) {
            rb->m_body->setGravity(bt::ToBt(g));
            rb->m_body->activate(true);
        }
}

// Bit b of row a. Both halves of the matrix are written together, so the order of the arguments
// makes no difference.
bool PhysicsWorld::LayersCollide(int a, int b) const { return (m_layerRows[a & 31] >> (b & 31)) & 1u; }

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    a &= 31;
    b &= 31;
    // Without a change there is no need to take objects out and put them back.
    if (LayersCollide(a, b) == collide) return;
    if (collide) {
        m_layerRows[a] |= 1u << b;
        m_layerRows[b] |= 1u << a;
    } else {
        m_layerRows[a] &= ~(1u << b);
        m_layerRows[b] &= ~(1u << a);
    }
    // Filters live in Bullet's proxies: put the objects of both layers back in.
    for (Collider* c : m_colliders) {
        // The new filter takes effect when the marked objects are rebuilt at the next
        // SyncTransforms, not at once.
        int l = c->gameObject()->layer() & 31;
        if (l == a || l == b) MarkDirty(c->gameObject());
    }
    // Bodies are walked as well, because one without any collider does not turn up in the loop
    // above.
    for (Rigidbody* rb : m_bodies) {
        int l = rb->gameObject()->layer() & 31;
        if (l == a || l == b) MarkDirty(rb->gameObject());
    }
}

}  // namespace engine
