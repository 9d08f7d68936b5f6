#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
struct ControllerColliderHit;

// A behaviour attached to a GameObject. The runtime calls the lifecycle
// virtuals; `enabled` switches a component's OnEnable/OnDisable and updates.
class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject* gameObject() const { return m_gameObject; }
    Transform* transform() const;
    const std::string& name() const override;
    void SetName(std::string name) override;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Lookups on this component's object (they need no GameObject definition).
    template <class T>
    T* GetComponent() const {
        for (auto& c : siblings())
            if (auto* t = ComponentCast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitInChildren(includeInactive, &Match<T>, &found);
        return found;
    }
    template <class T>
    T* GetComponentInParent() const {
        T* found = nullptr;
        VisitInParents(&Match<T>, &found);
        return found;
    }

    // Routines: C++20 coroutines resumed by the player loop. They stop when
    // the object is deactivated or destroyed (not when the component is
    // merely disabled).
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(Coroutine routine);
    void StopAllCoroutines();

    // Timed calls by name.
    void Invoke(const std::string& name, float delay, std::function<void()> fn);
    void InvokeRepeating(const std::string& name, float delay, float rate, std::function<void()> fn);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;
    bool IsInvoking() const;

    // Lifecycle, called by the runtime.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The loop keeps a list per phase; a component whose class does not
    // override a phase reaches these defaults once and leaves that list.
    virtual void FixedUpdate() { m_inheritedPhases |= kFixedUpdatePhase; }
    virtual void Update() { m_inheritedPhases |= kUpdatePhase; }
    virtual void LateUpdate() { m_inheritedPhases |= kLateUpdatePhase; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnControllerColliderHit(const ControllerColliderHit&) {}
    virtual void OnParticleCollision(GameObject&) {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnGUI() { m_inheritedPhases |= kOnGUIPhase; }
    // SendMessage-style dispatch by name; return true when the message was handled.
    virtual bool ReceiveMessage(const std::string& /*message*/, const std::any* /*argument*/) { return false; }

    // Whether this kind of component is switched by `enabled` (a Transform is not).
    virtual bool IsBehaviour() const { return true; }
    // Whether this kind of component only shows something (shakes, flashes,
    // decals, debris). Such a component is never woken while nothing is shown
    // (no Awake, OnEnable, Start, updates, routines or timed calls), and its
    // callbacks run as Presentation::running(). It must not change what the
    // rules read.
    virtual bool PresentationOnly() const { return false; }

    // Runtime bookkeeping.
    uint32_t componentTypeId() const { return m_typeId; }
    bool awoken() const { return m_awoken; }
    bool started() const { return m_started; }
    bool presentationOnly() const { return m_presentationOnly; }

private:
    friend class GameObject;
    friend class Runtime;
    friend struct RuntimePhases;
    template <class T>
    static bool Match(void* context, Component* c) {
        return (*static_cast<T**>(context) = ComponentCast<T>(c)) != nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& siblings() const;
    void VisitInChildren(bool includeInactive, bool (*visit)(void*, Component*), void* context) const;
    void VisitInParents(bool (*visit)(void*, Component*), void* context) const;
    enum : uint8_t { kFixedUpdatePhase = 1, kUpdatePhase = 2, kLateUpdatePhase = 4, kOnGUIPhase = 8 };
    static constexpr int kPhaseCount = 4;
    bool SleepsUnseen() const;  // presentation only, and nothing is shown
    void InternalAwake();
    void InternalEnable();
    void InternalDisable();

    GameObject* m_gameObject = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_onEnableCalled = false;                         // OnEnable ran without a matching OnDisable
    bool m_destroyed = false;                              // OnDestroy ran
    bool m_isBehaviour = true;                             // IsBehaviour(), read once when registered
    bool m_presentationOnly = false;                       // PresentationOnly(), read once when registered
    bool m_registered = false;                             // in the runtime's phase lists
    uint8_t m_inheritedPhases = 0;                         // phases whose default ran (not overridden)
    int32_t m_phaseIndex[kPhaseCount] = {-1, -1, -1, -1};  // slot in each phase list
    uint64_t m_sequence = 0;                               // registration order: the order of the phase lists
    uint32_t m_typeId = 0;                                 // ComponentTypeId of the class it was added as
    int32_t m_typeIndex = -1;                              // slot in the runtime's list of its class
};

}  // namespace engine
