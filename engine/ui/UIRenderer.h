#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/CanvasInputs.h"

struct ImDrawData;
struct ImDrawList;
struct ImFont;
struct ImGuiContext;

namespace engine {
class Texture2D;
}

namespace engine::ui {

struct UIElement;
class Canvas;
class Image;
class Shadow;
class Text;

// Draws the canvases (and OnGUI's immediate commands) into Dear ImGui draw
// lists with the DejaVu TTF font. It needs no GL context: the draw data it
// produces is handed to the GL backend by the window, and tests can read it
// directly. Owns the ImGui context. What a widget drew is kept and copied
// again while nothing it is drawn from changed (most of a HUD, most frames).
class UIRenderer {
public:
    UIRenderer();
    ~UIRenderer();
    UIRenderer(const UIRenderer&) = delete;
    UIRenderer& operator=(const UIRenderer&) = delete;

    // How a texture becomes an ImGui texture id (the GL backend gives its texture names).
    using TextureResolver = std::function<uintptr_t(const Texture2D&)>;
    void SetTextureResolver(TextureResolver resolver) { m_resolve = std::move(resolver); }

    // Lays out and draws every canvas for a width x height screen; the result is drawData().
    void Paint(int width, int height, float deltaTime);
    ImDrawData* drawData() const;
    ImGuiContext* context() const { return m_context; }

    // The canvases the last paint drew, and how many of them it drew again
    // from the calls kept when nothing they are drawn from had changed.
    struct PaintCounts {
        int canvases = 0;
        int replayed = 0;
    };
    PaintCounts lastPaint() const { return m_lastPaint; }

    bool fontLoaded() const { return m_fontLoaded; }
    // Size in pixels of a text at a pixel size (wrapWidth 0: no wrapping).
    Vector2 MeasureText(const std::string& text, float pixelSize, bool bold, float wrapWidth = 0.f) const;
    static std::string FontPath(bool bold);

private:
    struct PaintCache;
    struct PaintedGraphic;
    struct KeptCanvas;

    ImFont* PickFont(float pixelSize, bool bold) const;
    void PaintCanvas(ImDrawList& dl, Canvas& canvas, const CanvasInputs::Screen& screen, uint64_t paint);
    void DrawElement(ImDrawList& dl, const UIElement& e, int height);
    void DrawGraphic(ImDrawList& dl, const UIElement& e, PaintedGraphic& painted, const Color& color,
                     const Shadow* shadow, int height);
    // Copies a graphic's kept vertices into the current draw command.
    void Copy(ImDrawList& dl, const PaintedGraphic& painted);
    // Adds a drawn graphic to the calls that draw its canvas again.
    void Noted(const PaintedGraphic& painted);
    void Replay(ImDrawList& dl, const KeptCanvas& kept);
    void DrawGraphicNow(ImDrawList& dl, const UIElement& e, const PaintedGraphic& painted, const Color& color,
                        const Shadow* shadow, int height);
    void DrawImage(ImDrawList& dl, const UIElement& e, const Image& image, const Color& color, const Vector2& offset,
                   int height);
    void DrawText(ImDrawList& dl, const UIElement& e, const Text& text, const Color& color, const Vector2& offset,
                  int height);
    void DrawGuiCommands(ImDrawList& dl, int width, int height);
    uintptr_t Resolve(const Texture2D& t) const;

    ImGuiContext* m_context = nullptr;
    TextureResolver m_resolve;
    ImFont* m_regular[3] = {};
    ImFont* m_bold[3] = {};
    bool m_fontLoaded = false;
    std::unique_ptr<PaintCache> m_cache;
    PaintCounts m_lastPaint;
    void* m_atlasTexture = nullptr;   // the font atlas's ImTextureID, read once per paint
    std::vector<Canvas*> m_canvases;  // storage reused from frame to frame
    std::vector<UIElement> m_elements;
};

}  // namespace engine::ui
