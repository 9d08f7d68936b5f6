#include "content/characters/CharacterClips.h"

#include <string>
#include <tuple>
#include <vector>

#include "content/characters/CharacterBody.h"
#include "content/characters/CharacterAnimatorController.h"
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
    Positions(*c, bone::Pelvis,
              {kPelvis, kPelvis - Vector3(0, 0.07f, 0), kPelvis, kPelvis - Vector3(0, 0.07f, 0), kPelvis});
    Rotations(*c, bone::Pelvis, {{0, pelvisYaw, 0}, {0, pelvisYaw, 0}});
    Rotations(*c, bone::Torso,
              {lean + Vector3(0, -pelvisYaw + 6, 0), lean + Vector3(0, -pelvisYaw - 6, 0),
               lean + Vector3(0, -pelvisYaw + 6, 0)});
    Rotations(*c, bone::LegL, {-legSwing, legSwing, -legSwing});
    Rotations(*c, bone::LegR, {legSwing, -legSwing, legSwing});
    Rotations(*c, bone::FootL, {{10, 0, 0}, {-25, 0, 0}, {10, 0, 0}});
    Rotations(*c, bone::FootR, {{-25, 0, 0}, {10, 0, 0}, {-25, 0, 0}});
    Vector3 armSwing(legSwing.x * 0.8f, 0, 0);
    Rotations(*c, bone::ArmL,
              {armSwing + Vector3(0, 0, -8), -armSwing + Vector3(0, 0, -8), armSwing + Vector3(0, 0, -8)});
    Rotations(*c, bone::ArmR,
              {-armSwing + Vector3(0, 0, 8), armSwing + Vector3(0, 0, 8), -armSwing + Vector3(0, 0, 8)});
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

// Thrust from the back: legs together and trailing a little, arms down and
// out to steady the climb, a slow sway.
ClipPtr JetpackFlight() {
    auto c = Make("Jetpack", 1.f);
    Rotations(*c, bone::LegL, {{12, 0, -3}, {18, 0, -3}, {12, 0, -3}});
    Rotations(*c, bone::LegR, {{18, 0, 3}, {12, 0, 3}, {18, 0, 3}});
    Rotations(*c, bone::FootL, {{35, 0, 0}, {35, 0, 0}});
    Rotations(*c, bone::FootR, {{35, 0, 0}, {35, 0, 0}});
    Rotations(*c, bone::ArmL, {{15, 0, -30}, {10, 0, -38}, {15, 0, -30}});
    Rotations(*c, bone::ArmR, {{15, 0, 30}, {10, 0, 38}, {15, 0, 30}});
    Rotations(*c, bone::Torso, {{6, 0, -3}, {6, 0, 3}, {6, 0, -3}});
    return c;
}

// Hanging under the glider: arms up to the wing, legs trailing, body tipped forward.
ClipPtr GlideFlight() {
    auto c = Make("Glide", 1.2f);
    Rotations(*c, bone::ArmL, {{0, 0, -150}, {0, 0, -155}, {0, 0, -150}});
    Rotations(*c, bone::ArmR, {{0, 0, 150}, {0, 0, 155}, {0, 0, 150}});
    Rotations(*c, bone::LegL, {{30, 0, -6}, {38, 0, -6}, {30, 0, -6}});
    Rotations(*c, bone::LegR, {{38, 0, 6}, {30, 0, 6}, {38, 0, 6}});
    Rotations(*c, bone::Torso, {{18, 0, 0}, {18, 0, 0}});
    Rotations(*c, bone::Head, {{-20, 0, 0}, {-20, 0, 0}});
    return c;
}

