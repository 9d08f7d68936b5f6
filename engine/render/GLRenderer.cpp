/*
 * Draws the scene's meshes, sprites and particles with OpenGL, with one shadow-casting sun and a
 * few point lights. Initialize must succeed with a current context before anything is drawn. In a
 * frame, BeginFrame may open an offscreen target, Render gathers the draw items once, fills the
 * shadow map and draws each camera, ImGui can go on top, and Present copies the target to the
 * window. GPU copies of meshes and textures are cached in Impl by instance id and version, and
 * Render drops those long unused.
 */
#include "engine/render/GLRenderer.h"

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#endif
#include <glm/gtc/matrix_access.hpp>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <tuple>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshChunks.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/GraphicsQuality.h"
#include "engine/render/SceneViewport.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// Must equal the length of uPointPos and uPointColor in the surface fragment shader, since
// SetPointLights sends whole arrays of this size.
constexpr int kMaxPointLights = 8;

// The attribute locations must match SetupVertexLayout. uTexST holds the texture scale in xy and
// the offset in zw, and vShadow is the vertex in the shadow map's clip space, divided by w only in
// the fragment shader.
const char* kSurfaceVS = R"(layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform mat3 uNormalMat;
uniform vec4 uTexST;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
out vec4 vShadow;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = uNormalMat * aNormal;
    vUV = aUV * uTexST.xy + uTexST.zw;
    vColor = aColor;
    vShadow = uLightViewProj * w;
    gl_Position = uViewProj * w;
}
)";

// Ambient light blends from ground to sky by the normal's y: straight up takes the sky colour,
// straight down the ground's. Points outside the used part of the shadow map count as sunlit. A
// point light fades with the square of the remaining range, so at half its range it gives 0.25 of
// its strength. Emission is added after the lighting, so it shows in the dark too, and back faces
// turn their normal so both sides of a surface light correctly.
const char* kSurfaceFS = R"(in vec3 vWorld;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
in vec4 vShadow;
out vec4 oColor;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform sampler2D uTex;
uniform int uLit;
uniform vec3 uSunDir;      // direction the sunlight travels
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform int uPointCount;
uniform vec4 uPointPos[8];  // xyz position, w range
uniform vec3 uPointColor[8];
uniform sampler2DShadow uShadowMap;
uniform int uShadowOn;
uniform float uShadowStrength;
uniform vec2 uShadowExtent;  // the part of the shadow map this frame drew into
uniform int uShadowTaps;     // 1: one hardware-filtered tap; else four for a softer edge

float SunVisibility() {
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (p.z >= 1.0 || p.x <= 0.0 || p.y <= 0.0 || p.x >= uShadowExtent.x || p.y >= uShadowExtent.y) return 1.0;
    if (uShadowTaps == 1) return texture(uShadowMap, p);
    vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
    float s = 0.0;
    s += texture(uShadowMap, vec3(p.xy + vec2(-0.5, -0.5) * texel, p.z));
    s += texture(uShadowMap, vec3(p.xy + vec2( 0.5, -0.5) * texel, p.z));
    s += texture(uShadowMap, vec3(p.xy + vec2(-0.5,  0.5) * texel, p.z));
    s += texture(uShadowMap, vec3(p.xy + vec2( 0.5,  0.5) * texel, p.z));
    return s * 0.25;
}

void main() {
    vec4 base = uColor * vColor * texture(uTex, vUV);
    vec3 c = base.rgb;
    if (uLit == 1) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        vec3 light = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
        float ndl = max(dot(n, -uSunDir), 0.0);
        float vis = uShadowOn == 1 ? mix(1.0, SunVisibility(), uShadowStrength) : 1.0;
        light += uSunColor * ndl * vis;
        for (int i = 0; i < uPointCount; ++i) {
            vec3 d = uPointPos[i].xyz - vWorld;
            float dist = max(length(d), 1e-4);
            float att = clamp(1.0 - dist / uPointPos[i].w, 0.0, 1.0);
            light += uPointColor[i] * max(dot(n, d / dist), 0.0) * att * att;
        }
        c *= light;
    }
    oColor = vec4(c + uEmission, base.a);
}
)";

// Shadow casters are drawn instanced: the casters sharing a mesh go in one
// draw, each with its placement from the instance stream.
const char* kDepthVS = R"(layout(location = 0) in vec3 aPos;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPos, 1.0); }
)";
// Has to match the aModel locations in kDepthVS and stay clear of locations 0 to 3, which the
// mesh's own vertices use.
constexpr GLuint kInstanceModelLocation = 4;  // four vec4 columns, 4 to 7

const char* kDepthFS = R"(void main() {}
)";

// The shaders are written once for desktop OpenGL 3.3 and OpenGL ES 3.0
// (WebGL 2); only the first lines differ.
#ifdef __EMSCRIPTEN__
constexpr const char* kShaderHeader =
    "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n";
constexpr const char* kImGuiShaderVersion = "#version 300 es";
#else
// The sources above carry no version line; Compile puts this string in front because GLSL wants
// #version before any other code.
constexpr const char* kShaderHeader = "#version 330 core\n";
constexpr const char* kImGuiShaderVersion = "#version 330 core";
#endif

// Returns 0 on failure, with the compiler's message appended to `log` rather than replacing it, so
// one string can collect the errors of several shaders.
GLuint Compile(GLenum type, const char* src, std::string& log) {
    GLuint s = glCreateShader(type);
    const char* sources[] = {kShaderHeader, src};
    glShaderSource(s, 2, sources, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char buf[2048];
        glGetShaderInfoLog(s, sizeof buf, nullptr, buf);
        log += buf;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Both stages are compiled before either is checked, so the log holds the errors of both. Returns
// 0 when compiling or linking fails.
GLuint Link(const char* vs, const char* fs, std::string& log) {
    GLuint v = Compile(GL_VERTEX_SHADER, vs, log), f = Compile(GL_FRAGMENT_SHADER, fs, log);
    if (!v || !f) return 0;
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // An attached shader is only marked here; GL frees it together with the program.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char buf[2048];
        glGetProgramInfoLog(p, sizeof buf, nullptr, buf);
        log += buf;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// Twelve floats without padding, 48 bytes, with the fields at offsets 0, 12, 24 and 32. Uploaded
// meshes and streamed particles share this layout, so the same surface shader reads both.
struct Vertex {
    float pos[3];
    float normal[3];
    float uv[2];
    float color[4];
};

// Records the layout into the vertex array bound now, reading from the GL_ARRAY_BUFFER bound now.
// Callers must bind both first.
void SetupVertexLayout() {
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, pos));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, normal));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, uv));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, color));
}

// The GPU copy of one mesh: a single interleaved vertex buffer and one index buffer holding the
// submeshes end to end. `ranges` and `chunks` have one entry per submesh, in the same order. A vao
// of 0 means nothing has been uploaded yet.
struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    uint64_t version = 0;
    std::vector<std::pair<size_t, size_t>> ranges;  // first index, count per submesh
    std::vector<std::vector<MeshChunk>> chunks;     // per submesh: its runs by ground cell (one when not split)
    // The value of Impl::frame when last asked for; Evict measures age from it.
    uint64_t lastUse = 0;
};

struct GpuTexture {
    GLuint id = 0;
    uint64_t version = 0;
    uint64_t lastUse = 0;
};

// One draw call's worth of work. The mesh pointer leads into Impl::meshes, whose elements keep
// their address when the map grows, and stays good until Evict, which Render runs after the last
// draw.
struct DrawItem {
    GpuMesh* mesh = nullptr;
    uint32_t first = 0, count = 0;  // the run of the mesh's indices drawn
    const Material* material = nullptr;
    Matrix4x4 model{1};
    Vector4 texST{1, 1, 0, 0};
    GLuint texture = 0;
    Color color = Color::white();  // multiplied into the material colour
    bool transparent = false;
    // How far ahead of the camera the bounds' centre lies; DrawSurfaces overwrites it for each
    // camera.
    float distance = 0;
    // Material queue times 1000 plus the renderer's order: queue 3 with order 5 gives 3005, so the
    // queue decides first while orders stay below 1000.
    int sortingOrder = 0;
    int layer = 0;
    bool castShadows = false;
    Bounds bounds;  // world space
};

// The lowest bottom and highest top of what the cameras draw this frame.
struct ReceiverHeights {
    // Starting from opposite infinities lets the first visible item set both values. They stay
    // infinite when nothing is visible, which Render checks for.
    float lowest = std::numeric_limits<float>::infinity();
    float highest = -std::numeric_limits<float>::infinity();
};

// Where this frame's shadow map lies: the sun's projection for the depth
// pass, drawn into the lower left `texels` of the map, and the projection the
// surfaces sample it with (the same, scaled into that part of the map).
struct ShadowView {
    Matrix4x4 lightViewProj{1};
    Matrix4x4 sampleViewProj{1};
    int texels[2] = {0, 0};
    Vector2 extent{1};  // texels over the map's size
};

