/*
 * Builds a text report from the live profile, without changing it, to show progress per experience
 * kind, the unlocks and the equipment. Levels are worked out from raw experience through the
 * database's tables as the text is built.
 */
#include "content/menu/ProfileReport.h"

#include <cstdio>

#include "game/items/Database.h"
#include "game/items/ExperienceTable.h"
#include "game/progression/DatabaseManager.h"

namespace content {

std::string ProfileReport(game::DatabaseManager& manager) {
    game::PlayerData& profile = manager.PlayerData();
    std::string out = "Profile of " + manager.Username().Value() + "\n";
    const std::pair<game::ExperienceType, const char*> kinds[] = {{game::ExperienceType::Account, "Account"},
                                                                  {game::ExperienceType::Object, "Object"},
                                                                  {game::ExperienceType::Bot, "Bot"}};
    char line[160];
    for (auto [type, name] : kinds) {
        float exp = profile.GetExperience(type);
        // Without a database or a table for this kind, the level prints as 0; experience and
        // points come from the profile and still show.
        const game::ExperienceTable* table = manager.Database ? manager.Database->GetExperienceTable(type) : nullptr;
        // The level uses the unrounded experience while the text rounds it: 249.6 prints as 250
        // but is looked up as 249.6. snprintf cuts a line that would overrun the buffer.
        std::snprintf(line, sizeof line, "  %-8s level %2d  experience %6.0f  free points %d  used points %d\n", name,
                      table ? table->GetLevel(exp) : 0, exp, profile.GetFreeStats(type), profile.GetUsedStats(type));
        out += line;
        // Account points pile up with nothing to spend them on: say what the account's level is for instead.
        if (type == game::ExperienceType::Account)
            out +=
                "           (no item takes account points; the account level picks the bots' skins and the entry "
                "points into the arena)\n";
    }
    out += "  unlocked:";
    for (const std::string& id : profile.m_unlockedItems) out += " " + id;
    out += "\n  current skin: " + profile.m_currentSkinId + "\n  equipped:";
    // Categories and items are parallel lists, paired by index; stopping at the shorter one keeps
    // both reads in range.
    for (size_t i = 0; i < profile.m_categories.size() && i < profile.m_items.size(); ++i)
        out += " " + profile.m_categories[i] + "=" +
               (profile.m_items[i].empty() ? std::string("(none)") : profile.m_items[i]);
    out += "\n";
    return out;
}

}  // namespace content