// The second jump is a forward somersault, knees tucked.
ClipPtr Somersault() {
    auto c = Make("DoubleJump", 0.45f, false);
    Rotations(*c, bone::Pelvis, {{0, 0, 0}, {120, 0, 0}, {240, 0, 0}, {360, 0, 0}});
    Rotations(*c, bone::LegL, {{-20, 0, 0}, {-95, 0, -5}, {-95, 0, -5}, {-20, 0, 0}});
    Rotations(*c, bone::LegR, {{-20, 0, 0}, {-95, 0, 5}, {-95, 0, 5}, {-20, 0, 0}});
    Rotations(*c, bone::ArmL, {{-40, 0, -20}, {-70, 0, -10}, {-70, 0, -10}, {-30, 0, -40}});
    Rotations(*c, bone::ArmR, {{-40, 0, 20}, {-70, 0, 10}, {-70, 0, 10}, {-30, 0, 40}});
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
    for (auto [t, arm, hand] : {std::tuple{0.f, 0.f, 0.f},
                                {0.12f, -25.f, 0.f},
                                {0.3f, 0.f, 0.f},
                                std::tuple{0.45f, 70.f, -30.f},
                                {0.6f, 0.f, 0.f}}) {
        c->Key(bone::ArmR, kRot, t, {t < 0.3f ? arm : 0.f, 0, 0});
        c->Key(bone::ArmL, kRot, t, {t >= 0.3f ? arm : arm * 0.6f, 0, hand});
    }
    c->Key(bone::Torso, kRot, 0.f, {0, 0, 0});
    c->Key(bone::Torso, kRot, 0.12f, {-10, 0, 0});
    c->Key(bone::Torso, kRot, 0.45f, {0, -15, 0});
    c->Key(bone::Torso, kRot, 0.6f, {0, 0, 0});
    return c;
}

// Additive: the free hand goes to the belt for a magazine and slaps it home.
ClipPtr Reload() {
    auto c = Make("Reload", 0.8f);
    Rotations(*c, bone::ArmL, {{0, 0, 0}, {70, 0, -10}, {20, 0, 0}, {-10, 0, 0}, {0, 0, 0}});
    Rotations(*c, bone::ArmR, {{0, 0, 0}, {25, 0, 0}, {30, 0, 0}, {10, 0, 0}, {0, 0, 0}});
    Rotations(*c, bone::Head, {{0, 0, 0}, {25, 0, 0}, {20, 0, 0}, {0, 0, 0}});
    return c;
}

// Additive: knocked back at the chest, head snapping, then recovered.
ClipPtr Flinch() {
    auto c = Make("Flinch", 0.35f, false);
    c->Key(bone::Torso, kRot, 0.f, {0, 0, 0});
    c->Key(bone::Torso, kRot, 0.08f, {-18, 8, 0});
    c->Key(bone::Torso, kRot, 0.35f, {0, 0, 0});
    c->Key(bone::Head, kRot, 0.f, {0, 0, 0});
    c->Key(bone::Head, kRot, 0.1f, {-20, -10, 0});
    c->Key(bone::Head, kRot, 0.35f, {0, 0, 0});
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

// The base layer's own states get their clips; "Run" becomes a blend of stand,
// forward, backpedal, strafe right and left by "X"/"Y" (the walking direction
// in the character's own frame), all in step.
void AnimateGroundStates(AnimatorLayer& base) {
    Clip(base, "Idle", Idle());
    Clip(base, "Jump", Jump());
    Clip(base, "Dash", Dash());
    Clip(base, "Death", Death());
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
}

// The parameters the airborne states, the reload and the hit layer listen to.
void AddAnimatedParameters(AnimatorController& c) {
    c.AddParameter("Jetpack", AnimatorParameterType::Bool);
    c.AddParameter("Glide", AnimatorParameterType::Bool);
    c.AddParameter("DoubleJump", AnimatorParameterType::Trigger);
    c.AddParameter("Reloading", AnimatorParameterType::Bool);
    c.AddParameter("Hit", AnimatorParameterType::Trigger);
}

// Fall, somersault, jetpack and glide, and the ways into and out of them.
void AddAirborneStates(AnimatorLayer& base) {
    for (auto [name, length, clip] :
         {std::tuple{"Fall", 0.8f, Fall()}, std::tuple{"DoubleJump", 0.45f, Somersault()},
          std::tuple{"Jetpack", 1.f, JetpackFlight()}, std::tuple{"Glide", 1.2f, GlideFlight()}}) {
        AnimatorState s{name, length, 1.f,
                        std::string(name) == "Fall" || std::string(name) == "Jetpack" || std::string(name) == "Glide"};
        s.clip = clip;
        base.states.push_back(s);
    }
    std::vector<AnimatorTransition> air;
    for (const char* from : {"Idle", "Run", "Jump", "Fall", "DoubleJump", "Dash", "Glide"})
        air.push_back({from, "Jetpack", {{"Jetpack", ConditionMode::If}}});
    air.push_back({"Jetpack", "Fall", {{"Jetpack", ConditionMode::IfNot}}});
    for (const char* from : {"Jump", "Fall", "DoubleJump"}) {
        air.push_back({from, "Glide", {{"Glide", ConditionMode::If}}});
        air.push_back({from, "DoubleJump", {{"DoubleJump", ConditionMode::If}}});
    }
    air.push_back({"Glide", "Idle", {{"Grounded", ConditionMode::If}}});
    air.push_back({"Glide", "Fall", {{"Glide", ConditionMode::IfNot}}});
    air.push_back({"DoubleJump", "Idle", {{"Grounded", ConditionMode::If}}});
    air.push_back({"DoubleJump", "Fall", {}, true, 1.f});
    air.push_back({"Idle", "Fall", {{"Grounded", ConditionMode::IfNot}}});
    air.push_back({"Run", "Fall", {{"Grounded", ConditionMode::IfNot}}});
    air.push_back({"Jump", "Fall", {{"Grounded", ConditionMode::IfNot}}, true, 1.f});
    air.push_back({"Fall", "Idle", {{"Grounded", ConditionMode::If}}});
    air.push_back({"Fall", "Jump", {{"Jump", ConditionMode::If}}});
    // After death (the first, any-state transition) and the ground jump and
    // dash triggers, so those keep their old order.
    base.transitions.insert(base.transitions.end(), air.begin(), air.end());
}

// The weapon in hand, held by its kind ("MovementIndex") while a weapon
// is out ("WeaponType" 1); bare hands leave the arms to the legs' layer.
AnimatorLayer HoldLayer() {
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
        hold.transitions.push_back({"",
                                    kinds[k].name,
                                    {{"WeaponType", ConditionMode::Equals, 1},
                                     {"MovementIndex", ConditionMode::Equals, static_cast<float>(k)}}});
    }
    hold.transitions.push_back({"", "Hands", {{"WeaponType", ConditionMode::Equals, 0}}});
    Fades(hold, 0.2f);
    return hold;
}

