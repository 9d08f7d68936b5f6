/*
 * Checks what spawners create, where and when: weighted random objects, parked cars, players
 * chosen by account level and pick-ups that return. Most tests build prefabs in code, hand them to
 * a spawner, then call it directly, raise a game event or step the runtime. Results are found by
 * name, since a copy is called after its prefab with "(Clone)" added. The tests that need cars or
 * account levels place a DatabaseManager in the scene before the spawner looks anything up.
 */
#include <gtest/gtest.h>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Minimap.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/CameraTriggerManager.h"
#include "game/camera/PathTrigger.h"
#include "game/core/EVENTS.h"
#include "game/core/EventHandler.h"
#include "game/items/Database.h"
#include "game/match/GameplayManager.h"
#include "game/progression/DatabaseManager.h"
#include "game/spawning/CarAreaSpawner.h"
#include "game/spawning/MinimapPlayerListener.h"
#include "game/spawning/ObjectSpawner.h"
#include "game/spawning/OnGameStartSpawner.h"
#include "game/spawning/PlayerSpawner.h"
#include "game/spawning/PlayerSpawnerManager.h"
#include "game/spawning/RandomObjectSpawner.h"
#include "game/spawning/SpawnItem.h"
#include "game/spawning/SpawnPoint.h"
#include "support/TestRuntime.h"

using namespace game;
using namespace engine;

namespace {

// Makes a prefab whose copies are built by the given function, or left bare when none is given.
// Tests keep the returned pointer in a local for as long as a spawner uses the prefab, because the
// spawner is handed only the plain pointer.
std::shared_ptr<Prefab> Template(const std::string& name, Prefab::Builder builder = {}) {
    return std::make_shared<Prefab>(
        name, builder ? builder : [](GameObject&) {});
}

// Account levels: [0,100) 1, [100,200) 2, [200,300) 3, [300,1000) 4.
std::shared_ptr<Database> LevelDatabase() {
    auto db = std::make_shared<Database>();
    ExperienceTable account;
    account.Type = ExperienceType::Account;
    account.Max = 1000;
    account.Levels = {{0, 100}, {100, 200}, {200, 300}, {300, 1000}};
    db->AddExperienceTable(account);
    return db;
}

class SpawnerTest : public ::testing::Test {
protected:
    template <class S>
    S* Spawner(const std::string& name, const Vector3& at) {
        // The object is moved and given its SpawnPoint before anything wakes, so both components
        // wake at the final position. Templates are set by the caller after this returns, and
        // therefore after Awake.
        Runtime::Get().BeginDeferredAwake();
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        go->AddComponent<SpawnPoint>();
        S* s = go->AddComponent<S>();
        Runtime::Get().EndDeferredAwake();
        return s;
    }
    // Counts exact names, so copies must be asked for with their "(Clone)" ending. Objects already
    // marked for destruction may still be listed and are left out.
    int Count(const std::string& name) {
        int n = 0;
        for (GameObject* go : AllActiveGameObjects()) n += go->name() == name && !go->destroyRequested();
        return n;
    }
    TestRuntime rt{1.f / 50.f};  // one physics step per frame
};

TEST_F(SpawnerTest, WeightedChoiceWalksTheWeightBands) {
    auto a = Template("A"), b = Template("B"), c = Template("C");
    auto* spawner = Spawner<RandomObjectSpawner>("Random", {0, 0, 0});
    // The weights 1, 0 and 3 add up to 4. A takes the draw 0, B has an empty band, and C takes 1
    // to 3. Draws of 4 or more and negative ones fall outside the bands and give null.
    spawner->m_templates = {{1, Ref<Prefab>(a.get())}, {0, Ref<Prefab>(b.get())}, {3, Ref<Prefab>(c.get())}};
    EXPECT_EQ(spawner->MaxProbability(), 4);
    const Prefab* expected[] = {a.get(), c.get(), c.get(), c.get(), nullptr, nullptr};
    for (int r = 0; r < 6; ++r) EXPECT_EQ(spawner->TemplateFor(r), expected[r]) << "r = " << r;
    EXPECT_EQ(spawner->TemplateFor(-1), nullptr);
    int drawnA = 0;
    for (int i = 0; i < 400; ++i) {
        GameObject* go = spawner->Spawn();
        ASSERT_NE(go, nullptr);
        ASSERT_NE(go->name(), "B(Clone)") << "a weight of 0 is never drawn";
        drawnA += go->name() == "A(Clone)";
    }
    // A has one chance in four, so about 100 of 400 draws. The standard deviation is about 8.7,
    // which puts these limits more than four deviations away, and a chance failure is very rare.
    EXPECT_GT(drawnA, 60);
    EXPECT_LT(drawnA, 140);

    auto* zero = Spawner<RandomObjectSpawner>("Zero", {0, 0, 0});
    // With a total weight of 0 there is no band to draw from, so neither a template nor a copy
    // comes back.
    zero->m_templates = {{0, Ref<Prefab>(a.get())}, {0, Ref<Prefab>(b.get())}};
    EXPECT_EQ(zero->GetTemplate(), nullptr);
    EXPECT_EQ(zero->Spawn(), nullptr);
}

TEST_F(SpawnerTest, SpawnersCopyAtTheirPointOnlyWithATemplateAndAPoint) {
    auto crate = Template("Crate");
    auto* spawner = Spawner<ObjectSpawner>("Spawner", {3, 0, 4});
    EXPECT_EQ(spawner->Spawn(), nullptr) << "no template";
    spawner->m_template = Ref<Prefab>(crate.get());
    // Lets the clock move away from its start, so the spawn time checked below is a distinct
    // value.
    rt.StepSeconds(1.f);
    GameObject* copy = spawner->Spawn();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform()->position(), Vector3(3, 0, 4));
    auto* point = spawner->GetComponent<SpawnPoint>();
    EXPECT_NEAR(point->LastSpawnTime(), Time::time(), 1e-6f);
    // The helper sets no layer, so the spawn point must have put its own object on this one.
    EXPECT_EQ(point->gameObject()->layer(), SpawnPoint::kLayer);