// The brightest directional light is the sun; the other lit lights are point lights.
struct FrameLights {
    // Null when there is no active directional light; sunDir is still set then, and sunColor is
    // black.
    Light* sun = nullptr;
    std::vector<Light*> points;
    Vector3 sunDir{0};  // the way the sunlight travels
    Vector3 sunColor{0};
};

Bounds TransformBounds(const Bounds& local, const Matrix4x4& m) {
    Bounds b;
    b.center = Vector3(m * Vector4(local.center, 1.f));
    b.extents = Vector3(0);
    for (int i = 0; i < 3; ++i) b.extents += glm::abs(Vector3(m[i]) * local.extents[i]);
    return b;
}

// The plane normals point inwards, and r is how far the box reaches along one. For the plane x >=
// 0, a box with extent 2 centred at x = -3 is out because -3 < -2, while one centred at -1 stays.
// A box near a corner of the view may pass though it is outside; one that is partly inside is
// never rejected.
bool IsVisible(const Bounds& b, const std::array<Vector4, 6>& planes) {
    for (const Vector4& p : planes) {
        float r = glm::dot(glm::abs(Vector3(p)), b.extents);
        if (glm::dot(Vector3(p), b.center) + p.w < -r) return false;
    }
    return true;
}

// The sun must be at least this far below the horizon (the downward part of its direction) for casters to be swept.
constexpr float kLowestSweptSun = 0.05f;

// The box around a caster and its shadow: the caster moved along the
// sunlight until its top reaches `floorY` (the sun travels downwards).
Bounds ShadowSweep(const Bounds& caster, const Vector3& sunDir, float floorY) {
    const Vector3 lo = caster.center - caster.extents, hi = caster.center + caster.extents;
    // A caster wholly below the floor gets no drop, and so just its own box. The same happens with
    // an infinite floor, when no receiver is visible.
    const float drop = std::max(0.f, hi.y - floorY);
    // Scales the direction so that its vertical part equals the drop. With sunDir (0.6, -0.8, 0)
    // and a drop of 4, the factor is 5 and the travel is (3, -4, 0). sunDir.y must be negative,
    // which DrawShadowMap checks first.
    const Vector3 travel = sunDir * (drop / -sunDir.y);
    return Bounds::FromMinMax(glm::min(lo, lo + travel), glm::max(hi, hi + travel));
}

// Takes the view's six planes, in world space, out of a view-projection matrix. Clip space keeps
// -w <= x <= w, so row 3 plus row 0 is the left plane and row 3 minus row 0 the right one; y and z
// follow in the same way. A point is inside where every plane gives zero or more.
std::array<Vector4, 6> FrustumPlanes(const Matrix4x4& m) {
    std::array<Vector4, 6> planes;
    Vector4 r0 = glm::row(m, 0), r1 = glm::row(m, 1), r2 = glm::row(m, 2), r3 = glm::row(m, 3);
    planes[0] = r3 + r0, planes[1] = r3 - r0, planes[2] = r3 + r1;
    planes[3] = r3 - r1, planes[4] = r3 + r2, planes[5] = r3 - r2;
    // The lower bound avoids dividing by zero for a degenerate matrix. IsVisible would accept
    // planes of any length, as both sides of its comparison scale alike.
    for (auto& p : planes) p /= std::max(1e-6f, glm::length(Vector3(p)));
    return planes;
}

}  // namespace

// All GL objects and the per-frame lists. Programs and the two built-in textures are made by
// Initialize, the targets and stream buffers on first use, and mesh and texture copies when
// something first draws them.
struct GLRenderer::Impl {
    bool ready = false;
    bool imgui = false;
    uint64_t frame = 0;
    GLuint surface = 0, depthProgram = 0;
    // Uniform locations of the surface program. Initialize fills them by position, so the order
    // here and the order of names there must change together.
    struct {
        GLint model, viewProj, lightViewProj, normalMat, texST, color, emission, tex, lit, sunDir, sunColor, ambSky,
            ambGround, pointCount, pointPos, pointColor, shadowMap, shadowOn, shadowStrength, shadowExtent, shadowTaps;
    } u{};
    GLint depthLVP = -1;
    GLuint instanceVbo = 0;
    // The largest upload so far in bytes; the buffer's storage is requested at this size and does
    // not shrink.
    size_t instanceVboSize = 0;
    GLuint shadowFbo = 0, shadowTex = 0;
    int shadowSize = 0;
    GLuint whiteTex = 0, particleTex = 0;
    GLuint dynVao = 0, dynVbo = 0, dynIbo = 0;
    // The target made by BeginFrame. It stays 0, which is the window's own framebuffer, as long as
    // BeginFrame has not been called.
    GLuint frameFbo = 0, frameColor = 0, frameDepth = 0;
    int frameW = 0, frameH = 0;
    // The 3D scene's own target when it is drawn below the window's resolution.
    GLuint sceneFbo = 0, sceneColor = 0, sceneDepth = 0;
    int sceneW = 0, sceneH = 0;
    bool inFrame = false;
    bool scaled = false;  // this frame's scene goes into sceneFbo
    // Outside BeginFrame and Present the window is drawn to directly.
    GLuint frameTarget() const { return inFrame ? frameFbo : 0; }
    GLuint target() const { return scaled ? sceneFbo : frameTarget(); }
    size_t dynVboSize = 0, dynIboSize = 0;
    // Keyed by instance id. Entries are compared by version on each use, and Evict removes those
    // no longer asked for.
    std::unordered_map<uint64_t, GpuMesh> meshes;
    std::unordered_map<uint64_t, GpuTexture> textures;
    std::shared_ptr<Mesh> quad = Primitives::Shared(PrimitiveType::Quad);

