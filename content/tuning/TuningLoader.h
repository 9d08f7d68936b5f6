#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/tuning/TuningData.h"
#include "game/items/ContentProblem.h"

namespace content {

// Reads the tuning folder (props.json, pickups.json, characters.json) and checks it: every
// field of the right kind, every template it names registered. A problem
// names its file and the JSON path of the field; the figures come back only
// when there is none.
class TuningLoader {
public:
    TuningLoader() = delete;
    using TemplateExists = std::function<bool(const std::string&)>;
    struct FileProblem {
        std::filesystem::path file;
        game::ContentProblem problem;
        std::string ToString() const { return file.string() + ": " + problem.ToString(); }
    };
    static constexpr const char* kPropsFile = "props.json";
    static constexpr const char* kPickupsFile = "pickups.json";
    static constexpr const char* kCharactersFile = "characters.json";

    static std::shared_ptr<TuningData> LoadFolder(const std::filesystem::path& folder, const TemplateExists& templates,
                                                  std::vector<FileProblem>& problems);
    // One file into `into`; false when it has problems.
    static bool LoadProps(const std::filesystem::path& file, const TemplateExists& templates, TuningData& into,
                          std::vector<game::ContentProblem>& problems);
    static bool LoadPickups(const std::filesystem::path& file, const TemplateExists& templates, TuningData& into,
                            std::vector<game::ContentProblem>& problems);
    static bool LoadCharacters(const std::filesystem::path& file, const TemplateExists& templates, TuningData& into,
                               std::vector<game::ContentProblem>& problems);
};

}  // namespace content
