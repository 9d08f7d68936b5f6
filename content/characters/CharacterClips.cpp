#include "content/characters/CharacterClips.h"

#include <string>
#include <tuple>
#include <vector>

#include "content/characters/CharacterBody.h"
#include "content/combat/CombatContent.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"

namespace content {

using namespace engine;

namespace {

constexpr TransformChannel kPos = TransformChannel::Position;
constexpr TransformChannel kRot = TransformChannel::Rotation;
using ClipPtr = std::shared_ptr<AnimationClip>;

// Keys one bone's rotation at evenly spaced times over the clip.
void Rotations(AnimationClip& clip, const char* bone, const std::vector<Vector3>& angles) {
    for (size_t i = 0; i < angles.size(); ++i)
        clip.Key(bone, kRot, clip.length * static_cast<float>(i) / static_cast<float>(angles.size() - 1), angles[i]);
}
void Positions(AnimationClip& clip, const char* bone, const std::vector<Vector3>& at) {
    for (size_t i = 0; i < at.size(); ++i)
        clip.Key(bone, kPos, clip.length * static_cast<float>(i) / static_cast<float>(at.size() - 1), at[i]);
}
ClipPtr Make(const char* name, float length, bool loop = true) {
    return std::make_shared<AnimationClip>(name, length, loop);
}

const Vector3 kPelvis{0, 0.95f, 0};

ClipPtr Idle() {
    auto c = Make("Idle", 2.f);
    Positions(*c, bone::Pelvis, {kPelvis, kPelvis - Vector3(0, 0.02f, 0), kPelvis});
    Rotations(*c, bone::Torso, {{0, 0, 0}, {3, 0, 0}, {0, 0, 0}});
    Rotations(*c, bone::Head, {{0, -6, 0}, {-3, 6, 0}, {0, -6, 0}});
    Rotations(*c, bone::ArmL, {{0, 0, -6}, {4, 0, -9}, {0, 0, -6}});
    Rotations(*c, bone::ArmR, {{0, 0, 6}, {4, 0, 9}, {0, 0, 6}});
    Rotations(*c, bone::LegL, {{0, 0, -3}, {0, 0, -3}});
    Rotations(*c, bone::LegR, {{0, 0, 3}, {0, 0, 3}});
    return c;
}

// A stride: the legs swing about `axis` in turn, the arms counter-swing, the
// pelvis bobs twice a cycle; `lean` tips the torso into the motion.
ClipPtr Stride(const char* name, Vector3 legSwing, Vector3 lean, float pelvisYaw) {
    auto c = Make(name, 0.6f);
    Positions(*c, bone::Pelvis, {kPelvis, kPelvis - Vector3(0, 0.07f, 0), kPelvis, kPelvis - Vector3(0, 0.07f, 0), kPelvis});
    Rotations(*c, bone::Pelvis, {{0, pelvisYaw, 0}, {0, pelvisYaw, 0}});
    Rotations(*c, bone::Torso, {lean + Vector3(0, -pelvisYaw + 6, 0), lean + Vector3(0, -pelvisYaw - 6, 0),
                                lean + Vector3(0, -pelvisYaw + 6, 0)});
    Rotations(*c, bone::LegL, {-legSwing, legSwing, -legSwing});
    Rotations(*c, bone::LegR, {legSwing, -legSwing, legSwing});
    Rotations(*c, bone::FootL, {{10, 0, 0}, {-25, 0, 0}, {10, 0, 0}});
    Rotations(*c, bone::FootR, {{-25, 0, 0}, {10, 0, 0}, {-25, 0, 0}});
    Vector3 armSwing(legSwing.x * 0.8f, 0, 0);
    Rotations(*c, bone::ArmL, {armSwing + Vector3(0, 0, -8), -armSwing + Vector3(0, 0, -8), armSwing + Vector3(0, 0, -8)});
    Rotations(*c, bone::ArmR, {-armSwing + Vector3(0, 0, 8), armSwing + Vector3(0, 0, 8), -armSwing + Vector3(0, 0, 8)});
    Rotations(*c, bone::Head, {-lean * 0.6f, -lean * 0.6f});
    return c;
}

ClipPtr Jump() {
    auto c = Make("Jump", 0.5f, false);
    Rotations(*c, bone::LegL, {{0, 0, 0}, {-70, 0, -5}, {-45, 0, -5}});
    Rotations(*c, bone::LegR, {{0, 0, 0}, {-20, 0, 5}, {-10, 0, 5}});
    Rotations(*c, bone::FootL, {{0, 0, 0}, {40, 0, 0}, {30, 0, 0}});
    Rotations(*c, bone::ArmL, {{0, 0, -10}, {-30, 0, -70}, {-20, 0, -55}});
    Rotations(*c, bone::ArmR, {{0, 0, 10}, {-30, 0, 70}, {-20, 0, 55}});
    Rotations(*c, bone::Torso, {{0, 0, 0}, {-8, 0, 0}, {4, 0, 0}});
    return c;
}

// Airborne without a jump of its own (walked off a ledge, the double jump's
// second half, a glide or a jetpack climb): legs dangle, arms out for balance.
ClipPtr Fall() {
    auto c = Make("Fall", 0.8f);
    Rotations(*c, bone::LegL, {{-25, 0, -8}, {-10, 0, -8}, {-25, 0, -8}});
    Rotations(*c, bone::LegR, {{-5, 0, 8}, {-20, 0, 8}, {-5, 0, 8}});
    Rotations(*c, bone::FootL, {{20, 0, 0}, {20, 0, 0}});
    Rotations(*c, bone::FootR, {{20, 0, 0}, {20, 0, 0}});
    Rotations(*c, bone::ArmL, {{0, 0, -65}, {0, 0, -80}, {0, 0, -65}});
    Rotations(*c, bone::ArmR, {{0, 0, 65}, {0, 0, 80}, {0, 0, 65}});
    Rotations(*c, bone::Head, {{-10, 0, 0}, {-10, 0, 0}});
    return c;
}

ClipPtr Dash() {
    auto c = Make("Dash", 0.3f, false);
    Rotations(*c, bone::Torso, {{0, 0, 0}, {35, 0, 0}, {25, 0, 0}});
    Rotations(*c, bone::LegL, {{0, 0, 0}, {-60, 0, 0}, {-50, 0, 0}});
    Rotations(*c, bone::LegR, {{0, 0, 0}, {45, 0, 0}, {40, 0, 0}});
    Rotations(*c, bone::ArmL, {{0, 0, 0}, {50, 0, -20}, {40, 0, -20}});
    Rotations(*c, bone::ArmR, {{0, 0, 0}, {50, 0, 20}, {40, 0, 20}});
    Positions(*c, bone::Pelvis, {kPelvis, kPelvis - Vector3(0, 0.15f, 0), kPelvis - Vector3(0, 0.1f, 0)});
    return c;
}

// Knocked backwards: knees give, the body tips over and lies on its back.
ClipPtr Death() {
    auto c = Make("Death", 1.2f, false);
    c->Key(bone::Pelvis, kPos, 0.f, kPelvis);
    c->Key(bone::Pelvis, kPos, 0.35f, kPelvis - Vector3(0, 0.3f, 0.1f));
    c->Key(bone::Pelvis, kPos, 0.8f, {0, 0.2f, -0.7f});
    c->Key(bone::Pelvis, kPos, 1.2f, {0, 0.16f, -0.75f});
    c->Key(bone::Pelvis, kRot, 0.f, {0, 0, 0});
    c->Key(bone::Pelvis, kRot, 0.35f, {-15, 0, 5});
    c->Key(bone::Pelvis, kRot, 0.8f, {-88, 0, 10});
    c->Key(bone::Pelvis, kRot, 1.2f, {-90, 0, 10});
    Rotations(*c, bone::LegL, {{0, 0, 0}, {-60, 0, -10}, {-20, 0, -15}});
    Rotations(*c, bone::LegR, {{0, 0, 0}, {-40, 0, 10}, {-5, 0, 20}});
    Rotations(*c, bone::ArmL, {{0, 0, 0}, {-40, 0, -60}, {-10, 0, -100}});
    Rotations(*c, bone::ArmR, {{0, 0, 0}, {-60, 0, 50}, {-20, 0, 95}});
    Rotations(*c, bone::Head, {{0, 0, 0}, {-30, 0, 0}, {-10, 25, 0}});
    return c;
}

// A held weapon pose per animation kind (only the arms and head are keyed, so
// the torso keeps the stride's lean and twist).
ClipPtr Hold(const char* name, Vector3 right, Vector3 left, Vector3 head = {0, 0, 0}) {
    auto c = Make(name, 1.f);
    Rotations(*c, bone::ArmR, {right, right + Vector3(2, 0, 0), right});
    Rotations(*c, bone::ArmL, {left, left + Vector3(2, 0, 0), left});
    Rotations(*c, bone::Head, {head, head});
    return c;
}

// Additive motions on the arms layer: key 0 is the rest of each track.
ClipPtr Recoil(const char* name, float length, float kick) {
    auto c = Make(name, length, false);
    c->Key(bone::ArmR, kRot, 0.f, {0, 0, 0});
    c->Key(bone::ArmR, kRot, length * 0.3f, {-kick, 0, 0});
    c->Key(bone::ArmR, kRot, length, {0, 0, 0});
    c->Key(bone::ArmL, kRot, 0.f, {0, 0, 0});
    c->Key(bone::ArmL, kRot, length * 0.3f, {-kick * 0.7f, 0, 0});
    c->Key(bone::ArmL, kRot, length, {0, 0, 0});
    c->Key(bone::Torso, kRot, 0.f, {0, 0, 0});
    c->Key(bone::Torso, kRot, length * 0.3f, {-kick * 0.25f, 0, 0});
    c->Key(bone::Torso, kRot, length, {0, 0, 0});
    return c;
}

// The launcher kicks, then the free hand reaches back for the next rocket
// (the reload raises its events while the hand is at the back).
ClipPtr LauncherShot() {
    auto c = Make("LauncherShot", 0.6f, false);
    for (auto [t, arm, hand] : {std::tuple{0.f, 0.f, 0.f}, {0.12f, -25.f, 0.f}, {0.3f, 0.f, 0.f},
                                std::tuple{0.45f, 70.f, -30.f}, {0.6f, 0.f, 0.f}}) {
        c->Key(bone::ArmR, kRot, t, {t < 0.3f ? arm : 0.f, 0, 0});
        c->Key(bone::ArmL, kRot, t, {t >= 0.3f ? arm : arm * 0.6f, 0, hand});
    }
    c->Key(bone::Torso, kRot, 0.f, {0, 0, 0});
    c->Key(bone::Torso, kRot, 0.12f, {-10, 0, 0});
    c->Key(bone::Torso, kRot, 0.45f, {0, -15, 0});
    c->Key(bone::Torso, kRot, 0.6f, {0, 0, 0});
    return c;
}

ClipPtr Switch() {
    auto c = Make("Switch", 0.25f, false);
    Rotations(*c, bone::ArmR, {{0, 0, 0}, {45, 0, 0}, {0, 0, 0}});
    Rotations(*c, bone::ArmL, {{0, 0, 0}, {45, 0, 0}, {0, 0, 0}});
    Rotations(*c, bone::Head, {{0, 0, 0}, {20, 0, 0}, {0, 0, 0}});
    return c;
}

void Clip(AnimatorLayer& layer, const std::string& state, ClipPtr clip) {
    for (auto& s : layer.states)
        if (s.name == state) s.clip = std::move(clip);
}

void Fades(AnimatorLayer& layer, float seconds) {
    for (auto& t : layer.transitions) t.duration = seconds;
}

}  // namespace

std::shared_ptr<AnimatorController> AnimatedCharacterController() {
    static const std::shared_ptr<AnimatorController> controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->parameters = CharacterAnimatorController()->parameters;
        c->layers = CharacterAnimatorController()->layers;
        AnimatorLayer& base = c->layers.at(0);
        Clip(base, "Idle", Idle());
        Clip(base, "Jump", Jump());
        Clip(base, "Dash", Dash());
        Clip(base, "Death", Death());
        // Run: stand, forward, backpedal, strafe right and left by "X"/"Y" (the
        // walking direction in the character's own frame), all in step.
        for (auto& s : base.states)
            if (s.name == "Run") {
                s.blendX = "X";
                s.blendY = "Y";
                s.blend = {{Idle(), 0, 0},
                           {Stride("RunForward", {38, 0, 0}, {12, 0, 0}, 0), 0, 1},
                           {Stride("RunBack", {-30, 0, 0}, {-6, 0, 0}, 0), 0, -1},
                           {Stride("StrafeRight", {25, 0, 0}, {4, 0, -6}, 50), 1, 0},
                           {Stride("StrafeLeft", {25, 0, 0}, {4, 0, 6}, -50), -1, 0}};
            }
        AnimatorState fall{"Fall", 0.8f};
        fall.clip = Fall();
        base.states.push_back(fall);
        base.transitions.insert(base.transitions.begin() + 1,
                                {{"Idle", "Fall", {{"Grounded", ConditionMode::IfNot}}},
                                 {"Run", "Fall", {{"Grounded", ConditionMode::IfNot}}},
                                 {"Jump", "Fall", {{"Grounded", ConditionMode::IfNot}}, true, 1.f},
                                 {"Fall", "Idle", {{"Grounded", ConditionMode::If}}},
                                 {"Fall", "Jump", {{"Jump", ConditionMode::If}}}});
        Fades(base, 0.15f);

        // The weapon in hand, held by its kind ("MovementIndex") while a weapon
        // is out ("WeaponType" 1); bare hands leave the arms to the legs' layer.
        AnimatorLayer hold;
        hold.name = "Hold";
        hold.defaultState = "Hands";
        hold.mask = {bone::Torso};
        hold.states = {AnimatorState{"Hands"}};
        const struct {
            const char* name;
            Vector3 right, left, head;
        } kinds[] = {
            {"Akimbo", {-88, 8, 0}, {-88, -8, 0}, {}},
            {"Handgun", {-90, -4, 0}, {-10, 0, -12}, {}},
            {"Infantry", {-75, -22, 0}, {-82, 38, 0}, {0, -8, 0}},
            {"Heavy", {-48, -10, 0}, {-62, 32, 0}, {}},
            {"Machinegun", {-42, -14, 0}, {-58, 36, 0}, {5, 0, 0}},
            {"RocketLauncher", {-95, -12, 20}, {-78, 30, 0}, {0, -12, 0}},
        };
        for (int k = 0; k < 6; ++k) {
            AnimatorState s{kinds[k].name, 1.f};
            s.clip = Hold(kinds[k].name, kinds[k].right, kinds[k].left, kinds[k].head);
            hold.states.push_back(s);
            hold.transitions.push_back({"", kinds[k].name,
                                        {{"WeaponType", ConditionMode::Equals, 1},
                                         {"MovementIndex", ConditionMode::Equals, static_cast<float>(k)}}});
        }
        hold.transitions.push_back({"", "Hands", {{"WeaponType", ConditionMode::Equals, 0}}});
        Fades(hold, 0.2f);

        // Shots, the launcher's reload and the switch add to whatever pose is held.
        AnimatorLayer& arms = c->layers.at(1);
        arms.blending = LayerBlending::Additive;
        Clip(arms, "Shot", Recoil("Shot", 0.15f, 18.f));
        Clip(arms, "LauncherShot", LauncherShot());
        Clip(arms, "Switch", Switch());
        Fades(arms, 0.05f);
        c->layers.insert(c->layers.begin() + 1, std::move(hold));
        return c;
    }();
    return controller;
}

}  // namespace content
