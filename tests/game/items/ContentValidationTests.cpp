/*
 * Checks that DatabaseLoader turns good content into a database and bad content into exact
 * messages that say where the fault is. The usual path starts from the JSON of ValidBase, changes
 * a field or two and hands the result to Problems, which runs the loader and returns the reported
 * lines as text. The table-driven tests give BrokenCase entries to ExpectEachReported, which
 * repeats that path per entry and compares whole lines, so rewording a loader message means
 * changing the text here too. The remaining tests go through LoadText and LoadFile, or read loaded
 * weapons back to see that their figures arrived.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "game/items/ContentLocator.h"
#include "game/items/Database.h"
#include "game/items/DatabaseLoader.h"
#include "game/items/ItemCategory.h"
#include "game/items/ItemCollection.h"
#include "game/items/ItemType.h"
#include "game/items/WeaponItem.h"

using namespace game;
using json = nlohmann::json;

namespace {

// The smallest database the game accepts.
json ValidBase() {
    // The order of the entries matters as much as their content, because the tests reach them by
    // position: items[2] is the skin, items[3] the pistol, items[4] the rifle, and
    // experienceTables[2] is Account. Add new entries at the end of a list, or the edits and the
    // places quoted in the expected messages no longer match. Each call parses the text afresh, so
    // a caller may change its copy freely.
    return json::parse(R"({
      "itemTypes": [{"id": "head", "name": "Head"}, {"id": "body", "name": "Body"},
                    {"id": "skin", "name": "Skin"}, {"id": "weapon", "name": "Weapon"}],
      "categories": [{"id": "Head", "name": "Head", "itemTypes": ["head"]},
                     {"id": "Body", "name": "Body", "itemTypes": ["body"]},
                     {"id": "Weapon", "name": "Weapon", "itemTypes": ["weapon"]}],
      "items": [
        {"kind": "part", "id": "head_a", "name": "Helmet", "type": "head"},
        {"kind": "part", "id": "body_a", "name": "Armour", "type": "body"},
        {"kind": "skin", "id": "skin_a", "name": "Soldier", "type": "skin", "hp": 100,
         "parts": [{"category": "Head", "item": "head_a"}, {"category": "Body", "item": "body_a"}]},
        {"kind": "weapon", "id": "pistol", "name": "Pistol", "type": "weapon", "index": 0, "animation": "Handgun", "magazine": 12, "reloadTime": 1, "ammo": "Light"},
        {"kind": "weapon", "id": "rifle", "name": "Rifle", "type": "weapon", "index": 1, "animation": "Infantry", "magazine": 12, "reloadTime": 1, "ammo": "Light"}
      ],
      "experienceTables": [
        {"type": "Object", "max": 1000, "levels": [{"from": 0, "to": 100}, {"from": 100, "to": 250}, {"from": 250, "to": 1000}]},
        {"type": "Bot", "max": 1000, "levels": [{"from": 0, "to": 100}, {"from": 100, "to": 250}, {"from": 250, "to": 1000}]},
        {"type": "Account", "max": 1000, "levels": [{"from": 0, "to": 1000}]}
      ],
      "weaponCategory": "Weapon",
      "defaultSkin": "skin_a",
      "defaultWeapon": "pistol"
    })");
}

// Runs the loader on the JSON and returns each problem as the line ToString makes of it, in the
// order reported. An empty result means the content was accepted.
std::vector<std::string> Problems(const json& root) {
    std::vector<ContentProblem> problems;
    auto db = DatabaseLoader::LoadJson(root, problems);
    // Checked on each call, so the broken cases also prove that a reported problem withholds the
    // database. The check is non-fatal, and the lines are still returned for the caller to
    // compare.
    EXPECT_EQ(db == nullptr, !problems.empty()) << "a database comes back exactly when there is no problem";
    std::vector<std::string> out;
    for (const auto& p : problems) out.push_back(p.ToString());
    return out;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    // The line break goes in front of each entry, so the list starts on its own line after the
    // failure text and an empty list adds nothing.
    for (const auto& l : lines) out += "\n  " + l;
    return out;
}

// The base has to load without problems first, since otherwise a broken case could be reporting a
// fault of the base instead of its own. The shipped file is then loaded from disk through the same
// loader.
TEST(ContentValidation, TheBaseAndTheShippedDatabaseAreClean) {
    // The part after << is evaluated only on failure, so the second load costs nothing when the
    // base is accepted.
    EXPECT_TRUE(Problems(ValidBase()).empty()) << Joined(Problems(ValidBase()));

    std::vector<ContentProblem> problems;
    auto path = ContentLocator::DatabasePath();
    // Fatal, because an empty path means the database was not located and loading it would only
    // hide that behind a different error.
    ASSERT_FALSE(path.empty());
    auto db = DatabaseLoader::LoadFile(path, problems);
    // The checks below dereference db, so the test has to stop here when loading fails. The
    // message quotes the first problem and guards against an empty list.
    ASSERT_NE(db, nullptr) << problems.size()
                           << " problems, first: " << (problems.empty() ? "" : problems[0].ToString());
    // What the rest of the game counts on from the shipped content.
    for (const char* weapon : {"pistol", "rifle", "shotgun", "rocket_launcher", "flame_thrower"})
        EXPECT_NE(dynamic_cast<WeaponItem*>(db->GetItem(weapon)), nullptr) << weapon;
    auto* skinType = db->GetItemType("skin");
    // The typed filter returns just the skins of the class asked for, so each of the three classes
    // needs at least three skins of its own.
    for (ItemClass c : {ItemClass::Super, ItemClass::Mega, ItemClass::Legend})
        EXPECT_GE(db->FilterItems<ItemCollection>(skinType, c).size(), 3u);
    // Fatal because the next line reads through the pointer. The default skin must be of level 0.
    ASSERT_NE(db->DefaultSkin, nullptr);
    EXPECT_EQ(db->DefaultSkin->Level(), 0);
    EXPECT_GT(dynamic_cast<WeaponItem*>(db->GetItem("rocket_launcher"))->ExplosionRadius, 0.f);
}

// One way to spoil the base database, together with the line the loader must then report.
struct BrokenCase {
    const char* name;
    // Receives a private copy of the base and edits it in place. Indexing with [] adds a missing
    // key, so a mistyped key in an edit creates a new field instead of failing.
    std::function<void(json&)> breakIt;
    const char* expected;  // one of the reported lines, word for word
};

// Breaks the base database one way per case and looks for the expected line among the problems.
template <size_t N>
void ExpectEachReported(const BrokenCase (&cases)[N]) {
    // N is deduced from the array, so a new case needs no count to be updated. The checks are
    // non-fatal, and one failing case does not hide the ones after it.
    for (const BrokenCase& c : cases) {
        // A new base per case keeps the edits from piling up.
        json j = ValidBase();
        c.breakIt(j);
        auto lines = Problems(j);
        // The expected text must equal a whole line, not part of one. Additional lines are
        // tolerated because one edit can upset several rules: renaming the Account table to Bot
        // gives a second Bot table and also leaves Account without one.
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.expected), lines.end())
            << c.name << ": expected\n  " << c.expected << "\ngot" << Joined(lines);
    }
}

// Covers references between entries, the shape of the experience tables, required top-level
// fields, value kinds and numeric limits. The place in a message is the list position plus the id
// or table type, and for nested faults the inner position as well.
TEST(ContentValidation, ReportsEachFaultWithItsPlace) {
    // Numbers are refused at two stages, and the messages differ. An index of 4294967296 does not
    // fit an int and is refused as "more than 2147483647", while 2147483647 fits and then fails
    // the range 0 to 63. In the same way a bulletSpeed of 1e300 is too large for a float, while an
    // explosionRadius of 1e6 fits and fails its range. Limits on fractional fields are printed
    // with six significant digits, so 16777216 reads 1.67772e+07. For tables, the later level is
    // named: with levels[1] ending at 250, a levels[2] that starts at 260 is a gap.
    const BrokenCase cases[] = {
        {"duplicate item id", [](json& j) { j["items"][4]["id"] = "pistol"; },
         "items[4] \"pistol\": duplicate id (first at items[3] \"pistol\")"},
        {"duplicate category id", [](json& j) { j["categories"][1]["id"] = "Head"; },
         "categories[1] \"Head\": duplicate id (first at categories[0] \"Head\")"},
        {"unknown item type", [](json& j) { j["items"][0]["type"] = "hed"; },
         "items[0] \"head_a\": item type \"hed\" does not exist"},
        {"category accepting an unknown type", [](json& j) { j["categories"][0]["itemTypes"] = {"helm"}; },
         "categories[0] \"Head\": item type \"helm\" does not exist"},
        {"part in an unknown category", [](json& j) { j["items"][2]["parts"][0]["category"] = "Hat"; },
         "items[2] \"skin_a\" parts[0]: category \"Hat\" does not exist"},
        {"unknown part", [](json& j) { j["items"][2]["parts"][1]["item"] = "nope"; },
         "items[2] \"skin_a\" parts[1]: item \"nope\" does not exist"},
        {"default skin whose part does not fit", [](json& j) { j["items"][2]["parts"][0]["item"] = "body_a"; },
         "items[2] \"skin_a\" parts[0]: item \"body_a\" of type \"body\" does not fit category \"Head\", which accepts "
         "\"head\""},
        {"a part under the skin type",
         [](json& j) {
             // The base has items 0 to 4, so the appended part becomes items[5], the position the
             // message quotes. The list of key and value pairs is turned into a JSON object.
             j["items"].push_back({{"kind", "part"}, {"id", "loose"}, {"name", "Loose"}, {"type", "skin"}});
         },
         "items[5] \"loose\": a part under item type \"skin\", which holds skins (first: items[2] \"skin_a\"); a "
         "filter "
         "by this type would meet an item of the wrong kind"},
        {"a weapon of a type the weapon category refuses", [](json& j) { j["items"][4]["type"] = "head"; },
         "items[4] \"rifle\": item type \"head\" does not fit the weapon category \"Weapon\", which accepts "
         "\"weapon\""},
        {"two weapons in one slot", [](json& j) { j["items"][4]["index"] = 0; },
         "items[4] \"rifle\": weapon index 0 is already used by items[3] \"pistol\""},
        {"table not starting at 0", [](json& j) { j["experienceTables"][0]["levels"][0]["from"] = 5; },
         "experienceTables[0] (Object): levels[0] starts at 5, not at 0"},
        {"gap", [](json& j) { j["experienceTables"][1]["levels"][2]["from"] = 260; },
         "experienceTables[1] (Bot) levels[2]: starts at 260 but levels[1] ends at 250: a gap"},
        {"overlap", [](json& j) { j["experienceTables"][1]["levels"][1]["to"] = 300; },
         "experienceTables[1] (Bot) levels[2]: starts at 250 but levels[1] ends at 300: an overlap"},
        {"stops short of Max - 1", [](json& j) { j["experienceTables"][2]["levels"][0]["to"] = 999; },
         "experienceTables[2] (Account): levels stop at 999, short of Max - 1 = 999"},
        {"no table for a kind", [](json& j) { j["experienceTables"].erase(2); },
         "experienceTables: no table for Account"},
        {"two tables for a kind", [](json& j) { j["experienceTables"][2]["type"] = "Bot"; },
         "experienceTables[2] (Bot): second table for Bot (first at experienceTables[1])"},
        {"no default skin", [](json& j) { j.erase("defaultSkin"); }, "defaultSkin: missing"},
        {"default skin that does not exist", [](json& j) { j["defaultSkin"] = "skin_b"; },
         "defaultSkin: item \"skin_b\" does not exist"},
        {"default weapon that is a part", [](json& j) { j["defaultWeapon"] = "head_a"; },
         "defaultWeapon: \"head_a\" is a part, not a weapon"},
        {"no default weapon", [](json& j) { j.erase("defaultWeapon"); }, "defaultWeapon: missing"},
        {"no weapon category", [](json& j) { j.erase("weaponCategory"); }, "weaponCategory: missing"},
        {"empty default name", [](json& j) { j["defaultPlayerName"] = " "; }, "defaultPlayerName: missing"},
        {"a value of the wrong kind", [](json& j) { j["items"][0]["level"] = "3"; },
         "items[0] \"head_a\": \"level\" must be a whole number, not a string"},
        {"an unknown enumeration name", [](json& j) { j["items"][3]["class"] = "Ultra"; },
         "items[3] \"pistol\": \"class\" is \"Ultra\", not one of Super, Mega, Legend"},
        {"a misspelt field", [](json& j) { j["items"][3]["damgae"] = 5; },
         "items[3] \"pistol\": unknown field \"damgae\""},
        {"an item that is not an object", [](json& j) { j["items"][1] = 7; },
         "items[1]: must be an object, not a number"},
        {"no item list", [](json& j) { j.erase("items"); }, "items: missing"},
        // Numbers the game would overflow on or allocate from.
        {"a weapon index at the top of int", [](json& j) { j["items"][4]["index"] = 2147483647; },
         "items[4] \"rifle\": index is 2147483647, must be from 0 to 63"},
        {"a weapon index that would allocate without end", [](json& j) { j["items"][4]["index"] = 100000000; },
         "items[4] \"rifle\": index is 100000000, must be from 0 to 63"},
        {"an index past 32 bits", [](json& j) { j["items"][4]["index"] = 4294967296ull; },
         "items[4] \"rifle\": \"index\" is 4294967296, more than 2147483647"},
        {"damage that overflows the score", [](json& j) { j["items"][3]["damage"] = 2147483647; },
         "items[3] \"pistol\": damage is 2147483647, must be from 0 to 100000"},
        {"a speed past a float", [](json& j) { j["items"][3]["bulletSpeed"] = 1e300; },
         "items[3] \"pistol\": \"bulletSpeed\" is 1e+300, too large for the game"},
        {"a huge explosion", [](json& j) { j["items"][3]["explosionRadius"] = 1e6; },
         "items[3] \"pistol\": explosionRadius is 1e+06, must be from 0 to 100"},
        {"huge health", [](json& j) { j["items"][2]["hp"] = 2147483647; },
         "items[2] \"skin_a\": hp is 2147483647, must be from 1 to 1000000"},
        {"a level nobody reaches", [](json& j) { j["items"][0]["level"] = 2000000; },
         "items[0] \"head_a\": level is 2000000, must be from 0 to 1000"},
        {"a table cap past exact counting", [](json& j) { j["experienceTables"][2]["max"] = 2147483647; },
         "experienceTables[2] (Account): max is 2147483647, must be from 1 to 16777216"},
        {"a table bound past exact counting", [](json& j) { j["experienceTables"][2]["levels"][0]["to"] = 1e9; },
         "experienceTables[2] (Account) levels[0]: to is 1e+09, must be from 0 to 1.67772e+07"},
        {"a vibration of an hour",
         [](json& j) {
             // The base has no vibration entry, so this creates one. The double braces make an
             // object with one key; a single pair would make a two-element array.
             j["vibration"] = {{"botDie", 3600000}};
         },
         "vibration: botDie is 3600000, must be from 0 to 10000"},
        {"a running speed past sense", [](json& j) { j["defaultSpeed"] = 1e9; },
         "defaultSpeed: the speed is 1e+09, must be from 0 to 1000"},
    };
    ExpectEachReported(cases);
}

// Follows values from the JSON into the WeaponItem fields, for a weapon that sets them all and for
// one that leaves the optional ones out.
TEST(ContentValidation, WeaponFiguresReachTheWeaponRecord) {
    json j = ValidBase();
    // update replaces the magazine, reload time and ammunition the rifle already has and adds the
    // look fields it lacks, leaving its id, type, index and animation alone. The new values differ
    // from the base, where the magazine is 12 and the reload time 1, so a figure that was not read
    // shows up.
    j["items"][4].update({{"magazine", 7},
                          {"reloadTime", 2.5},
                          {"ammo", "Heavy"},
                          {"color", {0.1, 0.2, 0.3}},
                          {"barrelLength", 0.8},
                          {"barrelThickness", 0.2},
                          {"barrels", 2},
                          {"discharge", "Flame"},
                          {"showsLoadedRound", true}});
    std::vector<ContentProblem> problems;
    auto db = DatabaseLoader::LoadJson(j, problems);
    // The message is built only on failure, so problems[0] is not touched when loading succeeds.
    ASSERT_NE(db, nullptr) << problems[0].ToString();
    const auto* rifle = dynamic_cast<WeaponItem*>(db->GetItem("rifle"));
    ASSERT_NE(rifle, nullptr);
    EXPECT_EQ(rifle->magazine, 7);
    EXPECT_FLOAT_EQ(rifle->ReloadTime, 2.5f);
    // BulletIdOf gives the ammunition kind as a number: 2 for the rifle's Heavy here and 1 for the
    // pistol's Light below.
    EXPECT_EQ(BulletIdOf(rifle->ammunition), 2);
    // Arrays are compared exactly, so each channel has to come out as the very float its literal
    // gives, with red, green and blue kept in order.
    EXPECT_EQ(rifle->look.color, (std::array<float, 3>{0.1f, 0.2f, 0.3f}));
    EXPECT_FLOAT_EQ(rifle->look.barrelLength, 0.8f);
    EXPECT_FLOAT_EQ(rifle->look.barrelThickness, 0.2f);
    EXPECT_EQ(rifle->look.barrels, 2);
    EXPECT_EQ(rifle->look.discharge, WeaponDischarge::Flame);
    EXPECT_TRUE(rifle->look.showsLoadedRound);
    // A weapon that leaves out its look is a plain single-barrelled gun that ejects shells.
    const auto* pistol = dynamic_cast<WeaponItem*>(db->GetItem("pistol"));
    EXPECT_EQ(BulletIdOf(pistol->ammunition), 1);
    EXPECT_EQ(pistol->look.barrels, 1);
    EXPECT_EQ(pistol->look.discharge, WeaponDischarge::Shells);
    EXPECT_FALSE(pistol->look.showsLoadedRound);
}

// The same procedure for the figures of a weapon: required ones that are absent, values of the
// wrong kind, unknown names and numbers outside their range.
TEST(ContentValidation, ReportsEachWrongWeaponFigureWithItsItemAndField) {
    // The wording shows which check refused the value. A missing ammo also lists the accepted
    // names, while a missing magazine is only called missing. A magazine of 2.5 is refused for its
    // kind, before any range applies, whereas 0 is a whole number and fails the range from 1 to
    // 100000.
    const BrokenCase cases[] = {
        {"no magazine", [](json& j) { j["items"][3].erase("magazine"); },
         "items[3] \"pistol\": \"magazine\" is missing"},
        {"no reload time", [](json& j) { j["items"][4].erase("reloadTime"); },
         "items[4] \"rifle\": \"reloadTime\" is missing"},
        {"no ammunition kind", [](json& j) { j["items"][3].erase("ammo"); },
         "items[3] \"pistol\": \"ammo\" is missing (one of Light, Heavy)"},
        {"an unknown ammunition kind", [](json& j) { j["items"][3]["ammo"] = "Medium"; },
         "items[3] \"pistol\": \"ammo\" is \"Medium\", not one of Light, Heavy"},
        {"an ammunition pocket by number", [](json& j) { j["items"][3]["ammo"] = 1; },
         "items[3] \"pistol\": \"ammo\" must be one of Light, Heavy, not a number"},
        {"an empty magazine", [](json& j) { j["items"][3]["magazine"] = 0; },
         "items[3] \"pistol\": magazine is 0, must be from 1 to 100000"},
        {"a magazine in halves", [](json& j) { j["items"][3]["magazine"] = 2.5; },
         "items[3] \"pistol\": \"magazine\" must be a whole number, not a number"},
        {"a reload back in time", [](json& j) { j["items"][4]["reloadTime"] = -1; },
         "items[4] \"rifle\": reloadTime is -1, must be from 0 to 60"},
        {"a reload of an hour", [](json& j) { j["items"][4]["reloadTime"] = 3600; },
         "items[4] \"rifle\": reloadTime is 3600, must be from 0 to 60"},
        {"a colour with two channels",
         [](json& j) {
             // Two plain numbers in braces become a JSON array, as only pairs that start with a
             // string are read as object members. The message prints the refused value as compact
             // JSON.
             j["items"][3]["color"] = {0.5, 0.5};
         },
         "items[3] \"pistol\": \"color\" must be a list of three numbers from 0 to 1 (red, green, blue), not "
         "[0.5,0.5]"},
        {"a colour past full",
         [](json& j) {
             // Three channels, so the count is right and only the 2 lies outside 0 to 1. It is
             // stored as an integer and therefore printed as 2, not 2.0.
             j["items"][3]["color"] = {0.5, 2, 0.5};
         },
         "items[3] \"pistol\": \"color\" must be a list of three numbers from 0 to 1 (red, green, blue), not "
         "[0.5,2,0.5]"},
        {"a colour by name", [](json& j) { j["items"][3]["color"] = "grey"; },
         "items[3] \"pistol\": \"color\" must be a list of three numbers from 0 to 1 (red, green, blue), not \"grey\""},
        {"a barrel of no length", [](json& j) { j["items"][3]["barrelLength"] = 0; },
         "items[3] \"pistol\": barrelLength is 0, must be from 0.05 to 5"},
        {"a barrel as thick as a house", [](json& j) { j["items"][3]["barrelThickness"] = 10; },
         "items[3] \"pistol\": barrelThickness is 10, must be from 0.01 to 2"},
        {"three guns at once", [](json& j) { j["items"][3]["barrels"] = 3; },
         "items[3] \"pistol\": barrels is 3, must be from 1 to 2"},
        {"an unknown discharge", [](json& j) { j["items"][3]["discharge"] = "Smoke"; },
         "items[3] \"pistol\": \"discharge\" is \"Smoke\", not one of Shells, Flame"},
        {"a flag as text", [](json& j) { j["items"][3]["showsLoadedRound"] = "yes"; },
         "items[3] \"pistol\": \"showsLoadedRound\" must be true or false, not a string"},
        {"a misspelt figure", [](json& j) { j["items"][3]["magazin"] = 12; },
         "items[3] \"pistol\": unknown field \"magazin\""},
    };
    ExpectEachReported(cases);
}

TEST(ContentValidation, TextThatIsNotJsonIsRefusedWithItsPosition) {
    std::vector<ContentProblem> problems;
    // The stray closing brace is the twelfth character of the text, which is where the column
    // expected below comes from.
    EXPECT_EQ(DatabaseLoader::LoadText("{\"items\": [}", problems), nullptr);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].message.find("not valid JSON"), std::string::npos);
    EXPECT_NE(problems[0].message.find("line 1, column 12"), std::string::npos) << problems[0].message;
}

TEST(ContentValidation, FilesThatCannotBeDatabasesAreRefusedQuickly) {
    // Both inputs must give a null database and exactly one problem, and must do so without
    // exhausting time, memory or the stack.
    std::vector<ContentProblem> problems;
    // A device without an end is cut at the size cap instead of read forever.
    EXPECT_EQ(DatabaseLoader::LoadFile("/dev/zero", problems), nullptr);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].message.find("larger than the limit"), std::string::npos) << problems[0].message;
    // Emptied so that the count below covers only the second input.
    problems.clear();
    // The brackets are balanced, so the syntax is valid and the refusal must come from the depth
    // of 100000 nested arrays.
    EXPECT_EQ(DatabaseLoader::LoadText(std::string(100000, '[') + std::string(100000, ']'), problems), nullptr);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].message.find("deep"), std::string::npos) << problems[0].message;
}

// An absent magazine must not also be reported as a value out of range. ExpectEachReported would
// let such a second line pass, so the whole list is compared here.
TEST(ContentValidation, AMissingMagazineIsReportedOnce) {
    json j = ValidBase();
    j["items"][3].erase("magazine");
    auto lines = Problems(j);
    EXPECT_EQ(lines, std::vector<std::string>{"items[3] \"pistol\": \"magazine\" is missing"}) << Joined(lines);
}

// Spoils an item, a top-level default and an experience table in one document, so stopping at the
// first fault or after one section would lose lines.
TEST(ContentValidation, EveryProblemIsReportedNotJustTheFirst) {
    json j = ValidBase();
    j["items"][0]["type"] = "hed";
    j.erase("defaultWeapon");
    j["experienceTables"][0]["levels"][0]["from"] = 1;
    auto lines = Problems(j);
    // The count is exact, so follow-on reports fail too: head_a, whose type is now unknown, is
    // still used by skin_a, and that use must not add a fourth line.
    EXPECT_EQ(lines.size(), 3u) << Joined(lines);
}

}  // namespace
