/*
 * Builds a small stage on which visual effects can be spawned and viewed from three cameras. A
 * single step registers the combat templates, lays out floor and light, hangs the cameras under
 * one holder with the shake components, and makes a text label. SpawnExplosionScript is then
 * handed the holder, the label and the list of effect templates. The templates are found by name,
 * so they must be registered before the list is filled.
 */
#include "content/combat/CombatContent.h"
#include "content/scenes/QuitOnEscape.h"
#include "content/scenes/SceneBuilders.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraShakeScript.h"
#include "game/camera/CameraShakeSimpleScript.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/combat/SpawnExplosionScript.h"

namespace content {

using namespace engine;

// A stage for looking at the game's effects: Space or a click spawns the
// selected one, A and D step through the list, C switches cameras, X and Z zoom;
// Escape closes it.
void BuildEffectsPreviewScene(SceneBuild& build) {
    build.AddStep("stage", [] {
        RegisterCombatAssets();
        GameObject::Create("Exit")->AddComponent<QuitOnEscape>();
        GameObject* floor = Primitives::CreateObject(PrimitiveType::Plane, "Floor");
        floor->transform()->SetLocalScale({2, 1, 2});
        floor->GetComponent<MeshRenderer>()->SetSharedMaterial(Material::CreateLit(Color(0.3f, 0.32f, 0.36f)));
        GameObject* sun = GameObject::Create("Sun");
        auto* light = sun->AddComponent<Light>();
        light->type = LightType::Directional;
        sun->transform()->SetRotation(Euler(50, -30, 0));

        GameObject* cameras = GameObject::Create("Cameras");
        // "1" switches the shakes on: every spawn turns and bumps the camera holder.
        cameras->AddComponent<game::CameraShakeScript>();
        cameras->AddComponent<game::CameraShakeSimpleScript>();
        // The first entry is the view shown at the start. "Above" stands 0.01 off the vertical,
        // because looking straight down would leave LookAt without a defined up direction.
        const struct {
            const char* name;
            Vector3 at;
            bool ortho;
        } views[] = {{"Front", {0, 3, -8}, false}, {"Above", {0, 12, -0.01f}, true}, {"Side", {8, 2, 0}, false}};
        bool first = true;
        for (auto& v : views) {
            GameObject* c = GameObject::Create(v.name);
            // All views share the holder as parent, so a shake applied to it moves whichever
            // camera is active.
            c->transform()->SetParent(cameras->transform(), false);
            c->transform()->SetPosition(v.at);
            c->transform()->LookAt({0, 1, 0});
            auto* cam = c->AddComponent<Camera>();
            cam->orthographic = v.ortho;
            cam->orthographicSize = 6.f;
            cam->backgroundColor = Color(0.08f, 0.09f, 0.12f);
            // Only the first camera is active and tagged; the others start switched off, so two
            // views are never drawn at once at the start.
            if (first) c->SetTag("MainCamera");
            else c->SetActive(false);
            first = false;
        }

        GameObject* canvasObject = GameObject::Create("PreviewUI");
        canvasObject->AddComponent<ui::Canvas>();
        canvasObject->AddComponent<ui::RectTransform>();
        GameObject* labelObject = GameObject::Create("EffectName");
        labelObject->transform()->SetParent(canvasObject->transform(), false);
        auto* rect = labelObject->AddComponent<ui::RectTransform>();
        // Anchors and pivot all sit in the top left corner, so the offset places the label 20
        // units in from the left and 20 down from the top.
        rect->anchorMin = {0, 1};
        rect->anchorMax = {0, 1};
        rect->pivot = {0, 1};
        rect->anchoredPosition = {20, -20};
        rect->sizeDelta = {600, 40};
        auto* label = labelObject->AddComponent<ui::Text>();
        label->fontSize = 26;

        auto* preview = GameObject::Create("EffectsPreview")->AddComponent<TopDownShooter::SpawnExplosionScript>();
        preview->cameras = Ref<GameObject>(cameras);
        preview->effectName = Ref<ui::Text>(label);
        // The order here is the order of the list. A name that is not registered is passed over,
        // which makes the list shorter.
        for (const char* name : {"impact_explosion", "death_burst", "impact_spark", "impact_spark_loose"})
            if (Prefab* p = AssetRegistry::Find<Prefab>(name)) {
                // Raised to the point all three cameras look at. The value is written to the
                // registered template itself, not to a copy made for this stage.
                p->localPosition = {0, 1, 0};
                preview->VFXs.emplace_back(p);
            }
    });
}

}  // namespace content