    // A template alone is not enough: without a SpawnPoint on the object, nothing is created.
    GameObject* bare = GameObject::Create("NoPoint");
    auto* pointless = bare->AddComponent<ObjectSpawner>();
    pointless->m_template = Ref<Prefab>(crate.get());
    EXPECT_EQ(pointless->Spawn(), nullptr);

    auto* onStart = Spawner<OnGameStartSpawner>("Wave", {0, 0, 0});
    onStart->m_template = Ref<Prefab>(crate.get());
    EventHandler::ExecuteEvent(EVENTS::START_GAME_EVENT);
    EventHandler::ExecuteEvent(EVENTS::START_GAME_EVENT);
    // One copy from the direct call above plus one for each of the two match starts.
    EXPECT_EQ(Count("Crate(Clone)"), 3) << "every match start spawns again";
    // A destroyed spawner must stop listening, so the next start leaves the count at 3.
    DestroyImmediate(onStart->gameObject());
    EventHandler::ExecuteEvent(EVENTS::START_GAME_EVENT);
    EXPECT_EQ(Count("Crate(Clone)"), 3);
}

TEST(PointOnLineTest, CrossProductAndExtentWithinTolerance) {
    struct Case {
        Vector2 p, a, b;
        bool on;
    };
    // With a tolerance of 0.001, x = 10.0005 still counts as the end of a line that stops at 10,
    // while 10.01 does not. The point (3, 3) is in line with (0, 0) and (2, 2) but lies past the
    // end, so the direction test alone would wrongly accept it. One row has its ends reversed,
    // since their order must not matter.
    for (const Case& c : {
             Case{{5, 0}, {0, 0}, {10, 0}, true},
             Case{{10.0005f, 0}, {0, 0}, {10, 0}, true},
             Case{{10.01f, 0}, {0, 0}, {10, 0}, false},
             Case{{5, 0.01f}, {0, 0}, {10, 0}, false},
             Case{{0, 3}, {0, 0}, {0, 5}, true},  // vertical: tested on y
             Case{{0, 6}, {0, 0}, {0, 5}, false},
             Case{{0, -0.0005f}, {0, 5}, {0, 0}, true},
             Case{{1, 1}, {0, 0}, {2, 2}, true},
             Case{{3, 3}, {0, 0}, {2, 2}, false},
         }) {
        SCOPED_TRACE(::testing::Message() << c.p.x << "," << c.p.y);
        EXPECT_EQ(CarAreaSpawner::PointOnLine2D(c.p, c.a, c.b, 0.001f), c.on);
    }
}