    // Returns the mesh's GPU copy, uploading it when it is new or its version has changed. The
    // vertex data is rebuilt as a whole; there is no partial update.
    GpuMesh* Upload(const Mesh& mesh) {
        GpuMesh& g = meshes[mesh.GetInstanceID()];
        g.lastUse = frame;
        // The vao test matters for a new entry, whose version of 0 could equal the mesh's own.
        if (g.version == mesh.version() && g.vao) return &g;
        if (!g.vao) {
            glGenVertexArrays(1, &g.vao);
            glGenBuffers(1, &g.vbo);
            glGenBuffers(1, &g.ibo);
        }
        const auto& v = mesh.vertices();
        const auto& n = mesh.normals();
        const auto& uv = mesh.uv();
        const auto& col = mesh.colors();
        std::vector<Vertex> data(v.size());
        for (size_t i = 0; i < v.size(); ++i) {
            Vertex& d = data[i];
            std::memcpy(d.pos, &v[i], sizeof d.pos);
            // Streams shorter than the positions are filled up: normals point up, texture
            // coordinates are zero and colours white.
            Vector3 nn = i < n.size() ? n[i] : Vector3(0, 1, 0);
            std::memcpy(d.normal, &nn, sizeof d.normal);
            Vector2 t = i < uv.size() ? uv[i] : Vector2(0);
            std::memcpy(d.uv, &t, sizeof d.uv);
            Color c = i < col.size() ? col[i] : Color::white();
            d.color[0] = c.r, d.color[1] = c.g, d.color[2] = c.b, d.color[3] = c.a;
        }
        std::vector<uint32_t> indices;
        g.ranges.clear(), g.chunks.clear();
        for (int s = 0; s < mesh.subMeshCount(); ++s) {
            const auto& tri = mesh.GetTriangles(s);
            g.ranges.emplace_back(indices.size(), tri.size());
            // An index past the last vertex is pointed at vertex 0, so the GPU never reads outside
            // the vertex buffer.
            for (uint32_t i : tri) indices.push_back(i < v.size() ? i : 0);
        }
        // The split works on the merged list, so a chunk's first index counts from the start of
        // the index buffer, just as a range's does.
        for (const auto& [first, count] : g.ranges) g.chunks.push_back(MeshChunks::Split(v, indices, first, count));
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, data.size() * sizeof(Vertex), data.data(), GL_STATIC_DRAW);
        // Bound while the vertex array is bound, so the array remembers this index buffer and the
        // draws need to bind only the vao.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(uint32_t), indices.data(), GL_STATIC_DRAW);
        SetupVertexLayout();
        glBindVertexArray(0);
        g.version = mesh.version();
        return &g;
    }

    // Returns the texture's GL name, uploading the pixels when the texture is new or its version
    // has changed. Wrap and filter modes are set only during an upload, so a change to them
    // reaches the GPU with the next version.
    GLuint Texture(const Texture2D& t) {
        GpuTexture& g = textures[t.GetInstanceID()];
        g.lastUse = frame;
        if (g.id && g.version == t.version()) return g.id;
        if (!g.id) glGenTextures(1, &g.id);
        applied.valid = false;  // the upload rebinds the active texture unit
        glBindTexture(GL_TEXTURE_2D, g.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     t.pixels().data());
        GLint wrap = t.wrapMode == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        // Point filtering reads only the full-size image, so no mipmaps are built for it.
        if (t.filterMode == FilterMode::Point) {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        } else {
            glGenerateMipmap(GL_TEXTURE_2D);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        }
        g.version = t.version();
        return g.id;
    }

    void Evict() {
        // Assets nobody drew for a while (most are gone) give their GPU memory back.
        if (frame % 120 != 0) return;
        // Entries are checked every 120 frames and go once unused for more than 240. One last used
        // in frame 100 survives the check at 240 (age 140) and is freed at 360 (age 260). If it is
        // drawn again later, it is simply uploaded anew.
        for (auto it = meshes.begin(); it != meshes.end();) {
            if (frame - it->second.lastUse > 240) {
                glDeleteVertexArrays(1, &it->second.vao);
                glDeleteBuffers(1, &it->second.vbo);
                glDeleteBuffers(1, &it->second.ibo);
                it = meshes.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = textures.begin(); it != textures.end();) {
            if (frame - it->second.lastUse > 240) {
                glDeleteTextures(1, &it->second.id);
                it = textures.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Renderbuffers are enough here because the scene's picture is only blitted, never sampled.
    // Storage is reallocated only when the size changes.
    void EnsureSceneTarget(int width, int height) {
        if (!sceneFbo) {
            glGenFramebuffers(1, &sceneFbo);
            glGenRenderbuffers(1, &sceneColor);
            glGenRenderbuffers(1, &sceneDepth);
        }
        if (sceneW == width && sceneH == height) return;
        glBindRenderbuffer(GL_RENDERBUFFER, sceneColor);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
        // Leaves sceneFbo bound; BeginPass, which follows in Render, binds the pass's target
        // again.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sceneColor);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, sceneDepth);
        sceneW = width, sceneH = height;
    }

    void EnsureShadowMap(int size) {
        // A change of quality setting arrives as a new size; the same texture and framebuffer are
        // then kept and only the storage is replaced.
        if (shadowTex && shadowSize == size) return;
        if (!shadowTex) {
            glGenTextures(1, &shadowTex);
            glGenFramebuffers(1, &shadowFbo);
        }
        shadowSize = size;
        glBindTexture(GL_TEXTURE_2D, shadowTex);
        // OpenGL ES takes a 24-bit depth texture only as unsigned integers.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                     nullptr);
        // Together with the compare mode below, linear filtering makes one lookup blend four depth
        // comparisons, which is the softness a single tap in the shader relies on.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Needed by the shader's sampler2DShadow: a lookup returns how much of the point is lit,
        // not the stored depth.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex, 0);
        // There is no colour attachment, so drawing and reading colour are switched off; desktop
        // GL 3.3 otherwise treats the framebuffer as incomplete.
        const GLenum noColour = GL_NONE;
        glDrawBuffers(1, &noColour);
        glReadBuffer(GL_NONE);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    // Fills the stream buffers with this pass's vertices. Each fill gets
    // fresh storage (the old one stays with the draws already queued), so
    // the driver never waits for earlier draws to finish before the copy.
    void StreamDynamic(const std::vector<Vertex>& verts, const std::vector<uint32_t>& idx) {
        // The layout is recorded once. Later fills replace the storage of the same buffer names,
        // so the vertex array stays correct.
        if (!dynVao) {
            glGenVertexArrays(1, &dynVao);
            glGenBuffers(1, &dynVbo);
            glGenBuffers(1, &dynIbo);
            glBindVertexArray(dynVao);
            glBindBuffer(GL_ARRAY_BUFFER, dynVbo);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, dynIbo);
            SetupVertexLayout();
        }
        glBindVertexArray(dynVao);
        const size_t vbytes = verts.size() * sizeof(Vertex), ibytes = idx.size() * sizeof(uint32_t);
        // Only grows, so a smaller fill leaves unused room at the end; the index counts of the
        // draws keep them off it.
        dynVboSize = std::max(vbytes, dynVboSize);
        dynIboSize = std::max(ibytes, dynIboSize);
        glBindBuffer(GL_ARRAY_BUFFER, dynVbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(dynVboSize), nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vbytes), verts.data());
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, dynIbo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(dynIboSize), nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, GLsizeiptr(ibytes), idx.data());
    }

    void SetBlend(BlendMode mode) {
        switch (mode) {
            case BlendMode::Opaque:
                glDisable(GL_BLEND);
                break;
            case BlendMode::Transparent:
                glEnable(GL_BLEND);
                // Alpha gets its own factors so that the target's alpha stays a coverage: 0.5
                // drawn over 1 gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                break;
            case BlendMode::Additive:
                glEnable(GL_BLEND);
                // Adds light without darkening what is behind, so the order among additive draws
                // does not change the colour.
                glBlendFunc(GL_SRC_ALPHA, GL_ONE);
                break;
        }
    }

    // What the surface pass last set, so a draw with the same material as the
    // one before it changes no GL state. Forgotten wherever other code may
    // have changed the state (each camera's pass starts afresh).
    struct AppliedState {
        // While false, the other fields are not trusted and the next ApplyMaterial sets
        // everything.
        bool valid = false;
        Color color, emission;
        Vector4 texST;
        GLuint texture = 0;
        bool lit = false, cull = false, depthWrite = false;
        BlendMode blend = BlendMode::Opaque;
        int depthBias = 0;
    } applied;

    void ForgetAppliedState() { applied.valid = false; }

    // Separate from ApplyMaterial because the particle pass overrides the material's culling after
    // applying it; recording the value here keeps the next comparison right.
    void SetCulling(bool cull) {
        if (applied.valid && applied.cull == cull) return;
        if (cull) glEnable(GL_CULL_FACE);
        else glDisable(GL_CULL_FACE);
        applied.cull = cull;
    }

    // Sets the surface program's material uniforms and GL state, skipping whatever already matches
    // `applied`. The surface program must be current, as SetFrameUniforms leaves it.
    void ApplyMaterial(const Material& m, const Color& extra, GLuint tex, const Vector4& st) {
        const Material::Surface& surface = m.surface();
        const Color c{surface.color.r * extra.r, surface.color.g * extra.g, surface.color.b * extra.b,
                      surface.color.a * extra.a};
        // The shader always multiplies by a texture; the white texel leaves the colour unchanged.
        const GLuint texture = tex ? tex : whiteTex;
        // Blended surfaces are still tested against depth but do not write it, so they cannot hide
        // what is drawn behind them later.
        const bool depthWrite = m.blend == BlendMode::Opaque;
        AppliedState& a = applied;
        if (!a.valid || a.color != c) glUniform4f(u.color, c.r, c.g, c.b, c.a);
        const Color& e = surface.emission;
        if (!a.valid || a.emission != e) glUniform3f(u.emission, e.r, e.g, e.b);
        if (!a.valid || a.lit != m.lit) glUniform1i(u.lit, m.lit ? 1 : 0);
        if (!a.valid || a.texST != st) glUniform4f(u.texST, st.x, st.y, st.z, st.w);
        if (!a.valid || a.texture != texture) {
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, texture);
        }
        SetCulling(!m.doubleSided);
        if (!a.valid || a.blend != m.blend) SetBlend(m.blend);
        if (!a.valid || a.depthWrite != depthWrite) glDepthMask(depthWrite ? GL_TRUE : GL_FALSE);
        if (!a.valid || a.depthBias != m.depthBias) ApplyDepthBias(m.depthBias);
        // Everything compared above must be stored here. A field missing from this list would make
        // later draws compare against an old value and skip a needed change.
        a.color = c, a.emission = e, a.lit = m.lit, a.texST = st, a.texture = texture;
        a.cull = !m.doubleSided, a.blend = m.blend, a.depthWrite = depthWrite, a.depthBias = m.depthBias;
        a.valid = true;
    }

    // Slope and constant terms together: a floor seen at a grazing angle needs the first, a flat view the second.
    static void ApplyDepthBias(int bias) {
        if (bias == 0) {
            glDisable(GL_POLYGON_OFFSET_FILL);
            return;
        }
        // A positive bias pulls the surface towards the viewer: 1 gives offsets of -1 and -4, 2
        // gives -2 and -8.
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.f * static_cast<float>(bias), -4.f * static_cast<float>(bias));
    }

    // The steps of a frame, in the order Render takes them.
    void BeginPass(int width, int height) const;
    void ClearEmptyFrame() const;
    void GatherDrawItems();
    void AddMeshDraws(MeshRenderer& renderer);
    void AddSpriteDraw(SpriteRenderer& renderer);
    ReceiverHeights VisibleReceivers(const std::vector<Camera*>& cameras,
                                     const std::vector<std::array<Vector4, 6>>& views) const;
    void DrawCastersInstanced(RenderStats& stats);
    void DrawShadowMap(const ShadowView& shadow, int size, const Vector3& sunDir, float floorY,
                       const std::vector<std::array<Vector4, 6>>& views, RenderStats& stats);
    void SetFrameUniforms(const FrameLights& lights, const ShadowView* shadow, int shadowTaps, const Color& ambientSky,
                          const Color& ambientGround) const;
    void DrawCamera(const Camera& cam, const std::vector<Light*>& points, int maxPoints, int width, int height,
                    RenderStats& stats);
    void SetPointLights(const std::vector<Light*>& points, int maxPoints, const Vector3& camPos) const;
    void DrawSurfaces(const Camera& cam, const std::array<Vector4, 6>& planes, RenderStats& stats);
    void DrawSurface(const DrawItem& d, RenderStats& stats);
    void DrawParticles(const Camera& cam, RenderStats& stats);
    void EndPass(int width, int height) const;
    void ScaleSceneUp(int width, int height);

    std::vector<DrawItem> items;  // what this frame draws, gathered once for every camera
    // These point into `items`, so that list must not grow or be cleared between sorting and
    // drawing. The same holds for `casters`.
    std::vector<DrawItem*> opaque, transparent;
    std::vector<const DrawItem*> casters;
    std::vector<Matrix4x4> casterModels;
    std::vector<Vertex> particleVerts;
    std::vector<uint32_t> particleIndices;
    struct ParticleBatch {
        const ParticleSystem* system;
        size_t first, count;  // the system's range of particleIndices
    };
    std::vector<ParticleBatch> particleBatches;
};

