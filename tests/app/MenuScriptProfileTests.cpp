// A menu script that equips, plays and quits, then a fresh start of the
// program on the same data folder: what the match was played with, the profile
// printed, the profile saved (with the keys of the current skin and weapon
// beside it) and the profile the fresh start reads must all tell one story.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "ProgramRun.h"
#include "support/ProcessId.h"

using app::testing::ProgramRun;
using app::testing::RunProgram;
namespace fs = std::filesystem;

namespace {

std::string Section(const std::string& output, const std::string& from, const std::string& to) {
    const size_t start = output.find(from);
    if (start == std::string::npos) return "";
    const size_t end = output.find(to, start);
    return output.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

class MenuScriptProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("menu-script-profile-" + std::to_string(ProcessId()));
        fs::remove_all(root);
        fs::create_directories(root / "data");
    }
    void TearDown() override { fs::remove_all(root); }

    ProgramRun Run(const std::string& script) {
        { std::ofstream(root / "script.txt") << script; }
        return RunProgram("--headless --seed 3 --bots 3 --match-seconds 12 --data-dir " + (root / "data").string() +
                              " --menu-script " + (root / "script.txt").string(),
                          "timeout 120");
    }
    nlohmann::json Settings() {
        std::ifstream in(root / "data" / "settings.json");
        return nlohmann::json::parse(in, nullptr, false);
    }

    fs::path root;
};

TEST_F(MenuScriptProfileTest, TheMatchThePrintedProfileTheSavedOneAndAFreshStartAgree) {
    // Points to spend on both screens; the keys beside the profile are left
    // from another one (its text was replaced) and name neither its skin nor its weapon.
    nlohmann::json profile = {
        {"m_items", {"recruit_head", "recruit_body", "pistol"}},
        {"m_categories", {"Head", "Body", "Weapon"}},
        {"m_experiences",
         {{{"type", 1}, {"count", 2000}}, {{"type", 2}, {"count", 2000}}, {{"type", 3}, {"count", 4000}}}},
        {"m_freeStats", {{{"type", 1}, {"count", 3}}, {{"type", 2}, {"count", 3}}}},
        {"m_usedStats", nlohmann::json::array()},
        {"m_unlockedItems", {"recruit", "pistol"}},
        {"m_currentSkinId", "recruit"}};
    {
        nlohmann::json settings = {{"ON_CHANGE_USERNAME", "Keeper"},
                                   {"DATA", profile.dump()},
                                   {"m_skinId", "ranger"},
                                   {"m_weaponId", "rifle"}};
        std::ofstream(root / "data" / "settings.json") << settings.dump();
    }
    // The skin equips at once; the dual pistols are another kind of weapon, so
    // they wait for the store's main view, which Play never passes through.
    ProgramRun played = Run(
        "event GoToSkins\ncard scout\nevent Back\nwait 1\nevent GoToWeapons\ncard rifle\ncard dual_pistols\nplay\n");
    ASSERT_EQ(played.exitCode, 0) << played.output;
    EXPECT_NE(played.output.find("  played with Head=(none) Body=scout_body Weapon=dual_pistols, in hand dual_pistols, "
                                 "health 140\n"),
              std::string::npos)
        << played.output;
    const std::string printed = Section(played.output, "Profile of Keeper", "Menu script done");
    EXPECT_NE(printed.find("  unlocked: recruit pistol scout rifle dual_pistols\n"), std::string::npos) << printed;
    EXPECT_NE(printed.find("  current skin: scout\n  equipped: Head=(none) Body=scout_body Weapon=dual_pistols\n"),
              std::string::npos)
        << printed;

    nlohmann::json settings = Settings();
    ASSERT_TRUE(settings.is_object());
    EXPECT_EQ(settings.value("m_skinId", "?"), "scout");
    EXPECT_EQ(settings.value("m_weaponId", "?"), "dual_pistols");
    nlohmann::json saved = nlohmann::json::parse(settings.value("DATA", ""), nullptr, false);
    ASSERT_TRUE(saved.is_object());
    EXPECT_EQ(saved["m_currentSkinId"], "scout");
    EXPECT_EQ(saved["m_categories"], (nlohmann::json{"Head", "Body", "Weapon"}));
    EXPECT_EQ(saved["m_items"], (nlohmann::json{"", "scout_body", "dual_pistols"}));

    // A fresh start reads back exactly the profile printed...
    ProgramRun reread = Run("wait 0\n");
    ASSERT_EQ(reread.exitCode, 0) << reread.output;
    EXPECT_EQ(Section(reread.output, "Profile of Keeper", "Menu script done"), printed);
    // ...and plays with the same skin and weapon.
    ProgramRun again = Run("play\n");
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_NE(again.output.find("  played with Head=(none) Body=scout_body Weapon=dual_pistols, in hand dual_pistols, "
                                "health 140\n"),
              std::string::npos)
        << again.output;
}

}  // namespace
