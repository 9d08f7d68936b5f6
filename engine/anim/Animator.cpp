/*
 * Runs a controller's layers as state machines: parameters decide which transitions are taken,
 * state clocks advance, clip events go to the game object and the bones are posed. AnimatorSystem
 * calls Advance on the enabled animators from one loop hook. EnsureInitialized turns the
 * controller's names into indices beforehand, so that Advance compares numbers and not strings.
 * Play, CrossFade and Advance all switch states through Enter. Event receivers can destroy the
 * animator, so Advance and FireEvents hold a Ref to notice it.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimatorPose.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {
// The enabled animators of the current runtime, advanced from one loop hook.
struct AnimatorSystem {
    uint64_t runtime = 0;  // serial of the runtime the hook lives in
    std::vector<Ref<Animator>> animators;

    // A changed serial means a new runtime, which does not have the hook yet; the list is emptied
    // and the hook added once for it. The hook calls Get again instead of holding on to anything.
    static AnimatorSystem& Get() {
        static AnimatorSystem system;
        Runtime& rt = Runtime::Get();
        if (system.runtime != rt.serial()) {
            system.runtime = rt.serial();
            system.animators.clear();
            rt.AddHook(LoopPhase::PreLateUpdate, [](float dt) { Get().Tick(dt); });
        }
        return system;
    }
    void Tick(float dt) {
        // An animator enabled during this tick is not in the copy and gets its first Advance on
        // the next one.
        auto list = animators;  // clip events may enable or disable animators
        for (auto& ref : list)
            if (Animator* a = ref.get(); a && a->isActiveAndEnabled()) a->Advance(dt);
        animators.erase(std::remove_if(animators.begin(), animators.end(), [](auto& r) { return !r.alive(); }),
                        animators.end());
    }
};
const std::string kNoState;
// One switch for all animators. When it is off, states, fades and events still advance, but no
// bones are posed.
bool g_evaluatePoses = true;
}  // namespace

Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::SetPoseEvaluation(bool evaluate) { g_evaluatePoses = evaluate; }
bool Animator::PoseEvaluation() { return g_evaluatePoses; }

void Animator::Awake() { EnsureInitialized(); }

void Animator::OnEnable() { AnimatorSystem::Get().animators.emplace_back(this); }

void Animator::OnDisable() {
    auto& list = AnimatorSystem::Get().animators;
    // Tick walks a copy, so removing an entry here while it runs does not disturb its loop.
    list.erase(std::remove_if(list.begin(), list.end(), [this](auto& r) { return r.get() == this; }), list.end());
}

void Animator::EnsureInitialized() {
    // Only the pointer is compared. Assigning another controller rebuilds everything on the next
    // call, while changing the states or parameters of the same one in place is not noticed.
    if (m_initializedFor == controller.get()) return;
    m_initializedFor = controller.get();
    m_values.clear();
    m_valueIndex.clear();
    m_layers.clear();
    m_stateIds.clear();
    m_transitions.clear();
    // Without a controller all the lists stay empty, so parameter lookups find nothing and layer
    // range checks fail.
    if (!controller) return;
    for (auto& p : controller->parameters) {
        Value v;
        v.type = p.type;
        v.f = p.defaultFloat;
        v.i = p.defaultInt;
        v.b = p.defaultBool;
        // A name listed twice keeps one value, set as the later listing says.
        auto [it, added] = m_valueIndex.try_emplace(p.name, static_cast<int>(m_values.size()));
        if (added) m_values.push_back(v);
        else m_values[static_cast<size_t>(it->second)] = v;
    }
    // Needs the finished parameter index, because conditions are resolved to positions in
    // m_values.
    Resolve();
    // The pose was bound to the previous controller; EvaluatePose builds a new one when it is
    // needed.
    m_pose.reset();
    m_layers.resize(controller->layers.size());
    for (size_t l = 0; l < controller->layers.size(); ++l) {
        auto& layer = controller->layers[l];
        // The base layer has full weight whatever the controller says, and SetLayerWeight refuses
        // to change it.
        m_layers[l].weight = l == 0 ? 1.f : layer.defaultWeight;
        // Falls back to the first state when the default name matches none, and to -1 for a layer
        // without states, which Advance and EvaluatePose skip.
        int start = layer.states.empty() ? -1 : 0;
        for (size_t s = 0; s < layer.states.size(); ++s)
            if (layer.states[s].name == layer.defaultState) start = static_cast<int>(s);
        m_layers[l].state = start;
    }
}

// Works out by index what Advance would otherwise look up by name each frame. The resolved lists
// run parallel to the controller's own, so entry i of one belongs to entry i of the other.
void Animator::Resolve() {
    const auto& layers = controller->layers;
    m_stateIds.resize(layers.size());
    m_transitions.resize(layers.size());
    for (size_t l = 0; l < layers.size(); ++l) {
        const auto& states = layers[l].states;
        auto first = [&](const std::string& name) {
            for (size_t s = 0; s < states.size(); ++s)
                if (states[s].name == name) return static_cast<int>(s);
            return -1;
        };
        auto& ids = m_stateIds[l];
        ids.resize(states.size());
        // States that share a name share the id of the first: idle, run, idle become 0, 1, 0. A
        // transition from "idle" therefore leaves either of them.
        for (size_t s = 0; s < states.size(); ++s) ids[s] = first(states[s].name);
        auto& resolved = m_transitions[l];
        resolved.resize(layers[l].transitions.size());
        for (size_t i = 0; i < resolved.size(); ++i) {
            const AnimatorTransition& t = layers[l].transitions[i];
            ResolvedTransition& r = resolved[i];
            r.from = t.from.empty() ? -1 : first(t.from);
            // -1 stands for any state, so a source name that matches nothing needs another mark:
            // -2 equals no state's id and is never taken.
            if (!t.from.empty() && r.from < 0) r.from = -2;
            r.to = first(t.to);
            r.conditions.clear();
            for (auto& c : t.conditions) {
                auto it = m_valueIndex.find(c.parameter);
                // An unknown parameter is kept as -1 and not dropped, so that the positions still
                // match and ConditionsHold can refuse the transition.
                r.conditions.push_back(it == m_valueIndex.end() ? -1 : it->second);
            }
        }
    }
}

// Gives null for a wrong type as well as for an unknown name, so the setters ignore both. It
// initializes first, which lets parameters be set before Awake has run.
Animator::Value* Animator::Find(std::string_view name, AnimatorParameterType type) {
    EnsureInitialized();
    auto it = m_valueIndex.find(name);
    if (it == m_valueIndex.end()) return nullptr;
    Value& v = m_values[static_cast<size_t>(it->second)];
    return v.type == type ? &v : nullptr;
}

// Cannot initialize, being const, so until something else has done so the getters return false or
// 0. They check the type themselves.
const Animator::Value* Animator::Find(std::string_view name) const {
    auto it = m_valueIndex.find(name);
    return it == m_valueIndex.end() ? nullptr : &m_values[static_cast<size_t>(it->second)];
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Value* v = Find(name, AnimatorParameterType::Bool)) v->b = value;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (Value* v = Find(name, AnimatorParameterType::Int)) v->i = value;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (Value* v = Find(name, AnimatorParameterType::Float)) v->f = value;
}
void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    Value* v = Find(name, AnimatorParameterType::Float);
    if (!v) return;
    // With no damping time or no elapsed time the value jumps straight to the target.
    if (dampTime <= 0.f || deltaTime <= 0.f) {
        v->f = value;
        return;
    }
    // Critically damped spring toward the target (the usual smooth-damp form).
    float omega = 2.f / dampTime;
    float x = omega * deltaTime;
    // Close to exp(-x) without calling it. With dampTime 0.1 and deltaTime 0.02, omega is 20, x is
    // 0.4 and e about 0.67; a value at rest at 0 with target 1 moves to about 0.06. The velocity
    // is kept in the parameter between calls, which is what makes the start gentle.
    float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = v->f - value;
    float temp = (v->velocity + omega * change) * deltaTime;
    v->velocity = (v->velocity - omega * temp) * e;
    v->f = value + (change + temp) * e;
}
void Animator::SetTrigger(std::string_view name) {
    // Stays set until a transition that tests it is taken or ResetTrigger clears it.
    if (Value* v = Find(name, AnimatorParameterType::Trigger)) v->b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (Value* v = Find(name, AnimatorParameterType::Trigger)) v->b = false;
}
bool Animator::GetBool(std::string_view name) const {
    const Value* v = Find(name);
    return v && v->type == AnimatorParameterType::Bool && v->b;
}
int Animator::GetInteger(std::string_view name) const {
    const Value* v = Find(name);
    return v && v->type == AnimatorParameterType::Int ? v->i : 0;
}
float Animator::GetFloat(std::string_view name) const {
    const Value* v = Find(name);
    return v && v->type == AnimatorParameterType::Float ? v->f : 0.f;
}
bool Animator::GetTrigger(std::string_view name) const {
    const Value* v = Find(name);
    return v && v->type == AnimatorParameterType::Trigger && v->b;
}
bool Animator::HasParameter(std::string_view name) const { return Find(name) != nullptr; }

const std::string& Animator::GetCurrentStateName(int layer) const {
    if (!controller || layer < 0 || layer >= static_cast<int>(m_layers.size())) return kNoState;
    int s = m_layers[layer].state;
    return s < 0 ? kNoState : controller->layers[layer].states[s].name;
}

float Animator::GetCurrentNormalizedTime(int layer) const {
    if (!controller || layer < 0 || layer >= static_cast<int>(m_layers.size()) || m_layers[layer].state < 0) return 0.f;
    const AnimatorState& st = controller->layers[layer].states[m_layers[layer].state];
    // Not wrapped for loops: 2.5 is halfway through the third round. A state without length counts
    // as finished.
    return st.length > 0.f ? m_layers[layer].time / st.length : 1.f;
}

// During a fade this already answers for the state being entered, since Enter switches at once and
// only the weight lags behind.
bool Animator::IsInState(const std::string& state, int layer) const { return GetCurrentStateName(layer) == state; }

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
    EnsureInitialized();
    if (!controller || layer < 0 || layer >= static_cast<int>(m_layers.size())) return;
    auto& states = controller->layers[layer].states;
    for (size_t s = 0; s < states.size(); ++s)
        if (states[s].name == state) Enter(layer, static_cast<int>(s), normalizedTime);
}

void Animator::CrossFade(const std::string& state, float duration, int layer) {
    EnsureInitialized();
    if (!controller || layer < 0 || layer >= static_cast<int>(m_layers.size())) return;
    auto& states = controller->layers[layer].states;
    for (size_t s = 0; s < states.size(); ++s)
        if (states[s].name == state) {
            // A state always starts from its beginning here. Returning after the first match keeps
            // a repeated name from being entered twice.
            Enter(layer, static_cast<int>(s), 0.f, duration);
            return;
        }
}

bool Animator::IsInTransition(int layer) const {
    // A `from` of 0 or more is the only mark of a running fade.
    return layer >= 0 && layer < static_cast<int>(m_layers.size()) && m_layers[layer].from >= 0;
}

float Animator::GetCurrentStateWeight(int layer) const {
    if (!IsInTransition(layer)) return 1.f;
    const LayerState& ls = m_layers[layer];
    // The share of the incoming state: 0.05 seconds into a fade of 0.2 it is 0.25. The divisor is
    // above zero because Enter sets `from` only for a positive duration.
    return Clamp01(ls.fadeElapsed / ls.fadeDuration);
}

void Animator::SetLayerWeight(int layer, float weight) {
    EnsureInitialized();
    if (layer > 0 && layer < static_cast<int>(m_layers.size())) m_layers[layer].weight = Clamp01(weight);
}

float Animator::GetLayerWeight(int layer) const {
    return layer >= 0 && layer < static_cast<int>(m_layers.size()) ? m_layers[layer].weight : 0.f;
}

void Animator::Enter(int layerIndex, int state, float normalizedTime, float fadeDuration) {
    LayerState& ls = m_layers[layerIndex];
    // A new fade starts from the state that was showing most; an interrupted
    // fade's older state is dropped.
    if (fadeDuration > 0.f && ls.state >= 0) {
        // Take a fade of 0.2 seconds from A to B, interrupted by C. At 0.05 A still shows most, so
        // it stays the source and keeps its clock; at 0.15 B becomes the source with its own
        // clock.
        bool oldMostlyShown = ls.from >= 0 && ls.fadeElapsed < 0.5f * ls.fadeDuration;
        if (!oldMostlyShown) {
            ls.from = ls.state;
            ls.fromTime = ls.time;
        }
        ls.fadeDuration = fadeDuration;
        ls.fadeElapsed = 0.f;
    } else {
        // Without a duration the switch is a cut, which also ends any fade still running.
        ls.from = -1;
    }
    ls.state = state;
    const AnimatorState& st = controller->layers[layerIndex].states[state];
    // normalizedTime is a fraction of the length: 0.5 in a state of 2 seconds starts at 1.
    // FireEvents leaves out the lower end of its interval, so events at 0 have to be sent here.
    ls.time = normalizedTime * st.length;
    // Events at the very start of the clip fire on entry.
    if (ls.time == 0.f)
        for (auto& e : st.events)
            if (e.time <= 0.f) gameObject()->SendMessage(e.functionName, std::any(e.stringParameter));
}

// All conditions must hold, and an empty list does. Triggers are only read here, because a later
// condition may still fail and the trigger must then stay set.
bool Animator::ConditionsHold(const AnimatorTransition& t, const ResolvedTransition& r) const {
    for (size_t i = 0; i < t.conditions.size(); ++i) {
        const AnimatorCondition& c = t.conditions[i];
        if (r.conditions[i] < 0) return false;
        const Value* v = &m_values[static_cast<size_t>(r.conditions[i])];
        switch (v->type) {
            case AnimatorParameterType::Bool:
            case AnimatorParameterType::Trigger:
                if (c.mode == ConditionMode::If && !v->b) return false;
                if (c.mode == ConditionMode::IfNot && v->b) return false;
                break;
            case AnimatorParameterType::Int: {
                float x = static_cast<float>(v->i);
                if (c.mode == ConditionMode::Greater && !(x > c.threshold)) return false;
                if (c.mode == ConditionMode::Less && !(x < c.threshold)) return false;
                // Equality cuts the threshold to a whole number, so 2.7 matches 2, whereas Greater
                // and Less above compare against the full value.
                if (c.mode == ConditionMode::Equals && v->i != static_cast<int>(c.threshold)) return false;
                if (c.mode == ConditionMode::NotEqual && v->i == static_cast<int>(c.threshold)) return false;
                break;
            }
            case AnimatorParameterType::Float:
                if (c.mode == ConditionMode::Greater && !(v->f > c.threshold)) return false;
                if (c.mode == ConditionMode::Less && !(v->f < c.threshold)) return false;
                break;
        }
    }
    return true;
}

void Animator::ConsumeTriggers(const ResolvedTransition& r) {
    for (int index : r.conditions)
        if (index >= 0 && m_values[static_cast<size_t>(index)].type == AnimatorParameterType::Trigger)
            m_values[static_cast<size_t>(index)].b = false;
}

void Animator::FireEvents(const AnimatorState& state, float from, float to) {
    // Events whose time lies in (from, to]; a looping clip wraps.
    if (state.events.empty() || state.length <= 0.f) return;
    // A receiver may destroy this object, so the reference is checked before each further message.
    Ref<GameObject> self(gameObject());
    auto fire = [&](float a, float b) {
        for (auto& e : state.events)
            if (e.time > a && e.time <= b && self)
                gameObject()->SendMessage(e.functionName, std::any(e.stringParameter));
    };
    if (!state.loop) {
        // Once the clock stands at the end, from and to are equal and the interval is empty, so an
        // event at the end fires once and not on every later frame.
        fire(from, std::min(to, state.length));
        return;
    }
    float a = from;
    while (to - a > 0.f && self) {
        // Splits a step that crosses loop ends. With length 1, going from 0.9 to 2.1 fires (0.9,
        // 1], then (0, 1], then (0, 0.1], with the events at 0 sent between the rounds.
        float cycleStart = std::floor(a / state.length) * state.length;
        float cycleEnd = cycleStart + state.length;
        float b = std::min(to, cycleEnd);
        fire(a - cycleStart, b - cycleStart);
        if (b >= cycleEnd) {
            // An event at 0 belongs to the next cycle's start.
            for (auto& e : state.events)
                if (e.time <= 0.f && b < to && self)
                    gameObject()->SendMessage(e.functionName, std::any(e.stringParameter));
        }
        a = b;
    }
}

void Animator::Advance(float dt) {
    EnsureInitialized();
    if (!controller) return;
    Ref<Animator> self(this);
    for (size_t l = 0; l < m_layers.size() && self; ++l) {
        const AnimatorLayer& layer = controller->layers[l];
        LayerState& ls = m_layers[l];
        if (ls.state < 0) continue;
        // One transition per layer and frame: any-state ones first, then the current state's.
        const AnimatorState* current = &layer.states[ls.state];
        // Taken before the clock moves, so exit times are judged by the time reached in the
        // previous frame. A state without length counts as fully played.
        float normalized = current->length > 0.f ? ls.time / current->length : 1.f;
        // Pass 0 looks only at any-state transitions, pass 1 only at those leaving the current
        // state. Within a pass the first in list order that qualifies wins.
        for (int pass = 0; pass < 2; ++pass) {
            bool taken = false;
            const int currentId = m_stateIds[l][static_cast<size_t>(ls.state)];
            for (size_t i = 0; i < layer.transitions.size(); ++i) {
                const AnimatorTransition& t = layer.transitions[i];
                const ResolvedTransition& r = m_transitions[l][i];
                bool anyState = r.from == -1;
                if ((pass == 0) != anyState) continue;
                if (!anyState && r.from != currentId) continue;
                // Otherwise an any-state transition whose conditions go on holding would restart
                // its target on every frame.
                if (anyState && r.to == currentId && !t.canTransitionToSelf) continue;
                // An exit time of 0.9 in a state of 2 seconds opens at 1.8. As the normalized time
                // does not wrap, it stays open in later rounds of a loop.
                if (t.hasExitTime && normalized < t.exitTime) continue;
                // With neither an exit time nor a condition there is nothing to wait for, and the
                // transition would fire at once; it is never taken.
                if (!t.hasExitTime && t.conditions.empty()) continue;
                if (!ConditionsHold(t, r)) continue;
                // Comes before Enter, whose entry events may set the same trigger again; clearing
                // it afterwards would lose that.
                ConsumeTriggers(r);
                if (r.to >= 0) Enter(static_cast<int>(l), r.to, 0.f, t.duration);
                // Set even when the target name is unknown: the state stays, but the triggers are
                // spent and no other transition is tried this frame.
                taken = true;
                break;
            }
            if (taken || !self) break;
        }
        if (!self) return;
        // Fetched again because a transition may have switched the state; the new one moves on by
        // dt in the same frame.
        current = &layer.states[ls.state];
        float before = ls.time;
        ls.time += dt * speed * current->speed;
        // Stops at the end without ever stepping back: a state of length 1 entered at 1.5 stays at
        // 1.5.
        if (!current->loop) ls.time = std::min(ls.time, std::max(current->length, before));
        if (ls.from >= 0) {
            const AnimatorState& old = layer.states[ls.from];
            // The outgoing state keeps moving at its own speed while it fades, but its events are
            // no longer sent.
            ls.fromTime += dt * speed * old.speed;
            if (!old.loop) ls.fromTime = std::min(ls.fromTime, old.length);
            // Fades follow the animator's speed and not that of either state.
            ls.fadeElapsed += dt * speed;
            if (ls.fadeElapsed >= ls.fadeDuration) ls.from = -1;
        }
        // Last for the layer, since a receiver may call Play or CrossFade and change the very
        // state worked on above.
        FireEvents(*current, before, ls.time);
    }
    if (self && g_evaluatePoses) EvaluatePose();
}

// Reads the controller without a check; EvaluatePose has made sure that there is one.
bool Animator::HasPoseData() const {
    for (auto& layer : controller->layers)
        for (auto& state : layer.states)
            if (state.clip || !state.blend.empty()) return true;
    return false;
}

void Animator::EvaluatePose() {
    if (!controller) return;
    // Built on first need, so a controller with neither clips nor blends never gets a pose.
    if (!m_pose) {
        if (!HasPoseData()) return;
        m_pose = std::make_unique<AnimatorPose>();
        m_pose->Bind(*transform(), *controller);
    }
    if (m_pose->boneCount() == 0) return;
    m_pose->Begin();
    for (size_t l = 0; l < m_layers.size(); ++l) {
        const LayerState& ls = m_layers[l];
        if (ls.state < 0) continue;
        const AnimatorLayer& layer = controller->layers[l];
        auto sample = [&](int state, float time) {
            const AnimatorState& st = layer.states[state];
            AnimatorPose::StateSample s{&st, time};
            // Blend parameters are read afresh for every sample, so a change shows in the next
            // pose without a transition.
            if (!st.blend.empty()) {
                s.blendX = GetFloat(st.blendX);
                s.blendY = GetFloat(st.blendY);
            }
            return s;
        };
        AnimatorPose::StateSample to = sample(ls.state, ls.time);
        if (ls.from >= 0) {
            AnimatorPose::StateSample from = sample(ls.from, ls.fromTime);
            // The weight is the incoming state's share of the fade, while ls.weight is that of the
            // whole layer.
            m_pose->Layer(static_cast<int>(l), to, &from, GetCurrentStateWeight(static_cast<int>(l)), ls.weight);
        } else {
            m_pose->Layer(static_cast<int>(l), to, nullptr, 1.f, ls.weight);
        }
    }
    // Comes after all layers have been handed over, from the base layer upwards.
    m_pose->Write();
}

}  // namespace engine
