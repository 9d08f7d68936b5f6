// The UI's ImGui draw lists, read back without a GPU.
#include <gtest/gtest.h>

#include <imgui.h>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GUI.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRenderer.h"

using namespace engine;
using namespace engine::ui;

namespace {

// The bounds start inside out, so the first matching vertex sets both corners. With no match they
// stay that way and mean nothing, so check vertices before trusting them.
struct Drawn {
    ImVec2 min{1e9f, 1e9f}, max{-1e9f, -1e9f};
    int vertices = 0;
    // Counts from 1, since Find raises its counter before it compares; -1 means the colour was not
    // drawn.
    int firstIndex = -1;  // order among all vertices drawn
    ImVec4 clip{0, 0, 0, 0};
};

class UIRendererTest : public UiFixture, public ::testing::Test {
protected:
    // Vertices of one colour in the frame's draw data (ImGui pixels: origin top-left).
    Drawn Find(ImU32 colour) {
        Drawn d;
        ImDrawData* data = ui.drawData();
        int order = 0;
        for (int l = 0; l < data->CmdListsCount; ++l) {
            const ImDrawList* list = data->CmdLists[l];
            for (const ImDrawCmd& cmd : list->CmdBuffer)
                for (unsigned i = 0; i < cmd.ElemCount; ++i) {
                    // An index counts from the command's own VtxOffset, and its indices begin at
                    // IdxOffset. Walking indices rather than vertices follows the real drawing
                    // order, and a vertex shared by two triangles counts twice, so a plain quad
                    // gives 6.
                    const ImDrawVert& v = list->VtxBuffer[list->IdxBuffer[cmd.IdxOffset + i] + cmd.VtxOffset];
                    ++order;
                    // The match is on the exact packed colour, alpha included, so shapes that must
                    // be told apart need different colours.
                    if (v.col != colour) continue;
                    // Position and clip rectangle come from the first match; later matches only
                    // widen the bounds.
                    if (d.firstIndex < 0) d.firstIndex = order, d.clip = cmd.ClipRect;
                    d.min = ImVec2(std::min(d.min.x, v.pos.x), std::min(d.min.y, v.pos.y));
                    d.max = ImVec2(std::max(d.max.x, v.pos.x), std::max(d.max.y, v.pos.y));
                    ++d.vertices;
                }
        }
        return d;
    }
    // Runs one game frame, then paints at the fixture's screen size, so canvas units and ImGui
    // pixels have the same scale and only y is flipped.
    void Paint() {
        rt.Step();
        ui.Paint(1280, 720, 1.f / 60.f);
    }
    UIRenderer ui;
};

TEST_F(UIRendererTest, ImagesLandWhereTheirRectanglesAreAndHiddenOnesDoNot) {
    Image* red = Box(canvasObject, "Red", {640, 360}, {200, 100});
    red->color = Color::red();
    Paint();
    Drawn d = Find(IM_COL32(255, 0, 0, 255));
    ASSERT_GT(d.vertices, 0);
    // Centre 640 with half of 200 to each side gives 540 to 740. In y the centre is 720 - 360 =
    // 360, with 50 each way: 310 to 410.
    EXPECT_FLOAT_EQ(d.min.x, 540);
    EXPECT_FLOAT_EQ(d.max.x, 740);
    EXPECT_FLOAT_EQ(d.min.y, 310);
    EXPECT_FLOAT_EQ(d.max.y, 410);

    // Filled half way from the left.
    red->type = ImageType::Filled;
    red->fillAmount = 0.5f;
    Paint();
    // Half of the 200 pixels from the left edge at 540 ends at 640.
    EXPECT_FLOAT_EQ(Find(IM_COL32(255, 0, 0, 255)).max.x, 640);

    // A canvas group fades it; a disabled canvas or image hides it.
    canvasObject->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Paint();
    // Half of 255 is 127.5, which is packed as 128.
    EXPECT_GT(Find(IM_COL32(255, 0, 0, 128)).vertices, 0);
    canvas->SetEnabled(false);
    Paint();
    EXPECT_EQ(Find(IM_COL32(255, 0, 0, 128)).vertices, 0);
    canvas->SetEnabled(true);
    red->SetEnabled(false);
    Paint();
    EXPECT_EQ(Find(IM_COL32(255, 0, 0, 128)).vertices, 0);
}

TEST_F(UIRendererTest, CanvasesDrawInSortingOrderAndMasksClip) {
    Image* low = Box(canvasObject, "Low", {100, 100}, {50, 50});
    low->color = Color::green();
    GameObject* topGo = GameObject::Create("Top");
    topGo->AddComponent<Canvas>()->sortingOrder = 3;
    topGo->AddComponent<RectTransform>();
    Image* high = Box(topGo, "High", {100, 100}, {50, 50});
    high->color = Color::blue();
    // The fixture's canvas was created first but gets the higher order, so creation order alone
    // would give the wrong result.
    canvas->sortingOrder = 7;
    Paint();
    // A smaller first index is drawn earlier and so lies beneath.
    EXPECT_LT(Find(IM_COL32(0, 0, 255, 255)).firstIndex, Find(IM_COL32(0, 255, 0, 255)).firstIndex)
        << "order 3 below order 7";

    // A mask clips what is inside it to its own rectangle.
    Image* panel = Box(canvasObject, "Panel", {400, 400}, {100, 100});
    panel->gameObject()->AddComponent<RectMask2D>();
    // The position counts from the panel's lower left corner at (350, 350), so the centre is (400,
    // 400) and the image sticks out 100 pixels on each side of the panel.
    Image* inner = Box(panel->gameObject(), "Inner", {50, 50}, {300, 300});
    inner->color = Color::yellow();
    Paint();
    // The engine's yellow is not pure (1, 1, 0), so its float components are packed by ImGui's own
    // conversion to get the same bytes.
    Drawn d = Find(ImGui::ColorConvertFloat4ToU32(ImVec4(1, 0.92f, 0.016f, 1)));
    ASSERT_GT(d.vertices, 0);
    // ClipRect holds left, top, right and bottom. The panel spans 350 to 450 on both axes, and
    // flipping y turns that into 270 to 370.
    EXPECT_FLOAT_EQ(d.clip.x, 350);
    EXPECT_FLOAT_EQ(d.clip.z, 450);
    EXPECT_FLOAT_EQ(d.clip.y, 720 - 450);
    EXPECT_FLOAT_EQ(d.clip.w, 720 - 350);
}

TEST_F(UIRendererTest, TextIsAlignedInItsRectangle) {
    ASSERT_TRUE(ui.fontLoaded()) << "fonts-dejavu-core provides the game's font";
    GameObject* go = GameObject::Create("Title");
    go->transform()->SetParent(canvasObject->transform(), false);
    auto* rect = go->AddComponent<RectTransform>();
    rect->sizeDelta = {600, 100};  // centred: x 340..940, ImGui y 310..410
    auto* text = go->AddComponent<Text>();
    text->text = "PLAY";
    text->fontSize = 40;
    text->color = Color(1, 0, 1, 1);
    const struct {
        TextAnchor anchor;
        float left, right;  // where the glyphs must lie
    } cases[] = {
        {TextAnchor::MiddleLeft, 340, 500}, {TextAnchor::MiddleCenter, 540, 740}, {TextAnchor::MiddleRight, 780, 940}};
    for (auto& c : cases) {
        text->alignment = c.anchor;
        Paint();
        Drawn d = Find(IM_COL32(255, 0, 255, 255));
        ASSERT_GT(d.vertices, 0);
        // One pixel of slack at the sides allows for glyph edges that overhang the rectangle.
        EXPECT_GE(d.min.x, c.left - 1);
        EXPECT_LE(d.max.x, c.right + 1);
        EXPECT_GE(d.min.y, 310);
        EXPECT_LE(d.max.y, 410);
    }
    // Long text wraps inside the width.
    text->alignment = TextAnchor::UpperLeft;
    text->fontSize = 20;
    text->text = "A label long enough to need a second line in six hundred units of width at this size, surely";
    Paint();
    Drawn d = Find(IM_COL32(255, 0, 255, 255));
    EXPECT_LE(d.max.x, 941);
    // At font size 20 a single line stays under 30 pixels high, so more than that needs a second
    // one.
    EXPECT_GT(d.max.y - d.min.y, 30) << "more than one line";
}

TEST_F(UIRendererTest, ImmediateDrawingIsPaintedAndClearedEveryFrame) {
    struct Fader : Component {
        void OnGUI() override {
            GUI::color = Color(0, 0, 0, 0.5f);
            // With no texture this fills the rectangle with GUI::color, here black at half alpha,
            // over the whole screen.
            GUI::DrawTexture(Rect(0, 0, 1280, 720), nullptr);
        }
    };
    auto* fader = GameObject::Create("Fader")->AddComponent<Fader>();
    Paint();
    Drawn d = Find(IM_COL32(0, 0, 0, 128));
    // One rectangle is two triangles, so six indices.
    EXPECT_EQ(d.vertices, 6);
    EXPECT_FLOAT_EQ(d.max.x, 1280);
    Paint();
    EXPECT_EQ(Find(IM_COL32(0, 0, 0, 128)).vertices, 6) << "once a frame, not piling up";
    fader->SetEnabled(false);
    Paint();
    EXPECT_EQ(Find(IM_COL32(0, 0, 0, 128)).vertices, 0);
    // GUI::color is static state that the fader changed, so it is put back to white for whatever
    // draws later.
    GUI::color = Color::white();
}

}  // namespace
