/*
 * Checks game content from the command line and turns the outcome into an exit code, 0 when
 * everything loaded and 1 otherwise. RunValidateContent picks a check by what the path holds; the
 * check of a whole content folder runs the database, tuning and arena checks in turn and joins
 * their results. Each single-file check hands a loader an empty problem list, then prints either a
 * one-line summary or that list to standard output. The tuning check needs the arena templates set
 * up before its loaders run.
 */
#include <filesystem>
#include <iostream>
#include <vector>

#include "app/AppOptions.h"
#include "content/arena/ArenaCatalog.h"
#include "content/arena/ArenaLoader.h"
#include "content/scenes/MatchLayout.h"
#include "content/tuning/Tuning.h"
#include "content/tuning/TuningLoader.h"
#include "game/items/ContentLocator.h"
#include "game/items/Database.h"
#include "game/items/DatabaseLoader.h"
#include "game/items/ItemCollection.h"
#include "game/items/WeaponItem.h"

namespace app {

namespace fs = std::filesystem;

namespace {

// Ends with a count line, singular for exactly one problem. Callers come here only after a loader
// has refused the file.
void PrintProblems(const fs::path& file, const std::vector<game::ContentProblem>& problems) {
    for (const auto& problem : problems) std::cout << file.string() << ": " << problem.ToString() << "\n";
    std::cout << file.string() << ": " << problems.size() << (problems.size() == 1 ? " problem" : " problems") << "\n";
}

// The loader's return value decides the result: a null database means failure, and only then is
// the problem list printed.
bool CheckDatabase(const fs::path& file) {
    std::vector<game::ContentProblem> problems;
    auto database = game::DatabaseLoader::LoadFile(file, problems);
    if (!database) {
        PrintProblems(file, problems);
        return false;
    }
    // Parts are whatever is neither skin nor weapon, found by subtraction: 10 items with 3 skins
    // and 4 weapons print 3 parts. The else keeps an item from counting twice, so the unsigned
    // subtraction cannot wrap.
    size_t skins = 0, weapons = 0;
    for (const auto* item : database->Items()) {
        if (dynamic_cast<const game::ItemCollection*>(item)) ++skins;
        else if (dynamic_cast<const game::WeaponItem*>(item)) ++weapons;
    }
    std::cout << file.string() << ": ok: " << database->Items().size() << " items (" << skins << " skins, " << weapons
              << " weapons, " << database->Items().size() - skins - weapons << " parts), "
              << database->Categories().size() << " categories, " << database->ItemTypes().size() << " item types, "
              << database->ExperienceTables().size() << " experience tables\n";
    return true;
}

bool CheckArena(const fs::path& file) {
    std::vector<game::ContentProblem> problems;
    auto arena = content::ArenaLoader::LoadFile(file, content::ArenaTemplates(), problems);
    if (!arena) {
        PrintProblems(file, problems);
        return false;
    }
    std::cout << file.string() << ": ok: arena \"" << arena->name << "\": " << arena->blocks.size() << " blocks, "
              << arena->playerEntries.size() << " player entries, " << arena->botPlaces.size() << " bot places, "
              << arena->pickups.size() << " pick-ups, " << arena->props.size() << " props, "
              << arena->cameraZones.size() << " camera zones\n";
    return true;
}

// The tuning folder's files, each on its own: every problem with its file and place.
bool CheckTuning(const fs::path& folder) {
    // Called for its effect alone. It has to come before the loop, because the loaders look names
    // up through TemplateRegistered.
    content::ArenaTemplates();  // the effects and debris the figures name
    using content::TuningData;
    using content::TuningLoader;
    // The loader's type is taken from LoadProps, so a loader added to the table must have the same
    // signature. The summaries capture nothing, which lets them convert to plain function
    // pointers.
    struct File {
        const char* name;
        decltype(&TuningLoader::LoadProps) load;
        std::string (*summary)(const TuningData&);
    };
    const File files[] = {
        {TuningLoader::kPropsFile, TuningLoader::LoadProps,
         [](const TuningData& d) { return std::to_string(d.props.size()) + " props"; }},
        {TuningLoader::kPickupsFile, TuningLoader::LoadPickups,
         [](const TuningData& d) { return std::to_string(d.ammunition.size()) + " ammunition boxes"; }},
        {TuningLoader::kCharactersFile, TuningLoader::LoadCharacters,
         [](const TuningData&) { return std::string("the player and the bots"); }},
    };
    bool ok = true;
    for (const File& f : files) {
        // Fresh for each file, so one file's problems are not printed under the next one's name.
        std::vector<game::ContentProblem> problems;
        TuningData figures;
        if (f.load(folder / f.name, content::Tuning::TemplateRegistered, figures, problems)) {
            std::cout << (folder / f.name).string() << ": ok: " << f.summary(figures) << "\n";
        } else {
            PrintProblems(folder / f.name, problems);
            // The loop goes on after a failure, so one run reports on all the files.
            ok = false;
        }
    }
    return ok;
}

// A content folder: its database, its tuning and every arena under arenas/.
bool CheckContentFolder(const fs::path& folder) {
    bool ok = CheckDatabase(folder / "database.json");
    // The check stands left of && so that it runs even when ok is already false; swapped, the
    // first failure would skip the rest.
    ok = CheckTuning(folder / "tuning") && ok;
    for (const std::string& name : content::ArenaCatalog::NamesIn(folder / "arenas"))
        ok = CheckArena(folder / "arenas" / name / "arena.json") && ok;
    return ok;
}

}  // namespace

// --validate-content [PATH]: checks the shipped content (the database, the
// tuning and every arena) without PATH, or what PATH holds: a content folder,
// a tuning folder, an arena's folder, an arena file or a database file. It uses the same loaders and
// checks as the game, prints every problem with its file and place and exits
// 1 when there is any.
int RunValidateContent(const AppOptions& options) {
    // With an error code these queries answer false instead of throwing, so an unreadable or
    // missing path falls through to a later branch.
    std::error_code ec;
    fs::path path = options.validateFile;
    if (path.empty()) {
        path = game::ContentLocator::ContentFolder();
        if (path.empty()) {
            std::cerr << "topdown: no content folder with database.json was found; looked in:\n";
            for (const auto& candidate : game::ContentLocator::Candidates())
                std::cerr << "  " << candidate.string() << "\n";
            return 1;
        }
    }
    bool ok;
    if (fs::is_directory(path, ec)) {
        // The order matters: a folder holding both arena.json and database.json is checked as an
        // arena only.
        if (fs::exists(path / "arena.json", ec)) ok = CheckArena(path / "arena.json");
        else if (fs::exists(path / "database.json", ec)) ok = CheckContentFolder(path);
        else if (fs::exists(path / content::TuningLoader::kPropsFile, ec)) ok = CheckTuning(path);
        else {
            std::cout << path.string()
                      << ": neither a content folder (database.json), a tuning folder (props.json) nor an arena's"
                         " (arena.json)\n";
            ok = false;
        }
    } else if (path.filename() == "arena.json") {
        ok = CheckArena(path);
    } else {
        // Any other file name lands here, so an arena saved under another name is read as a
        // database.
        ok = CheckDatabase(path);
    }
    return ok ? 0 : 1;
}

}  // namespace app