GLRenderer::GLRenderer() : m_impl(std::make_unique<Impl>()) {}

// The GL context must still be current here. Objects made on first use are deleted only if they
// exist.
GLRenderer::~GLRenderer() {
    // The backend's shutdown needs ImGui's context, so it is skipped when that has already been
    // destroyed.
    if (m_impl->imgui && ImGui::GetCurrentContext()) ImGui_ImplOpenGL3_Shutdown();
    if (!m_impl->ready) return;
    for (auto& [id, g] : m_impl->meshes) {
        glDeleteVertexArrays(1, &g.vao);
        glDeleteBuffers(1, &g.vbo);
        glDeleteBuffers(1, &g.ibo);
    }
    for (auto& [id, t] : m_impl->textures) glDeleteTextures(1, &t.id);
    // The shadow texture may never have been made; GL ignores the name 0 in a delete.
    GLuint texs[] = {m_impl->whiteTex, m_impl->particleTex, m_impl->shadowTex};
    glDeleteTextures(3, texs);
    if (m_impl->shadowFbo) glDeleteFramebuffers(1, &m_impl->shadowFbo);
    if (m_impl->instanceVbo) glDeleteBuffers(1, &m_impl->instanceVbo);
    if (m_impl->dynVao) {
        glDeleteVertexArrays(1, &m_impl->dynVao);
        glDeleteBuffers(1, &m_impl->dynVbo);
        glDeleteBuffers(1, &m_impl->dynIbo);
    }
    if (m_impl->sceneFbo) {
        glDeleteFramebuffers(1, &m_impl->sceneFbo);
        glDeleteRenderbuffers(1, &m_impl->sceneColor);
        glDeleteRenderbuffers(1, &m_impl->sceneDepth);
    }
    if (m_impl->frameFbo) {
        glDeleteFramebuffers(1, &m_impl->frameFbo);
        glDeleteRenderbuffers(1, &m_impl->frameColor);
        glDeleteRenderbuffers(1, &m_impl->frameDepth);
    }
    glDeleteProgram(m_impl->surface);
    glDeleteProgram(m_impl->depthProgram);
}

// Opens the offscreen frame that Render, and whatever draws after it, goes into until Present. The
// target is kept between frames and reallocated only when the size changes; a size of 0, as a
// minimised window may report, becomes 1.
void GLRenderer::BeginFrame(int width, int height) {
    Impl& im = *m_impl;
    if (!im.ready) return;
    width = std::max(1, width), height = std::max(1, height);
    if (!im.frameFbo) {
        glGenFramebuffers(1, &im.frameFbo);
        glGenRenderbuffers(1, &im.frameColor);
        glGenRenderbuffers(1, &im.frameDepth);
    }
    if (im.frameW != width || im.frameH != height) {
        glBindRenderbuffer(GL_RENDERBUFFER, im.frameColor);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, im.frameDepth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, im.frameFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, im.frameColor);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, im.frameDepth);
        im.frameW = width, im.frameH = height;
    }
    im.inFrame = true;
    glBindFramebuffer(GL_FRAMEBUFFER, im.frameFbo);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    // glClear obeys the depth mask and the scissor box, so both are put right before it.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Does nothing without a BeginFrame. The finished frame stays in frameFbo, which is why ReadPixels
// still works afterwards.
void GLRenderer::Present(int windowWidth, int windowHeight) {
    Impl& im = *m_impl;
    if (!im.ready || !im.inFrame) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, im.frameFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The scissor box would also cut the blit.
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, im.frameW, im.frameH, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    im.inFrame = false;
}

// Builds the programs and the built-in textures. On failure it returns false with a reason and
// `ready` stays false, which turns the drawing calls into no-ops.
bool GLRenderer::Initialize(std::string* error) {
    Impl& im = *m_impl;
    // GL returns null here when no context is current.
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version) {
        if (error) *error = "no current OpenGL context";
        return false;
    }
    std::string log;
    im.surface = Link(kSurfaceVS, kSurfaceFS, log);
    im.depthProgram = Link(kDepthVS, kDepthFS, log);
    if (!im.surface || !im.depthProgram) {
        if (error) *error = "shader build failed: " + log;
        return false;
    }
    auto L = [&](const char* n) { return glGetUniformLocation(im.surface, n); };
    // By position, in the order the members of `u` are declared. A name the shader does not use
    // gives -1, which glUniform ignores.
    im.u = {L("uModel"),         L("uViewProj"),   L("uLightViewProj"),  L("uNormalMat"),
            L("uTexST"),         L("uColor"),      L("uEmission"),       L("uTex"),
            L("uLit"),           L("uSunDir"),     L("uSunColor"),       L("uAmbientSky"),
            L("uAmbientGround"), L("uPointCount"), L("uPointPos"),       L("uPointColor"),
            L("uShadowMap"),     L("uShadowOn"),   L("uShadowStrength"), L("uShadowExtent"),
            L("uShadowTaps")};
    im.depthLVP = glGetUniformLocation(im.depthProgram, "uLightViewProj");

    // A white texel for untextured materials and a soft dot for particles without a texture.
    glGenTextures(1, &im.whiteTex);
    glBindTexture(GL_TEXTURE_2D, im.whiteTex);
    const uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // These textures have a single level, and GL's default minifying filter expects mipmaps;
    // without this the texture would be incomplete and not sample as intended.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    const int n = 64;
    std::vector<uint8_t> dot(n * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Pixel centres mapped to -1..1: column 0 of 64 lies at -0.984 and column 63 at 0.984.
            float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
            float a = Clamp01(1.f - std::sqrt(dx * dx + dy * dy));
            uint8_t* p = &dot[(y * n + x) * 4];
            p[0] = p[1] = p[2] = 255;
            // Squaring softens the fall-off: halfway to the edge a is 0.5 and the stored alpha 63.
            // From the inscribed circle outwards it is 0, so the quad's corners do not show.
            p[3] = static_cast<uint8_t>(a * a * 255.f);
        }
    glGenTextures(1, &im.particleTex);
    glBindTexture(GL_TEXTURE_2D, im.particleTex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, n, n, 0, GL_RGBA, GL_UNSIGNED_BYTE, dot.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Set last, so a failed start never passes for a usable renderer.
    im.ready = true;
    return true;
}

std::string GLRenderer::rendererName() const {
    const char* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const char* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return std::string(r ? r : "?") + " / " + (v ? v : "?");
}

// Uploads the texture if needed and marks it used this frame. Ask again in each frame that shows
// it: a handle kept without asking goes stale once Evict frees the texture. Returns 0 before
// Initialize.
uintptr_t GLRenderer::TextureHandle(const Texture2D& texture) {
    if (!m_impl->ready) return 0;
    return static_cast<uintptr_t>(m_impl->Texture(texture));
}

// May be called repeatedly; it needs an ImGui context and tries again next time if that was
// missing.
bool GLRenderer::InitializeImGui() {
    if (m_impl->imgui) return true;
    if (!ImGui::GetCurrentContext()) return false;
    m_impl->imgui = ImGui_ImplOpenGL3_Init(kImGuiShaderVersion);
    return m_impl->imgui;
}

void GLRenderer::BeginImGuiFrame() {
    if (m_impl->imgui) ImGui_ImplOpenGL3_NewFrame();
}

// Draws into the framebuffer bound now; Render leaves the frame's own target bound, at full size,
// for this.
void GLRenderer::RenderImGui(ImDrawData* data) {
    if (m_impl->imgui && data) ImGui_ImplOpenGL3_RenderDrawData(data);
}

