// What animating the characters costs per frame: 50 jointed bodies running,
// aiming and firing through the character controller, against the same 50
// bodies in a frame without animators, and with pose evaluation switched off
// (the headless match: clip events only), and the timing-only controller the
// characters had before they had bodies.
#include <benchmark/benchmark.h>

#include <cmath>

#include "content/characters/CharacterBody.h"
#include "content/characters/CharacterClips.h"
#include "content/characters/CharacterAnimatorController.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"

using namespace engine;

namespace {

constexpr int kCharacters = 50;
constexpr float kFrame = 1.f / 60.f;

enum class Controller { Animated, TimingOnly };

void Crowd(bool animate, Controller which = Controller::Animated) {
    Runtime::Reset();
    for (int i = 0; i < kCharacters; ++i) {
        GameObject* root = GameObject::Create("Character");
        root->transform()->SetPosition({static_cast<float>(i % 10) * 2.f, 0, static_cast<float>(i / 10) * 2.f});
        GameObject* model = GameObject::Create("Model");
        model->transform()->SetParent(root->transform(), false);
        content::BuildCharacterBody(*model, i % 2 ? content::BotBodyLook() : content::PlayerBodyLook());
        if (!animate) continue;
        auto* animator = model->AddComponent<Animator>();
        animator->controller = which == Controller::Animated ? content::AnimatedCharacterController()
                                                             : content::CharacterAnimatorController();
        // Every direction of the run blend, a weapon of every kind, some firing.
        float a = static_cast<float>(i) * 0.7f;
        animator->SetBool("Running", true);
        animator->SetFloat("X", std::sin(a));
        animator->SetFloat("Y", std::cos(a));
        animator->SetInteger("WeaponType", 1);
        animator->SetInteger("MovementIndex", i % 6);
    }
    Runtime::Get().Frame(kFrame);
}

void Frames(benchmark::State& state, bool animate, bool poses, Controller which = Controller::Animated) {
    Animator::SetPoseEvaluation(poses);
    Crowd(animate, which);
    int frame = 0;
    for (auto _ : state) {
        if (animate && ++frame % 20 == 0)
            for (Animator* a : FindObjectsOfType<Animator>()) a->SetTrigger("Shot");
        Runtime::Get().Frame(kFrame);
    }
    Animator::SetPoseEvaluation(true);
    Runtime::Reset();
}

void BM_FrameWithoutAnimation(benchmark::State& state) { Frames(state, false, true); }
void BM_FrameAnimating50Characters(benchmark::State& state) { Frames(state, true, true); }
void BM_FrameAnimating50CharactersEventsOnly(benchmark::State& state) { Frames(state, true, false); }
// The same state machine without pose clips or the extra layers: what a headless match paid before bodies.
void BM_FrameTimingOnlyController(benchmark::State& state) { Frames(state, true, false, Controller::TimingOnly); }
BENCHMARK(BM_FrameWithoutAnimation)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameAnimating50Characters)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameAnimating50CharactersEventsOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameTimingOnlyController)->Unit(benchmark::kMicrosecond);

}  // namespace
