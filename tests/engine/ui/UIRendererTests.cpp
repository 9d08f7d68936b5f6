// The UI's ImGui draw lists, read back without a GPU.
#include <gtest/gtest.h>

#include <imgui.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GUI.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRenderer.h"

using namespace engine;
using namespace engine::ui;

namespace {

// The bounds start inside out so that the first vertex found sets both ends. If nothing is found
// they stay that way and firstIndex stays -1, so a test should check the vertex count before it
// trusts the bounds.
struct Drawn {
    ImVec2 min{1e9f, 1e9f}, max{-1e9f, -1e9f};
    int vertices = 0;
    int firstIndex = -1;  // order among all vertices drawn
    ImVec4 clip{0, 0, 0, 0};
};

class UIRendererTest : public UiFixture, public ::testing::Test {
protected:
    // Vertices of one colour in the frame's draw data (ImGui pixels: origin top-left).
    Drawn Find(ImU32 colour) {
        // The walk follows the index buffer, so a vertex shared by two triangles counts twice: a
        // plain quad gives 6, not 4. Colours must match exactly, alpha included, so a faded widget
        // has to be looked up by its faded colour.
        Drawn d;
        ImDrawData* data = ui.drawData();
        int order = 0;
        for (int l = 0; l < data->CmdListsCount; ++l) {
            const ImDrawList* list = data->CmdLists[l];
            for (const ImDrawCmd& cmd : list->CmdBuffer)
                for (unsigned i = 0; i < cmd.ElemCount; ++i) {
                    // Indices are relative to the command's vertex offset, which is above zero
                    // once a list has more than one vertex block.
                    const ImDrawVert& v = list->VtxBuffer[list->IdxBuffer[cmd.IdxOffset + i] + cmd.VtxOffset];
                    ++order;
                    if (v.col != colour) continue;
                    // The clip comes from the first command that draws this colour; later commands
                    // in the same colour may have another one.
                    if (d.firstIndex < 0) d.firstIndex = order, d.clip = cmd.ClipRect;
                    d.min = ImVec2(std::min(d.min.x, v.pos.x), std::min(d.min.y, v.pos.y));
                    d.max = ImVec2(std::max(d.max.x, v.pos.x), std::max(d.max.y, v.pos.y));
                    ++d.vertices;
                }
        }
        return d;
    }
    // The runtime steps before painting so that the frame shows the scene as the step left it. The
    // size matches the 1280x720 that the expected positions are worked out for.
    void Paint() {
        rt.Step();
        ui.Paint(1280, 720, 1.f / 60.f);
    }
    // One renderer serves all frames of a test, so what it keeps from one paint is there for the
    // next.
    UIRenderer ui;
};

TEST_F(UIRendererTest, ImagesLandWhereTheirRectanglesAreAndHiddenOnesDoNot) {
    // Box takes the centre, measured from the parent's lower left corner, and then the size: 200
    // wide around 640 is x 540 to 740.
    Image* red = Box(canvasObject, "Red", {640, 360}, {200, 100});
    red->color = Color::red();
    Paint();
    Drawn d = Find(IM_COL32(255, 0, 0, 255));
    ASSERT_GT(d.vertices, 0);
    EXPECT_FLOAT_EQ(d.min.x, 540);
    EXPECT_FLOAT_EQ(d.max.x, 740);
    EXPECT_FLOAT_EQ(d.min.y, 310);
    EXPECT_FLOAT_EQ(d.max.y, 410);

    // Filled half way from the left.
    red->type = ImageType::Filled;
    // Half of the 200 width is left, counted from the left edge at 540, so the right edge moves in
    // to 640.
    red->fillAmount = 0.5f;
    Paint();
    EXPECT_FLOAT_EQ(Find(IM_COL32(255, 0, 0, 255)).max.x, 640);

    // A canvas group fades it; a disabled canvas or image hides it.
    canvasObject->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Paint();
    // Half of 255 is 127.5, which rounds to 128 in the packed colour; the checks below look for
    // this faded red as well.
    EXPECT_GT(Find(IM_COL32(255, 0, 0, 128)).vertices, 0);
    canvas->SetEnabled(false);
    Paint();
    EXPECT_EQ(Find(IM_COL32(255, 0, 0, 128)).vertices, 0);
    // The canvas comes back before the image is switched off, so the last check depends on the
    // image alone.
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
    // The canvas made first gets the higher order, so drawing in order of creation would fail the
    // check below.
    canvas->sortingOrder = 7;
    Paint();
    EXPECT_LT(Find(IM_COL32(0, 0, 255, 255)).firstIndex, Find(IM_COL32(0, 255, 0, 255)).firstIndex)
        << "order 3 below order 7";

    // A mask clips what is inside it to its own rectangle.
    Image* panel = Box(canvasObject, "Panel", {400, 400}, {100, 100});
    panel->gameObject()->AddComponent<RectMask2D>();
    // The inner box reaches 100 units past the panel on every side, so its own rectangle cannot
    // pass for the clip.
    Image* inner = Box(panel->gameObject(), "Inner", {50, 50}, {300, 300});
    inner->color = Color::yellow();
    Paint();
    // ImGui packs the colour here so that its fractions, such as 0.92, round to the same bytes as
    // in the vertices.
    Drawn d = Find(ImGui::ColorConvertFloat4ToU32(ImVec4(1, 0.92f, 0.016f, 1)));
    ASSERT_GT(d.vertices, 0);
    // The clip holds left, top, right and bottom, in that order. The panel covers 350 to 450 both
    // ways from the lower left, and as ImGui counts y downwards, its top is 720 - 450 = 270.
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
        // Each range is a part of the 340 to 940 rectangle that the short word fits in, and the
        // left and right ranges do not meet the middle one, so a wrong alignment falls outside.
        // The checks allow one pixel for glyph edges.
        float left, right;  // where the glyphs must lie
    } cases[] = {
        {TextAnchor::MiddleLeft, 340, 500}, {TextAnchor::MiddleCenter, 540, 740}, {TextAnchor::MiddleRight, 780, 940}};
    for (auto& c : cases) {
        text->alignment = c.anchor;
        Paint();
        Drawn d = Find(IM_COL32(255, 0, 255, 255));
        ASSERT_GT(d.vertices, 0);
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
    // A single line at font size 20 would be well under 30 pixels high, so a greater height means
    // the text has wrapped.
    EXPECT_GT(d.max.y - d.min.y, 30) << "more than one line";
}

TEST_F(UIRendererTest, ImmediateDrawingIsPaintedAndClearedEveryFrame) {
    struct Fader : Component {
        void OnGUI() override {
            // This colour is static and keeps its value after OnGUI returns, so the test sets it
            // back to white at its end; otherwise later immediate drawing would come out tinted.
            GUI::color = Color(0, 0, 0, 0.5f);
            GUI::DrawTexture(Rect(0, 0, 1280, 720), nullptr);
        }
    };
    auto* fader = GameObject::Create("Fader")->AddComponent<Fader>();
    Paint();
    Drawn d = Find(IM_COL32(0, 0, 0, 128));
    // One quad over the whole screen is two triangles, so 6 indices. Had the second frame kept the
    // first one's drawing, the count below would be 12.
    EXPECT_EQ(d.vertices, 6);
    EXPECT_FLOAT_EQ(d.max.x, 1280);
    Paint();
    EXPECT_EQ(Find(IM_COL32(0, 0, 0, 128)).vertices, 6) << "once a frame, not piling up";
    fader->SetEnabled(false);
    Paint();
    EXPECT_EQ(Find(IM_COL32(0, 0, 0, 128)).vertices, 0);
    GUI::color = Color::white();
}

// Everything a frame's draw lists hold, command by command.
struct Frame {
    // The buffers are copied, because ImGui's draw data is good only until its context starts the
    // next frame, and the tests compare frames from before and after a paint.
    std::vector<ImDrawVert> vertices;
    std::vector<ImDrawIdx> indices;
    struct Command {
        unsigned elements, indexOffset, vertexOffset;
        ImVec4 clip;
        ImTextureID texture;
    };
    std::vector<Command> commands;

