/*
 * Keeps the list of enabled renderers and decides when a renderer stops sharing a material and
 * gets its own clone. m_instanced runs parallel to sharedMaterials and records which slots already
 * hold a private copy. The getters that hand out changeable materials go through EnsureInstance,
 * while the setters only replace slot 0 and set its flag to match.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace engine {

Material* Renderer::sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials[0].get(); }

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (sharedMaterials.empty()) sharedMaterials.resize(1);
    sharedMaterials[0] = std::move(material);
    // The new material is shared again, so the flag must drop; otherwise material() would hand out
    // the shared object for editing.
    if (!m_instanced.empty()) m_instanced[0] = false;
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    SetSharedMaterial(std::move(material));
    if (m_instanced.empty()) m_instanced.resize(1);
    // The caller's material counts as this renderer's own from here on, so material() returns it
    // without cloning.
    m_instanced[0] = true;
}

void Renderer::EnsureInstance(size_t i) {
    if (m_instanced.size() < sharedMaterials.size()) m_instanced.resize(sharedMaterials.size(), false);
    if (m_instanced[i]) return;
    // An empty slot is filled with a clone of the default material, so the default itself is not
    // what callers edit.
    const auto& src = sharedMaterials[i] ? sharedMaterials[i] : Material::defaultMaterial();
    sharedMaterials[i] = src->Clone();
    m_instanced[i] = true;
}

Material* Renderer::material() {
    // Slot 0 must exist before EnsureInstance indexes it.
    if (sharedMaterials.empty()) sharedMaterials.push_back(nullptr);
    EnsureInstance(0);
    return sharedMaterials[0].get();
}

std::vector<Material*> Renderer::materials() {
    std::vector<Material*> out;
    for (size_t i = 0; i < sharedMaterials.size(); ++i) {
        EnsureInstance(i);
        out.push_back(sharedMaterials[i].get());
    }
    return out;
}

namespace {
std::vector<Renderer*>& Enabled() {
    static std::vector<Renderer*> v;
    return v;
}
}  // namespace

const std::vector<Renderer*>& Renderer::enabledRenderers() { return Enabled(); }
void Renderer::OnEnable() { Enabled().push_back(this); }
void Renderer::OnDisable() {
    auto& v = Enabled();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

Bounds Renderer::bounds() const { return Bounds(transform()->position(), Vector3(0)); }

}  // namespace engine
