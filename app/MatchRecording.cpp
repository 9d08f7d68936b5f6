#include "app/MatchRecording.h"

#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "app/ReplayHeaderCheck.h"
#include "engine/input/InputRecording.h"
#include "engine/platform/TouchScreen.h"
#include "engine/render/Screen.h"

namespace app {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
constexpr std::uintmax_t kLargestProfileFile = 8u << 20;  // a profile file is small; anything bigger is not one

std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char c : bytes) out += digits[c >> 4], out += digits[c & 15];
    return out;
}

std::string Unhex(const std::string& hex) {
    if (hex.size() % 2) throw std::runtime_error("a profile file in the recording is damaged");
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        throw std::runtime_error("a profile file in the recording is damaged");
    };
    std::string out(hex.size() / 2, '\0');
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<char>(nibble(hex[2 * i]) << 4 | nibble(hex[2 * i + 1]));
    return out;
}

json ProfileFiles(const fs::path& folder) {
    json files = json::object();
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return files;
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
        if (!e.is_regular_file(ec) || e.file_size(ec) > kLargestProfileFile) continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        files[e.path().filename().string()] = Hex(bytes.str());
    }
    return files;
}
}  // namespace

json MatchRecording::Header(const AppOptions& options, const char* mode) {
    json h = {{"game", "topdown"},
              {"mode", mode},
              {"seed", options.seed.value_or(1)},
              {"autopilot", options.headless || options.autopilot},
              {"autopilotSkill", options.autopilotSkill},
              {"screen", {engine::Screen::width(), engine::Screen::height()}},
              // With the stored settings in the profile, this decides the touch controls again.
              {"touchScreen", engine::TouchScreen::Present()},
              {"profile", ProfileFiles(options.dataDir)}};
    h["bots"] = options.bots ? json(*options.bots) : json(nullptr);
    h["matchSeconds"] = options.matchSeconds ? json(*options.matchSeconds) : json(nullptr);
    return h;
}

AppOptions MatchRecording::ReplayOptions(const engine::InputRecording& recording, const AppOptions& base,
                                         const fs::path& scratch) {
    const json& h = recording.header;
    // Every field in its range before anything is made of them.
    if (const std::string wrong = ReplayHeaderCheck::Check(h); !wrong.empty()) throw std::runtime_error(wrong);
    AppOptions options = base;
    try {
        options.seed = h.at("seed").get<uint32_t>();
        options.bots = h.at("bots").is_null() ? std::nullopt : std::optional<int>(h["bots"].get<int>());
        options.matchSeconds =
            h.at("matchSeconds").is_null() ? std::nullopt : std::optional<float>(h["matchSeconds"].get<float>());
        options.autopilotSkill = h.value("autopilotSkill", std::string("average"));
        if (h.contains("touchScreen")) options.touchScreen = h["touchScreen"].get<bool>();
        // The autopilot played on the keys, whatever the recorded settings say.
        if (h.value("autopilot", false)) options.touchControls = false;
        fs::create_directories(scratch);
        for (const auto& [name, hex] : h.at("profile").items()) {
            // Only plain file names: a recording never writes outside its scratch folder.
            fs::path file(name);
            if (file.filename() != file || name == "." || name == "..")
                throw std::runtime_error("the recording names a profile file outside its folder: " + name);
            std::ofstream out(scratch / file, std::ios::binary | std::ios::trunc);
            out << Unhex(hex.get<std::string>());
        }
    } catch (const json::exception& e) {
        throw std::runtime_error(std::string("the recording's header is damaged: ") + e.what());
    }
    options.dataDir = scratch;
    options.recordFile.clear();
    return options;
}

void MatchRecording::RestoreScreen(const engine::InputRecording& recording) {
    const json& screen = recording.header.value("screen", json::array());
    if (screen.size() == 2) engine::Screen::SetSize(screen[0].get<int>(), screen[1].get<int>());
}

fs::path MatchRecording::ScratchFolder() {
    fs::path folder = fs::temp_directory_path() / ("topdown-replay-" + std::to_string(::getpid()));
    std::error_code ec;
    fs::remove_all(folder, ec);
    return folder;
}

}  // namespace app