// Returns width * height RGBA pixels, 4 bytes each, with the top row first.
std::vector<uint8_t> GLRenderer::ReadPixels(int width, int height) const {
    std::vector<uint8_t> rows(static_cast<size_t>(width) * height * 4);
    // The renderer's own frame when it has one (also after Present), else the window's.
    const GLuint fbo = m_impl->frameFbo;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    // An own framebuffer is read from its colour attachment and the window from its back buffer;
    // each name is valid only for its kind.
    glReadBuffer(fbo ? GL_COLOR_ATTACHMENT0 : GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL reads bottom-up; pictures are stored top-down.
    std::vector<uint8_t> out(rows.size());
    const size_t stride = static_cast<size_t>(width) * 4;
    // For a height of 3, output row 0 takes GL's row 2, row 1 keeps its place and row 2 takes row
    // 0.
    for (int y = 0; y < height; ++y) std::memcpy(&out[y * stride], &rows[(height - 1 - y) * stride], stride);
    return out;
}

namespace {

// Cameras draw lowest depth first; cameras of equal depth keep their order.
std::vector<Camera*> CamerasInDrawOrder() {
    std::vector<Camera*> cameras = Camera::allCameras();
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return cameras;
}

FrameLights GatherLights() {
    FrameLights lights;
    // Below any power of zero, so even a directional light with no intensity becomes the sun when
    // it is the only one.
    float sunPower = -1.f;
    for (Light* l : Light::enabledLights()) {
        if (!l->isActiveAndEnabled()) continue;
        if (l->type == LightType::Directional) {
            float p = l->intensity * (l->color.r + l->color.g + l->color.b);
            // On equal power the earlier light stays the sun: white at intensity 1 and half grey
            // at intensity 2 both come to 3.
            if (p > sunPower) sunPower = p, lights.sun = l;
        } else if (l->intensity > 0.f && l->range > 0.f) {
            lights.points.push_back(l);
        }
    }
    const Light* sun = lights.sun;
    // Without a sun a fixed slanting direction keeps the vector usable; the black sunColor makes
    // sure it adds no light.
    lights.sunDir = sun ? Normalized(sun->transform()->forward()) : Normalized(Vector3(0.3f, -1.f, 0.4f));
    lights.sunColor = sun ? Vector3(sun->color.r, sun->color.g, sun->color.b) * sun->intensity : Vector3(0);
    return lights;
}

// The sun's view of what the camera sees (up to `distance` away), snapped
// to whole shadow texels so the shadow edges do not crawl as the camera
// moves. The texel size is that of a square map around the view's ground
// footprint; the map's used part is only as large as the sun's view of the
// footprint and of the receivers up to `receiverTop` needs.
ShadowView FitShadowView(const Camera& cam, const Vector3& sunDir, int mapSize, float distance, float receiverTop) {
    const Vector3 camPos = cam.transform()->position();
    std::array<Vector3, 4> ground, top;
    int n = 0;
    for (float vx : {0.f, 1.f})
        for (float vy : {0.f, 1.f}) {
            // One ray through each corner of the view; together they outline what the camera can
            // see.
            Ray ray = cam.ViewportPointToRay({vx, vy, 0});
            float t = distance, tTop = 0.f;
            if (ray.direction.y < -1e-3f) {
                // Where the ray meets the ground at y = 0, or `distance` if that comes first. Rays
                // that do not point clearly downwards keep the full distance.
                t = std::min(t, (camPos.y - 0.f) / -ray.direction.y);
                // Where the ray passes the height of the tallest receiver. From a camera at height
                // 10 with direction.y of -0.5, the ground is at 20 and a top of 4 at 12.
                tTop = std::clamp((camPos.y - receiverTop) / -ray.direction.y, 0.f, t);
            }
            ground[n] = ray.GetPoint(std::max(0.f, t));
            top[n++] = ray.GetPoint(tTop);
        }
    Vector3 centre(0);
    for (const Vector3& p : ground) centre += p;
    centre /= float(ground.size());
    float radius = 1.f;
    for (const Vector3& p : ground) radius = std::max(radius, Distance(p, centre));
    // Two units of margin around the footprint, but never more than the shadow distance.
    radius = std::min(radius + 2.f, distance);
    // With the sun almost overhead, Y is nearly parallel to the view direction and lookAt could
    // not build its axes.
    Vector3 up = std::fabs(sunDir.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
    // The eye stands 60 units further towards the sun than the footprint reaches, so casters
    // outside the picture still lie in front of it.
    Matrix4x4 view = glm::lookAt(centre - sunDir * (radius + 60.f), centre, up);
    const float texel = 2.f * radius / float(mapSize);
    Vector4 o = view * Vector4(0, 0, 0, 1);
    // The world origin is moved onto a texel corner: at x = 1.30 with texels of 0.25 the remainder
    // is 0.05, and shifting by it gives 1.25. The texel grid then stays fixed to the world while
    // the camera slides.
    Vector2 snap(std::fmod(o.x, texel), std::fmod(o.y, texel));
    view = glm::translate(Matrix4x4(1), Vector3(-snap, 0)) * view;

    // The sun's view of the footprint and the receivers above it, with the
    // same margin as the square, on whole texels and never beyond the square.
    Vector2 lo(radius), hi(-radius);
    for (const auto* points : {&ground, &top})
        for (const Vector3& p : *points) {
            const Vector2 v(view * Vector4(p, 1.f));
            lo = glm::min(lo, v), hi = glm::max(hi, v);
        }
    // Rounded down to whole texels, which keeps the cropped part on the same grid as the full
    // square.
    lo = glm::max(glm::floor((lo - 2.f) / texel) * texel, Vector2(-radius));
    hi = glm::min(hi + 2.f, Vector2(radius));
    ShadowView shadow;
    for (int a = 0; a < 2; ++a) {
        // The small subtraction stops rounding noise from adding a texel: 40.001 stays near 40,
        // while 40.4 becomes 41.
        shadow.texels[a] = std::clamp(int(std::ceil((hi[a] - lo[a]) / texel - 1e-3f)), 1, mapSize);
        // Stretched to exactly that many texels, so a texel keeps its world size whatever part of
        // the map is used.
        hi[a] = lo[a] + float(shadow.texels[a]) * texel;
        shadow.extent[a] = float(shadow.texels[a]) / float(mapSize);
    }
    shadow.lightViewProj = glm::ortho(lo.x, hi.x, lo.y, hi.y, 0.1f, 2.f * radius + 160.f) * view;
    // Clip space of the used part onto the whole map: [-1, 1] becomes [-1, 2 * extent - 1].
    const Matrix4x4 intoPart = glm::translate(Matrix4x4(1), Vector3(shadow.extent - 1.f, 0)) *
                               glm::scale(Matrix4x4(1), Vector3(shadow.extent, 1));
    // With an extent of 0.5, clip x = 1 becomes 0.5 * 1 - 0.5 = 0, which is texture coordinate
    // 0.5, just where the drawn part ends.
    shadow.sampleViewProj = intoPart * shadow.lightViewProj;
    return shadow;
}

// Skybox clears to the background colour like SolidColor. Depth keeps the picture of earlier
// cameras and draws over it, and Nothing keeps their depth as well. The caller's scissor box
// limits the clear to this camera's viewport.
void ClearCamera(const Camera& cam) {
    if (cam.clearFlags == CameraClearFlags::Skybox || cam.clearFlags == CameraClearFlags::SolidColor) {
        Color bg = cam.backgroundColor;
        glClearColor(bg.r, bg.g, bg.b, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (cam.clearFlags == CameraClearFlags::Depth) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
}

// The two sides of a particle's quad (half its size each), by the system's render mode.
void ParticleAxes(const ParticleSystem& ps, const Particle& p, const Vector3& centre, float size, const Vector3& camPos,
                  const Vector3& camRight, const Vector3& camUp, Vector3& right, Vector3& up) {
    switch (ps.renderer.renderMode) {
        case ParticleSystemRenderMode::HorizontalBillboard:
            right = Vector3(1, 0, 0), up = Vector3(0, 0, 1);
            break;
        case ParticleSystemRenderMode::StretchedBillboard: {
            // Velocity is brought into world space because the quad is built there.
            Vector3 v = ps.main.simulationSpace == ParticleSystemSimulationSpace::World
                            ? p.velocity
                            : ps.transform()->TransformDirection(p.velocity);
            Vector3 dir = Normalized(v);
            // A particle that hardly moves has no direction to stretch along, so it stands upright
            // to the camera.
            if (glm::length(dir) < 0.5f) dir = camUp;
            // At right angles to both the flight and the line to the camera, which turns the
            // streak's flat side to the viewer.
            Vector3 side = Normalized(glm::cross(dir, camPos - centre));
            // With a length scale of 1, a speed of 4 and a velocity scale of 0.5, the quad is 3
            // times as long as it is wide.
            float len = ps.renderer.lengthScale + glm::length(v) * ps.renderer.velocityScale;
            right = side, up = dir * len;
            break;
        }
        case ParticleSystemRenderMode::Billboard:
        default: {
            float a = Deg2Rad(p.rotation), cs = std::cos(a), sn = std::sin(a);
            // The camera's axes turned about the view direction: at 90 degrees, right becomes the
            // camera's up and up its left.
            right = camRight * cs + camUp * sn;
            up = camUp * cs - camRight * sn;
            break;
        }
    }
    // Halved because the corners are placed at the centre plus and minus each axis.
    right *= size * 0.5f, up *= size * 0.5f;
}

// Camera-facing quads of one system's particles, coloured and sized over
// their lifetime, appended to the pass's vertices and indices.
void AppendParticleQuads(const ParticleSystem& ps, const Vector3& camPos, const Vector3& camRight, const Vector3& camUp,
                         std::vector<Vertex>& verts, std::vector<uint32_t>& idx) {
    for (const Particle& p : ps.particles()) {
        if (!ps.IsDrawn(p)) continue;
        float t = p.age01();
        float size = p.startSize;
        if (ps.sizeOverLifetime.enabled) size *= LerpUnclamped(ps.sizeOverLifetime.start, ps.sizeOverLifetime.end, t);
        Color c = p.startColor;
        if (ps.colorOverLifetime.enabled) {
            Color k = Lerp(ps.colorOverLifetime.start, ps.colorOverLifetime.end, t);
            c = {c.r * k.r, c.g * k.g, c.b * k.b, c.a * k.a};
        }
        const Vector3 centre = ps.WorldPosition(p);
        Vector3 right, up;
        ParticleAxes(ps, p, centre, size, camPos, camRight, camUp, right, up);
        // Indices count from the start of the shared stream: the second quad has base 4 and the
        // triangles 4, 5, 6 and 4, 6, 7.
        uint32_t base = static_cast<uint32_t>(verts.size());
        const Vector3 corners[4] = {centre - right - up, centre + right - up, centre + right + up, centre - right + up};
        const float uvs[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int k = 0; k < 4; ++k) {
            Vertex v{};
            std::memcpy(v.pos, &corners[k], sizeof v.pos);
            v.normal[2] = -1.f;
            v.uv[0] = uvs[k][0], v.uv[1] = uvs[k][1];
            v.color[0] = c.r, v.color[1] = c.g, v.color[2] = c.b, v.color[3] = c.a;
            verts.push_back(v);
        }
        for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) idx.push_back(base + k);
    }
}

}  // namespace

// Sets the fixed state the pass depends on instead of assuming it, because ImGui and other code
// draw in between.
void GLRenderer::Impl::BeginPass(int width, int height) const {
    glBindFramebuffer(GL_FRAMEBUFFER, target());
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    // Equal depth passes, so a surface drawn again at exactly the same depth still shows.
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);  // our meshes wind clockwise seen from outside
    glCullFace(GL_BACK);
}

void GLRenderer::Impl::ClearEmptyFrame() const {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Runs once per frame, before any culling, so that every camera and the shadow pass share one
// list. Meshes and their textures are uploaded and marked as used here even when they are out of
// view.
void GLRenderer::Impl::GatherDrawItems() {
    items.clear();
    for (Renderer* r : Renderer::enabledRenderers()) {
        if (!r->isActiveAndEnabled()) continue;
        if (auto* mr = ComponentCast<MeshRenderer>(r)) AddMeshDraws(*mr);
        else if (auto* sr = ComponentCast<SpriteRenderer>(r)) AddSpriteDraw(*sr);
    }
}

// One draw per submesh, each with its material (the last material serves the
// submeshes beyond the list); a large mesh's submesh, one per chunk, each culled apart.
void GLRenderer::Impl::AddMeshDraws(MeshRenderer& mr) {
    MeshFilter* mf = mr.meshFilter();
    if (!mf || !mf->sharedMesh || mf->sharedMesh->vertexCount() == 0) return;
    GpuMesh* g = Upload(*mf->sharedMesh);
    const Matrix4x4& model = mr.transform()->localToWorldMatrix();
    const Bounds bounds = TransformBounds(mf->sharedMesh->bounds(), model);
    const int layer = mr.gameObject()->layer();
    for (int s = 0; s < static_cast<int>(g->ranges.size()); ++s) {
        if (g->ranges[s].second == 0) continue;
        const Material* mat = nullptr;
        if (!mr.sharedMaterials.empty())
            mat = mr.sharedMaterials[std::min<size_t>(s, mr.sharedMaterials.size() - 1)].get();
        // A missing entry in the list falls back to the default material, so the submesh is still
        // drawn.
        if (!mat) mat = Material::defaultMaterial().get();
        DrawItem d;
        d.mesh = g, d.material = mat, d.model = model;
        if (const Material::TextureSlot* slot = mat->surface().mainTexture) {
            if (slot->texture) d.texture = Texture(*slot->texture);
            d.texST = Vector4(slot->scale, slot->offset);
        }
        d.transparent = mat->blend != BlendMode::Opaque;
        d.sortingOrder = mat->renderQueue * 1000 + mr.sortingOrder;
        // Blended materials never cast, since the depth pass could only give them a solid shadow.
        d.castShadows = mr.castShadows && mat->castShadows && !d.transparent;
        d.layer = layer;
        const std::vector<MeshChunk>& chunks = g->chunks[s];
        // An unsplit submesh takes the bounds of the whole mesh, which may be larger than its own
        // part but never too small.
        if (chunks.size() <= 1) {
            d.first = uint32_t(g->ranges[s].first), d.count = uint32_t(g->ranges[s].second);
            d.bounds = bounds;
            items.push_back(d);
            continue;
        }
        for (const MeshChunk& chunk : chunks) {
            d.first = chunk.first, d.count = chunk.count;
            d.bounds = TransformBounds(chunk.bounds, model);
            items.push_back(d);
        }
    }
}

// A sprite is the shared quad scaled to the sprite's size around its pivot.
void GLRenderer::Impl::AddSpriteDraw(SpriteRenderer& sr) {
    if (!sr.sprite || !sr.sprite->texture()) return;
    const Material* mat = sr.sharedMaterial() ? sr.sharedMaterial() : SpriteRenderer::defaultSpriteMaterial().get();
    Vector2 size = sr.sprite->worldSize();
    // Moves the quad so that the pivot lands on the transform's origin. For a size of (2, 4) and a
    // pivot of (0.5, 0), the offset is (0, 2) and the sprite stands on its origin.
    Vector2 offset = (Vector2(0.5f) - sr.sprite->pivot()) * size;
    Matrix4x4 local = glm::translate(Matrix4x4(1), Vector3(offset, 0)) *
                      glm::scale(Matrix4x4(1), Vector3(size.x * (sr.flipX ? -1 : 1), size.y * (sr.flipY ? -1 : 1), 1));
    DrawItem d;
    d.mesh = Upload(*quad);
    d.first = uint32_t(d.mesh->ranges[0].first), d.count = uint32_t(d.mesh->ranges[0].second);
    d.material = mat;
    d.model = sr.transform()->localToWorldMatrix() * local;
    d.texture = Texture(*sr.sprite->texture());
    Vector2 a = sr.sprite->uvMin(), b = sr.sprite->uvMax();
    // Maps the quad's 0..1 coordinates onto the sprite's part of the texture: from (0.25, 0) to
    // (0.5, 0.5) the scale is (0.25, 0.5) and the offset (0.25, 0).
    d.texST = Vector4(b - a, a);
    d.color = sr.color;
    // Sprites always go through the sorted pass, and castShadows keeps its default of false.
    d.transparent = true;
    d.sortingOrder = mat->renderQueue * 1000 + sr.sortingOrder;
    d.layer = sr.gameObject()->layer();
    d.bounds = TransformBounds(quad->bounds(), d.model);
    items.push_back(d);
}

// The heights of what some camera draws: no shadow falls below the lowest
// bottom, and the sun's view must reach up to the highest top.
ReceiverHeights GLRenderer::Impl::VisibleReceivers(const std::vector<Camera*>& cameras,
                                                   const std::vector<std::array<Vector4, 6>>& views) const {
    ReceiverHeights heights;
    for (const DrawItem& d : items) {
        const float bottom = d.bounds.center.y - d.bounds.extents.y, top = d.bounds.center.y + d.bounds.extents.y;
        // An item inside the range found so far cannot widen it, so its view tests are skipped.
        if (bottom >= heights.lowest && top <= heights.highest) continue;
        for (size_t c = 0; c < cameras.size(); ++c)
            if ((cameras[c]->cullingMask & (1 << d.layer)) && IsVisible(d.bounds, views[c])) {
                heights.lowest = std::min(heights.lowest, bottom);
                heights.highest = std::max(heights.highest, top);
                // One camera that sees it is enough.
                break;
            }
    }
    return heights;
}

// Casters in the sun's box whose shadow can reach a camera's view: the box
// swept from the caster along the sunlight down to the lowest receiver must
// meet that view. Most of the arena's props lie outside the picture, and on
// the software renderer every draw is paid for even when it leaves no mark.
void GLRenderer::Impl::DrawShadowMap(const ShadowView& shadow, int size, const Vector3& sunDir, float floorY,
                                     const std::vector<std::array<Vector4, 6>>& views, RenderStats& stats) {
    // A sun low over the horizon throws shadows too long to bound this way.
    const bool sweep = sunDir.y < -kLowestSweptSun;
    auto reachesAView = [&](const Bounds& caster) {
        // Every caster in the sun's box is then drawn, which costs more but loses no shadow.
        if (!sweep) return true;
        const Bounds shadow = ShadowSweep(caster, sunDir, floorY);
        for (const auto& view : views)
            if (IsVisible(shadow, view)) return true;
        return false;
    };

    EnsureShadowMap(size);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    const auto [w, h] = shadow.texels;
    glViewport(0, 0, w, h);
    // One texel more is cleared: the soft edge's taps may reach just past the used part.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, std::min(w + 1, size), std::min(h + 1, size));
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    glUseProgram(depthProgram);
    // The plain projection, not the sampling one: the viewport above already confines the drawing
    // to the used part.
    glUniformMatrix4fv(depthLVP, 1, GL_FALSE, &shadow.lightViewProj[0][0]);
    // Both sides of a mesh cast, so open or single-sided geometry throws a shadow whichever way it
    // faces.
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth away from the sun, so that a lit surface does not shadow itself
    // through rounding.
    glPolygonOffset(2.f, 4.f);
    const auto planes = FrustumPlanes(shadow.lightViewProj);
    casters.clear();
    for (const DrawItem& d : items)
        if (d.castShadows && IsVisible(d.bounds, planes) && reachesAView(d.bounds)) casters.push_back(&d);
    DrawCastersInstanced(stats);
    glDisable(GL_POLYGON_OFFSET_FILL);
    // Later draws expect the scene's target; the viewport is set again by each camera.
    glBindFramebuffer(GL_FRAMEBUFFER, target());
}

// Casters sharing a mesh and submesh go in one instanced draw; their
// placements are uploaded once per frame into fresh storage.
void GLRenderer::Impl::DrawCastersInstanced(RenderStats& stats) {
    if (casters.empty()) return;
    // The sort only brings equal runs together; the order itself is arbitrary and harmless, as
    // depth testing gives the same map in any order.
    std::sort(casters.begin(), casters.end(), [](const DrawItem* a, const DrawItem* b) {
        return std::tie(a->mesh, a->first, a->count) < std::tie(b->mesh, b->first, b->count);
    });
    casterModels.clear();
    // Copied in sorted order, so each group's matrices lie side by side.
    for (const DrawItem* d : casters) casterModels.push_back(d->model);
    if (!instanceVbo) glGenBuffers(1, &instanceVbo);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    const size_t bytes = casterModels.size() * sizeof(Matrix4x4);
    instanceVboSize = std::max(instanceVboSize, bytes);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceVboSize), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), casterModels.data());
    // Each turn draws one group. Sorted as A, A, B, the first draw has two instances from matrix 0
    // and the second has one from matrix 2, at byte 128.
    for (size_t start = 0; start < casters.size();) {
        const DrawItem& d = *casters[start];
        size_t end = start + 1;
        while (end < casters.size() && casters[end]->mesh == d.mesh && casters[end]->first == d.first &&
               casters[end]->count == d.count)
            ++end;
        glBindVertexArray(d.mesh->vao);
        for (GLuint c = 0; c < 4; ++c) {
            const GLuint location = kInstanceModelLocation + c;
            glEnableVertexAttribArray(location);
            // GL 3.3 has no first-instance argument, so the pointer itself starts at the group's
            // first matrix. It reads from instanceVbo, which is still bound because binding a
            // vertex array leaves GL_ARRAY_BUFFER alone.
            glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, sizeof(Matrix4x4),
                                  (void*)(start * sizeof(Matrix4x4) + c * sizeof(Vector4)));
            // Advances once per instance instead of once per vertex.
            glVertexAttribDivisor(location, 1);
        }
        glDrawElementsInstanced(GL_TRIANGLES, GLsizei(d.count), GL_UNSIGNED_INT,
                                (void*)(size_t(d.first) * sizeof(uint32_t)), GLsizei(end - start));
        // The mesh's own draws read no placements: leave its vertex layout as it was.
        for (GLuint c = 0; c < 4; ++c) glDisableVertexAttribArray(kInstanceModelLocation + c);
        stats.shadowCasters += static_cast<int>(end - start);
        start = end;
    }
    glBindVertexArray(0);
}

