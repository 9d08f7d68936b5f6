/*
 * Finds a database file, loads it and prints either the problems or a one-line tally of its
 * content. Exit code 0 requires a loaded database.
 */
#include <filesystem>
#include <iostream>
#include <vector>

#include "app/AppOptions.h"
#include "game/items/ContentLocator.h"
#include "game/items/Database.h"
#include "game/items/DatabaseLoader.h"
#include "game/items/ItemCollection.h"
#include "game/items/WeaponItem.h"

namespace app {

// --validate-content [FILE]: checks a database file (the shipped one without
// FILE) with the same loader and validation the game uses, prints every
// problem with its place and exits 1 when there is any.
int RunValidateContent(const AppOptions& options) {
    std::filesystem::path file = options.validateFile;
    // The search runs only when no file was named, so a wrong name is reported by the loader
    // instead of being replaced by the shipped file.
    if (file.empty()) file = game::ContentLocator::DatabasePath();
    if (file.empty()) {
        std::cerr << "topdown: no content folder with database.json was found; looked in:\n";
        for (const auto& candidate : game::ContentLocator::Candidates())
            std::cerr << "  " << candidate.string() << "\n";
        return 1;
    }
    std::vector<game::ContentProblem> problems;
    auto database = game::DatabaseLoader::LoadFile(file, problems);
    // A null database is what marks failure here; the reasons are in `problems`.
    if (!database) {
        for (const auto& problem : problems) std::cout << file.string() << ": " << problem.ToString() << "\n";
        std::cout << file.string() << ": " << problems.size() << (problems.size() == 1 ? " problem" : " problems")
                  << "\n";
        return 1;
    }
    size_t skins = 0, weapons = 0;
    for (const auto* item : database->Items()) {
        // The else counts an item at most once, even if it matched both types. The unsigned
        // subtraction for parts therefore can't wrap: 12 items with 3 skins and 4 weapons leave 5
        // parts.
        if (dynamic_cast<const game::ItemCollection*>(item)) ++skins;
        else if (dynamic_cast<const game::WeaponItem*>(item)) ++weapons;
    }
    std::cout << file.string() << ": ok: " << database->Items().size() << " items (" << skins << " skins, " << weapons
              << " weapons, " << database->Items().size() - skins - weapons << " parts), "
              << database->Categories().size() << " categories, " << database->ItemTypes().size() << " item types, "
              << database->ExperienceTables().size() << " experience tables\n";
    return 0;
}

}  // namespace app
