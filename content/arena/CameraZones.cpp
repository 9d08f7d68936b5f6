#include "content/arena/CameraZones.h"

#include <string>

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

constexpr float kLook = 3.f;  // the follow cameras' look-ahead

// A framing of the follow camera: where it stands from the character, turned
// by yaw degrees about it.
struct Framing {
    Vector3 offset;
    float yaw;
};

GameObject* FollowCamera(Transform* parent, const std::string& name, const Framing& framing) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    auto* cam = go->AddComponent<VirtualCamera>();
    cam->Priority = 9;
    cam->FollowOffset = framing.offset;
    cam->Yaw = framing.yaw;
    auto* hands = go->AddComponent<game::TopDownCamera>();  // follows at its Smoothing, on the fixed step
    hands->SeeForward = kLook;
    go->AddComponent<game::VCamPlayerListener>();
    return go;
}

game::PathTrigger* Zone(Transform* parent, const std::string& name, const std::string& type, const Vector3& min,
                        const Vector3& max) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    go->transform()->SetLocalPosition((min + max) * 0.5f);
    go->SetLayer(game::Layers::IgnoreRaycast);  // aiming and line of sight look through zones
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize(max - min);
    box->SetIsTrigger(true);
    auto* zone = go->AddComponent<game::PathTrigger>();
    zone->m_type = type;
    zone->m_cameraLerpTime = 1.2f;
    return zone;
}

void Face(game::PathTrigger* zone, Side side, GameObject* camera) {
    zone->SetFace(side, camera->GetComponent<VirtualCamera>());
}

// The west street: a rail down its middle, the camera trailing the
// character from the south a little above it.
GameObject* RailCamera(Transform* parent) {
    GameObject* rail = GameObject::Create("WestStreetRail");
    rail->transform()->SetParent(parent, false);
    rail->transform()->SetLocalPosition({-26.5f, 0, -14});
    GameObject* end = GameObject::Create(game::CameraPathLine::END_POINT_NAME);
    end->transform()->SetParent(rail->transform(), false);
    end->transform()->SetLocalPosition({0, 0, 38});
    GameObject* start = GameObject::Create(game::CameraPathLine::START_POINT_NAME);
    start->transform()->SetParent(rail->transform(), false);
    auto* line = rail->AddComponent<game::CameraPathLine>();
    line->m_segmentStart = Ref<Transform>(start->transform());
    line->m_segmentEnd = Ref<Transform>(end->transform());

    GameObject* anchor = GameObject::Create("WestStreetAnchor");
    anchor->transform()->SetParent(parent, false);
    auto* ttt = anchor->AddComponent<game::TTT>();
    ttt->m_height = 13.f;

    GameObject* go = GameObject::Create("VCam WestStreet Rail");
    go->transform()->SetParent(parent, false);
    auto* cam = go->AddComponent<VirtualCamera>();
    cam->Priority = 9;
    cam->FollowOffset = {0, 0, -10};  // behind the anchor: "forward" runs down the street
    cam->Damping = 0.3f;
    go->AddComponent<game::RailCameraListener>()->anchor = Ref<game::TTT>(ttt);
    return go;
}

// Tall scenery that may stand between the camera and the character.
void MarkOccluders() {
    for (const char* name :
         {"BuildingWest", "BuildingEast", "Warehouse", "Kiosk", "WallNorth", "WallSouth", "WallEast", "WallWest"})
        if (GameObject* go = art::FindInBuild(name))
            if (!go->GetComponent<game::CameraOccluder>()) go->AddComponent<game::CameraOccluder>();
}

}  // namespace

void BuildCameraZones() {
    GameObject* root = GameObject::Create("CameraZones");
    Transform* t = root->transform();
    const float y0 = -1.f, y1 = 6.f;

    // The open square in the middle, the west building in it: the character
    // walks in from any side and the camera stands behind the way it came,
    // turned toward that side (a positive yaw swings the camera west of the
    // character).
    game::PathTrigger* square = Zone(t, "Zone Square", "Square", {-23, y0, -18}, {14, y1, 16});
    Face(square, Side::Bottom, FollowCamera(t, "VCam Square South", {{0, 19, -15}, 0}));
    Face(square, Side::Left, FollowCamera(t, "VCam Square West", {{0, 18, -14}, 35}));
    Face(square, Side::Right, FollowCamera(t, "VCam Square East", {{0, 18, -14}, -35}));
    Face(square, Side::Top, FollowCamera(t, "VCam Square North", {{0, 22, -13}, 0}));

    // The car park along the south wall: high and steep over the car roofs.
    game::PathTrigger* park = Zone(t, "Zone CarPark", "CarPark", {-30, y0, -30}, {30, y1, -18});
    Face(park, Side::Top, FollowCamera(t, "VCam CarPark North", {{0, 25, -8}, 0}));
    Face(park, Side::Left, FollowCamera(t, "VCam CarPark West", {{0, 25, -8}, 20}));
    Face(park, Side::Right, FollowCamera(t, "VCam CarPark East", {{0, 25, -8}, -20}));

    // The west street, between the west wall and the west building: the rail
    // camera slides along it, whichever way in.
    game::PathTrigger* west = Zone(t, "Zone WestStreet", "WestStreet", {-30, y0, -18}, {-23, y1, 30});
    GameObject* rail = RailCamera(t);
    Face(west, Side::Right, rail);
    Face(west, Side::Bottom, rail);

    // The east street: lower and from the square's side, down the street.
    game::PathTrigger* east = Zone(t, "Zone EastStreet", "EastStreet", {14, y0, -18}, {30, y1, 30});
    Face(east, Side::Left, FollowCamera(t, "VCam EastStreet West", {{0, 16, -13}, 40}));
    Face(east, Side::Bottom, FollowCamera(t, "VCam EastStreet South", {{0, 17, -13}, 15}));

    // The warehouse yard along the north wall: closer, the warehouse fading when in the way.
    game::PathTrigger* yard = Zone(t, "Zone Yard", "Yard", {-23, y0, 16}, {14, y1, 30});
    Face(yard, Side::Bottom, FollowCamera(t, "VCam Yard South", {{0, 15, -12}, 0}));
    Face(yard, Side::Left, FollowCamera(t, "VCam Yard West", {{0, 15, -12}, 30}));
    Face(yard, Side::Right, FollowCamera(t, "VCam Yard East", {{0, 15, -12}, -30}));

    // The player's entries start in their zone with the camera of the way they face.
    const struct {
        const char* spawner;
        game::PathTrigger* zone;
        Side side;
    } entries[] = {{"PlayerSpawner_0", park, Side::Top},
                   {"PlayerSpawner_3", yard, Side::Left},
                   {"PlayerSpawner_8", east, Side::Left}};
    for (const auto& e : entries)
        if (GameObject* go = art::FindInBuild(e.spawner))
            if (auto* spawner = go->GetComponent<game::PlayerSpawner>()) {
                spawner->m_trigger = Ref<game::PathTrigger>(e.zone);
                spawner->Side = e.side;
            }

    MarkOccluders();
}

}  // namespace content
