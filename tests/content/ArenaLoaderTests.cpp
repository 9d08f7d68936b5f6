/*
 * Loads the shipped city arena through ArenaLoader and checks its figures, then spoils fresh
 * copies of its JSON one slip at a time and compares the exact problem text. Both tests read the
 * file again through City(), so a change made for one case cannot reach the next. The indices and
 * paths they expect follow the order of entries in the city's file, so reordering blocks, pickups
 * or zones there means changing them here too. The last test builds a throwaway tree of folders to
 * check which ones the catalog lists and in what order.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "content/arena/ArenaCatalog.h"
#include "content/arena/ArenaLoader.h"

using content::ArenaCatalog;
using content::ArenaData;
using content::ArenaLoader;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// The templates the city names, standing in for the registered combat templates.
bool KnownTemplate(const std::string& kind) {
    // A kind outside this set is what the loader reports as "no prefab named", so a new kind of
    // prop or pickup in the city's file needs an entry here as well.
    static const std::set<std::string> known = {"ammo_light", "ammo_heavy", "drop_shotgun", "drop_machine_gun",
                                                "drop_rifle", "crate",      "barrel",       "fence"};
    return known.count(kind) > 0;
}

// If the file cannot be opened the text stays empty and json::parse throws, so the test stops with
// an exception instead of going on with an empty arena.
json City() {
    std::ifstream in(std::string(TOPDOWN_CONTENT_DIR) + "/arenas/city/arena.json");
    std::ostringstream text;
    text << in.rdbuf();
    return json::parse(text.str());
}

// Gives the loader's problems as text, in the order it added them. The null check is an EXPECT, so
// the list still comes back for the caller to compare when that check fails.
std::vector<std::string> Problems(const json& arena) {
    std::vector<game::ContentProblem> problems;
    auto loaded = ArenaLoader::LoadJson(arena, KnownTemplate, problems);
    EXPECT_EQ(loaded == nullptr, !problems.empty()) << "an arena comes back exactly when it has no problem";
    std::vector<std::string> out;
    for (const auto& p : problems) out.push_back(p.ToString());
    return out;
}

// Figures of the city as the game built them before they moved to its file:
// each must be the very float the code's literal was.
TEST(ArenaLoader, TheCityLoadsWithTheFiguresItWasBuiltWith) {
    std::vector<game::ContentProblem> problems;
    auto city = ArenaLoader::LoadJson(City(), KnownTemplate, problems);
    ASSERT_TRUE(city) << (problems.empty() ? "" : problems[0].ToString());
    const ArenaData& a = *city;
    EXPECT_EQ(a.floorSize, engine::Vector3(60, 1, 60));
    // Asserted, not just expected, because blocks[3] and blocks[5] are read below and a shorter
    // list would be read past its end.
    ASSERT_EQ(a.blocks.size(), 6u);
    EXPECT_EQ(a.blocks[3].name, "LowWallA");
    EXPECT_EQ(a.blocks[3].size, engine::Vector3(8, 1.2f, 1));
    // A block holds its material as an index into a.materials, so the colour is looked up through
    // that index.
    EXPECT_EQ(a.materials[static_cast<size_t>(a.blocks[3].material)].color, engine::Color(0.55f, 0.3f, 0.24f));
    EXPECT_EQ(a.materials[static_cast<size_t>(a.blocks[5].material)].color, engine::Color(0.62f, 0.6f, 0.56f));
    // EXPECT_EQ compares floats exactly; EXPECT_FLOAT_EQ would let a value up to four units in the
    // last place away pass.
    EXPECT_EQ(a.parking.minGap, 1.2f);
    EXPECT_EQ(a.parking.maxGap, 2.5f);
    ASSERT_EQ(a.playerEntries.size(), 3u);
    EXPECT_EQ(a.playerEntries[2].level, 8);
    EXPECT_EQ(a.playerEntries[2].yaw, -135.f);
    EXPECT_EQ(a.botPlaces.size(), 8u);
    EXPECT_EQ(a.botRamp.secondsPerExtraHunter, 20.f);
    EXPECT_EQ(a.props[1].at, engine::Vector3(-7.5f, 0, -4.5f));
    EXPECT_EQ(a.cameraLerpSeconds, 1.2f);
    ASSERT_EQ(a.cameraZones.size(), 5u);
    const ArenaData::Zone& west = a.cameraZones[2];
    ASSERT_TRUE(west.hasRail);
    EXPECT_EQ(west.rail.at, engine::Vector3(-26.5f, 0, -14));
    EXPECT_EQ(west.rail.damping, 0.3f);
    EXPECT_EQ(west.faces[0].camera, "VCam WestStreet Rail");
    EXPECT_FALSE(west.faces[0].makesCamera);
    EXPECT_EQ(a.cameraZones[0].faces[1].follow.yaw, 35.f);
    EXPECT_EQ(a.pieces.skillFountains[0].at, engine::Vector3(14.5f, 0, -22));
    EXPECT_EQ(a.pieces.platforms[0].at, engine::Vector3(-12, 1.2f, 25));
    EXPECT_EQ(a.occluders.size(), 8u);
}

// Each case changes one thing in a sound city and expects exactly one problem, so the loader must
// name the slip without adding complaints that merely follow from it.
TEST(ArenaLoader, EachSlipInAnArenaFileIsNamedByItsPathAndField) {
    struct Case {
        const char* what;
        std::function<void(json&)> slip;
        const char* says;
    };
    // A duplicate is reported where the second one stands, not where the slip was made. Block 3
    // renamed to "Kiosk" is reported at /blocks/5, the Kiosk proper, because block 3 is read
    // first. Entry 2 given level 3 is reported at itself, because entry 1 already holds that
    // level.
    const Case cases[] = {
        {"missing field", [](json& a) { a["blocks"][0].erase("size"); }, "/blocks/0/size: missing"},
        {"wrong kind", [](json& a) { a["bots"] = "eight"; }, "/bots: must be a whole number from 0, not \"eight\""},
        {"short place",
         [](json& a) {
             // The braces make a JSON array of two numbers, one short of a place.
             a["pickups"][1]["at"] = {1, 2};
         },
         "/pickups/1/at: must be a list of three numbers (x, y, z), not a list"},
        {"unknown prefab", [](json& a) { a["pickups"][3]["kind"] = "ammo_ligth"; },
         "/pickups/3/kind: no prefab named \"ammo_ligth\""},
        {"unknown prop", [](json& a) { a["props"][0]["kind"] = "piano"; }, "/props/0/kind: no prefab named \"piano\""},
        {"unknown material", [](json& a) { a["blocks"][2]["material"] = "Marble"; },
         "/blocks/2/material: no material named \"Marble\""},
        {"no level 0 entry", [](json& a) { a["playerEntries"][0]["level"] = 1; },
         "/playerEntries: no entry for account level 0"},
        {"a level twice", [](json& a) { a["playerEntries"][2]["level"] = 3; },
         "/playerEntries/2/level: level 3 has an entry already"},
        {"a block name twice", [](json& a) { a["blocks"][3]["name"] = "Kiosk"; },
         "/blocks/5/name: the name \"Kiosk\" is used twice"},
        {"a camera name twice",
         [](json& a) { a["cameraZones"]["zones"][1]["faces"][0]["camera"]["name"] = "VCam Square West"; },
         "/cameraZones/zones/1/faces/0/camera/name: the name \"VCam Square West\" is used twice"},
        {"misspelt field", [](json& a) { a["parking"]["maxgap"] = 3; }, "/parking/maxgap: unknown field"},
        {"unknown side", [](json& a) { a["cameraZones"]["zones"][0]["faces"][0]["side"] = "North"; },
         "/cameraZones/zones/0/faces/0/side: must be Top, Bottom, Left or Right, not \"North\""},
        {"camera not made yet", [](json& a) { a["cameraZones"]["zones"][0]["faces"][0]["camera"] = "VCam Yard West"; },
         "/cameraZones/zones/0/faces/0/camera: no camera named \"VCam Yard West\" before it"},
        {"entry in no zone", [](json& a) { a["playerEntries"][1]["zone"] = "Zone Roof"; },
         "/playerEntries/1/zone: no camera zone named \"Zone Roof\""},
        {"occluder of nothing", [](json& a) { a["occluders"][0] = "Tower"; },
         "/occluders/0: no wall or block named \"Tower\""},
        {"no bot places", [](json& a) { a["botPlaces"] = json::array(); },
         "/botPlaces: must be a list of at least one place"},
        {"colour out of range",
         [](json& a) {
             // The length is right here, so only the 1.5 can bring on the message; it still ends
             // in "not a list", as it does for a place of the wrong length.
             a["materials"][0]["color"] = {1.5, 0, 0};
         },
         "/materials/0/color: must be a list of three numbers from 0 to 1 (red, green, blue), not a list"},
        {"pieces missing", [](json& a) { a.erase("movementPieces"); }, "/movementPieces: missing"},
    };
    // The unchanged city has to pass first, or a problem of its own would turn up in every case
    // below.
    ASSERT_TRUE(Problems(City()).empty());
    for (const Case& c : cases) {
        json arena = City();
        c.slip(arena);
        const std::vector<std::string> problems = Problems(arena);
        EXPECT_EQ(problems, std::vector<std::string>{c.says}) << c.what;
    }
    // A slip at the root has no path to put in front, so the message starts with the arena itself.
    EXPECT_EQ(Problems(json::array()), std::vector<std::string>{"the arena must be an object, not a list"});
}

TEST(ArenaCatalog, ListsArenaFoldersTheDefaultFirst) {
    // The process id keeps test runs going on at the same time out of each other's folders.
    const fs::path root = fs::temp_directory_path() / ("topdown-arenas-" + std::to_string(::getpid()));
    for (const char* name : {"harbour", "city", "alley", "notes"}) fs::create_directories(root / name);
    // Each temporary stream closes at the end of its statement, so the files are complete before
    // the catalog looks. An empty object is enough: listing does not ask whether the arena would
    // load.
    for (const char* name : {"harbour", "city", "alley"}) std::ofstream(root / name / "arena.json") << "{}";
    // The folders were made with harbour first, so this order comes from the catalog: the default
    // leads and the others follow by name.
    EXPECT_EQ(ArenaCatalog::NamesIn(root), (std::vector<std::string>{"city", "alley", "harbour"}))
        << "a folder without arena.json is no arena";
    // A root that does not exist gives an empty list, not an exception.
    EXPECT_TRUE(ArenaCatalog::NamesIn(root / "missing").empty());
    fs::remove_all(root);
    EXPECT_EQ(ArenaCatalog::Names().front(), ArenaCatalog::kDefault) << "the shipped arenas";
}

}  // namespace
