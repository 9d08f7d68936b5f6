#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Texture2D.h"

namespace engine {

enum class BlendMode { Opaque, Transparent, Additive };

// Surface settings with named properties. Every material knows "_Color"
// (base colour, white), "_MainTex" (texture with scale and offset),
// "_EmissionColor" (added light, black) and "_TintColor" (a further
// multiplier, white, used by effect materials); other names can be set and
// read freely. `lit` chooses lighting; `blend` how it mixes with what is
// behind it.
class Material : public Object {
public:
    Material();
    explicit Material(const std::string& name);
    // A copy with the same properties, named "<name> (Instance)".
    std::shared_ptr<Material> Clone() const;

    bool lit = true;
    BlendMode blend = BlendMode::Opaque;
    bool doubleSided = false;
    bool castShadows = true;
    bool receiveShadows = true;
    int renderQueue = 0;  // draw order among transparent materials; higher later
    // Decals and floor markers: drawn this many depth steps nearer the camera
    // than a surface in the same place, so they never flicker against the
    // floor they lie on; a higher bias wins over a lower one.
    int depthBias = 0;

    bool HasProperty(const std::string& name) const;
    void SetColor(const std::string& name, const Color& c);
    Color GetColor(const std::string& name) const;
    void SetFloat(const std::string& name, float v);
    float GetFloat(const std::string& name) const;
    void SetTexture(const std::string& name, std::shared_ptr<Texture2D> texture);
    // A texture owned elsewhere (registered assets live for the whole run); not kept alive by the material.
    void SetTexture(const std::string& name, Texture2D* texture);
    Texture2D* GetTexture(const std::string& name) const;
    std::shared_ptr<Texture2D> GetSharedTexture(const std::string& name) const;
    void SetTextureScale(const std::string& name, const Vector2& scale);
    void SetTextureOffset(const std::string& name, const Vector2& offset);
    Vector2 GetTextureScale(const std::string& name) const;
    Vector2 GetTextureOffset(const std::string& name) const;

    // Shorthands for "_Color" and "_MainTex".
    Color color() const { return GetColor("_Color"); }
    void SetColor(const Color& c) { SetColor("_Color", c); }
    Texture2D* mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture2D> t) { SetTexture("_MainTex", std::move(t)); }
    void SetMainTexture(Texture2D* t) { SetTexture("_MainTex", t); }
    Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
    Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void SetMainTextureScale(const Vector2& s) { SetTextureScale("_MainTex", s); }
    void SetMainTextureOffset(const Vector2& o) { SetTextureOffset("_MainTex", o); }

    // Ready-made kinds.
    static std::shared_ptr<Material> CreateLit(const Color& color, const std::string& name = "Lit");
    static std::shared_ptr<Material> CreateUnlit(const Color& color, const std::string& name = "Unlit");
    // Billboards and glows: unlit, no shadows, blended.
    static std::shared_ptr<Material> CreateEffect(const Color& tint, bool additive, const std::string& name = "Effect");
    // The lit white material primitives start with.
    static std::shared_ptr<Material> defaultMaterial();

    struct TextureSlot {
        std::shared_ptr<Texture2D> texture;
        Vector2 scale{1, 1};
        Vector2 offset{0, 0};
    };
    const std::map<std::string, Color>& colors() const { return m_colors; }
    const std::map<std::string, float>& floats() const { return m_floats; }
    const std::map<std::string, TextureSlot>& textures() const { return m_textures; }

    // What every draw reads, kept up to date by the setters so drawing needs
    // no lookup by name: "_Color" times "_TintColor", "_EmissionColor" and
    // the "_MainTex" slot.
    struct Surface {
        Color color = Color::white();
        Color emission{0, 0, 0, 1};
        const TextureSlot* mainTexture = nullptr;
    };
    const Surface& surface() const { return m_surface; }

private:
    void Resolve(const std::string& name);

    Surface m_surface;
    std::map<std::string, Color> m_colors;
    std::map<std::string, float> m_floats;
    std::map<std::string, TextureSlot> m_textures;
};

}  // namespace engine
