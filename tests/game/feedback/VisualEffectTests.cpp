/*
 * Steps small scenes by hand and checks what the effect components leave on the render objects.
 * The sprite sheet, light and rotation tests read a material, a light or a transform after known
 * amounts of time. The combining tests build cubes under one root, let a frame pass and compare
 * the merged meshes with the shared cube; the utility beneath is also called directly. Each test
 * makes its own TestRuntime where it needs time or objects, and components get their fields after
 * AddComponent but before the first step, which is when they start.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "game/feedback/AutoDestructShuriken.h"
#include "game/feedback/Rotate.h"
#include "game/feedback/CombineChildren.h"
#include "game/feedback/LightFlashing.h"
#include "game/feedback/MeshCombineUtility.h"
#include "game/feedback/Tiled_Texture_Animation.h"
#include "support/TestRuntime.h"

using namespace engine;
using namespace game;

namespace {

// ---------------------------------------------------------------- sprite sheet

TEST(TiledTextureAnimation, PlaysTopRowThenBottomRowThenLoopsFromItsLoopStart) {
    TestRuntime rt;
    GameObject* fx = Primitives::CreateObject(PrimitiveType::Quad, "Fire");
    auto* sheet = fx->AddComponent<Tiled_Texture_Animation>();
    sheet->_uvTieX = 4;
    sheet->_uvTieY = 2;
    sheet->_fps = 600.f;  // far faster than the frames: still one sheet frame per rendered frame
    auto* renderer = fx->GetComponent<MeshRenderer>();
    rt.Step();  // Start and the first sheet frame

    // One cell of a sheet with 4 columns and 2 rows: 1/4 wide and 1/2 high.
    EXPECT_EQ(renderer->material()->mainTextureScale(), Vector2(0.25f, 0.5f));
    // Offsets of the sheet frames 0..7, then 3..5 again (the loop starts at frame 3).
    const Vector2 top[] = {{0, 0.5f}, {0.25f, 0.5f}, {0.5f, 0.5f}, {0.75f, 0.5f}};
    // The vertical offset is (row + 1) / 2, so the second row sits at 1, which a repeating texture
    // shows the same as 0.
    const Vector2 bottom[] = {{0, 1}, {0.25f, 1}, {0.5f, 1}, {0.75f, 1}};
    std::vector<Vector2> expected(std::begin(top), std::end(top));
    expected.insert(expected.end(), std::begin(bottom), std::end(bottom));
    // After frame 7 comes frame 3, the last of the top row, then 4 and 5 from the bottom row.
    expected.insert(expected.end(), {top[3], bottom[0], bottom[1]});
    for (size_t frame = 0; frame < expected.size(); ++frame) {
        // The step above already showed frame 0, so stepping before the first comparison would
        // skip it.
        if (frame > 0) rt.Step();
        Vector2 offset = renderer->material()->mainTextureOffset();
        EXPECT_NEAR(offset.x, expected[frame].x, 1e-5f) << "sheet frame " << frame;
        EXPECT_NEAR(offset.y, expected[frame].y, 1e-5f) << "sheet frame " << frame;
    }
}

TEST(TiledTextureAnimation, LoopStartPastTheSheetLoopsFromTheFirstFrameAndNoRendererDisables) {
    TestRuntime rt;
    GameObject* fx = Primitives::CreateObject(PrimitiveType::Quad, "Smoke");
    auto* sheet = fx->AddComponent<Tiled_Texture_Animation>();
    sheet->_uvTieX = 2;
    sheet->_uvTieY = 1;
    // The sheet has only frames 0 and 1, so a loop start of 3 cannot be reached and is set back to
    // 0.
    sheet->mLoopStartFrame = 3;
    auto* bare = GameObject::Create("NoRenderer")->AddComponent<Tiled_Texture_Animation>();
    rt.Step();
    EXPECT_EQ(sheet->mLoopStartFrame, 0);
    EXPECT_FALSE(bare->enabled());
}

// ---------------------------------------------------------------- flickering light

TEST(LightFlashing, GlowAlphaFollowsTheIntensityFromHalfAtMinToFullAtMax) {
    TestRuntime rt;
    GameObject* lamp = GameObject::Create("Lamp");
    auto* light = lamp->AddComponent<Light>();
    GameObject* glow = Primitives::CreateObject(PrimitiveType::Quad, "Glow");
    glow->GetComponent<MeshRenderer>()->SetSharedMaterial(Material::CreateEffect(Color(1.f, 0.6f, 0.2f, 1.f), true));
    auto* flashing = lamp->AddComponent<LightFlashing>();
    flashing->mGlow = Ref<GameObject>(glow);
    flashing->time = 1000.f;  // no jump during the test: the intensity is set by hand
    rt.Step();

    // Alpha is 0.5 + 0.5 * (intensity - 0.5) / 4.5 for a range of 0.5 to 5. At 2.75 that is 0.5 +
    // 0.5 * 2.25 / 4.5 = 0.75.
    const struct { float intensity, alpha; } cases[] = {{5.f, 1.f}, {0.5f, 0.5f}, {2.75f, 0.75f}};
    for (const auto& c : cases) {
        light->intensity = c.intensity;
        // The glow is updated per frame, so a new intensity shows only after a step.
        rt.Step();
        Color tint = glow->GetComponent<MeshRenderer>()->material()->GetColor("_TintColor");
        EXPECT_NEAR(tint.a, c.alpha, 1e-5f) << "intensity " << c.intensity;
        EXPECT_NEAR(tint.g, 0.6f, 1e-5f) << "the glow keeps its own colour";
    }
}

TEST(LightFlashing, JumpsToANewIntensityWithinItsRangeEveryPeriodAndStopsWhenDisabled) {
    TestRuntime rt(0.05f);
    GameObject* lamp = GameObject::Create("Lamp");
    auto* light = lamp->AddComponent<Light>();
    light->intensity = 100.f;  // outside the range: any jump shows
    auto* flashing = lamp->AddComponent<LightFlashing>();
    rt.Step(2);  // 0.1 s: before the first change at 0.2 s
    EXPECT_EQ(light->intensity, 100.f);
    // Now 0.3 s in all, past the first change at 0.2 s. The new intensity is random, so only its
    // range can be checked.
    rt.StepSeconds(0.2f);
    EXPECT_GE(light->intensity, 0.5f);
    EXPECT_LE(light->intensity, 5.f);

    flashing->SetEnabled(false);
    // Put outside the range again; one second would cover several periods, so a component still
    // running would have replaced it.
    light->intensity = 100.f;
    rt.StepSeconds(1.f);
    EXPECT_EQ(light->intensity, 100.f);
}

// ---------------------------------------------------------------- mesh combining

GameObject* Piece(GameObject* parent, const char* name, const Vector3& at,
                  std::vector<std::shared_ptr<Material>> materials) {
    GameObject* piece = Primitives::CreateObject(PrimitiveType::Cube, name);
    // false keeps the piece's local placement instead of its world one, so the position set next
    // is relative to the parent.
    piece->transform()->SetParent(parent->transform(), false);
    piece->transform()->SetLocalPosition(at);
    piece->GetComponent<MeshRenderer>()->sharedMaterials = std::move(materials);
    return piece;
}

// Counts what would really be drawn in the whole scene: a renderer may be enabled while its object
// is inactive, so both are asked. A fresh runtime per test keeps other scenes out of the number.
int DrawnRenderers() {
    int n = 0;
    for (Renderer* r : Renderer::enabledRenderers()) n += r->isActiveAndEnabled() ? 1 : 0;
    return n;
}

TEST(CombineChildren, OneMaterialMergesOntoTheRootWithNoCombinedChild) {
    TestRuntime rt;
    auto stone = Material::CreateLit(Color::white(), "Stone");
    GameObject* root = GameObject::Create("Walls");
    // Away from the origin, so a mesh merged in world space would show: its bounds would start at
    // x = 9.5 instead of -0.5.
    root->transform()->SetPosition({10, 0, 0});
    for (int i = 0; i < 3; ++i) Piece(root, "Wall", {float(i) * 2.f, 0, 0}, {stone});
    root->AddComponent<CombineChildren>();
    // Adding the component merges nothing yet; the work is done during the next step, when the
    // pieces are already in place.
    EXPECT_EQ(DrawnRenderers(), 3);
    rt.Step();

    // The three pieces no longer draw and the root's merged mesh is the one that does; otherwise
    // the walls would be drawn twice.
    EXPECT_EQ(DrawnRenderers(), 1);
    auto* renderer = root->GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_TRUE(renderer->enabled());
    EXPECT_EQ(renderer->sharedMaterial(), stone.get());
    for (int i = 0; i < root->transform()->childCount(); ++i)
        EXPECT_NE(root->transform()->GetChild(i)->gameObject()->name(), "Combined mesh");
    const Mesh& merged = *root->GetComponent<MeshFilter>()->sharedMesh;
    const Mesh& cube = *Primitives::Shared(PrimitiveType::Cube);
    EXPECT_EQ(merged.vertexCount(), 3 * cube.vertexCount());
    EXPECT_EQ(merged.GetTriangles(0).size(), 3 * cube.GetTriangles(0).size());
    // In the root's own space: the pieces span x from -0.5 to 4.5, whatever the root's world place.
    EXPECT_NEAR(merged.bounds().min().x, -0.5f, 1e-4f);
    // The last cube is centred at x = 4 and reaches half a unit further.
    EXPECT_NEAR(merged.bounds().max().x, 4.5f, 1e-4f);
    // The last piece's triangles point at its own vertices.
    const uint32_t lastBase = static_cast<uint32_t>(2 * cube.vertexCount());
    // Each piece's indices are shifted by the vertices placed before it; without the shift all
    // triangles would point at the first cube.
    EXPECT_EQ(merged.GetTriangles(0).back(), lastBase + cube.GetTriangles(0).back());
}

TEST(CombineChildren, SeveralMaterialsMakeOneCombinedChildPerMaterial) {
    TestRuntime rt;
    auto brick = Material::CreateLit(Color(0.6f, 0.3f, 0.2f), "Brick");
    auto glass = Material::CreateLit(Color(0.2f, 0.3f, 0.4f), "Glass");
    GameObject* root = GameObject::Create("Block");
    for (int i = 0; i < 4; ++i) Piece(root, "Brick", {float(i), 0, 0}, {brick});
    Piece(root, "Window", {0, 2, 0}, {glass});
    Piece(root, "Door", {2, 2, 0}, {glass, brick});  // one mesh, two materials: the cube's only submesh twice
    GameObject* hidden = Piece(root, "Hidden", {9, 9, 9}, {brick});
    hidden->GetComponent<MeshRenderer>()->SetEnabled(false);  // left out
    root->AddComponent<CombineChildren>();
    // Four bricks, the window and the door; the disabled one is not drawn and must not be merged
    // either.
    EXPECT_EQ(DrawnRenderers(), 6);
    rt.Step();

    EXPECT_EQ(DrawnRenderers(), 2);
    EXPECT_EQ(root->GetComponent<MeshRenderer>(), nullptr);
    const int cubeVerts = Primitives::Shared(PrimitiveType::Cube)->vertexCount();
    // Keyed by material name, so the test does not depend on the order in which the children are
    // made.
    std::map<std::string, int> verticesByMaterial;
    for (int i = 0; i < root->transform()->childCount(); ++i) {
        GameObject* child = root->transform()->GetChild(i)->gameObject();
        if (child->name() != "Combined mesh") continue;
        verticesByMaterial[child->GetComponent<MeshRenderer>()->sharedMaterial()->name()] =
            child->GetComponent<MeshFilter>()->sharedMesh->vertexCount();
    }
    // Brick gets the four bricks and the door, glass the window and the door. The door's cube
    // counts in both, and the hidden brick would have made it six.
    EXPECT_EQ(verticesByMaterial, (std::map<std::string, int>{{"Brick", 5 * cubeVerts}, {"Glass", 2 * cubeVerts}}));
}

TEST(MeshCombineUtility, TurnsNormalsWithThePlacementAndKeepsMirroredFacesOutward) {
    auto tri = std::make_shared<Mesh>();
    tri->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    tri->SetNormals({{0, 0, 1}, {0, 0, 1}, {0, 0, 1}});
    tri->SetTriangles({0, 1, 2});
    auto plain = std::make_shared<Mesh>();  // no normals, no uv: filled in
    plain->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    plain->SetTriangles({0, 1, 2});
    const Matrix4x4 turned = glm::rotate(Matrix4x4(1), Deg2Rad(90.f), Vector3(0, 1, 0));
    // Negating x alone mirrors the triangle and reverses its winding, which would turn its visible
    // side away.
    const Matrix4x4 mirrored = glm::scale(Matrix4x4(1), Vector3(-1, 1, 1));
    auto merged = MeshCombineUtility::Combine({{tri, 0, turned}, {tri, 0, mirrored}, {plain, 0, Matrix4x4(1)}}, true);

    ASSERT_EQ(merged->vertexCount(), 9);
    // The third mesh has no normals, yet the merged list needs one per vertex, or later entries
    // would no longer line up.
    ASSERT_EQ(merged->normals().size(), 9u);
    EXPECT_NEAR(merged->normals()[0].x, 1.f, 1e-5f);  // +z turned 90 degrees about y
    // Each mesh starts three vertices further on. The mirrored one reads 3, 5, 4 instead of 3, 4,
    // 5: swapping two corners undoes the reversed winding.
    EXPECT_EQ(merged->GetTriangles(0), (std::vector<uint32_t>{0, 1, 2, 3, 5, 4, 6, 7, 8}));
}

// ---------------------------------------------------------------- rotation and clean-up

TEST(Rotate, TurnsAboutItsOwnAxisAtItsSpeedAndUnknownWaysStayStill) {
    using Way = Rotate::WhichWayToRotate;
    // A zero axis marks the case that must not turn; 7 is outside the named ways.
    const struct {
        Way way;
        Vector3 axis;  // in the object's own space
    } cases[] = {{Way::AroundX, {1, 0, 0}}, {Way::AroundY, {0, 1, 0}}, {Way::AroundZ, {0, 0, 1}}, {Way(7), {0, 0, 0}}};
    for (const auto& c : cases) {
        TestRuntime rt(0.1f);
        GameObject* go = GameObject::Create("Token");
        const Quaternion tilt = Euler(30, 0, 20);  // its own axes are not the world's
        go->transform()->SetRotation(tilt);
        auto* spin = go->AddComponent<Rotate>();
        spin->Way = c.way;
        spin->RotationSpeed = 10.f;
        rt.StepSeconds(1.f);
        // The final rotation is the tilt followed by the turn in the object's own space, so
        // removing the tilt on the left leaves that turn.
        const Quaternion turned = glm::inverse(tilt) * go->transform()->rotation();  // the turn in its own space
        // A quaternion's w is the cosine of half the angle. q and -q are the same rotation, hence
        // the absolute value; rounding can push w just above 1, where acos has no result, hence
        // the limit.
        const float degrees = Rad2Deg(2.f * std::acos(std::min(1.f, std::fabs(turned.w))));
        SCOPED_TRACE(static_cast<int>(c.way));
        if (glm::length(c.axis) == 0.f) {
            EXPECT_NEAR(degrees, 0.f, 1e-3f);
            // Without a turn there is no meaningful axis to compare.
            continue;
        }
        // 10 degrees per second for one second; the tolerance covers the frame steps.
        EXPECT_NEAR(degrees, 10.f, 0.2f);
        // Only the line of the axis is checked, not its direction, since the sign flips with the
        // quaternion's.
        EXPECT_NEAR(std::fabs(glm::dot(glm::normalize(glm::axis(turned)), c.axis)), 1.f, 1e-3f);
    }
}

TEST(AutoDestructShuriken, RemovesTheEffectOnlyOnceItsLastParticleIsGone) {
    TestRuntime rt(0.05f);
    GameObject* fx = GameObject::Create("Puff");
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->main.loop = false;
    ps->main.duration = 0.1f;
    ps->main.startLifetime = 0.5f;
    ps->emission.rateOverTime = 0.f;
    // The only particles are these five, released at time 0 and gone after 0.5 s. At 0.3 s
    // emission is long over but they still live, so removal tied to the duration would come too
    // early; by 0.9 s nothing is left.
    ps->emission.bursts = {{0.f, 5}};
    fx->AddComponent<AutoDestructShuriken>()->particle = Ref<ParticleSystem>(ps);
    // The reference turns false once the object is destroyed, which the bare pointer could not
    // tell.
    Ref<GameObject> alive(fx);
    rt.StepSeconds(0.3f);
    EXPECT_TRUE(alive) << "particles still showing";
    rt.StepSeconds(0.6f);
    EXPECT_FALSE(alive);
}

}  // namespace
