/*
 * Builds the jointed body with its animator, moves time on only through Advance, and judges each
 * pose by where the bones end up, not by which clip plays. The tests set the controller's
 * parameters, let enough time pass for the pose to settle, and then read positions. Events raised
 * along the way land in the CallLog on the same model, where the shot test compares them in order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/characters/CharacterBody.h"
#include "content/characters/CharacterClips.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneQueries.h"
#include "engine/core/Transform.h"
#include "engine/core/GameObjectCalls.h"
#include "support/TestRuntime.h"

using namespace engine;

namespace {

// Keeps the text of each "Call" message and answers true to the others without recording them. A
// "Call" must carry a std::string: any_cast throws for another type.
struct CallLog : Component {
    std::vector<std::string> calls;
    bool ReceiveMessage(const std::string& message, const std::any* arg) override {
        if (message == "Call") calls.push_back(std::any_cast<std::string>(*arg));
        return true;
    }
};

// The jointed body with the character controller, as the player and the bots carry it.
class CharacterBodyTest : public ::testing::Test {
protected:
    TestRuntime rt;
    GameObject* model = nullptr;
    Animator* animator = nullptr;
    CallLog* log = nullptr;

    void SetUp() override {
        model = engine::CreateObject("Model");
        content::BuildCharacterBody(*model, content::PlayerBodyLook());
        log = engine::AddComponent<CallLog>(model);
        animator = engine::AddComponent<Animator>(model);
        animator->controller = content::AnimatedCharacterController();
    }
    Transform* Bone(const char* path) { return engine::TransformOf(model)->Find(path); }
    // Goes forward in frames instead of one jump, so blends and events are passed through as in
    // play. Half a second is about 30 steps; rounding in the float sum can add one.
    void Play(float seconds, float dt = 1.f / 60.f) {
        for (float t = 0.f; t < seconds; t += dt) animator->Advance(dt);
    }
    // The positions are in world space, so their difference is the offset in the model's frame
    // only while the model is not turned.
    Vector3 HandOffset() {  // right hand from the right shoulder, in the model's frame
        return Bone(content::bone::HandR)->position() - Bone(content::bone::ArmR)->position();
    }
};

TEST_F(CharacterBodyTest, TheWeaponKindPicksHowTheArmsHoldIt) {
    Play(0.5f);
    EXPECT_LT(HandOffset().y, -0.45f) << "bare hands hang by the sides";
    // Takes the body out of the bare-handed pose; from here on only MovementIndex changes between
    // the kinds.
    animator->SetInteger("WeaponType", 1);
    struct Kind {
        int movementIndex;
        float minForward, maxDrop;   // hand ahead of the shoulder, hand below it
    } kinds[] = {{0, 0.5f, 0.1f},    // dual pistols: both arms out
                 {1, 0.5f, 0.1f},    // handgun: arm straight out
                 {2, 0.35f, 0.25f},  // rifle: shouldered
                 {3, 0.3f, 0.45f},   // heavy: from the hip
                 {5, 0.4f, 0.2f}};   // launcher: on the shoulder
    // The same animator goes through all the kinds, so each hold is reached from the one before,
    // and the half second has to cover that change.
    for (const Kind& k : kinds) {
        animator->SetInteger("MovementIndex", k.movementIndex);
        Play(0.5f);
        Vector3 hand = HandOffset();
        EXPECT_GT(hand.z, k.minForward) << "kind " << k.movementIndex;
        // y is negative below the shoulder: the rifle's limit of 0.25 lets the hand sink to just
        // above -0.25.
        EXPECT_GT(hand.y, -k.maxDrop) << "kind " << k.movementIndex;
        // Angles run from 0 to 360, so a tilt of -3 degrees reads as 357.
        EXPECT_NEAR(Bone(content::bone::LegL)->localEulerAngles().z, 357.f, 1.f) << "the legs keep the idle stance";
    }
}

TEST_F(CharacterBodyTest, RunningLeansIntoTheDirectionAndTheLegsStride) {
    animator->SetBool("Running", true);
    struct Direction {
        float x, y;
        bool leansForward;
    } directions[] = {{0, 1, true}, {0, -1, false}};
    for (const Direction& d : directions) {
        animator->SetFloat("X", d.x);
        animator->SetFloat("Y", d.y);
        Play(0.4f);
        float lowest = 1e9f, highest = -1e9f;
        // 36 frames of 1/60 s are 0.6 s. A full stride takes in both ends of the foot's swing,
        // wherever in the cycle the loop starts.
        for (int i = 0; i < 36; ++i) {  // one stride
            animator->Advance(1.f / 60.f);
            // This is the foot's place along z, not an angle.
            float pitch = Bone(content::bone::FootL)->position().z;
            lowest = std::min(lowest, pitch);
            highest = std::max(highest, pitch);
        }
        EXPECT_GT(highest - lowest, 0.5f) << "the left foot swings from behind to ahead";
        // Positive when the head is ahead of the pelvis. Running forward must lean by more than
        // 0.1, while running backward only has to bring the head behind.
        float lean = Bone(content::bone::Head)->position().z - Bone(content::bone::Pelvis)->position().z;
        if (d.leansForward) {
            EXPECT_GT(lean, 0.1f);
        } else {
            EXPECT_LT(lean, 0.f);
        }
    }
}

TEST_F(CharacterBodyTest, ShotsRaiseTheirEventsOnceWhilePosingAndTheDeadLieDown) {
    animator->SetInteger("WeaponType", 1);
    struct Shot {
        int movementIndex;
        std::vector<std::string> events;
    } shots[] = {{2, {"SHOOT"}}, {5, {"SHOOT", "RELOAD_LAUNCHER", "SHOW_PROJECTILE"}}};
    for (const Shot& s : shots) {
        // The log is emptied for each kind, and the whole list is compared below, so an event
        // raised twice would show as an extra entry.
        log->calls.clear();
        animator->SetInteger("MovementIndex", s.movementIndex);
        animator->SetBool("Running", true);
        animator->SetFloat("Y", 1.f);
        Play(0.3f);
        animator->SetTrigger("Shot");
        Play(1.f);
        EXPECT_EQ(log->calls, s.events) << "kind " << s.movementIndex;
    }
    // Running is still set from the shots, so the fall has to win over the run.
    animator->SetTrigger("Die");
    Play(1.5f);
    EXPECT_LT(Bone(content::bone::Pelvis)->position().y, 0.4f);
    EXPECT_LT(Bone(content::bone::Head)->position().y, 0.6f) << "on the ground, not standing";
}

}  // namespace
