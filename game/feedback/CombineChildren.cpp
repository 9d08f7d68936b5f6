/*
 * Merges the meshes found under this object at start, so that each distinct material is drawn by
 * one combined mesh. Source parts are first grouped by material and their renderers switched off;
 * then each group is combined in this object's local space. A single group goes on this object
 * itself, several go on new child objects, and with no groups nothing is built.
 */
#include "game/feedback/CombineChildren.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/GameObjectCalls.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/feedback/MeshCombineUtility.h"

namespace game {

using namespace engine;

void CombineChildren::Start() {
    struct Group {
        std::shared_ptr<Material> material;
        std::vector<MeshCombineUtility::MeshInstance> instances;
        bool castShadows = false;  // the merged piece casts when any of its parts did
    };
    std::vector<Group> groups;  // in the order the materials are first met
    const Matrix4x4 toLocal = transform()->worldToLocalMatrix();

    for (MeshFilter* filter : engine::GetComponentsInChildren<MeshFilter>(gameObject())) {
        auto* renderer = filter->GetComponent<MeshRenderer>();
        if (!renderer || !renderer->enabled() || !filter->sharedMesh) continue;
        // Applied right to left: part space to world, then world to this object's space, where the
        // combined vertices live.
        const Matrix4x4 matrix = toLocal * filter->transform()->localToWorldMatrix();
        // At least 1, so that the clamp below cannot give submesh -1.
        const int submeshes = std::max(1, filter->sharedMesh->subMeshCount());
        for (size_t i = 0; i < renderer->sharedMaterials.size(); ++i) {
            const std::shared_ptr<Material>& material = renderer->sharedMaterials[i];
            // Materials match by pointer, so two separate but identical materials make two groups.
            auto group =
                std::find_if(groups.begin(), groups.end(), [&](const Group& g) { return g.material == material; });
            if (group == groups.end()) group = groups.insert(groups.end(), Group{material, {}, false});
            // Materials beyond the last submesh reuse it: with 2 submeshes and 3 materials the
            // indices are 0, 1, 1.
            group->instances.push_back({filter->sharedMesh, std::min(static_cast<int>(i), submeshes - 1), matrix});
            group->castShadows |= renderer->castShadows;
        }
        renderer->SetEnabled(false);
    }

    if (groups.size() == 1) {
        auto* filter = GetComponent<MeshFilter>();
        if (!filter) filter = engine::AddComponent<MeshFilter>(gameObject());
        auto* renderer = GetComponent<MeshRenderer>();
        if (!renderer) renderer = engine::AddComponent<MeshRenderer>(gameObject());
        filter->sharedMesh = MeshCombineUtility::Combine(groups.front().instances, generateTriangleStrips);
        renderer->SetSharedMaterial(groups.front().material);
        renderer->castShadows = groups.front().castShadows;
        // This renderer may have been one of the sources disabled in the loop above.
        renderer->SetEnabled(true);
        return;
    }
    for (const Group& group : groups) {
        GameObject* child = engine::CreateObject("Combined mesh");
        engine::SetLayer(child, engine::LayerOf(gameObject()));
        engine::TransformOf(child)->SetParent(transform(), false);
        // The matrices already placed the vertices relative to this object, so any offset on the
        // child would shift them a second time.
        engine::TransformOf(child)->SetLocalPosition({0, 0, 0});
        engine::TransformOf(child)->SetLocalRotation(Quaternion(1, 0, 0, 0));
        engine::TransformOf(child)->SetLocalScale({1, 1, 1});
        engine::AddComponent<MeshFilter>(child)->sharedMesh =
            MeshCombineUtility::Combine(group.instances, generateTriangleStrips);
        auto* renderer = engine::AddComponent<MeshRenderer>(child);
        renderer->SetSharedMaterial(group.material);
        renderer->castShadows = group.castShadows;
    }
}

}  // namespace game
