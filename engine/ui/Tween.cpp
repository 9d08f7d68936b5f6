/*
 * Moves floats from one value to another over time and hands each step to a setter. To writes the
 * start value and stores the tween; a loop hook then calls Tick, which advances the stored tweens,
 * finishes those whose time is up and sweeps out ended ones. Handles carry just an id that Find
 * looks up, so using the handle of an ended tween has no effect. Entries are marked done before
 * their completion runs, because callbacks can call back into this code.
 */
#include "engine/ui/Tween.h"

#include <algorithm>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

struct Running {
    uint64_t id;
    ObjectHandle target;
    float from, to, duration, elapsed;
    Ease ease;
    std::function<void(float)> setter;
    std::function<void()> complete;
    bool done = false;
};

// The tweens of the current runtime, advanced from one loop hook.
struct TweenSystem {
    uint64_t runtime = 0;
    uint64_t nextId = 1;
    std::vector<Running> tweens;

    static TweenSystem& Get() {
        static TweenSystem system;
        Runtime& rt = Runtime::Get();
        // A new runtime drops the old tweens and gets its own hook, added once per serial. nextId
        // is not reset, so a handle from the previous runtime cannot match a new tween.
        if (system.runtime != rt.serial()) {
            system.runtime = rt.serial();
            system.tweens.clear();
            rt.AddHook(LoopPhase::PreLateUpdate, [](float dt) { Get().Tick(dt); });
        }
        return system;
    }
    Running* Find(uint64_t id) {
        for (auto& t : tweens)
            if (t.id == id && !t.done) return &t;
        return nullptr;
    }
    static void Finish(Running& t, bool complete) {
        t.done = true;
        if (!complete) return;
        if (t.setter) t.setter(t.to);
        if (auto callback = std::move(t.complete)) callback();
    }
    void Tick(float dt) {
        // Setters and completions may start or kill tweens: walk by index over the count at the start.
        const size_t count = tweens.size();
        // Tweens appended during this walk lie past count and get their first step on the next
        // tick.
        for (size_t i = 0; i < count && i < tweens.size(); ++i) {
            if (tweens[i].done) continue;
            if (!Object::Resolve(tweens[i].target)) {
                tweens[i].done = true;  // its target is gone
                continue;
            }
            tweens[i].elapsed += dt;
            if (tweens[i].elapsed >= tweens[i].duration) {
                // Works on a copy, because the setter or completion may start a tween, and the
                // growing vector could move the entry being run.
                Running copy = tweens[i];
                tweens[i].done = true;
                Finish(copy, true);
                continue;
            }
            float t = Tween::Evaluate(tweens[i].ease, tweens[i].elapsed / tweens[i].duration);
            auto setter = tweens[i].setter;
            float value = LerpUnclamped(tweens[i].from, tweens[i].to, t);
            if (setter) setter(value);
        }
        tweens.erase(std::remove_if(tweens.begin(), tweens.end(), [](const Running& t) { return t.done; }),
                     tweens.end());
    }
};

}  // namespace

float Tween::Evaluate(Ease ease, float t) {
    t = Clamp01(t);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.f - t);
        case Ease::InOutQuad:
            // The halves meet at t = 0.5, where both formulas give 0.5; t = 0.75 gives -1 + 2.5 *
            // 0.75 = 0.875.
            return t < 0.5f ? 2.f * t * t : -1.f + (4.f - 2.f * t) * t;
    }
    return t;
}

Tween::Handle Tween::To(Object* target, float from, float to, float duration, std::function<void(float)> setter,
                        Ease ease) {
    TweenSystem& system = TweenSystem::Get();
    Running t{system.nextId++,
              target ? target->handle() : ObjectHandle{},
              from,
              to,
              std::max(duration, 0.f),
              0.f,
              ease,
              std::move(setter),
              {}};
    // Even a zero duration ends only in a later tick or through Kill, so a callback can still be
    // attached after To returns.
    if (t.setter) t.setter(from);
    system.tweens.push_back(std::move(t));
    return Handle{system.tweens.back().id};
}

void Tween::OnComplete(Handle tween, std::function<void()> callback) {
    if (Running* t = TweenSystem::Get().Find(tween.id)) t->complete = std::move(callback);
}

bool Tween::IsActive(Handle tween) { return TweenSystem::Get().Find(tween.id) != nullptr; }

void Tween::Kill(Handle tween, bool complete) {
    if (Running* t = TweenSystem::Get().Find(tween.id)) {
        Running copy = *t;
        t->done = true;
        TweenSystem::Finish(copy, complete);
    }
}

int Tween::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    TweenSystem& system = TweenSystem::Get();
    // Gathered first and finished after the loop, since a completion may append to tweens and
    // invalidate the iteration. A tween it starts on the same target survives this call.
    std::vector<Running> killed;
    for (auto& t : system.tweens)
        if (!t.done && t.target == target->handle()) {
            killed.push_back(t);
            t.done = true;
        }
    for (auto& t : killed) TweenSystem::Finish(t, complete);
    return static_cast<int>(killed.size());
}

int Tween::ActiveCount() {
    int n = 0;
    for (auto& t : TweenSystem::Get().tweens) n += !t.done;
    return n;
}

}  // namespace engine
