/*
 * Keeps one shared set of tuning figures for the program, read from the content folder when first
 * asked for. Current loads and keeps them, Reload swaps in another folder's figures only after all
 * checks pass, and Reset drops them so that the next Current reads again.
 */
#include "content/tuning/Tuning.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "game/items/ContentLocator.h"

namespace content {
namespace {

struct State {
    // Null means not loaded; Current takes that as the sign to read the folder.
    std::shared_ptr<const TuningData> figures;
    std::vector<TuningLoader::FileProblem> problems;
};

State& state() {
    static State s;
    return s;
}

// Compares by position, so the same names in another order count as changed.
template <class T, class NameOf>
bool SameNames(const std::vector<T>& a, const std::vector<T>& b, NameOf nameOf) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (nameOf(a[i]) != nameOf(b[i])) return false;
    return true;
}

}  // namespace

std::filesystem::path Tuning::DefaultFolder() { return game::ContentLocator::ContentFolder() / "tuning"; }

bool Tuning::TemplateRegistered(const std::string& name) {
    return engine::AssetRegistry::Find<engine::Prefab>(name) != nullptr;
}

const TuningData& Tuning::Current() {
    State& s = state();
    if (!s.figures) {
        s.problems.clear();
        s.figures = TuningLoader::LoadFolder(DefaultFolder(), TemplateRegistered, s.problems);
        if (!s.figures) {
            // Not kept: read too early (before the effects it names are
            // registered), the next call reads the folder again.
            engine::Log::Error("the tuning cannot be read:");
            for (const auto& problem : s.problems) engine::Log::Error("  {}", problem.ToString());
            // Callers get a reference in any case; this empty set has no props or ammunition, so
            // lookups by name give nullptr.
            static const TuningData none;
            return none;
        }
    }
    return *s.figures;
}

const std::vector<TuningLoader::FileProblem>& Tuning::Problems() { return state().problems; }

bool Tuning::Reload(const std::filesystem::path& folder, std::string& firstProblem) {
    // May itself trigger the first load. The reference stays good through the checks below, as the
    // figures are replaced only after them.
    const TuningData& old = Current();  // (the figures the templates were registered with)
    std::vector<TuningLoader::FileProblem> problems;
    auto loaded = TuningLoader::LoadFolder(folder, TemplateRegistered, problems);
    if (!loaded) {
        firstProblem = problems.empty() ? folder.string() + ": cannot be read" : problems.front().ToString();
        return false;
    }
    if (!SameNames(old.props, loaded->props, [](const TuningData::Prop& p) { return p.name; })) {
        firstProblem =
            (folder / TuningLoader::kPropsFile).string() + ": /props: the props' names change only with a restart";
        return false;
    }
    if (!SameNames(old.ammunition, loaded->ammunition, [](const TuningData::Ammunition& a) { return a.name; })) {
        firstProblem = (folder / TuningLoader::kPickupsFile).string() +
                       ": /ammunition: the pick-ups' names change only with a restart";
        return false;
    }
    // Lets go of the old figures, so a reference from an earlier Current() must not be kept across
    // a reload.
    state().figures = loaded;
    state().problems.clear();
    return true;
}

void Tuning::Reset() {
    state().figures.reset();
    state().problems.clear();
}

}  // namespace content
