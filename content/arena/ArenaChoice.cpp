/*
 * Keeps a chosen arena name in PlayerPrefs and steps through name lists. Store() takes a name
 * unchecked; Stored() checks it against the catalog on reading.
 */
#include "content/arena/ArenaChoice.h"

#include <algorithm>

#include "content/arena/ArenaCatalog.h"
#include "engine/platform/PlayerPrefs.h"

namespace content {

std::string ArenaChoice::Stored() {
    const std::string name = engine::PlayerPrefs::GetString(kKey, ArenaCatalog::kDefault);
    // An arena whose folder was removed since is no choice any more.
    return ArenaCatalog::Exists(name) ? name : std::string(ArenaCatalog::kDefault);
}

void ArenaChoice::Store(const std::string& name) {
    engine::PlayerPrefs::SetString(kKey, name);
    engine::PlayerPrefs::Save();
}

std::string ArenaChoice::After(const std::string& name, const std::vector<std::string>& names) {
    if (names.empty()) return "";
    auto at = std::find(names.begin(), names.end(), name);
    // The increment runs only for a found name, as end() must not be advanced: in {"city",
    // "docks"}, "docks" wraps to "city".
    if (at == names.end() || ++at == names.end()) return names.front();
    return *at;
}

}  // namespace content