TEST_F(SpawnerTest, ParkedCarLineHoldsTheCarsWhoseCentresFit) {
    // Cars 4 long; `center` shifts the obstacle along the car.
    auto centred = Template("test_car_centred", [](GameObject& root) {
        root.AddComponent<NavMeshObstacle>()->SetSize({2, 1.5f, 4});
    });
    auto shifted = Template("test_car_shifted", [](GameObject& root) {
        auto* o = root.AddComponent<NavMeshObstacle>();
        o->SetSize({2, 1.5f, 4});
        o->SetCenter({0, 0, 1});
    });
    // The database lists cars by name, so the prefabs are registered under the names that the rows
    // put into it.
    AssetRegistry::Register<Prefab>("test_car_centred", centred);
    AssetRegistry::Register<Prefab>("test_car_shifted", shifted);
    auto db = std::make_shared<Database>();
    GameObject::Create("Database")->AddComponent<DatabaseManager>(db);

    // The first centre sits half a car length from the start, less the obstacle's shift: 4 / 2 = 2
    // when centred and 2 - 1 = 1 when shifted by 1. Each further centre is 4 + 1 = 5 on. A 12-long
    // line therefore holds centres at 2, 7 and 12, while one of 6.9 stops after the first because
    // 7 is past its end.
    struct Case {
        const char* car;
        float length;
        int cars;
        float firstAt;
    };
    for (const Case& c : {
             Case{"test_car_centred", 1.9f, 0, 0},  // shorter than half the first car
             Case{"test_car_centred", 2.f, 1, 2},
             Case{"test_car_centred", 6.9f, 1, 2},
             Case{"test_car_centred", 7.f, 2, 2},  // 4 long + 1 gap between centres
             Case{"test_car_centred", 12.f, 3, 2},
             Case{"test_car_shifted", 0.9f, 0, 0},
             Case{"test_car_shifted", 1.f, 1, 1},
             Case{"test_car_shifted", 6.f, 2, 1},
         }) {
        SCOPED_TRACE(::testing::Message() << c.car << " on " << c.length);
        // The manager was given this same database object, so changing its list here is enough for
        // the next spawner to see the new car.
        db->Cars = {c.car};
        Runtime::Get().BeginDeferredAwake();
        GameObject* go = GameObject::Create("Parking");
        go->transform()->SetPosition({10, 0, 5});
        GameObject* end = GameObject::Create("End");
        // The line runs along x, away from the start's default facing, so the check on the cars'
        // forward direction means something.
        end->transform()->SetPosition({10 + c.length, 0, 5});
        auto* spawner = go->AddComponent<CarAreaSpawner>();
        spawner->EndPoint = Ref<Transform>(end->transform());
        // Equal limits leave no room for chance in the gap or the angle, so positions can be
        // checked exactly.
        spawner->m_minDistanceBetweenCars = spawner->m_maxDistanceBetweenCars = 1.f;
        spawner->m_minCarAngleOffset = spawner->m_maxCarAngleOffset = 0.f;
        Runtime::Get().EndDeferredAwake();
        rt.Step();
        std::vector<GameObject*> cars;
        for (GameObject* o : AllActiveGameObjects())
            if (o->name() == std::string(c.car) + "(Clone)") cars.push_back(o);
        ASSERT_EQ(static_cast<int>(cars.size()), c.cars);
        if (!cars.empty()) {
            // Relies on the objects being listed in the order they were created, so that index 0
            // is the car nearest the start.
            EXPECT_NEAR(cars[0]->transform()->position().x, 10 + c.firstAt, 1e-4f);
            EXPECT_NEAR(cars[0]->transform()->position().z, 5, 1e-4f);
            EXPECT_NEAR(Angle(cars[0]->transform()->forward(), Vec3::right), 0.f, 0.1f) << "cars face along the line";
        }
        if (cars.size() > 1) {
            EXPECT_NEAR(cars[1]->transform()->position().x - cars[0]->transform()->position().x, 5.f, 1e-4f);
        }
        // Removed at once rather than at the end of a frame, because the next row counts cars by
        // the same names.
        for (GameObject* o : cars) DestroyImmediate(o);
        DestroyImmediate(go);
        DestroyImmediate(end);
    }
}

