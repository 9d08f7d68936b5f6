/*
 * Lines up parked cars by moving a cursor along a segment, seen from above in x and z. For each
 * car FillLine builds it, measures its obstacle, advances the cursor to where the car's origin
 * belongs and asks PointOnLine2D whether that is still on the segment. The cursor then passes the
 * car and a gap. It is a member that FillLine does not reset, so a further call continues from
 * where the last one stopped.
 */
#include "game/spawning/CarAreaSpawner.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/nav/NavMeshObstacle.h"
#include "game/items/Database.h"
#include "game/progression/DatabaseManager.h"

namespace game {

bool CarAreaSpawner::PointOnLine2D(const engine::Vector2& p, const engine::Vector2& a, const engine::Vector2& b,
                                   float t) {
    // The cross product equals the distance from the line times the segment's length, so t bounds
    // that product: on a segment 10 long, 0.001 allows an offset of 0.0001.
    const float cross = (p.y - a.y) * (b.x - a.x) - (p.x - a.x) * (b.y - a.y);
    if (cross > t || cross < -t) return false;
    // The range is tested on x unless the segment hardly extends along it, then on y. For x from 0
    // to 10 and t = 0.001, 10.0005 passes and 10.002 does not.
    if (std::fabs(a.x - b.x) > t) return std::min(a.x, b.x) < p.x + t && p.x - t < std::max(a.x, b.x);
    return std::min(a.y, b.y) < p.y + t && p.y - t < std::max(a.y, b.y);
}

void CarAreaSpawner::Start() { FillLine(); }

int CarAreaSpawner::FillLine() {
    engine::Transform* end = EndPoint.get();
    DatabaseManager* manager = DatabaseManager::Find(m_databaseManager);
    if (!end || !manager || !manager->Database) return 0;
    const std::vector<engine::Prefab*> cars = manager->Database->GetCars();
    if (cars.empty()) return 0;

    engine::Transform* self = transform();
    const engine::Vector3 start = self->position();
    const engine::Vector3 forward = engine::Normalized(end->position() - start);
    if (forward == engine::Vector3(0.f)) return 0;  // a line without length holds no car
    const engine::Vector2 a{start.x, start.z};
    const engine::Vector2 b{end->position().x, end->position().z};
    int placed = 0;
    for (;;) {
        const engine::Prefab* carTemplate = cars[engine::Random::Range(0, static_cast<int>(cars.size()))];
        // A car is measured by its obstacle, so it is built first and placed
        // (or removed) once its length is known.
        engine::GameObject* car = engine::Instantiate(*carTemplate, start, engine::kIdentity);
        auto* obstacle = car->GetComponentInChildren<engine::NavMeshObstacle>(true);
        if (!obstacle) {
            engine::Log::Warning("car template \"{}\" has no navigation obstacle; the parking line ends here",
                                 carTemplate->name());
            engine::DestroyImmediate(car);
            break;
        }
        const float sz = obstacle->size().z;
        const float cz = obstacle->center().z;
        // The cursor stands at the near edge of free space, and the obstacle's centre lies cz
        // ahead of the car's origin. With sz = 4 and cz = 0.5 the origin moves 1.5, and the later
        // advance of 2.5 reaches the far edge at 4 before the gap is added.
        m_nextSpawnLocalPosition += forward * (0.5f * sz - cz);
        // A world direction is accumulated as a local offset, which holds only while the spawner
        // has no rotation or scale.
        const engine::Vector3 p = self->TransformPoint(m_nextSpawnLocalPosition);
        // The origin is tested, not the body, so the last car may reach past EndPoint.
        if (!PointOnLine2D({p.x, p.z}, a, b, 0.001f)) {
            engine::DestroyImmediate(car);
            break;
        }
        const float angle = engine::Random::Range(m_minCarAngleOffset, m_maxCarAngleOffset);
        car->transform()->SetPositionAndRotation(p, engine::LookRotation(forward) * engine::Euler(0.f, angle, 0.f));
        ++placed;
        const float gap = engine::Random::Range(m_minDistanceBetweenCars, m_maxDistanceBetweenCars);
        const engine::Vector3 advance = forward * (0.5f * sz + cz) + forward * gap;
        m_nextSpawnLocalPosition += advance;
        // A zero-length car with no gap would never reach the line's end.
        if (sz + gap <= 1e-4f) {
            engine::Log::Warning("parked cars of length {} with gap {} do not advance; the parking line ends here", sz,
                                 gap);
            break;
        }
    }
    return placed;
}

}  // namespace game
