#include "engine/ui/UIRenderer.h"

#include <imgui.h>

#include <algorithm>
#include <cassert>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasInputs.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIGraph.h"

namespace engine::ui {

namespace {

constexpr float kFontSizes[3] = {18.f, 36.f, 72.f};

// Rounds half away from zero like lround (v is never negative here), without the libm call.
ImU32 ToImColor(const Color& c) {
    auto b = [](float v) {
        const float x = Clamp01(v) * 255.f;
        const int i = static_cast<int>(x);
        return static_cast<ImU32>(x - float(i) >= 0.5f ? i + 1 : i);
    };
    return IM_COL32(b(c.r), b(c.g), b(c.b), b(c.a));
}

Color Mul(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Screen pixels (y up) to ImGui's (y down).
ImVec2 ToIm(const Vector2& p, int height) { return ImVec2(p.x, float(height) - p.y); }

// A point of the element's quad at (s, t) in 0..1 (s along the bottom edge, t up the left edge).
Vector2 QuadPoint(const UIElement& e, float s, float t) {
    return e.corners[0] + (e.corners[3] - e.corners[0]) * s + (e.corners[1] - e.corners[0]) * t;
}

constexpr size_t kKeyWords = 32;

// Checks what a graphic is drawn from against what it was drawn from the
// last time, bit for bit, and keeps the new values as it goes, 64 bits at a
// time. The values come in a fixed order for each kind of graphic, and the
// flags that pick the later values come before them.
class KeyCheck {
public:
    explicit KeyCheck(uint64_t* words) : m_words(words) {}
    void Put(uint64_t v) {
        m_diff |= m_words[m_count] ^ v;
        m_words[m_count++] = v;
    }
    void Put(uint32_t a, uint32_t b) { Put(uint64_t(a) | uint64_t(b) << 32); }
    void Put(float a, float b) { Put(Bits(a), Bits(b)); }
    void Put(int32_t a, int32_t b) { Put(uint32_t(a), uint32_t(b)); }
    void Put(const void* p) { Put(uint64_t(reinterpret_cast<uintptr_t>(p))); }
    // Plain float records (vectors, colours, rectangles), whole words at a time.
    template <class T>
    void PutRecord(const T& v) {
        static_assert(sizeof(T) % 8 == 0);
        for (size_t i = 0; i < sizeof(T) / 8; ++i) {
            uint64_t w;
            std::memcpy(&w, reinterpret_cast<const char*>(&v) + 8 * i, 8);
            Put(w);
        }
    }
    bool Same() const { return m_diff == 0; }
    size_t count() const { return m_count; }

private:
    static uint32_t Bits(float v) {
        uint32_t u;
        std::memcpy(&u, &v, sizeof u);
        return u;
    }
    uint64_t* m_words;
    size_t m_count = 0;
    uint64_t m_diff = 0;
};

// dst[i] = src[i] + base, four 16-bit indices at a time when no sum can pass
// 0xFFFF (every src index is below vertexCount), so no lane carries into the next.
void RebaseIndices(ImDrawIdx* dst, const ImDrawIdx* src, size_t count, ImDrawIdx base, size_t vertexCount) {
    size_t i = 0;
    if (sizeof(ImDrawIdx) == 2 && size_t(base) + vertexCount <= 0x10000) {
        const uint64_t add = uint64_t(base) * 0x0001000100010001ull;
        for (; i + 4 <= count; i += 4) {
            uint64_t w;
            std::memcpy(&w, src + i, sizeof w);
            w += add;
            std::memcpy(dst + i, &w, sizeof w);
        }
    }
    for (; i < count; ++i) dst[i] = static_cast<ImDrawIdx>(src[i] + base);
}

}  // namespace

// One Image or Text of an object, with what it drew the last time it was drawn.
struct UIRenderer::PaintedGraphic {
    Graphic* graphic = nullptr;
    Image* image = nullptr;
    Text* text = nullptr;
    bool kept = false;  // the vertices below are those of `key` (and `shownText`)
    uint64_t key[kKeyWords] = {};
    std::string shownText;
    ImTextureID texture = nullptr;
    std::vector<ImDrawVert> vertices;
    std::vector<ImDrawIdx> indices;  // from the graphic's first vertex
    // Most vertices drawing it afresh reserves on the way (texts reserve four
    // per character and give back what they did not use).
    unsigned reserveBound = 0;
};

// What an overlay canvas drew, as the calls that draw it again: while
// its inputs read the same, the canvas is neither walked nor checked
// widget by widget, only these are made.
struct UIRenderer::KeptCanvas {
    struct Op {
        enum Kind { PushClip, PopClip, Draw } kind;
        ImVec2 min, max;                // PushClip
        const PaintedGraphic* painted;  // Draw: its kept vertices
    };
    Canvas* canvas = nullptr;
    uint64_t seen = 0;  // the paint that last drew it
    CanvasInputs inputs;
    std::vector<Op> ops;
    // Most of a new vertex block the copies reach past the first one's start.
    size_t reach = 0;
    // A canvas that keeps changing is not read twice every frame for
    // nothing: after each change found it is drawn without recording for
    // 2^misses - 1 paints (up to 31), then recorded again.
    int misses = 0;
    int wait = 0;
    void Missed() {
        inputs.Forget();
        misses = std::min(misses + 1, 5);
        wait = (1 << misses) - 1;
    }
};

// The graphics of each UI object, indexed by its handle slot; found again
// only when the object's components change.
struct UIRenderer::PaintCache {
    struct Node {
        bool found = false;
        uint32_t generation = 0;
        uint32_t componentsVersion = 0;
        Shadow* shadow = nullptr;
        std::vector<PaintedGraphic> graphics;
    };
    std::vector<Node> nodes;