// A car without an obstacle has no length to place it by. One of length 0 with a gap of 0 would
// leave the next centre on the same spot, so filling must end instead of going on for good.
TEST_F(SpawnerTest, ParkedCarLineStopsOnCarsThatCannotBeMeasuredOrDoNotAdvance) {
    AssetRegistry::Register<Prefab>("test_car_bare", Template("test_car_bare"));
    AssetRegistry::Register<Prefab>("test_car_flat", Template("test_car_flat", [](GameObject& root) {
                                        root.AddComponent<NavMeshObstacle>()->SetSize({2, 1, 0});
                                    }));
    auto db = std::make_shared<Database>();
    GameObject::Create("Database")->AddComponent<DatabaseManager>(db);
    for (const char* car : {"test_car_bare", "test_car_flat"}) {
        SCOPED_TRACE(car);
        db->Cars = {car};
        GameObject* go = GameObject::Create("Parking");
        GameObject* end = GameObject::Create("End");
        // Twenty units leave plenty of room, so it is not the line's length that stops the
        // filling.
        end->transform()->SetPosition({0, 0, 20});
        auto* spawner = go->AddComponent<CarAreaSpawner>();
        spawner->EndPoint = Ref<Transform>(end->transform());
        spawner->m_minDistanceBetweenCars = spawner->m_maxDistanceBetweenCars = 0.f;
        // Filling is called directly and no frame is stepped, so the count returned belongs to
        // this call alone.
        EXPECT_LE(spawner->FillLine(), 1);
    }
    EXPECT_TRUE(
        rt.log().Contains("car template \"test_car_bare\" has no navigation obstacle; the parking line ends here"));
}

TEST_F(SpawnerTest, PlayerSpawnerChoiceByAccountLevel) {
    struct Case {
        std::vector<int> levels;
        int accountLevel;
        std::vector<int> allowed;
    };
    // A spawner qualifies when its minimum is at or below the account level, and the given order
    // is kept: with minimums 0, 3 and 8, level 3 allows 0 and 3. When none qualifies, every
    // spawner sharing the lowest minimum is returned, so a low-level player still has somewhere to
    // appear.
    for (const Case& c : {
             Case{{0, 5}, 3, {0}}, Case{{0, 3, 8}, 3, {0, 3}}, Case{{0, 3, 8}, 8, {0, 3, 8}}, Case{{8, 3, 0}, 1, {0}},
             Case{{2, 5, 2}, 1, {2, 2}},  // none allows level 1: the lowest ones
         }) {
        std::vector<PlayerSpawner*> spawners;
        for (int level : c.levels) {
            auto* s = GameObject::Create("Spawner")->AddComponent<PlayerSpawner>();
            s->MinimalAccountLevel = level;
            spawners.push_back(s);
        }
        std::vector<int> allowed;
        for (PlayerSpawner* s : PlayerSpawnerManager::Qualifying(spawners, c.accountLevel))
            allowed.push_back(s->MinimalAccountLevel);
        EXPECT_EQ(allowed, c.allowed) << "level " << c.accountLevel;
        for (PlayerSpawner* s : spawners) DestroyImmediate(s->gameObject());
    }
    // The fallback to the lowest minimum must also cope with having no spawners at all.
    EXPECT_TRUE(PlayerSpawnerManager::Qualifying({}, 3).empty());
}

