/*
 * Checks when scenery counts as hiding a character from the camera, and that a hiding wall fades
 * even in an arena whose pieces are merged. Boxes with colliders form the scenery; the sight meter
 * looks from the camera toward the character and names the collider in the way, judging by how its
 * object is drawn. The first test puts fading, merging and the meter together in one scene, the
 * second goes through kinds of blockers one by one, and the third sums hidden time over frames.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/camera/CameraOccluder.h"
#include "game/camera/CameraOcclusionFade.h"
#include "game/camera/CameraSightMeter.h"
#include "game/core/EVENTS.h"
#include "game/core/EventHandler.h"
#include "game/core/Layers.h"
#include "game/feedback/CombineChildren.h"
#include "support/TestRuntime.h"

namespace {

using namespace engine;

GameObject* Box(GameObject* parent, const char* name, const Vector3& at, const Vector3& size,
                std::shared_ptr<Material> material) {
    GameObject* go = Primitives::CreateObject(PrimitiveType::Cube, name);
    if (parent) go->transform()->SetParent(parent->transform(), false);
    // The position is set in world space, and size is the world size as long as the parent is
    // unscaled, as the parents used here are.
    go->transform()->SetPosition(at);
    go->transform()->SetLocalScale(size);
    go->GetComponent<MeshRenderer>()->SetSharedMaterial(std::move(material));
    if (!go->GetComponent<Collider>()) go->AddComponent<BoxCollider>();
    return go;
}

// An arena whose floor and walls are merged into one static mesh at the first
// frame, the south and north walls marked to fade, the camera south of the
// south wall and the player just inside it.
TEST(OcclusionFadeTest, WallsMergedIntoTheStaticMeshStillFadeWhenTheyHideThePlayer) {
    TestRuntime rt{1.f / 60.f};
    auto stone = Material::CreateLit(Color(0.45f, 0.36f, 0.3f), "Wall");
    GameObject* arena = GameObject::Create("Arena");
    Box(arena, "Floor", {0, -0.5f, 0}, {30, 1, 30}, Material::CreateLit(Color(0.7f, 0.7f, 0.7f), "Floor"));
    GameObject* south = Box(arena, "WallSouth", {0, 1.5f, -20}, {40, 3, 1}, stone);
    GameObject* north = Box(arena, "WallNorth", {0, 1.5f, 20}, {40, 3, 1}, stone);
    GameObject* east = Box(arena, "WallEast", {15, 1.5f, 0}, {1, 3, 20}, stone);  // not marked: merged
    arena->AddComponent<game::CombineChildren>();
    // The marks go on before the first step, because the merge happens at the first frame and must
    // leave out the marked walls.
    for (GameObject* wall : {south, north}) wall->AddComponent<game::CameraOccluder>();

    GameObject* cam = GameObject::Create("Main Camera");
    cam->transform()->SetPosition({0, 20, -27});
    cam->AddComponent<game::CameraOcclusionFade>();
    GameObject* hero = GameObject::Create("Hero");
    hero->transform()->SetPosition({0, 0, -19});
    // The event names the hero as the one to keep in view; it is sent once the fade component is
    // on the camera.
    game::EventHandler::ExecuteEvent(game::EVENTS::CHANGE_CAMERA_TARGET, hero->transform());

    game::CameraSightMeter meter;
    const Vector3 chest = hero->transform()->position() + Vec3::up * meter.chestHeight;
    rt.Step();
    // The sight line drops from y 20 to the chest over 8 units of z and passes the wall's inner
    // face, z -19.5, after 15/16 of the way. With a chest height of 1 it is at about 2.2 there,
    // below the wall's top of 3.
    ASSERT_EQ(meter.SolidBlocker(cam->transform()->position(), chest, hero->transform()),
              south->GetComponent<Collider>())
        << "the south wall stands in the way";
    rt.StepSeconds(0.5f);

    EXPECT_TRUE(south->GetComponent<MeshRenderer>()->enabled()) << "a wall that fades draws itself";
    EXPECT_TRUE(meter.DrawnSeeThrough(*south));
    EXPECT_EQ(meter.SolidBlocker(cam->transform()->position(), chest, hero->transform()), nullptr);
    EXPECT_TRUE(north->GetComponent<MeshRenderer>()->enabled());
    // Finding the same material object as at the start shows that the north wall was not given a
    // faded one.
    EXPECT_EQ(north->GetComponent<MeshRenderer>()->sharedMaterial(), stone.get()) << "out of the way: solid";
    EXPECT_FALSE(east->GetComponent<MeshRenderer>()->enabled()) << "the rest is still merged";
    EXPECT_FALSE(meter.DrawnSeeThrough(*east));
    // The merged meshes draw the floor and the east wall, none the marked walls.
    int merged = 0;
    // A merged mesh holding the south wall would reach z -20.5, and one holding the north wall
    // 20.5. The floor and the east wall stay within 15 of the centre, so a limit of 19 tells the
    // two apart.
    for (auto* r : arena->GetComponentsInChildren<MeshRenderer>())
        if (r->enabled() && r->gameObject() != south && r->gameObject() != north) {
            ++merged;
            EXPECT_GT(r->bounds().min().z, -19.f) << r->gameObject()->name() << " draws the south wall";
            EXPECT_LT(r->bounds().max().z, 19.f) << r->gameObject()->name() << " draws the north wall";
        }
    // Without this the loop would also pass if it found no merged mesh.
    EXPECT_GT(merged, 0);
}

TEST(CameraSightMeterTest, OnlySceneryDrawnSolidHidesTheCharacter) {
    TestRuntime rt;
    auto solid = Material::CreateLit(Color(0.5f, 0.5f, 0.5f), "Solid");
    auto glass = Material::CreateLit(Color(0.5f, 0.5f, 0.5f, 0.25f), "Faded");
    glass->blend = BlendMode::Transparent;
    // Both blocks use transparent blending, yet an alpha of 0.25 counts as see-through and 0.8
    // does not: the blend mode alone does not decide.
    auto haze = Material::CreateLit(Color(0.5f, 0.5f, 0.5f, 0.8f), "Haze");
    haze->blend = BlendMode::Transparent;

    // A renderer that is switched off still counts as solid, since a merged mesh may draw the
    // piece, while a block without a renderer hides nothing. The layer matters too: a solid block
    // on the Bots layer is passed over.
    const struct {
        const char* label;
        std::shared_ptr<Material> material;
        bool rendererOn;
        bool drawsAnything;
        int layer;
        bool hides;
    } cases[] = {
        {"solid block", solid, true, true, 0, true},
        {"faded block", glass, true, true, 0, false},
        {"barely faded block", haze, true, true, 0, true},
        {"piece drawn by a merged mesh", solid, false, true, 0, true},
        {"invisible collider", solid, true, false, 0, false},
        {"a bot in the way", solid, true, true, game::Layers::Bots, false},
    };
    GameObject* hero = GameObject::Create("Hero");
    hero->transform()->SetPosition({0, 0, 10});
    // The sight line ends in the middle of this box, so the meter has to leave out colliders under
    // the hero's transform.
    Box(hero, "Body", {0, 1, 10}, {1, 2, 1}, solid);  // the character's own collider
    for (const auto& c : cases) {
        GameObject* block = Box(nullptr, c.label, {0, 2, 5}, {6, 4, 1}, c.material);
        block->SetLayer(c.layer);
        block->GetComponent<MeshRenderer>()->SetEnabled(c.rendererOn);
        if (!c.drawsAnything) engine::DestroyImmediate(block->GetComponent<MeshRenderer>());
        rt.Step();
        game::CameraSightMeter meter;
        // At the block's z of 5 the line is at height 3.5, under the block's top of 4, so it does
        // meet the block.
        const Collider* blocker = meter.SolidBlocker({0, 6, 0}, {0, 1, 10}, hero->transform());
        EXPECT_EQ(blocker != nullptr, c.hides) << c.label;
        if (blocker) {
            EXPECT_EQ(blocker->gameObject(), block) << c.label;
        }
        // Removed at once, so that the next case has its own block alone in the way.
        engine::DestroyImmediate(block);
    }
}

TEST(CameraSightMeterTest, HiddenFramesAddUpToStretchesThatAFreeFrameEnds) {
    TestRuntime rt;
    auto solid = Material::CreateLit(Color(0.5f, 0.5f, 0.5f), "Solid");
    Box(nullptr, "Wall", {0, 2, 5}, {6, 4, 1}, solid);
    GameObject* hero = GameObject::Create("Hero");
    rt.Step();
    game::CameraSightMeter meter;
    const Vector3 behind(0, 0, 10), inFront(0, 0, 2), eye(0, 6, 0);
    const float dt = 0.1f;
    // Moves the hero, then takes n samples worth dt each. The point at z 10 lies behind the wall
    // at z 5, the one at z 2 in front of it.
    auto frames = [&](const Vector3& at, int n) {
        hero->transform()->SetPosition(at);
        for (int i = 0; i < n; ++i) meter.Sample(eye, *hero->transform(), dt);
    };
    frames(behind, 3);
    frames(inFront, 2);
    frames(behind, 7);
    // Skip ends the running stretch without counting a frame: the 7 and 2 hidden frames around it
    // stay 0.7 and 0.2 instead of joining to 0.9, and frames() is 3 + 2 + 7 + 2 = 14.
    meter.Skip();  // the camera follows someone else
    frames(behind, 2);
    EXPECT_EQ(meter.frames(), 14u);
    EXPECT_EQ(meter.hiddenFrames(), 12u);
    const std::vector<float> stretches = meter.stretches();
    ASSERT_EQ(stretches.size(), 3u);
    EXPECT_NEAR(stretches[0], 0.3f, 1e-5f);
    EXPECT_NEAR(stretches[1], 0.7f, 1e-5f);
    EXPECT_NEAR(stretches[2], 0.2f, 1e-5f) << "the running stretch counts";
    EXPECT_EQ(meter.StretchesLongerThan(0.5f), 1);
}

}  // namespace