// Shots, the launcher's reload and the switch add to whatever pose is held.
void AnimateArmsLayer(AnimatorLayer& arms) {
    arms.blending = LayerBlending::Additive;
    Clip(arms, "Shot", Recoil("Shot", 0.15f, 18.f));
    Clip(arms, "LauncherShot", LauncherShot());
    Clip(arms, "Switch", Switch());
    AnimatorState reload{"Reload", 0.8f};
    reload.clip = Reload();
    arms.states.push_back(reload);
    arms.transitions.push_back({"Aim", "Reload", {{"Reloading", ConditionMode::If}}});
    arms.transitions.push_back({"Reload", "Aim", {{"Reloading", ConditionMode::IfNot}}});
    Fades(arms, 0.05f);
    for (auto& t : arms.transitions)
        if (t.to == "Reload" || t.from == "Reload") t.duration = 0.15f;
}

// Each hit taken jolts the torso and head, over whatever else plays.
AnimatorLayer HitLayer() {
    AnimatorLayer hit;
    hit.name = "Hit";
    hit.blending = LayerBlending::Additive;
    hit.defaultState = "None";
    AnimatorState flinch{"Flinch", 0.35f, 1.f, false};
    flinch.clip = Flinch();
    hit.states = {AnimatorState{"None"}, flinch};
    hit.transitions = {{"", "Flinch", {{"Hit", ConditionMode::If}}, false, 1.f, true},
                       {"Flinch", "None", {}, true, 1.f}};
    Fades(hit, 0.05f);
    return hit;
}

}  // namespace

std::shared_ptr<AnimatorController> AnimatedCharacterController() {
    static const std::shared_ptr<AnimatorController> controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->parameters = CharacterAnimatorController()->parameters;
        c->layers = CharacterAnimatorController()->layers;
        AnimatorLayer& base = c->layers.at(0);
        AnimateGroundStates(base);
        AddAnimatedParameters(*c);
        AddAirborneStates(base);
        Fades(base, 0.15f);
        AnimatorLayer hold = HoldLayer();
        AnimateArmsLayer(c->layers.at(1));
        AnimatorLayer hit = HitLayer();
        c->layers.insert(c->layers.begin() + 1, std::move(hold));
        c->layers.push_back(std::move(hit));
        return c;
    }();
    return controller;
}

}  // namespace content