TEST_F(SpawnerTest, ManagerBringsThePlayerInAtAnAllowedSpawnerAndStartsTheMatch) {
    auto hero = Template("Hero");
    auto* db = GameObject::Create("Database")->AddComponent<DatabaseManager>(LevelDatabase());
    // The points are added as bot experience, yet they count towards the account: 250 lies in the
    // band from 200 to 300.
    db->AddExperience(ExperienceType::Bot, 250);  // account level 3
    GameObject::Create("Match")->AddComponent<GameplayManager>();
    std::vector<GameObject*> spawned;
    // The listener is registered before the spawner manager exists, so the first spawn cannot be
    // missed. It writes to a local list, so it must not be called after this test returns.
    EventHandler::RegisterEvent(
        EVENTS::SPAWN_PLAYER,
        EventListener::Function<GameObject*>(
            this, "spawned", std::function<void(GameObject*)>([&](GameObject* p) { spawned.push_back(p); })));
    // Each spawner stands in its own camera zone; only the one used puts its camera live.
    GameObject* view = GameObject::Create("Main Camera");
    // Set to something other than 0, so the 0 found at the end must come from the spawn.
    view->AddComponent<CameraBrain>()->DefaultBlendTime = 2.f;
    auto* manager = view->AddComponent<game::CameraTriggerManager>();
    std::vector<VirtualCamera*> cameras;
    // The level-5 spawner is made first, so simply taking the first one would fail. At account
    // level 3 only the level-0 spawner is allowed, which also leaves nothing to chance.
    for (auto [level, x] : {std::pair{5, 20.f}, std::pair{0, -20.f}}) {
        auto* s = Spawner<PlayerSpawner>("PlayerSpawner", {x, 0, 0});
        s->MinimalAccountLevel = level;
        s->m_playerTemplate = Ref<Prefab>(hero.get());
        GameObject* zone = GameObject::Create("Zone");
        zone->transform()->SetPosition({x, 0, 0});
        // The zones are 10 wide and 40 apart, so they cannot overlap and each spawner has a zone
        // of its own.
        zone->AddComponent<BoxCollider>()->SetSize({10, 4, 10});
        auto* trigger = zone->AddComponent<game::PathTrigger>();
        trigger->m_type = "Street";
        cameras.push_back(GameObject::Create("VCam")->AddComponent<VirtualCamera>());
        trigger->SetFace(game::PathTrigger::Side::Right, cameras.back());
        s->m_trigger = Ref<game::PathTrigger>(trigger);
        s->Side = game::PathTrigger::Side::Right;
    }
    // Created last, when the spawners, their zones and the listener are all in place.
    GameObject::Create("Spawners")->AddComponent<PlayerSpawnerManager>();
    manager->Awake();  // the zone cameras came after the manager
    rt.Step(2);
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0]->name(), "Hero(Clone)");
    EXPECT_EQ(spawned[0]->transform()->position(), Vector3(-20, 0, 0)) << "the level-0 spawner, not the level-5 one";
    EXPECT_EQ(cameras[0]->Priority, game::CameraTriggerManager::kStandbyPriority);
    EXPECT_EQ(cameras[1]->Priority, game::CameraTriggerManager::kLivePriority) << "the level-0 spawner's zone";
    EXPECT_EQ(manager->m_currentCameraSide, game::PathTrigger::Side::Right);
    EXPECT_EQ(view->GetComponent<CameraBrain>()->DefaultBlendTime, 0.f) << "the spawn is a cut";
    EXPECT_EQ(GameplayManager::state, GameplayManager::State::Started);
}

TEST_F(SpawnerTest, PickUpComesBackFourSecondsAfterItWasTaken) {
    auto medkit = Template("Medkit");
    GameObject* go = GameObject::Create("MedkitSpot");
    go->transform()->SetPosition({1, 0, 2});
    auto* item = go->AddComponent<SpawnItem>();
    item->Item = Ref<Prefab>(medkit.get());
    float started = Time::time();
    // The first item also takes the full four seconds to appear. At 50 frames a second, 400 steps
    // are 8 seconds, twice the expected wait, so a spawner that never delivers fails here instead
    // of hanging.
    ASSERT_TRUE(rt.StepUntil([&] { return item->currentItem() != nullptr; }, 400));
    EXPECT_NEAR(Time::time() - started, 4.f, 0.05f);
    EXPECT_EQ(item->currentItem()->transform()->position(), Vector3(1, 0, 2));

    GameObject* first = item->currentItem();
    // Ten seconds is more than two full waits, so a timer that kept running while the item lay
    // there would show up as a new or second copy.
    rt.StepSeconds(10.f);
    EXPECT_EQ(item->currentItem(), first) << "a pick-up never taken is never replaced";
    EXPECT_EQ(Count("Medkit(Clone)"), 1);

    Destroy(first);  // taken
    float taken = Time::time();
    // Destroy takes effect with the frame, so a step is needed before the spot counts as empty.
    // The time was noted before it, and the 0.05 tolerance covers this and the rounding to
    // 0.02-second frames.
    rt.Step();
    ASSERT_EQ(item->currentItem(), nullptr);
    ASSERT_TRUE(rt.StepUntil([&] { return item->currentItem() != nullptr; }, 400));
    EXPECT_NEAR(Time::time() - taken, 4.f, 0.05f);
    EXPECT_EQ(Count("Medkit(Clone)"), 1);
}

TEST_F(SpawnerTest, MinimapFollowsThePlayerOnceSpawned) {
    GameObject* mapObject = GameObject::Create("Minimap");
    mapObject->AddComponent<ui::RectTransform>();
    auto* map = mapObject->AddComponent<ui::Minimap>();
    mapObject->AddComponent<MinimapPlayerListener>();
    GameObject* player = GameObject::Create("Player");
    // The listener must already be on the map when the event is raised. No frame is stepped
    // afterwards, so the target has to be set during the event itself.
    EventHandler::ExecuteEvent(EVENTS::SPAWN_PLAYER, player);
    EXPECT_EQ(map->target(), player->transform());
}

}  // namespace
