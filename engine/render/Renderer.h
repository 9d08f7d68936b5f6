#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace engine {

// Base of everything drawn with materials (meshes, sprites). Shared
// materials may be used by many renderers; material() gives this renderer
// its own copy on first use, so changing it changes only this object.
class Renderer : public Component {
public:
    std::vector<std::shared_ptr<Material>> sharedMaterials;
    bool castShadows = true;
    bool receiveShadows = true;
    int sortingOrder = 0;  // among transparent renderers, higher draws later

    Material* sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own copy of its first material (made on first call).
    Material* material();
    // Own copies of all materials.
    std::vector<Material*> materials();
    void SetMaterial(std::shared_ptr<Material> material);

    // World-space bounds of what is drawn.
    virtual Bounds bounds() const;

    // Renderers that are enabled on active objects, in the order they were enabled.
    static const std::vector<Renderer*>& enabledRenderers();
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<bool> m_instanced;
    void EnsureInstance(size_t i);
};

}  // namespace engine
