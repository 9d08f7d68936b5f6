#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/tuning/TuningData.h"
#include "content/tuning/TuningLoader.h"

namespace content {

// The figures the props, pick-ups and characters are built with. Read from
// the content folder's tuning/ on first use (after the effects and debris
// they name are registered); the templates read them whenever they build a
// copy, so new figures apply from the next copy built.
class Tuning {
public:
    Tuning() = delete;
    static std::filesystem::path DefaultFolder();
    // A folder with problems gives no figures (the arena then names the
    // missing props) and its problems in the log and in Problems(); it is
    // read again on the next call.
    static const TuningData& Current();
    static const std::vector<TuningLoader::FileProblem>& Problems();
    // Reads `folder` again. With a problem the old figures stay and the first
    // problem comes back in `firstProblem`. Names cannot change while the game
    // runs: the templates registered under the old ones stay.
    static bool Reload(const std::filesystem::path& folder, std::string& firstProblem);
    // Forgets the figures: the next Current() reads the default folder again.
    static void Reset();
    // Whether a template of that name is registered now.
    static bool TemplateRegistered(const std::string& name);
};

}  // namespace content