// What stays the same for every camera: the sun, its shadow map and the ambient light.
void GLRenderer::Impl::SetFrameUniforms(const FrameLights& lights, const ShadowView* shadow, int shadowTaps,
                                        const Color& ambientSky, const Color& ambientGround) const {
    const bool shadows = shadow != nullptr;
    // Identity matrices and a full extent serve when there is no map; shadowOn is 0 then, so the
    // shader does not sample it.
    const ShadowView none;
    const ShadowView& sv = shadow ? *shadow : none;
    glUseProgram(surface);
    glUniform1i(u.tex, 0);
    // Unit 1 belongs to the shadow map and unit 0 to the material's texture; ApplyMaterial selects
    // unit 0 itself when it binds.
    glUniform1i(u.shadowMap, 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadows ? shadowTex : 0);
    glUniform1i(u.shadowOn, shadows ? 1 : 0);
    glUniform1f(u.shadowStrength, lights.sun ? Clamp01(lights.sun->shadowStrength) : 0.f);
    glUniformMatrix4fv(u.lightViewProj, 1, GL_FALSE, &sv.sampleViewProj[0][0]);
    glUniform2f(u.shadowExtent, sv.extent.x, sv.extent.y);
    glUniform1i(u.shadowTaps, shadowTaps);
    glUniform3f(u.sunDir, lights.sunDir.x, lights.sunDir.y, lights.sunDir.z);
    glUniform3f(u.sunColor, lights.sunColor.x, lights.sunColor.y, lights.sunColor.z);
    glUniform3f(u.ambSky, ambientSky.r, ambientSky.g, ambientSky.b);
    glUniform3f(u.ambGround, ambientGround.r, ambientGround.g, ambientGround.b);
}

