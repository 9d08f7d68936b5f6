#include "content/arena/CameraZones.h"

#include <map>
#include <string>
#include <vector>

#include "content/art/SceneArt.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "game/camera/CameraOccluder.h"
#include "game/camera/CameraPathLine.h"
#include "game/camera/PathTrigger.h"
#include "game/camera/RailCameraListener.h"
#include "game/camera/TTT.h"
#include "game/camera/TopDownCamera.h"
#include "game/camera/VCamPlayerListener.h"
#include "game/core/Layers.h"
#include "game/spawning/PlayerSpawner.h"

namespace content {

using namespace engine;
using Side = game::PathTrigger::Side;

namespace {

// A framing of the follow camera: where it stands from the character, turned
// by yaw degrees about it.
struct Framing {
    Vector3 offset;
    float yaw;
};

GameObject* FollowCamera(Transform* parent, const std::string& name, const Framing& framing, float lookAhead) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    auto* cam = go->AddComponent<VirtualCamera>();
    cam->Priority = 9;
    cam->FollowOffset = framing.offset;
    cam->Yaw = framing.yaw;
    auto* hands = go->AddComponent<game::TopDownCamera>();  // follows at its Smoothing, on the fixed step
    hands->SeeForward = lookAhead;
    go->AddComponent<game::VCamPlayerListener>();
    return go;
}

game::PathTrigger* Zone(Transform* parent, const std::string& name, const std::string& type, const Vector3& min,
                        const Vector3& max, float lerpSeconds) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    go->transform()->SetLocalPosition((min + max) * 0.5f);
    go->SetLayer(game::Layers::IgnoreRaycast);  // aiming and line of sight look through zones
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize(max - min);
    box->SetIsTrigger(true);
    auto* zone = go->AddComponent<game::PathTrigger>();
    zone->m_type = type;
    zone->m_cameraLerpTime = lerpSeconds;
    return zone;
}

void Face(game::PathTrigger* zone, Side side, GameObject* camera) {
    zone->SetFace(side, camera->GetComponent<VirtualCamera>());
}

// A rail along a street, the camera trailing the character along it.
GameObject* RailCamera(Transform* parent, const ArenaData::Rail& r) {
    GameObject* rail = GameObject::Create(r.name);
    rail->transform()->SetParent(parent, false);
    rail->transform()->SetLocalPosition(r.at);
    GameObject* end = GameObject::Create(game::CameraPathLine::END_POINT_NAME);
    end->transform()->SetParent(rail->transform(), false);
    end->transform()->SetLocalPosition(r.end);
    GameObject* start = GameObject::Create(game::CameraPathLine::START_POINT_NAME);
    start->transform()->SetParent(rail->transform(), false);
    auto* line = rail->AddComponent<game::CameraPathLine>();
    line->m_segmentStart = Ref<Transform>(start->transform());
    line->m_segmentEnd = Ref<Transform>(end->transform());

    GameObject* anchor = GameObject::Create(r.anchor);
    anchor->transform()->SetParent(parent, false);
    auto* ttt = anchor->AddComponent<game::TTT>();
    ttt->m_height = r.height;

    GameObject* go = GameObject::Create(r.camera);
    go->transform()->SetParent(parent, false);
    auto* cam = go->AddComponent<VirtualCamera>();
    cam->Priority = 9;
    cam->FollowOffset = r.offset;  // behind the anchor: "forward" runs down the street
    cam->Damping = r.damping;
    go->AddComponent<game::RailCameraListener>()->anchor = Ref<game::TTT>(ttt);
    return go;
}

Side SideNamed(const std::string& name) {
    if (name == "Top") return Side::Top;
    if (name == "Bottom") return Side::Bottom;
    if (name == "Left") return Side::Left;
    return Side::Right;
}

// Tall scenery that may stand between the camera and the character.
void MarkOccluders(const std::vector<std::string>& names) {
    for (const std::string& name : names)
        if (GameObject* go = art::FindInBuild(name))
            if (!go->GetComponent<game::CameraOccluder>()) go->AddComponent<game::CameraOccluder>();
}

}  // namespace

void BuildCameraZones(const ArenaData& arena) {
    GameObject* root = GameObject::Create("CameraZones");
    Transform* t = root->transform();

    // Each zone, then the cameras of the faces a character may walk in
    // through (a positive yaw swings the camera west of the character).
    std::map<std::string, GameObject*> cameras;
    std::map<std::string, game::PathTrigger*> zones;
    for (const auto& z : arena.cameraZones) {
        game::PathTrigger* zone = Zone(t, z.name, z.type, z.min, z.max, arena.cameraLerpSeconds);
        zones[z.name] = zone;
        if (z.hasRail) cameras[z.rail.camera] = RailCamera(t, z.rail);
        for (const auto& f : z.faces) {
            if (f.makesCamera)
                cameras[f.camera] =
                    FollowCamera(t, f.follow.name, {f.follow.offset, f.follow.yaw}, arena.cameraLookAhead);
            Face(zone, SideNamed(f.side), cameras.at(f.camera));
        }
    }

    // The player's entries start in their zone with the camera of the way they face.
    for (const auto& e : arena.playerEntries)
        if (GameObject* go = art::FindInBuild("PlayerSpawner_" + std::to_string(e.level)))
            if (auto* spawner = go->GetComponent<game::PlayerSpawner>()) {
                spawner->m_trigger = Ref<game::PathTrigger>(zones.at(e.zone));
                spawner->Side = SideNamed(e.side);
            }

    MarkOccluders(arena.occluders);
}

}  // namespace content