    explicit Frame(UIRenderer& r) {
        ImDrawData* data = r.drawData();
        for (int l = 0; l < data->CmdListsCount; ++l) {
            const ImDrawList* list = data->CmdLists[l];
            vertices.insert(vertices.end(), list->VtxBuffer.begin(), list->VtxBuffer.end());
            indices.insert(indices.end(), list->IdxBuffer.begin(), list->IdxBuffer.end());
            // Offsets stay relative to each command's own draw list. They can be compared between
            // frames, but with several lists they do not index the joined vectors above.
            for (const ImDrawCmd& c : list->CmdBuffer)
                commands.push_back({c.ElemCount, c.IdxOffset, c.VtxOffset, c.ClipRect, c.TextureId});
        }
    }
    // Frames are equal only when they match bit for bit, with no tolerance: a kept vertex that is
    // off by the last bit of a float counts as a difference, and so does the same picture split
    // into other commands.
    bool operator==(const Frame& o) const {
        auto same = [](const auto& a, const auto& b) {
            return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(a[0])) == 0;
        };
        // The command counts are compared first, so the loop below can index both vectors by the
        // same i.
        if (!same(vertices, o.vertices) || indices != o.indices || commands.size() != o.commands.size()) return false;
        for (size_t i = 0; i < commands.size(); ++i) {
            const Command &a = commands[i], &b = o.commands[i];
            if (a.elements != b.elements || a.indexOffset != b.indexOffset || a.vertexOffset != b.vertexOffset ||
                std::memcmp(&a.clip, &b.clip, sizeof a.clip) != 0 || a.texture != b.texture)
                return false;
        }
        return true;
    }
};