void GLRenderer::Impl::DrawCamera(const Camera& cam, const std::vector<Light*>& points, int maxPoints, int width,
                                  int height, RenderStats& stats) {
    // Needs the surface program current and the frame uniforms set. The viewport is in pixels of
    // the scene target, which may be smaller than the window.
    const auto [vx, vy, vw, vh] = SceneViewport(cam, width, height);
    glViewport(vx, vy, vw, vh);
    // A viewport does not limit glClear; without the scissor box this camera would wipe what
    // others have drawn beside it.
    glEnable(GL_SCISSOR_TEST);
    glScissor(vx, vy, vw, vh);
    // The camera before may have ended on blended draws with depth writes off, and the depth clear
    // would then do nothing.
    glDepthMask(GL_TRUE);
    ClearCamera(cam);

    const Matrix4x4 viewProj = cam.projectionMatrix() * cam.worldToCameraMatrix();
    glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, &viewProj[0][0]);
    ForgetAppliedState();
    SetPointLights(points, maxPoints, cam.transform()->position());
    DrawSurfaces(cam, FrustumPlanes(viewProj), stats);
    DrawParticles(cam, stats);
}

// The point lights nearest the camera light its view.
void GLRenderer::Impl::SetPointLights(const std::vector<Light*>& points, int maxPoints, const Vector3& camPos) const {
    std::vector<Light*> near = points;
    std::sort(near.begin(), near.end(), [&](Light* a, Light* b) {
        return SqrMagnitude(a->transform()->position() - camPos) < SqrMagnitude(b->transform()->position() - camPos);
    });
    // The smallest of the shader's limit, the quality setting and the lights there are: with a
    // setting of 4 and 10 lights, the nearest 4 are used. A negative setting counts as 0.
    int pc = std::min({kMaxPointLights, std::max(0, maxPoints), static_cast<int>(near.size())});
    std::array<Vector4, kMaxPointLights> pp{};
    std::array<Vector3, kMaxPointLights> pcol{};
    for (int i = 0; i < pc; ++i) {
        Light* l = near[i];
        pp[i] = Vector4(l->transform()->position(), l->range);
        pcol[i] = Vector3(l->color.r, l->color.g, l->color.b) * l->intensity;
    }
    glUniform1i(u.pointCount, pc);
    // Whole arrays are sent, zero beyond pc; the shader's loop stops at the count.
    glUniform4fv(u.pointPos, kMaxPointLights, &pp[0][0]);
    glUniform3fv(u.pointColor, kMaxPointLights, &pcol[0][0]);
}

