#pragma once
#include <string>
#include <vector>

namespace content {

// The arena the player last chose in the menu, kept in the settings store
// so that the next start offers it again.
class ArenaChoice {
public:
    ArenaChoice() = delete;
    static constexpr const char* kKey = "Arena";

    // The stored arena when it is still in the catalog, else the default one.
    static std::string Stored();
    // Keeps `name` as the choice and saves the store.
    static void Store(const std::string& name);
    // The arena after `name` in `names`, the first after the last (and for a
    // name not among them); "" when there are none.
    static std::string After(const std::string& name, const std::vector<std::string>& names);
};

}  // namespace content
