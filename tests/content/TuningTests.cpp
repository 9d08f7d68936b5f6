/*
 * Checks that the JSON tuning folder turns into typed figures, that a wrong edit makes the load
 * fail with one problem naming file, place and reason, and that a reload reaches objects
 * instantiated afterwards. The figure and refusal tests call TuningLoader::LoadFolder directly,
 * with KnownTemplate deciding which prefab names exist. The others go through Tuning, whose
 * figures are shared by the whole process, so they call Tuning::Reset around their work. Edits go
 * to a ScratchFolder copy, never to the shipped files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "content/characters/BotCharacter.h"
#include "content/combat/CombatContent.h"
#include "content/combat/CombatTemplates.h"
#include "content/tuning/Tuning.h"
#include "content/tuning/TuningLoader.h"
#include "content/tuning/TuningReloadKey.h"
#include "engine/core/Engine.h"
#include "game/combat/Bullets.h"
#include "game/combat/HitPoint.h"
#include "game/combat/Weapons.h"
#include "support/ProcessId.h"
#include "support/TestRuntime.h"

using content::Tuning;
using content::TuningData;
using content::TuningLoader;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

const fs::path kShipped = fs::path(TOPDOWN_CONTENT_DIR) / "tuning";

// The prefabs the shipped figures name, standing in for the registered effects and debris.
bool KnownTemplate(const std::string& name) {
    // Names are matched whole. A prefab newly named in the shipped tuning has to be added here as
    // well, or LoadFolder reports it as unknown and returns null.
    static const std::set<std::string> known = {"debris_wood", "debris_metal", "impact_spark_loose", "death_burst"};
    return known.count(name) > 0;
}

// A file that can't be opened reads as empty text, and json::parse throws on that as it does on
// malformed JSON, so Edit works only on a file that still parses.
json Read(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return json::parse(text.str());
}

void Write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }

// A scratch copy of the shipped tuning folder, gone at the end.
struct ScratchFolder {
    // The process id keeps test programs running side by side apart. Within one process each
    // ScratchFolder has the same path, so only one may exist at a time: a second would wipe the
    // first one's files and delete the folder when it goes.
    fs::path path = fs::temp_directory_path() / ("topdown-tuning-" + std::to_string(ProcessId()));
    ScratchFolder() {
        // Clears what a run that ended early may have left under the same id; copy_file throws
        // when its target already exists.
        fs::remove_all(path);
        fs::create_directories(path);
        for (const char* name : {TuningLoader::kPropsFile, TuningLoader::kPickupsFile, TuningLoader::kCharactersFile})
            fs::copy_file(kShipped / name, path / name);
    }
    ~ScratchFolder() { fs::remove_all(path); }
    // Replaces the value at a JSON pointer and writes the whole file back. Edits to one folder add
    // up: an earlier change stays until it is edited again.
    void Edit(const char* file, const std::string& pointer, const json& value) const {
        json root = Read(path / file);
        // The non-const operator[] adds a missing object key instead of failing, which is how the
        // "helth" case gets its extra field.
        root[json::json_pointer(pointer)] = value;
        Write(path / file, root.dump(2));
    }
};

// The floats are compared exactly with the literals, so changing one of these shipped figures
// means changing it here too.
TEST(TuningFigures, ShippedFilesGiveThePropsAndPickupsTheirFigures) {
    std::vector<TuningLoader::FileProblem> problems;
    auto d = TuningLoader::LoadFolder(kShipped, KnownTemplate, problems);
    ASSERT_NE(d, nullptr) << (problems.empty() ? "" : problems.front().ToString());
    const TuningData::Prop* crate = d->FindProp("crate");
    const TuningData::Prop* barrel = d->FindProp("barrel");
    ASSERT_TRUE(crate && barrel);
    EXPECT_FALSE(crate->cylinder);
    EXPECT_TRUE(barrel->cylinder);
    EXPECT_EQ(crate->health, 600.f);
    EXPECT_EQ(crate->bonus, 15);
    EXPECT_EQ(barrel->health, 350.f);
    EXPECT_EQ(barrel->bonus, 20);
    EXPECT_EQ(barrel->size.x, 0.9f);
    EXPECT_EQ(barrel->size.y, 1.3f);
    EXPECT_EQ(crate->color.g, 0.4f);
    EXPECT_EQ(barrel->color.r, 0.42f);
    EXPECT_EQ(barrel->color.g, 0.48f);
    EXPECT_EQ(crate->debris, (std::vector<std::string>{"debris_wood", "debris_metal", "debris_wood"}));
    EXPECT_EQ(crate->debrisForce, 6.f);
    EXPECT_EQ(d->fenceHealth, 100.f);
    const TuningData::Ammunition* light = d->FindAmmunition("ammo_light");
    const TuningData::Ammunition* heavy = d->FindAmmunition("ammo_heavy");
    ASSERT_TRUE(light && heavy);
    EXPECT_EQ(light->bulletId, 1);
    EXPECT_EQ(light->rounds, 40);
    EXPECT_EQ(heavy->bulletId, 2);
    EXPECT_EQ(heavy->rounds, 8);
    EXPECT_EQ(heavy->color.b, 0.65f);
    EXPECT_EQ(d->dropRounds, 10);
    EXPECT_EQ(d->dropTakenEffect, "impact_spark_loose");
    EXPECT_EQ(d->spinDegreesPerSecond, 120.f);
    EXPECT_EQ(d->player.aimingSpeedFactor, 0.7f);
    EXPECT_EQ(d->player.jetpackForce, 0.3f);
    EXPECT_EQ(d->player.jumpHeight, 2.f);
    EXPECT_EQ(d->player.dashCooldown, 3.f);
    EXPECT_EQ(d->player.gravity, 30.f);
    EXPECT_EQ(d->player.slowFallSpeed, 1.5f);
    EXPECT_EQ(d->player.slowFallForwardSpeed, 0.1f);
    EXPECT_EQ(d->player.jetpackMaxFuel, 90.f);
    EXPECT_EQ(d->player.drag.y, 0.3f);
    EXPECT_EQ(d->player.lightRounds, 120);
    EXPECT_EQ(d->player.heavyRounds, 12);
    EXPECT_EQ(d->bot.speed, 6.f);
    EXPECT_EQ(d->bot.stoppingDistance, 0.5f);
    EXPECT_EQ(d->bot.health, 100.f);
    EXPECT_EQ(d->bot.farthestFromTarget, 16.f);
    EXPECT_EQ(d->bot.idleSeconds[0].shortest, 0.8f);
    EXPECT_EQ(d->bot.actionSeconds[1].shortest, 1.5f);
    EXPECT_EQ(d->bot.actionSeconds[2].shortest, 1.6f);
    EXPECT_EQ(d->bot.actionSeconds[2].longest, 3.f);
    EXPECT_EQ(d->bot.lightRounds, 100000);
    EXPECT_EQ(d->bot.deathEffect, "death_burst");
}

// Follows one wrong value at a time from the edit to the report. Writing 0 to /props/0/health, for
// example, must give a null result and one problem whose text is the pointer, a colon and "must be
// at least 1, not 0".
TEST(TuningFigures, BrokenFilesAreRefusedNamingFilePathAndField) {
    struct Case {
        const char* file;
        const char* pointer;
        json value;
        const char* message;
    };
    // An index in a pointer counts from 0, so /props/1/debris/1 is the second debris name of the
    // second prop. The nullptr row writes a JSON null, which the loader has to report as a missing
    // field.
    const Case cases[] = {
        {"props.json", "/props/0/health", 0, "/props/0/health: must be at least 1, not 0"},
        {"props.json", "/props/1/health", "lots", "/props/1/health: must be a number, not \"lots\""},
        {"props.json", "/props/0/shape", "sphere", "/props/0/shape: must be cube or cylinder, not \"sphere\""},
        {"props.json", "/props/1/debris/1", "debris_metl", "/props/1/debris/1: no prefab named \"debris_metl\""},
        {"props.json", "/props/0/debris", json::array(),
         "/props/0/debris: must be a list of at least one name, not a list"},
        {"props.json", "/props/1/name", "crate", "/props/1/name: the name \"crate\" is used twice"},
        {"props.json", "/props/0/size", json::array({1, 2}),
         "/props/0/size: must be a list of three numbers (x, y, z), not a list"},
        {"props.json", "/props/0/color", json::array({1, 2, 0}),
         "/props/0/color: must be a list of three numbers from 0 to 1 (red, green, blue), not a list"},
        {"props.json", "/props/0/helth", 5, "/props/0/helth: unknown field"},
        {"props.json", "/fence", 100, "/fence: must be an object, not a number"},
        {"pickups.json", "/ammunition/0/pocket", "medium",
         "/ammunition/0/pocket: must be light or heavy, not \"medium\""},
        {"pickups.json", "/ammunition/1/rounds", 0,
         "/ammunition/1/rounds: must be a whole number from 1, not a number"},
        {"pickups.json", "/weaponDrop/takenEffect", "spark", "/weaponDrop/takenEffect: no prefab named \"spark\""},
        {"pickups.json", "/spinDegreesPerSecond", nullptr, "/spinDegreesPerSecond: missing"},
        {"characters.json", "/bot/idleSeconds/player", json::array({3, 1}),
         "/bot/idleSeconds/player: must be [shortest, longest]: two numbers from 0, the shortest first, not a list"},
        {"characters.json", "/bot/actionSeconds/boss", json::array({1, 2}), "/bot/actionSeconds/boss: unknown field"},
        {"characters.json", "/bot/deathEffect", "death_bust", "/bot/deathEffect: no prefab named \"death_bust\""},
        {"characters.json", "/player/drag", "fast",
         "/player/drag: must be a list of three numbers (x, y, z), not a string"},
        {"characters.json", "/player/jetpackFuel", -1, "/player/jetpackFuel: must be at least 0, not -1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.pointer);
        // A fresh copy for each row keeps the edits from adding up, so the row's own error is the
        // only one to find.
        ScratchFolder scratch;
        scratch.Edit(c.file, c.pointer, c.value);
        std::vector<TuningLoader::FileProblem> problems;
        EXPECT_EQ(TuningLoader::LoadFolder(scratch.path, KnownTemplate, problems), nullptr);
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].file, scratch.path / c.file);
        EXPECT_EQ(problems[0].problem.ToString(), c.message);
    }
    ScratchFolder scratch;
    Write(scratch.path / "pickups.json", "{\"ammunition\": [");
    std::vector<TuningLoader::FileProblem> problems;
    EXPECT_EQ(TuningLoader::LoadFolder(scratch.path, KnownTemplate, problems), nullptr);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].file, scratch.path / "pickups.json");
    EXPECT_EQ(problems[0].problem.place, "");
}

// Gives a test a running engine, registered combat assets and freshly reset tuning. The helpers
// read a figure from a newly made object, which is where a reload has to show.
class TuningReload : public ::testing::Test {
protected:
    void SetUp() override {
        Tuning::Reset();
        content::RegisterCombatAssets();
    }
    void TearDown() override { Tuning::Reset(); }

    // Makes a new crate at each call, because a reload is meant to show on the next copy. The
    // search goes into the children. -1 stands for a missing HitPoint and can't pass for a figure,
    // since a prop's health must be at least 1.
    static float CrateHealth() {
        engine::GameObject* crate = engine::Instantiate(*content::combat::Template("crate"));
        auto* hp = crate->GetComponentInChildren<TopDownShooter::HitPoint>();
        return hp ? hp->MaxHitPoint : -1.f;
    }
    static float BotHealth() {
        engine::GameObject* bot = engine::Instantiate(content::BotCharacterPrefab());
        auto* hp = bot->GetComponent<TopDownShooter::HitPoint>();
        return hp ? hp->MaxHitPoint : -1.f;
    }
    static int LightRounds() {
        engine::GameObject* box = engine::Instantiate(*content::combat::Template("ammo_light"));
        auto* bullets = box->GetComponent<TopDownShooter::Bullets>();
        return bullets ? bullets->BulletAmount : -1;
    }

    // As a member it is built before SetUp and destroyed after TearDown, so both run while the
    // engine runtime exists.
    engine::testing::TestRuntime rt;
};

// The tuning is read on first use: a bot built before anything else in a
// fresh run (the bot's template is made once per process and registers the
// effects only then) must not read it while the effects it names are
// unregistered, and so get no figures.
TEST(TuningFirstUse, ABotBuiltFirstGetsTheShippedFigures) {
    {
        // Uses up the template's one making in a runtime that ends with this block, so the prefab
        // call further down gets the finished template under a new runtime.
        engine::testing::TestRuntime earlier;
        content::BotCharacterPrefab();
    }
    // Forgets any figures read in the block, so the bot below has to trigger a fresh read.
    Tuning::Reset();
    engine::testing::TestRuntime rt;
    engine::GameObject* bot = engine::Instantiate(content::BotCharacterPrefab());
    auto* hp = bot->GetComponent<TopDownShooter::HitPoint>();
    ASSERT_NE(hp, nullptr);
    EXPECT_EQ(hp->MaxHitPoint, 100.f);
    EXPECT_TRUE(Tuning::Problems().empty());
    EXPECT_NE(content::combat::Template("crate"), nullptr);
    Tuning::Reset();
}

// Runs one folder through a good reload, a wrong value, a renamed prop and a repair. The crate's
// health shows which figures are in force at each stage: 600, 123, 123, 123, 200.
TEST_F(TuningReload, NewFiguresApplyToTheNextCopyAndABrokenFileKeepsTheOld) {
    ASSERT_EQ(CrateHealth(), 600.f);
    ASSERT_EQ(LightRounds(), 40);
    ASSERT_EQ(BotHealth(), 100.f);
    ScratchFolder scratch;
    scratch.Edit("props.json", "/props/0/health", 123);
    scratch.Edit("pickups.json", "/ammunition/0/rounds", 55);
    scratch.Edit("characters.json", "/bot/health", 140);
    std::string problem;
    ASSERT_TRUE(Tuning::Reload(scratch.path, problem)) << problem;
    EXPECT_EQ(CrateHealth(), 123.f);
    EXPECT_EQ(LightRounds(), 55);
    EXPECT_EQ(BotHealth(), 140.f);

    // The other two files keep their valid edits, so props.json is the only reason to refuse.
    scratch.Edit("props.json", "/props/0/health", "lots");
    content::TuningReloadKey* key = content::TuningReloadKey::Create(scratch.path);
    EXPECT_FALSE(key->ReloadNow());
    // On screen the file is named from the tuning folder on; the log has its whole path.
    EXPECT_EQ(key->message(), std::string(content::TuningReloadKey::kRefusedPrefix) +
                                  (scratch.path.filename() / "props.json").string() +
                                  ": /props/0/health: must be a number, not \"lots\"");
    EXPECT_TRUE(key->showing());
    EXPECT_EQ(CrateHealth(), 123.f);

    // A renamed prop would leave the arenas' "crate" without figures while the game runs.
    scratch.Edit("props.json", "/props/0/health", 200);
    // The new health of 200 is valid, but the rename makes the whole reload fail, so the crate
    // below still has 123.
    scratch.Edit("props.json", "/props/0/name", "box");
    EXPECT_FALSE(Tuning::Reload(scratch.path, problem));
    EXPECT_EQ(problem,
              (scratch.path / "props.json").string() + ": /props: the props' names change only with a restart");
    EXPECT_EQ(CrateHealth(), 123.f);

    // Restoring the name leaves the 200 from the earlier edit in place, so this reload succeeds
    // and brings it in.
    scratch.Edit("props.json", "/props/0/name", "crate");
    EXPECT_TRUE(key->ReloadNow());
    EXPECT_EQ(key->message(), content::TuningReloadKey::kReloaded);
    EXPECT_EQ(CrateHealth(), 200.f);
}

}  // namespace
