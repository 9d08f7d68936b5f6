/*
 * Carries a component through awake, enable and disable, and forwards lookups to its GameObject
 * and routines and timed calls to the Runtime. The m_awoken and m_onEnableCalled flags keep the
 * callbacks in order: OnEnable needs an earlier Awake, and OnDisable needs an OnEnable not yet
 * matched. Presentation-only components are held back while nothing is shown, and otherwise these
 * callbacks run through Presentation.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Presentation.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace engine {

uint32_t NextComponentTypeId() {
    // Ids begin at 1, so none of the first ones handed out equals the 0 that m_typeId holds before
    // it is set.
    static uint32_t next = 0;
    return ++next;
}

Component::Component() = default;
Component::~Component() {
    // An object deleted without the runtime's teardown (a scene dropped whole)
    // must not leave its components in the loop.
    if (m_registered) Runtime::Get().UnregisterComponent(this);
}

const std::vector<std::unique_ptr<Component>>& Component::siblings() const {
    // One shared empty list, so a lookup on an unattached component finds nothing and the returned
    // reference stays valid.
    static const std::vector<std::unique_ptr<Component>> none;
    return m_gameObject ? m_gameObject->components() : none;
}

void Component::VisitInChildren(bool includeInactive, bool (*visit)(void*, Component*), void* context) const {
    if (m_gameObject) m_gameObject->VisitComponentsDepthFirst(includeInactive, visit, context);
}

void Component::VisitInParents(bool (*visit)(void*, Component*), void* context) const {
    if (m_gameObject) m_gameObject->VisitComponentsUpwards(visit, context);
}

Transform* Component::transform() const { return m_gameObject ? m_gameObject->transform() : nullptr; }

const std::string& Component::name() const { return m_gameObject ? m_gameObject->name() : Object::name(); }
void Component::SetName(std::string name) {
    if (m_gameObject) m_gameObject->SetName(std::move(name));
}
const std::string& Component::tag() const { return m_gameObject->tag(); }
bool Component::CompareTag(const std::string& tag) const { return m_gameObject->CompareTag(tag); }

bool Component::isActiveAndEnabled() const {
    // The enabled flag counts only for behaviours; once awake, any other kind is judged by its
    // object alone.
    return m_awoken && m_gameObject && m_gameObject->activeInHierarchy() && (m_enabled || !m_isBehaviour);
}

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    // While the object is inactive or the component has not woken, only the flag changes and no
    // callback runs.
    if (!IsBehaviour() || !m_gameObject || !m_gameObject->activeInHierarchy() || !m_awoken) return;
    if (enabled) InternalEnable();
    else if (m_onEnableCalled) InternalDisable();
}

bool Component::SleepsUnseen() const { return m_presentationOnly && !Presentation::shown(); }

void Component::InternalAwake() {
    if (m_awoken) return;
    // m_awoken stays false, which also makes InternalEnable return early, so no OnEnable runs and
    // no Start is queued.
    if (SleepsUnseen()) return;  // nobody would see it: it never wakes, so it never runs
    m_awoken = true;
    Presentation::Run(m_presentationOnly, [&] { Awake(); });
}

void Component::InternalEnable() {
    if (m_onEnableCalled || !m_awoken) return;
    // Set before the callback, so a nested call made from OnEnable stops at the guard instead of
    // running it twice.
    m_onEnableCalled = true;
    Presentation::Run(m_presentationOnly, [&] { OnEnable(); });
    // A component that has already started is not queued again when it is re-enabled.
    if (!m_started) Runtime::Get().QueueStart(this);
}

void Component::InternalDisable() {
    if (!m_onEnableCalled) return;
    m_onEnableCalled = false;
    Presentation::Run(m_presentationOnly, [&] { OnDisable(); });
}

Coroutine Component::StartCoroutine(Routine routine) {
    // A routine needs an active object, as players of other engines expect.
    if (!m_gameObject || !m_gameObject->activeInHierarchy() || SleepsUnseen()) return {};
    // A routine runs to its first wait at once: a picture's, started by a rule, runs as the picture.
    if (!m_presentationOnly) return Runtime::Get().StartRoutine(this, std::move(routine));
    // Lives until the return, so it covers the stretch that StartRoutine runs at once.
    Presentation::Scope looking;
    return Runtime::Get().StartRoutine(this, std::move(routine));
}
void Component::StopCoroutine(Coroutine routine) { Runtime::Get().StopRoutine(routine); }
void Component::StopAllCoroutines() { Runtime::Get().StopRoutines(this); }

void Component::Invoke(const std::string& name, float delay, std::function<void()> fn) {
    if (SleepsUnseen()) return;
    // The -1 takes the place of the repeat rate that InvokeRepeating passes.
    Runtime::Get().AddInvoke(this, name, delay, -1.f, std::move(fn));
}
void Component::InvokeRepeating(const std::string& name, float delay, float rate, std::function<void()> fn) {
    if (SleepsUnseen()) return;
    Runtime::Get().AddInvoke(this, name, delay, rate, std::move(fn));
}
// Passing the name's address limits the call to that name; the overload without a name passes null
// instead.
void Component::CancelInvoke(const std::string& name) { Runtime::Get().CancelInvoke(this, &name); }
void Component::CancelInvoke() { Runtime::Get().CancelInvoke(this, nullptr); }
bool Component::IsInvoking(const std::string& name) const { return Runtime::Get().IsInvoking(this, &name); }
bool Component::IsInvoking() const { return Runtime::Get().IsInvoking(this, nullptr); }

}  // namespace engine
