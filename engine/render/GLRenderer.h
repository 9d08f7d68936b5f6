#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

struct ImDrawData;

namespace engine {

class Camera;
class Texture2D;

// Figures of the last drawn frame, for the frame benchmark and tests.
struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;
    int shadowCasters = 0;
    int particles = 0;
    int culled = 0;
    int shadowMapSize = 0;                // the sun's shadow map drawn (0: none)
    int sceneWidth = 0, sceneHeight = 0;  // the 3D scene's resolution (the frame's, unless scaled down)
};

// The OpenGL 3.3 backend: draws the scene's cameras, renderers, lights and
// particles into the current GL context, and the UI's ImGui draw data on
// top. Needs a current context (the platform Window makes one); nothing in
// the scene's components depends on it, so headless runs simply never
// create one.
class GLRenderer {
public:
    GLRenderer();
    ~GLRenderer();
    GLRenderer(const GLRenderer&) = delete;
    GLRenderer& operator=(const GLRenderer&) = delete;

    // False (with the reason) when the context cannot run the renderer.
    bool Initialize(std::string* error = nullptr);
    // Starts a frame drawn into the renderer's own width x height framebuffer
    // (so screenshots never depend on the window being visible).
    void BeginFrame(int width, int height);
    // Draws every enabled camera, lowest depth first, into the frame (or the bound framebuffer).
    void Render(int width, int height);
    // Copies the frame to the window's framebuffer.
    void Present(int windowWidth, int windowHeight);
    RenderStats stats() const { return m_stats; }

    // Dear ImGui: the backend draws the UI's draw lists (an ImGui context must exist).
    bool InitializeImGui();
    void BeginImGuiFrame();
    void RenderImGui(ImDrawData* data);
    // The GL texture of a texture, uploaded when new or changed (for ImGui images).
    uintptr_t TextureHandle(const Texture2D& texture);

    // The last frame (or the window's framebuffer when no frame was begun) as RGBA rows, top row first.
    std::vector<uint8_t> ReadPixels(int width, int height) const;
    std::string rendererName() const;

    // The shadow map's size, the soft edge, the scene's resolution and the
    // point lights come from the graphics quality (GraphicsQuality).
    float shadowDistance = 45.f;
    Color ambientSky{0.42f, 0.46f, 0.54f, 1.f};
    Color ambientGround{0.24f, 0.22f, 0.2f, 1.f};

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    RenderStats m_stats;
};

}  // namespace engine