    std::vector<KeptCanvas> canvases;
    uint64_t paints = 0;
    std::vector<KeptCanvas::Op>* recording = nullptr;  // the ops of the canvas being drawn
    bool recordable = false;                           // every graphic it drew so far was kept

    KeptCanvas& KeptFor(Canvas& canvas) {
        for (KeptCanvas& k : canvases)
            if (k.canvas == &canvas) return k;
        canvases.emplace_back().canvas = &canvas;
        return canvases.back();
    }
    void Note(const KeptCanvas::Op& op) {
        if (recording) recording->push_back(op);
    }

    Node& Of(const GameObject& go) {
        const ObjectHandle h = go.handle();
        if (h.slot >= nodes.size()) nodes.resize(h.slot + 1);
        Node& n = nodes[h.slot];
        if (!n.found || n.generation != h.generation || n.componentsVersion != go.componentsVersion()) {
            n.found = true;
            n.generation = h.generation;
            n.componentsVersion = go.componentsVersion();
            n.shadow = go.GetComponent<Shadow>();
            n.graphics.clear();
            for (auto& comp : go.components()) {
                PaintedGraphic p;
                p.image = ComponentCast<Image>(comp.get());
                p.text = p.image ? nullptr : ComponentCast<Text>(comp.get());
                if (!p.image && !p.text) continue;  // other graphics draw nothing
                p.graphic = p.image ? static_cast<Graphic*>(p.image) : p.text;
                n.graphics.push_back(std::move(p));
            }
        }
        return n;
    }
};

std::string UIRenderer::FontPath(bool bold) {
    const char* file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    for (const char* dir : {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/dejavu/", "/usr/share/fonts/TTF/"}) {
        std::string p = std::string(dir) + file;
        if (std::filesystem::exists(p)) return p;
    }
    return {};
}

UIRenderer::UIRenderer() {
    IMGUI_CHECKVERSION();
    // The UI's context stays current: the GL backend attaches itself to it.
    m_context = ImGui::CreateContext();
    ImGui::SetCurrentContext(m_context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini next to the game
    io.LogFilename = nullptr;
    const std::string regular = FontPath(false), bold = FontPath(true);
    if (!regular.empty()) {
        for (int i = 0; i < 3; ++i) {
            m_regular[i] = io.Fonts->AddFontFromFileTTF(regular.c_str(), kFontSizes[i]);
            m_bold[i] = bold.empty() ? m_regular[i] : io.Fonts->AddFontFromFileTTF(bold.c_str(), kFontSizes[i]);
        }
        m_fontLoaded = m_regular[0] != nullptr;
    }
    if (!m_fontLoaded) {
        Log::Warning("DejaVu font not found (fonts-dejavu-core); using the built-in font");
        ImFont* f = io.Fonts->AddFontDefault();
        for (int i = 0; i < 3; ++i) m_regular[i] = m_bold[i] = f;
    }
    io.Fonts->Build();
    m_cache = std::make_unique<PaintCache>();
}

UIRenderer::~UIRenderer() { ImGui::DestroyContext(m_context); }

// Null until the first Paint has rendered; each later Paint replaces the contents, so read them
// before the next one.
ImDrawData* UIRenderer::drawData() const {
    ImGui::SetCurrentContext(m_context);
    return ImGui::GetDrawData();
}

uintptr_t UIRenderer::Resolve(const Texture2D& t) const {
    // Without a GPU (tests, headless) each texture still gets an id of its own.
    return m_resolve ? m_resolve(t) : static_cast<uintptr_t>(t.GetInstanceID());
}

// Takes the first baked size that is at least 90% of the request, so glyphs are enlarged only a
// little: 19 px needs 17.1 and uses the 18 px bake, 21 px needs 18.9 and uses 36. Above 80 px the
// 72 px bake is stretched.
ImFont* UIRenderer::PickFont(float pixelSize, bool bold) const {
    ImFont* const* set = bold ? m_bold : m_regular;
    for (int i = 0; i < 3; ++i)
        if (kFontSizes[i] >= pixelSize * 0.9f) return set[i];
    return set[2];
}

Vector2 UIRenderer::MeasureText(const std::string& text, float pixelSize, bool bold, float wrapWidth) const {
    ImFont* font = PickFont(pixelSize, bold);
    ImVec2 s = font->CalcTextSizeA(pixelSize, FLT_MAX, wrapWidth, text.c_str(), text.c_str() + text.size());
    return {s.x, s.y};
}

void UIRenderer::Paint(int width, int height, float deltaTime) {
    ImGui::SetCurrentContext(m_context);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(float(std::max(1, width)), float(std::max(1, height)));
    io.DeltaTime = deltaTime > 0.f ? deltaTime : 1.f / 60.f;
    ImGui::NewFrame();
    ImDrawList& dl = *ImGui::GetBackgroundDrawList();
    m_atlasTexture = io.Fonts->TexID;
    UIGraph::SortedCanvases(m_canvases, [](Canvas&) { return true; });
    PaintCache& cache = *m_cache;
    m_lastPaint = {};
    const uint64_t paint = ++cache.paints;
    CanvasInputs::Screen screen;
    screen.width = width, screen.height = height;
    screen.screenWidth = Screen::width(), screen.screenHeight = Screen::height();
    screen.atlas = m_atlasTexture;
    screen.resolve = [](const void* self, const Texture2D& t) {
        return static_cast<const UIRenderer*>(self)->Resolve(t);
    };
    screen.resolveContext = this;
    for (Canvas* canvas : m_canvases) PaintCanvas(dl, *canvas, screen, paint);
    // Canvases not drawn this time start again from a walk.
    std::erase_if(cache.canvases, [paint](const KeptCanvas& k) { return k.seen != paint; });
    DrawGuiCommands(dl, width, height);
    ImGui::Render();
}

void UIRenderer::PaintCanvas(ImDrawList& dl, Canvas& canvas, const CanvasInputs::Screen& screen, uint64_t paint) {
    PaintCache& cache = *m_cache;
    ++m_lastPaint.canvases;
    // World canvases move with the camera: they are walked every frame.
    KeptCanvas* kept = canvas.renderMode == RenderMode::ScreenSpaceOverlay ? &cache.KeptFor(canvas) : nullptr;
    if (kept) {
        kept->seen = paint;
        if (kept->wait > 0) {
            --kept->wait;
            kept = nullptr;
        } else if (kept->inputs.recorded()) {
            if (size_t(dl._VtxCurrentIdx) + kept->reach < (1u << 16) && kept->inputs.Matches(canvas, screen)) {
                Replay(dl, *kept);
                kept->misses = 0;
                ++m_lastPaint.replayed;
                return;
            }
            kept->Missed();
            kept = nullptr;
        }
    }
    if (kept) {
        kept->ops.clear();
        cache.recording = &kept->ops;
        cache.recordable = true;
    }
    m_elements.clear();
    UIGraph::Collect(canvas, m_elements);
    for (const UIElement& e : m_elements) DrawElement(dl, e, screen.height);
    if (!kept) return;
    cache.recording = nullptr;
    if (!cache.recordable) {
        kept->Missed();
        return;
    }
    kept->inputs.Record(canvas, screen);
    kept->reach = 0;
    size_t before = 0;
    for (const KeptCanvas::Op& op : kept->ops) {
        if (op.kind != KeptCanvas::Op::Draw) continue;
        kept->reach = std::max(kept->reach, before + op.painted->reserveBound);
        before += op.painted->vertices.size();
    }
}

void UIRenderer::DrawElement(ImDrawList& dl, const UIElement& e, int height) {
    if (e.alpha <= 0.f) return;
    if (e.clipped) {
        if (e.clip.width <= 0.f || e.clip.height <= 0.f) return;
        const ImVec2 min = ToIm({e.clip.xMin(), e.clip.yMax()}, height),
                     max = ToIm({e.clip.xMax(), e.clip.yMin()}, height);
        dl.PushClipRect(min, max, true);
        m_cache->Note({KeptCanvas::Op::PushClip, min, max, nullptr});
    }
    PaintCache::Node& node = m_cache->Of(*e.gameObject);
    const Shadow* shadow = node.shadow && node.shadow->enabled() ? node.shadow : nullptr;
    for (PaintedGraphic& painted : node.graphics) {
        const Graphic* g = painted.graphic;
        if (!g->isActiveAndEnabled()) continue;
        Color c = Mul(g->color, g->tint);
        c.a *= e.alpha;
        if (c.a <= 0.f) continue;
        DrawGraphic(dl, e, painted, c, shadow, height);
    }
    if (e.clipped) {
        dl.PopClipRect();
        m_cache->Note({KeptCanvas::Op::PopClip, {}, {}, nullptr});
    }
}

void UIRenderer::DrawGraphic(ImDrawList& dl, const UIElement& e, PaintedGraphic& painted, const Color& color,
                             const Shadow* shadow, int height) {
    KeyCheck key(painted.key);
    key.PutRecord(e.corners);
    key.PutRecord(color);
    key.PutRecord(dl._CmdHeader.ClipRect);
    key.Put(e.pixelsPerUnit, float(height));
    key.Put(int32_t(shadow ? (shadow->outline ? 2 : 1) : 0), 0);
    if (shadow) key.PutRecord(shadow->effectColor), key.PutRecord(shadow->effectDistance);
    // The texture the vertices go to: the font atlas for texts and plain images.
    ImTextureID texture = m_atlasTexture;
    if (const Image* image = painted.image) {
        key.Put(int32_t(image->type) | int32_t(image->fillMethod) << 8 | (image->fillClockwise ? 1 << 16 : 0) |
                    (image->preserveAspect ? 1 << 17 : 0),
                image->fillOrigin);
        key.Put(image->fillAmount, 0.f);
        const Sprite* sprite = image->sprite;
        const Texture2D* spriteTexture = sprite ? sprite->texture() : nullptr;
        key.Put(static_cast<const void*>(spriteTexture ? sprite : nullptr));
        if (spriteTexture) {
            key.Put(static_cast<const void*>(spriteTexture));
            texture = reinterpret_cast<ImTextureID>(Resolve(*spriteTexture));
            key.Put(static_cast<const void*>(texture));
            key.PutRecord(sprite->rect());
            key.PutRecord(sprite->uvMin()), key.PutRecord(sprite->uvMax());
            key.PutRecord(sprite->border());
            key.Put(sprite->pixelsPerUnit(), 0.f);
            key.Put(int32_t(spriteTexture->width()), int32_t(spriteTexture->height()));
            if (image->preserveAspect || image->type == ImageType::Sliced) {
                const Rect r = e.rect->rect();
                key.Put(r.width, r.height);
            }
        }
    } else {
        const Text& text = *painted.text;
        if (text.text.empty()) {
            painted.kept = false;
            return;  // nothing to draw
        }
        key.Put(int32_t(text.fontStyle) | int32_t(text.alignment) << 8 | int32_t(text.horizontalOverflow) << 16 |
                    int32_t(text.verticalOverflow) << 24,
                text.fontSize);
        key.Put(text.resizeTextForBestFit ? text.resizeTextMinSize : -1, text.resizeTextMaxSize);
        key.Put(text.lineSpacing, 0.f);
    }
    assert(key.count() <= kKeyWords);

    // Drawn in one command of `texture`, as the image quads themselves would push it.
    const bool push = texture != dl._CmdHeader.TextureId;
    const bool same = painted.kept && painted.texture == texture && key.Same() &&
                      (!painted.text || painted.shownText == painted.text->text);
    // Copied again only where drawing afresh would not start a new vertex
    // block either (past 64K vertices), so the draw list comes out the same.
    const bool fits = size_t(dl._VtxCurrentIdx) + painted.reserveBound < (1u << 16);
    if (same && fits && !push) {
        Copy(dl, painted);
        Noted(painted);
        return;
    }
    if (push) dl.PushTextureID(texture);
    if (same && fits) {
        Copy(dl, painted);
    } else {
        const int cmdCount = dl.CmdBuffer.Size, vtxStart = dl.VtxBuffer.Size, idxStart = dl.IdxBuffer.Size;
        const unsigned base = dl._VtxCurrentIdx, vtxOffset = dl._CmdHeader.VtxOffset;
        DrawGraphicNow(dl, e, painted, color, shadow, height);
        // Kept only when it all went to this one command (not split at 64K vertices).
        painted.kept =
            dl.CmdBuffer.Size == cmdCount && dl._CmdHeader.VtxOffset == vtxOffset && dl._CmdHeader.TextureId == texture;
        if (painted.kept) {
            painted.texture = texture;
            painted.vertices.assign(dl.VtxBuffer.Data + vtxStart, dl.VtxBuffer.Data + dl.VtxBuffer.Size);
            painted.indices.resize(size_t(dl.IdxBuffer.Size - idxStart));
            for (size_t i = 0; i < painted.indices.size(); ++i)
                painted.indices[i] = static_cast<ImDrawIdx>(dl.IdxBuffer.Data[size_t(idxStart) + i] - base);
            painted.reserveBound = static_cast<unsigned>(painted.vertices.size());
            if (painted.text) {
                painted.shownText = painted.text->text;
                const unsigned copies = 1 + (shadow ? (shadow->outline ? 4 : 1) : 0);
                painted.reserveBound = 4 * static_cast<unsigned>(painted.shownText.size()) * copies;
            }
        }
    }
    if (push) dl.PopTextureID();
    Noted(painted);
}

void UIRenderer::Noted(const PaintedGraphic& painted) {
    if (!m_cache->recording) return;
    if (painted.kept) m_cache->Note({KeptCanvas::Op::Draw, {}, {}, &painted});
    else m_cache->recordable = false;  // drawn but not kept: the canvas is drawn afresh next time
}

void UIRenderer::Replay(ImDrawList& dl, const KeptCanvas& kept) {
    // The calls drawing the canvas made, with the same texture switches
    // (the copies were checked to fit the vertex block before).
    for (const KeptCanvas::Op& op : kept.ops) {
        switch (op.kind) {
            case KeptCanvas::Op::PushClip:
                dl.PushClipRect(op.min, op.max, true);
                break;
            case KeptCanvas::Op::PopClip:
                dl.PopClipRect();
                break;
            case KeptCanvas::Op::Draw: {
                const PaintedGraphic& painted = *op.painted;
                const bool push = painted.texture != dl._CmdHeader.TextureId;
                if (push) dl.PushTextureID(painted.texture);
                Copy(dl, painted);
                if (push) dl.PopTextureID();
                break;
            }
        }
    }
}

void UIRenderer::Copy(ImDrawList& dl, const PaintedGraphic& painted) {
    const int vtxCount = static_cast<int>(painted.vertices.size());
    const int idxCount = static_cast<int>(painted.indices.size());
    if (idxCount == 0) return;
    // What PrimReserve does when it need not start a new vertex block (the caller made sure).
    dl.CmdBuffer.Data[dl.CmdBuffer.Size - 1].ElemCount += static_cast<unsigned>(idxCount);
    const int vtxStart = dl.VtxBuffer.Size, idxStart = dl.IdxBuffer.Size;
    dl.VtxBuffer.resize(vtxStart + vtxCount);
    dl.IdxBuffer.resize(idxStart + idxCount);
    const ImDrawIdx base = static_cast<ImDrawIdx>(dl._VtxCurrentIdx);
    std::memcpy(dl.VtxBuffer.Data + vtxStart, painted.vertices.data(), sizeof(ImDrawVert) * size_t(vtxCount));
    RebaseIndices(dl.IdxBuffer.Data + idxStart, painted.indices.data(), size_t(idxCount), base, size_t(vtxCount));
    dl._VtxWritePtr = dl.VtxBuffer.Data + vtxStart + vtxCount;
    dl._IdxWritePtr = dl.IdxBuffer.Data + idxStart + idxCount;
    dl._VtxCurrentIdx += static_cast<unsigned>(vtxCount);
}

void UIRenderer::DrawGraphicNow(ImDrawList& dl, const UIElement& e, const PaintedGraphic& painted, const Color& color,
                                const Shadow* shadow, int height) {
    auto draw = [&](const Color& col, const Vector2& offset) {
        if (painted.image) DrawImage(dl, e, *painted.image, col, offset, height);
        else DrawText(dl, e, *painted.text, col, offset, height);
    };
    if (shadow) {
        Color sc = shadow->effectColor;
        sc.a *= color.a;
        Vector2 d = shadow->effectDistance * e.pixelsPerUnit;
        if (shadow->outline) {
            for (Vector2 o : {Vector2(d.x, d.y), Vector2(-d.x, d.y), Vector2(d.x, -d.y), Vector2(-d.x, -d.y)})
                draw(sc, o);
        } else {
            draw(sc, d);
        }
    }
    draw(color, Vector2(0));
}

void UIRenderer::DrawImage(ImDrawList& dl, const UIElement& e, const Image& image, const Color& color,
                           const Vector2& offset, int height) {
    const ImU32 col = ToImColor(color);
    Sprite* sprite = image.sprite;
    const bool textured = sprite && sprite->texture();
    Vector2 uv0(0, 0), uv1(1, 1);
    ImFontAtlas* atlas = ImGui::GetIO().Fonts;
    ImTextureID tex = atlas->TexID;
    if (textured) {
        uv0 = sprite->uvMin();
        uv1 = sprite->uvMax();
        tex = reinterpret_cast<ImTextureID>(Resolve(*sprite->texture()));
    } else {
        // Both corners get one white texel of the font atlas: every interpolated coordinate hits
        // it, so the quad shows the plain colour.
        ImVec2 w = atlas->TexUvWhitePixel;
        uv0 = uv1 = Vector2(w.x, w.y);
    }

    // The part of the quad (s, t ranges) to draw.
    float s0 = 0, s1 = 1, t0 = 0, t1 = 1;
    // Shrinks the drawn part around the centre: a square sprite in a 200 x 100 box has want 1 and
    // have 2, so k is 0.5 and s runs from 0.25 to 0.75.
    if (image.preserveAspect && textured) {
        Rect r = e.rect->rect();
        float want = sprite->rect().width / std::max(1e-6f, sprite->rect().height);
        float have = r.width / std::max(1e-6f, r.height);
        if (have > want) {
            float k = want / have;
            s0 = 0.5f - 0.5f * k, s1 = 0.5f + 0.5f * k;
        } else if (have < want) {
            float k = have / want;
            t0 = 0.5f - 0.5f * k, t1 = 0.5f + 0.5f * k;
        }
    }
    // Maps 0..1 of the drawn part to ImGui pixels; the offset is added before the flip, so a
    // positive y moves up.
    auto P = [&](float s, float t) {
        return ToIm(QuadPoint(e, s0 + (s1 - s0) * s, t0 + (t1 - t0) * t) + offset, height);
    };
    auto UV = [&](float s, float t) { return ImVec2(uv0.x + (uv1.x - uv0.x) * s, uv0.y + (uv1.y - uv0.y) * t); };
    auto quad = [&](float sa, float ta, float sb, float tb, ImVec2 uva, ImVec2 uvb) {
        dl.AddImageQuad(tex, P(sa, ta), P(sa, tb), P(sb, tb), P(sb, ta), uva, ImVec2(uva.x, uvb.y), uvb,
                        ImVec2(uvb.x, uva.y), col);
    };

    if (image.type == ImageType::Filled) {
        float f = Clamp01(image.fillAmount);
        if (f <= 0.f) return;
        if (image.fillMethod == FillMethod::Radial360) {
            // A fan from the centre, swept from the origin side.
            const float startDeg[4] = {-90.f, 0.f, 90.f, 180.f};
            // Origins 0 to 3 start at the bottom, right, top and left; other values are clamped.
            // Angles grow counter-clockwise because y is up, hence the negative sweep for
            // clockwise.
            float a0 = Deg2Rad(startDeg[std::clamp(image.fillOrigin, 0, 3)]);
            float sweep = 2.f * 3.14159265f * f * (image.fillClockwise ? -1.f : 1.f);
            int segments = std::max(2, static_cast<int>(64 * f));
            // Pushes a direction out to the edge of the unit square: at 45 degrees c and s are
            // about 0.707, k is 0.707 and the point is the corner (1, 1).
            auto boundary = [](float a) {
                float c = std::cos(a), s = std::sin(a);
                float k = 0.5f / std::max(std::fabs(c), std::fabs(s));
                return Vector2(0.5f + k * c, 0.5f + k * s);
            };
            dl.PushTextureID(tex);
            // The counts must match the writes below: the centre plus segments + 1 edge points,
            // and three indices a triangle. A quarter fill has 16 segments, so 18 vertices and 48
            // indices.
            dl.PrimReserve(segments * 3, segments + 2);
            // Read after PrimReserve, which may restart the vertex numbering when 16-bit indices
            // would run out.
            ImDrawIdx base = static_cast<ImDrawIdx>(dl._VtxCurrentIdx);
            dl.PrimWriteVtx(P(0.5f, 0.5f), UV(0.5f, 0.5f), col);
            for (int i = 0; i <= segments; ++i) {
                Vector2 st = boundary(a0 + sweep * float(i) / float(segments));
                dl.PrimWriteVtx(P(st.x, st.y), UV(st.x, st.y), col);
            }
            for (int i = 0; i < segments; ++i) {
                dl.PrimWriteIdx(base);
                dl.PrimWriteIdx(static_cast<ImDrawIdx>(base + 1 + i));
                dl.PrimWriteIdx(static_cast<ImDrawIdx>(base + 2 + i));
            }
            dl.PopTextureID();
            return;
        }
        bool horizontal = image.fillMethod == FillMethod::Horizontal;
        // Origin 1 fills from the far end: an amount of 0.3 covers 0.7..1, otherwise 0..0.3. The
        // texture coordinates take the same range, so the picture is uncovered and not squeezed.
        float a = image.fillOrigin == 1 ? 1.f - f : 0.f, b = image.fillOrigin == 1 ? 1.f : f;
        if (horizontal) quad(a, 0, b, 1, UV(a, 0), UV(b, 1));
        else quad(0, a, 1, b, UV(0, a), UV(1, b));
        return;
    }

    if (image.type == ImageType::Sliced && textured && sprite->border() != Vector4(0)) {
        // Borders in sprite pixels; at 100 pixels per unit one pixel is one canvas unit.
        Rect r = e.rect->rect();
        Vector4 b = sprite->border() * (100.f / sprite->pixelsPerUnit());
        float sl = b.x / std::max(1e-6f, r.width), sr = b.z / std::max(1e-6f, r.width);
        float tb = b.y / std::max(1e-6f, r.height), tt = b.w / std::max(1e-6f, r.height);
        // Borders wider than the box share it in proportion: two of 10 units in a width of 15 give
        // 0.667 each, k is 0.75 and both become 0.5, leaving an empty middle.
        if (sl + sr > 1.f) {
            float k = 1.f / (sl + sr);
            sl *= k, sr *= k;
        }
        if (tb + tt > 1.f) {
            float k = 1.f / (tb + tt);
            tb *= k, tt *= k;
        }
        const float tw = float(sprite->texture()->width()), th = float(sprite->texture()->height());
        const float ss[4] = {0, sl, 1 - sr, 1}, ts[4] = {0, tb, 1 - tt, 1};
        // Texture coordinates use the full border in texture pixels even where the drawn border
        // was scaled down, so a corner still shows all its texels.
        const float us[4] = {uv0.x, uv0.x + sprite->border().x / tw, uv1.x - sprite->border().z / tw, uv1.x};
        const float vs[4] = {uv0.y, uv0.y + sprite->border().y / th, uv1.y - sprite->border().w / th, uv1.y};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                quad(ss[i], ts[j], ss[i + 1], ts[j + 1], ImVec2(us[i], vs[j]), ImVec2(us[i + 1], vs[j + 1]));
        return;
    }
    quad(0, 0, 1, 1, ImVec2(uv0.x, uv0.y), ImVec2(uv1.x, uv1.y));
}

void UIRenderer::DrawText(ImDrawList& dl, const UIElement& e, const Text& text, const Color& color,
                          const Vector2& offset, int height) {
    if (text.text.empty()) return;
    // The label's box in ImGui coordinates (rotation is not applied to text).
    Vector2 mn = glm::min(glm::min(e.corners[0], e.corners[1]), glm::min(e.corners[2], e.corners[3])) + offset;
    Vector2 mx = glm::max(glm::max(e.corners[0], e.corners[1]), glm::max(e.corners[2], e.corners[3])) + offset;
    const float boxW = mx.x - mn.x, boxH = mx.y - mn.y;
    const bool bold = text.fontStyle == FontStyle::Bold;
    const bool wrap = text.horizontalOverflow == HorizontalWrapMode::Wrap;

    // Splits the text into lines for one size, as pointer pairs into text.text without copies, and
    // returns the font it measured with; px, font and lines belong together from then on.
    auto layout = [&](float px, std::vector<std::pair<const char*, const char*>>& lines) {
        lines.clear();
        ImFont* font = PickFont(px, bold);
        const float scale = px / font->FontSize;
        const char* s = text.text.c_str();
        const char* end = s + text.text.size();
        // The test is <= so that a final newline still yields an empty last line: "a" and a
        // newline make two lines.
        while (s <= end) {
            const char* nl = std::find(s, end, '\n');
            const char* lineStart = s;
            while (true) {
                const char* cut = nl;
                if (wrap && boxW > 0.f && lineStart < nl) {
                    cut = font->CalcWordWrapPositionA(scale, lineStart, nl, boxW);
                    if (cut == lineStart) cut = lineStart + 1;  // a word wider than the box still advances
                }
                // Spaces at the end of a line and those following a wrap are dropped, so they do
                // not shift centred or right-aligned lines.
                const char* lineEnd = cut;
                while (lineEnd > lineStart && lineEnd[-1] == ' ') --lineEnd;
                lines.emplace_back(lineStart, lineEnd);
                if (cut >= nl) break;
                lineStart = cut;
                while (lineStart < nl && *lineStart == ' ') ++lineStart;
                if (lineStart >= nl) break;
            }
            if (nl >= end) break;
            s = nl + 1;
        }
        return font;
    };

    std::vector<std::pair<const char*, const char*>> lines;
    float px = float(text.fontSize) * e.pixelsPerUnit;
    ImFont* font = layout(px, lines);
    if (text.resizeTextForBestFit) {
        // Largest size in range whose lines fit the box.
        for (int size = text.resizeTextMaxSize; size >= text.resizeTextMinSize; --size) {
            px = float(size) * e.pixelsPerUnit;
            font = layout(px, lines);
            float h = float(lines.size()) * px * text.lineSpacing;
            float w = 0;
            for (auto& [a, b] : lines) w = std::max(w, font->CalcTextSizeA(px, FLT_MAX, 0, a, b).x);
            if (h <= boxH && w <= boxW + 0.5f) break;
        }
    }
    if (px < 1.f) return;
    const float lineH = px * text.lineSpacing;
    const float blockH = lineH * float(lines.size());
    const int a = static_cast<int>(text.alignment);
    // The alignment values count row by row: 5 gives 5 % 3 = 2 and 5 / 3 = 1, right and middle.
    const int hAlign = a % 3, vAlign = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
    float top = float(height) - mx.y;          // ImGui y of the box top
    float y = vAlign == 0 ? top : vAlign == 1 ? top + (boxH - blockH) * 0.5f : top + boxH - blockH;
    const ImU32 col = ToImColor(color);
    const bool clip = text.verticalOverflow == VerticalWrapMode::Truncate;
    for (auto& [b, eol] : lines) {
        // A quarter line of overhang is tolerated: with lineH 20 from the top of a 50 px box the
        // third line ends at 60, beyond 55, and is dropped; a 56 px box keeps it.
        if (clip && (y + lineH > top + boxH + lineH * 0.25f)) break;  // lines beyond the box are cut
        float w = font->CalcTextSizeA(px, FLT_MAX, 0, b, eol).x;
        float x = hAlign == 0 ? mn.x : hAlign == 1 ? mn.x + (boxW - w) * 0.5f : mx.x - w;
        dl.AddText(font, px, ImVec2(std::round(x), std::round(y + (lineH - px) * 0.5f)), col, b, eol);
        y += lineH;
    }
}

void UIRenderer::DrawGuiCommands(ImDrawList& dl, int width, int height) {
    (void)width;
    (void)height;
    // These rectangles already have y down, so they skip ToIm; for text the width is the wrap
    // width and the height is not used.
    for (const GUI::Command& c : GUI::commands()) {
        ImVec2 a(c.rect.x, c.rect.y), b(c.rect.xMax(), c.rect.yMax());
        ImU32 col = ToImColor(c.color);
        if (c.kind == GUI::Command::Kind::Texture) {
            if (c.texture)
                dl.AddImage(reinterpret_cast<ImTextureID>(Resolve(*c.texture)), a, b, ImVec2(0, 1), ImVec2(1, 0), col);
            else dl.AddRectFilled(a, b, col);
        } else {
            float px = float(c.fontSize);
            dl.AddText(PickFont(px, false), px, a, col, c.text.c_str(), c.text.c_str() + c.text.size(), c.rect.width);
        }
    }
}

}  // namespace engine::ui
