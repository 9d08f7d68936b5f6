// The profile text under "DATA": whatever it holds, reading keeps what can
// stand, and what is read is saved and read back unchanged.
#include <cstdint>
#include <string>

#include "game/progression/PlayerData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> dropped;
    auto profile = game::PlayerData::FromJson(text, nullptr, &dropped);
    if (!profile) return 0;
    if (profile->m_items.size() != profile->m_categories.size()) __builtin_trap();
    for (const auto* list : {&profile->m_experiences, &profile->m_freeStats, &profile->m_usedStats})
        for (const auto& e : *list)
            if (e.count < 0) __builtin_trap();
    std::string saved = profile->ToJson();
    std::vector<std::string> droppedAgain;
    auto again = game::PlayerData::FromJson(saved, nullptr, &droppedAgain);
    // What the game saves it reads back whole: same profile, nothing dropped.
    if (!again || !(*again == *profile) || !droppedAgain.empty()) __builtin_trap();
    profile->AddExperience(game::ExperienceType::Bot, 2147483647, 999);
    profile->AddStat(game::ExperienceType::Bot, 2147483647);
    profile->UseStat(game::ExperienceType::Bot, 1);
    if (profile->GetFreeStats(game::ExperienceType::Bot) < 0) __builtin_trap();
    return 0;
}
