/*
 * Keeps named colours, floats and texture slots in maps, plus a resolved surface that drawing
 * reads without lookups. Colour setters write the map and then call Resolve; texture setters need
 * no such step, because the surface points into the slot itself. The factories build on the
 * constructor's defaults and change flags and colours from there.
 */
#include "engine/render/Material.h"

namespace engine {

Material::Material() : Material("Material") {}

Material::Material(const std::string& name) {
    SetName(name);
    m_colors["_Color"] = Color::white();
    m_colors["_EmissionColor"] = Color(0, 0, 0, 1);
    m_colors["_TintColor"] = Color::white();
    m_textures["_MainTex"] = {};
    m_surface.mainTexture = &m_textures["_MainTex"];
}

// Map nodes keep their address, so the main texture slot is pointed at once.
void Material::Resolve(const std::string& name) {
    // Either factor changes the product, so both names recompute it: alpha 0.5 in "_Color" and 0.5
    // in "_TintColor" give 0.25. Other colour names stay in the map only.
    if (name == "_Color" || name == "_TintColor") {
        const Color& a = m_colors["_Color"];
        const Color& b = m_colors["_TintColor"];
        m_surface.color = {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
    } else if (name == "_EmissionColor") {
        m_surface.emission = m_colors["_EmissionColor"];
    }
}

// Textures are shared with the copy, not duplicated; later property changes on one material do not
// reach the other.
std::shared_ptr<Material> Material::Clone() const {
    auto m = std::make_shared<Material>(name() + " (Instance)");
    m->lit = lit, m->blend = blend, m->doubleSided = doubleSided;
    m->castShadows = castShadows, m->receiveShadows = receiveShadows, m->renderQueue = renderQueue;
    m->depthBias = depthBias;
    m->m_colors = m_colors, m->m_floats = m_floats, m->m_textures = m_textures;
    m->m_surface = m_surface;
    // The copied surface still points at the source's slot. It must be redirected after the maps
    // are assigned, or the clone would draw with the source's texture and dangle once that is
    // gone.
    m->m_surface.mainTexture = &m->m_textures["_MainTex"];
    return m;
}

bool Material::HasProperty(const std::string& name) const {
    return m_colors.count(name) || m_floats.count(name) || m_textures.count(name);
}

void Material::SetColor(const std::string& name, const Color& c) {
    m_colors[name] = c;
    Resolve(name);
}
Color Material::GetColor(const std::string& name) const {
    auto it = m_colors.find(name);
    // An unset colour reads as transparent black, not white.
    return it == m_colors.end() ? Color(0, 0, 0, 0) : it->second;
}
void Material::SetFloat(const std::string& name, float v) { m_floats[name] = v; }
float Material::GetFloat(const std::string& name) const {
    auto it = m_floats.find(name);
    return it == m_floats.end() ? 0.f : it->second;
}
void Material::SetTexture(const std::string& name, std::shared_ptr<Texture2D> t) {
    m_textures[name].texture = std::move(t);
}
void Material::SetTexture(const std::string& name, Texture2D* t) {
    // The aliasing constructor with an empty owner stores the pointer without counting or deleting
    // it, so the texture must outlive this material, its clones and pointers from
    // GetSharedTexture.
    m_textures[name].texture = std::shared_ptr<Texture2D>(std::shared_ptr<Texture2D>(), t);
}
Texture2D* Material::GetTexture(const std::string& name) const { return GetSharedTexture(name).get(); }
std::shared_ptr<Texture2D> Material::GetSharedTexture(const std::string& name) const {
    auto it = m_textures.find(name);
    return it == m_textures.end() ? nullptr : it->second.texture;
}
// Setting a scale or offset first creates a slot with a null texture, and HasProperty then reports
// the name.
void Material::SetTextureScale(const std::string& name, const Vector2& s) { m_textures[name].scale = s; }
void Material::SetTextureOffset(const std::string& name, const Vector2& o) { m_textures[name].offset = o; }
Vector2 Material::GetTextureScale(const std::string& name) const {
    auto it = m_textures.find(name);
    return it == m_textures.end() ? Vector2(1, 1) : it->second.scale;
}
Vector2 Material::GetTextureOffset(const std::string& name) const {
    auto it = m_textures.find(name);
    return it == m_textures.end() ? Vector2(0, 0) : it->second.offset;
}

std::shared_ptr<Material> Material::CreateLit(const Color& color, const std::string& name) {
    auto m = std::make_shared<Material>(name);
    m->SetColor(color);
    // Blending is chosen here once; a later SetColor with a lower alpha leaves it unchanged.
    if (color.a < 1.f) m->blend = BlendMode::Transparent;
    return m;
}

std::shared_ptr<Material> Material::CreateUnlit(const Color& color, const std::string& name) {
    auto m = CreateLit(color, name);
    m->lit = false;
    return m;
}

std::shared_ptr<Material> Material::CreateEffect(const Color& tint, bool additive, const std::string& name) {
    auto m = std::make_shared<Material>(name);
    m->lit = false;
    m->blend = additive ? BlendMode::Additive : BlendMode::Transparent;
    m->castShadows = false;
    m->receiveShadows = false;
    m->doubleSided = true;
    // "_Color" stays white, so the surface colour equals the tint until "_Color" is set too.
    m->SetColor("_TintColor", tint);
    return m;
}

std::shared_ptr<Material> Material::defaultMaterial() {
    // One instance serves all callers, so a change to it shows everywhere; Clone it before
    // editing.
    static std::shared_ptr<Material> m = CreateLit(Color(0.8f, 0.8f, 0.8f, 1.f), "Default-Material");
    return m;
}

}  // namespace engine