// The renderer keeps what each widget drew and copies it again while nothing
// it was drawn from changed: after any change its frame must still be the
// frame a renderer that never drew before makes.
TEST_F(UIRendererTest, KeptDrawingIsWhatAFreshRendererDrawsAfterEveryChange) {
    ASSERT_TRUE(ui.fontLoaded());
    auto sheet = std::make_shared<Texture2D>(64, 32);
    // The images are given raw pointers to the sprites, so these two locals have to stay alive for
    // as long as anything is painted. The border of 8 on each side gives the sliced icon its fixed
    // edges.
    auto frameSprite = Sprite::Create(sheet, Rect(0, 0, 32, 32), {0.5f, 0.5f}, 100.f, Vector4(8, 8, 8, 8));
    auto otherSprite = Sprite::Create(std::make_shared<Texture2D>(16, 16));

    Image* plate = Box(canvasObject, "Plate", {300, 200}, {160, 40});
    plate->color = Color(0.2f, 0.3f, 0.4f);
    GameObject* labelGo = GameObject::Create("Label");
    labelGo->transform()->SetParent(plate->transform(), false);
    labelGo->AddComponent<RectTransform>()->Stretch();
    Text* label = labelGo->AddComponent<Text>();
    label->text = "SCORE 10";
    label->fontSize = 20;
    label->alignment = TextAnchor::MiddleCenter;
    Shadow* shadow = labelGo->AddComponent<Shadow>();
    Image* panel = Box(canvasObject, "Panel", {700, 400}, {200, 120});
    panel->gameObject()->AddComponent<RectMask2D>();
    Image* icon = Box(panel->gameObject(), "Icon", {180, 60}, {120, 90});  // half outside the mask
    icon->sprite = frameSprite.get();
    icon->type = ImageType::Sliced;
    Image* ring = Box(canvasObject, "Ring", {1000, 200}, {80, 80});
    ring->type = ImageType::Filled;
    ring->fillMethod = FillMethod::Radial360;
    ring->fillAmount = 0.6f;
    Canvas* nested = panel->gameObject()->AddComponent<Canvas>();  // part of the outer canvas's picture
    // A second overlay canvas over the first, drawn from the same kept calls until it changes.
    GameObject* topObject = GameObject::Create("Top");
    Canvas* top = topObject->AddComponent<Canvas>();
    top->sortingOrder = 1;
    topObject->AddComponent<RectTransform>();
    // The badge covers x 290 to 350 and y 180 to 240, over part of the plate at 220 to 380 and 180
    // to 220, so the order of the two canvases matters to the picture.
    Image* badge = Box(topObject, "Badge", {320, 210}, {60, 60});
    badge->color = Color(0.9f, 0.1f, 0.1f, 0.8f);
    GameObject* extra = nullptr;

    // The changes pile up on one scene, and several need an earlier one: "fade written" uses the
    // group that "canvas fades" added, "shadow colour" shows only after "shadow back", and "child
    // destroyed" removes what "child added" made. A new case has to go where its change is
    // visible.
    const struct {
        const char* change;
        std::function<void()> apply;
    } cases[] = {
        {"nothing", [] {}},
        {"text", [&] { label->text = "SCORE 11"; }},
        {"text colour", [&] { label->color = Color(1, 0.5f, 0); }},
        {"font size", [&] { label->fontSize = 24; }},
        {"alignment", [&] { label->alignment = TextAnchor::UpperLeft; }},
        {"shadow distance", [&] { shadow->effectDistance = Vector2(2, -2); }},
        {"shadow outline", [&] { shadow->outline = true; }},
        {"shadow off", [&] { shadow->SetEnabled(false); }},
        {"plate moves", [&] { plate->rectTransform()->anchoredPosition.x += 3.f; }},
        {"plate tint", [&] { plate->tint = Color(0.5f, 0.5f, 0.5f); }},
        {"fill amount", [&] { ring->fillAmount = 0.25f; }},
        {"fill origin", [&] { ring->fillOrigin = 2; }},
        {"image type", [&] { icon->type = ImageType::Simple; }},
        {"sprite", [&] { icon->sprite = otherSprite.get(); }},
        {"mask moves", [&] { panel->rectTransform()->anchoredPosition.y -= 20.f; }},
        {"canvas fades", [&] { canvasObject->AddComponent<CanvasGroup>()->alpha = 0.5f; }},
        {"second graphic", [&] { ring->gameObject()->AddComponent<Text>()->text = "60%"; }},
        {"icon hidden", [&] { icon->SetEnabled(false); }},
        // Fields written directly, with no call that could mark anything.
        {"parent resized", [&] { plate->rectTransform()->sizeDelta.x += 10.f; }},
        {"parent pivot", [&] { plate->rectTransform()->pivot = Vector2(0.f, 0.5f); }},
        {"parent anchors", [&] { plate->rectTransform()->anchorMax = Vector2(0.5f, 0.f); }},
        {"fade written", [&] { canvasObject->GetComponent<CanvasGroup>()->alpha = 0.8f; }},
        {"shadow back", [&] { shadow->SetEnabled(true); }},
        {"shadow colour", [&] { shadow->effectColor = Color(0, 0, 1, 0.5f); }},
        {"badge colour", [&] { badge->color = Color(0.1f, 0.9f, 0.1f, 0.8f); }},
        {"label scaled", [&] { labelGo->transform()->SetLocalScale(Vector3(1.5f, 1.5f, 1.f)); }},
        {"plate turned", [&] { plate->transform()->SetLocalEulerAngles(Vector3(0, 0, 15)); }},
        {"siblings reordered", [&] { plate->transform()->SetAsLastSibling(); }},
        {"plate deactivated", [&] { plate->gameObject()->SetActive(false); }},
        {"plate activated", [&] { plate->gameObject()->SetActive(true); }},
        {"child added",
         [&] {
             // The object is stored in a local outside the table because the next case, run later,
             // reads it from there to destroy it.
             extra = Box(plate->gameObject(), "Extra", {10, 10}, {20, 20})->gameObject();
         }},
        {"child destroyed", [&] { Destroy(extra); }},
        {"nested canvas off", [&] { nested->SetEnabled(false); }},
        {"nested canvas on", [&] { nested->SetEnabled(true); }},
        {"mask off", [&] { panel->gameObject()->GetComponent<RectMask2D>()->SetEnabled(false); }},
        {"canvases swap", [&] { top->sortingOrder = -1; }},
        {"canvas off", [&] { canvas->SetEnabled(false); }},
        {"canvas back", [&] { canvas->SetEnabled(true); }},
        {"canvas back on top", [&] { top->sortingOrder = 1; }},
        {"top canvas off", [&] { topObject->SetActive(false); }},
        {"top canvas back", [&] { topObject->SetActive(true); }},
    };
    for (const auto& c : cases) {
        // Each change lands on canvases drawn from their kept calls, so it
        // is the reading of their inputs that has to see it.
        for (int i = 0; i < 64 && !(ui.lastPaint().replayed > 0 && ui.lastPaint().replayed == ui.lastPaint().canvases);
             ++i)
            Paint();
        // The loop above paints until every canvas is replayed from kept calls, but gives up after
        // 64 frames, so a canvas that never settles fails here and does not hang the test. It also
        // asks for more than zero replayed, since none out of none would look settled.
        ASSERT_EQ(ui.lastPaint().replayed, ui.lastPaint().canvases) << "unchanged canvases before " << c.change;
        // Copied before the change is applied, because the next Paint replaces the renderer's draw
        // data.
        const Frame previous(ui);
        c.apply();
        Paint();
        // A new renderer for each case has nothing kept, so it draws everything from the scene. It
        // paints directly, without stepping the runtime again, so that both renderers see the same
        // state of the scene.
        UIRenderer fresh;
        fresh.Paint(1280, 720, 1.f / 60.f);
        Frame kept(ui);
        EXPECT_TRUE(kept == Frame(fresh)) << "after a change of " << c.change;
        // The change has to alter the picture, or the match above would prove nothing about it.
        // The name "nothing" is compared as text here, so renaming that case would make it fail.
        if (std::string(c.change) != "nothing") {
            EXPECT_FALSE(kept == previous) << c.change << " shows";
        }
    }
}