// Opaque surfaces nearest first (what hides others is drawn before them),
// then the transparent ones by sorting order and farthest first.
void GLRenderer::Impl::DrawSurfaces(const Camera& cam, const std::array<Vector4, 6>& planes, RenderStats& stats) {
    const Vector3 camPos = cam.transform()->position();
    const Vector3 camFwd = cam.transform()->forward();
    opaque.clear(), transparent.clear();
    for (DrawItem& d : items) {
        if (!(cam.cullingMask & (1 << d.layer))) continue;
        if (!IsVisible(d.bounds, planes)) {
            // Counted per camera, so an item outside two views adds 2.
            ++stats.culled;
            continue;
        }
        // Measured along the view direction rather than in a straight line, so items side by side
        // at the same depth compare as equal.
        d.distance = glm::dot(d.bounds.center - camPos, camFwd);
        (d.transparent ? transparent : opaque).push_back(&d);
    }
    std::sort(opaque.begin(), opaque.end(), [](DrawItem* a, DrawItem* b) { return a->distance < b->distance; });
    std::sort(transparent.begin(), transparent.end(), [](DrawItem* a, DrawItem* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->distance > b->distance;
    });
    for (DrawItem* d : opaque) DrawSurface(*d, stats);
    for (DrawItem* d : transparent) DrawSurface(*d, stats);
}

void GLRenderer::Impl::DrawSurface(const DrawItem& d, RenderStats& stats) {
    glUniformMatrix4fv(u.model, 1, GL_FALSE, &d.model[0][0]);
    // The inverse transpose keeps normals at right angles to the surface under uneven scale: a
    // scale of (2, 1, 1) turns into (0.5, 1, 1). The shader restores their length.
    glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(d.model)));
    glUniformMatrix3fv(u.normalMat, 1, GL_FALSE, &nm[0][0]);
    ApplyMaterial(*d.material, d.color, d.texture, d.texST);
    glBindVertexArray(d.mesh->vao);
    // With an index buffer bound, the last argument is a byte offset, hence 4 bytes per index.
    glDrawElements(GL_TRIANGLES, GLsizei(d.count), GL_UNSIGNED_INT, (void*)(size_t(d.first) * sizeof(uint32_t)));
    ++stats.drawCalls;
}

// Particles: camera-facing quads built on the CPU, farthest system first.
// Every system's quads go up in one stream and each system draws its range
// of it, so the pass uploads once however many effects are playing.
void GLRenderer::Impl::DrawParticles(const Camera& cam, RenderStats& stats) {
    const Vector3 camPos = cam.transform()->position(), camFwd = cam.transform()->forward();
    const Vector3 camRight = cam.transform()->right(), camUp = cam.transform()->up();
    std::vector<ParticleSystem*> systems;
    for (ParticleSystem* ps : ParticleSystem::enabledSystems())
        if (ps->isActiveAndEnabled() && ps->renderer.enabled && ps->particleCount() > 0 &&
            (cam.cullingMask & (1 << ps->gameObject()->layer())))
            systems.push_back(ps);
    // Whole systems are sorted by their transform; particles within a system keep the order they
    // have in it.
    std::sort(systems.begin(), systems.end(), [&](ParticleSystem* a, ParticleSystem* b) {
        return glm::dot(a->transform()->position() - camPos, camFwd) >
               glm::dot(b->transform()->position() - camPos, camFwd);
    });
    particleVerts.clear(), particleIndices.clear(), particleBatches.clear();
    for (ParticleSystem* ps : systems) {
        const size_t first = particleIndices.size();
        AppendParticleQuads(*ps, camPos, camRight, camUp, particleVerts, particleIndices);
        // A system whose particles are all skipped gets no batch.
        if (particleIndices.size() > first) particleBatches.push_back({ps, first, particleIndices.size() - first});
    }
    if (particleBatches.empty()) return;
    stats.particles += static_cast<int>(particleVerts.size() / 4);
    // Leaves the stream's vertex array bound, and the batch draws below depend on that; nothing
    // may bind another one in between.
    StreamDynamic(particleVerts, particleIndices);

    static const std::shared_ptr<Material> fallback = Material::CreateEffect(Color::white(), true, "Particles-Default");
    const Matrix4x4 identity(1);
    const glm::mat3 identityNormals(1);
    // The quads are already in world space, so the model matrix left by the last surface must be
    // replaced by the identity.
    glUniformMatrix4fv(u.model, 1, GL_FALSE, &identity[0][0]);
    glUniformMatrix3fv(u.normalMat, 1, GL_FALSE, &identityNormals[0][0]);
    for (const ParticleBatch& batch : particleBatches) {
        const ParticleSystem& ps = *batch.system;
        const Material* mat = ps.renderer.material ? ps.renderer.material.get() : fallback.get();
        GLuint tex = particleTex;
        Vector4 st(1, 1, 0, 0);
        const Material::TextureSlot* slot = mat->surface().mainTexture;
        if (slot && slot->texture) {
            tex = Texture(*slot->texture);
            st = Vector4(slot->scale, slot->offset);
        }
        ApplyMaterial(*mat, Color::white(), tex, st);
        // A flat or stretched quad can be seen from behind, so culling is off whatever the
        // material says. It must follow ApplyMaterial, which sets it.
        SetCulling(false);
        glDrawElements(GL_TRIANGLES, GLsizei(batch.count), GL_UNSIGNED_INT, (void*)(batch.first * sizeof(uint32_t)));
        ++stats.drawCalls;
    }
}

// Leaves neutral state for the UI and the next clear; the depth mask in particular may be off
// after blended draws.
void GLRenderer::Impl::EndPass(int width, int height) const {
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glViewport(0, 0, width, height);
}

// The scene's picture scaled up onto the frame (the UI then draws over it at full size).
void GLRenderer::Impl::ScaleSceneUp(int width, int height) {
    // Cleared first, so that target() means the frame again from here on.
    scaled = false;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frameTarget());
    glDisable(GL_SCISSOR_TEST);
    // Linear filtering smooths the enlarged picture; GL allows it because only colour is copied.
    glBlitFramebuffer(0, 0, sceneW, sceneH, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, frameTarget());
}

// Draws one frame of the scene at the given size into the frame target. The steps build on each
// other: items must be gathered before the receivers are measured, the shadow map filled before
// the surfaces sample it, and eviction left to the end.
void GLRenderer::Render(int width, int height) {
    Impl& im = *m_impl;
    // Reset even when the renderer is not ready, so old counts are never reported.
    m_stats = {};
    if (!im.ready) return;
    ++im.frame;
    const QualitySettings& quality = GraphicsQuality::Settings();
    const std::vector<Camera*> cameras = CamerasInDrawOrder();
    const int frameW = width, frameH = height;
    const auto [sceneW, sceneH] = SceneResolution(width, height, quality.renderScale);
    // Without a camera there is nothing to scale, and the clear below goes straight to the frame.
    im.scaled = !cameras.empty() && (sceneW != width || sceneH != height);
    if (im.scaled) {
        im.EnsureSceneTarget(sceneW, sceneH);
        // From here on, width and height mean the scene's size; frameW and frameH keep the full
        // one.
        width = sceneW, height = sceneH;
    }
    m_stats.sceneWidth = width, m_stats.sceneHeight = height;
    im.BeginPass(width, height);
    if (cameras.empty()) {
        im.ClearEmptyFrame();
        im.Evict();
        return;
    }
    // The scene target still holds the previous frame, and cameras may not cover all of it or may
    // clear nothing.
    if (im.scaled) im.ClearEmptyFrame();
    m_stats.cameras = static_cast<int>(cameras.size());
    const FrameLights lights = GatherLights();
    im.GatherDrawItems();

    const int shadowMapSize = quality.shadowMapSize;
    const bool shadows = lights.sun && lights.sun->shadows != LightShadows::None && shadowMapSize > 0;
    m_stats.shadowMapSize = shadows ? shadowMapSize : 0;
    ShadowView shadow;
    if (shadows) {
        // One set of planes per camera, in the same order as `cameras`; VisibleReceivers pairs
        // them by index.
        std::vector<std::array<Vector4, 6>> views;
        for (const Camera* cam : cameras)
            views.push_back(FrustumPlanes(cam->projectionMatrix() * cam->worldToCameraMatrix()));
        const ReceiverHeights receivers = im.VisibleReceivers(cameras, views);
        // Never below the ground at 0, which is also used when nothing is visible and the height
        // is infinite.
        const float receiverTop = std::isfinite(receivers.highest) ? std::max(0.f, receivers.highest) : 0.f;
        // One map serves all cameras, fitted to the main one or, failing that, the first drawn.
        // Whatever another camera sees outside it counts as sunlit.
        const Camera& shadowCamera = Camera::main() ? *Camera::main() : *cameras.front();
        shadow = FitShadowView(shadowCamera, lights.sunDir, shadowMapSize, shadowDistance, receiverTop);
        im.DrawShadowMap(shadow, shadowMapSize, lights.sunDir, receivers.lowest, views, m_stats);
    }
    // After the shadow pass, because that leaves the depth program current; this makes the surface
    // program current again for the cameras.
    im.SetFrameUniforms(lights, shadows ? &shadow : nullptr, quality.shadowTaps, ambientSky, ambientGround);
    for (const Camera* cam : cameras) im.DrawCamera(*cam, lights.points, quality.pointLights, width, height, m_stats);
    im.EndPass(width, height);
    if (im.scaled) im.ScaleSceneUp(frameW, frameH);
    glViewport(0, 0, frameW, frameH);
    // Last, because the draw items point into the mesh cache.
    im.Evict();
}

}  // namespace engine
