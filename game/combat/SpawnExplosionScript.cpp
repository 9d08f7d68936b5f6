/*
 * Drives an effects preview from keyboard and mouse. Start gathers the cameras and selects the
 * first effect, Next and Previous move the selection that SpawnVFX instantiates, and the zoom
 * methods change the gathered cameras together. The selection lives in both count and
 * effectToSpawn, so code that changes one must change the other and then call ShowName.
 */
#include "game/combat/SpawnExplosionScript.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/camera/CameraShakeScript.h"
#include "game/camera/CameraShakeSimpleScript.h"

namespace TopDownShooter {

using engine::KeyCode;

void SpawnExplosionScript::Start() {
    camerasList.clear();
    if (engine::GameObject* holder = cameras.get()) {
        // A holder without children is taken as the camera itself; otherwise only its direct
        // children are searched, and its own camera is left out.
        if (holder->transform()->childCount() == 0) {
            if (auto* own = holder->GetComponent<engine::Camera>()) {
                camerasList.emplace_back(own);
                singleCamera = engine::Ref<engine::Camera>(own);
            }
        } else {
            for (engine::Transform* child : holder->transform()->children())
                if (auto* cam = child->gameObject()->GetComponent<engine::Camera>()) camerasList.emplace_back(cam);
        }
    }
    if (camerasList.empty()) engine::Log::Info("Please assign one or more Cameras in inspector");
    if (VFXs.empty()) engine::Log::Info("No Effects added to the VFXs List");
    else effectToSpawn = VFXs[0];
    ShowName();
}

// The label keeps its previous text when the selected effect is missing.
void SpawnExplosionScript::ShowName() {
    engine::ui::Text* label = effectName.get();
    const engine::Prefab* effect = effectToSpawn.get();
    if (label && effect) label->text = effect->name();
}

void SpawnExplosionScript::Update() {
    using engine::Input;
    // Spawning is handled before the selection keys, so Space and D pressed in the same frame
    // spawn the old effect and then advance.
    if (Input::GetKeyDown(KeyCode::Space) || Input::GetMouseButtonDown(0)) SpawnVFX();
    if (Input::GetKeyDown(KeyCode::D)) Next();
    if (Input::GetKeyDown(KeyCode::A)) Previous();
    if (Input::GetKeyDown(KeyCode::C)) SwitchCamera();
    if (Input::GetKeyDown(KeyCode::Alpha1)) CameraShake();
    if (Input::GetKeyDown(KeyCode::X)) ZoomIn();
    if (Input::GetKeyDown(KeyCode::Z)) ZoomOut();
}

// Looks at the object itself first, then at its direct children; deeper descendants are not
// searched. Null when neither has a particle system.
engine::ParticleSystem* SpawnExplosionScript::GetFirstPS(engine::GameObject& vfx) {
    if (auto* own = vfx.GetComponent<engine::ParticleSystem>()) return own;
    for (engine::Transform* child : vfx.transform()->children())
        if (auto* ps = child->gameObject()->GetComponent<engine::ParticleSystem>()) return ps;
    return nullptr;
}

void SpawnExplosionScript::SpawnVFX() {
    const engine::Prefab* effect = effectToSpawn.get();
    if (!effect) return;
    // The shake is optional: it needs the toggle on, and each shake component on the holder is
    // triggered independently of the other.
    if (engine::GameObject* holder = cameras.get(); holder && cameraShake) {
        if (auto* turn = holder->GetComponent<game::CameraShakeScript>()) turn->ShakeCamera(shakeAmount, shakeDuration);
        if (auto* bump = holder->GetComponent<game::CameraShakeSimpleScript>()) bump->ShakeCamera();
    }
    engine::GameObject* vfx = engine::Instantiate(*effect, effect->localPosition, effect->localRotation);
    // The lifetime covers the emission, the longest-lived particle and one spare second. A
    // duration of 2 and a maximum lifetime of 1.5 give 4.5 seconds; an effect without a particle
    // system goes after 1.
    float life = 1.f;
    if (engine::ParticleSystem* ps = GetFirstPS(*vfx)) life += ps->main.duration + ps->main.startLifetime.constantMax;
    engine::Destroy(vfx, life);
}

void SpawnExplosionScript::Next() {
    if (VFXs.empty()) return;
    // Wraps at the end: with 3 effects, 2 goes to 0.
    count = count + 1 >= static_cast<int>(VFXs.size()) ? 0 : count + 1;
    effectToSpawn = VFXs[static_cast<size_t>(count)];
    ShowName();
}

void SpawnExplosionScript::Previous() {
    if (VFXs.empty()) return;
    // Wraps at the start: with 3 effects, 0 goes to 2.
    count = count - 1 < 0 ? static_cast<int>(VFXs.size()) - 1 : count - 1;
    effectToSpawn = VFXs[static_cast<size_t>(count)];
    ShowName();
}

// Hands over from the first active camera in the list to the one after it, wrapping at the end.
// The return matters: without it the loop would reach the camera just switched on and pass the
// turn along again.
void SpawnExplosionScript::SwitchCamera() {
    for (size_t i = 0; i < camerasList.size(); ++i) {
        engine::Camera* cam = camerasList[i].get();
        if (!cam || !cam->gameObject()->activeSelf()) continue;
        cam->gameObject()->SetActive(false);
        engine::Camera* next = camerasList[(i + 1) % camerasList.size()].get();
        if (next) next->gameObject()->SetActive(true);
        return;
    }
}

// The first camera's projection and value decide for the whole list. The limit is tested before
// the step, so a field of view of 100 still passes and ends at 105.
void SpawnExplosionScript::ZoomIn() {
    engine::Camera* first = camerasList.empty() ? nullptr : camerasList[0].get();
    if (!first) return;
    if (first->orthographic) {
        if (first->orthographicSize < 10.f)
            for (auto& c : camerasList)
                if (c) c->orthographicSize += 0.5f;
    } else if (first->fieldOfView < 101.f) {
        for (auto& c : camerasList)
            if (c) c->fieldOfView += 5.f;
    }
}

// Mirrors ZoomIn with lower limits: an orthographic size of 4.5 drops to 4 and then stays, and a
// field of view of 25 drops to 20 and stays.
void SpawnExplosionScript::ZoomOut() {
    engine::Camera* first = camerasList.empty() ? nullptr : camerasList[0].get();
    if (!first) return;
    if (first->orthographic) {
        if (first->orthographicSize > 4.f)
            for (auto& c : camerasList)
                if (c) c->orthographicSize -= 0.5f;
    } else if (first->fieldOfView > 20.f) {
        for (auto& c : camerasList)
            if (c) c->fieldOfView -= 5.f;
    }
}

}  // namespace TopDownShooter