// Past 64K vertices ImGui starts a new vertex block (when the backend can
// draw with a vertex offset); kept drawing must start it where drawing
// afresh does, also when lines shown in front push kept ones past the end.
TEST_F(UIRendererTest, KeptDrawingStartsNewVertexBlocksWhereAFreshRendererDoes) {
    const std::string line(180, 'W');
    std::vector<GameObject*> lines;
    // All 120 lines come to 86400 vertices, past the 65536 that 16-bit indices can reach, while 80
    // lines are 57600 and fit. With all lines shown, 91 of them take 65520, so the 92nd crosses
    // the limit.
    for (int i = 0; i < 120; ++i) {  // 720 glyph vertices each
        GameObject* go = GameObject::Create("Line");
        go->transform()->SetParent(canvasObject->transform(), false);
        auto* rect = go->AddComponent<RectTransform>();
        rect->anchorMin = rect->anchorMax = {0, 0};
        // The lines are stacked 6 units apart from the bottom: the last is centred at 3 + 119 * 6
        // = 717 and ends exactly at the top edge, 720.
        rect->anchoredPosition = {640, float(3 + i * 6)};
        rect->sizeDelta = {1200, 6};  // all on the screen: ImGui leaves out glyphs past its edges
        auto* text = go->AddComponent<Text>();
        text->text = line;
        text->fontSize = 6;
        // Overflow keeps the 180 letters on one line whatever their width; wrapped, they would
        // spill out of the 6 unit high rectangle.
        text->horizontalOverflow = HorizontalWrapMode::Overflow;
        lines.push_back(go);
    }
    // The flag belongs to one ImGui context, so the renderer's own context is made current first,
    // and each renderer needs this call before its first paint. Two renderers with different flags
    // would split their vertices differently and could not be compared.
    auto allowOffsets = [](UIRenderer& r) {
        ImGui::SetCurrentContext(r.context());
        ImGui::GetIO().BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    };
    allowOffsets(ui);
    // The hidden lines are the first children, so once shown they are drawn before the 80 kept
    // ones and move those 28800 vertices further on, across the end of the block.
    for (int i = 0; i < 40; ++i) lines[size_t(i)]->SetActive(false);
    Paint();  // 80 lines: one block
    for (int i = 0; i < 40; ++i) lines[size_t(i)]->SetActive(true);
    for (int frame = 0; frame < 2; ++frame) {
        Paint();  // the 80 kept lines now cross the block's end; then all are kept
        UIRenderer fresh;
        allowOffsets(fresh);
        fresh.Paint(1280, 720, 1.f / 60.f);
        Frame kept(ui), drawn(fresh);
        // This and the offset check below make sure that the scene really fills more than one
        // block; if the font or the line count changed so that it did not, the comparison would
        // pass without testing the split.
        ASSERT_GT(drawn.vertices.size(), 65536u);
        bool offset = false;
        for (const Frame::Command& c : drawn.commands) offset = offset || c.vertexOffset > 0;
        ASSERT_TRUE(offset) << "the fresh frame starts a second vertex block";
        // The comparison covers each command's vertex offset, index offset and count, so a block
        // started one line too early or too late fails even though the picture would look the
        // same.
        EXPECT_TRUE(kept == drawn) << "frame " << frame;
    }
}

}  // namespace
