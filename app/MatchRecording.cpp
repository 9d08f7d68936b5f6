#include "app/MatchRecording.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "app/ReplayHeaderCheck.h"
#include "content/arena/ArenaCatalog.h"
#include "engine/input/InputRecording.h"
#include "engine/platform/FileReader.h"
#include "engine/platform/TouchScreen.h"
#include "engine/render/Screen.h"
#include "game/items/ContentLocator.h"

namespace app {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
// The one file of the data folder a replay needs. The others stay out of a
// recording: the storage keys and the attribution key are secrets, and the
// rest (copies kept aside, the item storage) play no part in a match.
constexpr const char* kSettingsFile = "settings.json";

// JSON strings must be UTF-8, which arbitrary file bytes may not be, hence hex. Byte 0xAF gives 10
// and 15, so "af". The unsigned loop variable keeps bytes above 127 from becoming negative
// indexes.
std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char c : bytes) out += digits[c >> 4], out += digits[c & 15];
    return out;
}

// Accepts just what Hex writes: pairs of digits in lower case. "4a" becomes 4 << 4 | 10, which is
// 74.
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

json RecordedProfile(const fs::path& folder) {
    json files = json::object();
    std::string text;
    std::error_code ec;
    if (fs::is_regular_file(folder / kSettingsFile, ec) &&
        engine::FileReader::ReadAll(folder / kSettingsFile, engine::FileReader::kSettingsLimit, text))
        files[kSettingsFile] = Hex(text);
    return files;
}

// FNV-1a of the content database: a replay on other content plays another match, and says so.
std::string ContentDigest() {
    std::string text;
    const fs::path file = game::ContentLocator::DatabasePath();
    if (file.empty() || !engine::FileReader::ReadAll(file, engine::FileReader::kContentLimit, text)) return "";
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    std::string hex(16, '0');
    for (int i = 15; i >= 0; --i, hash >>= 4) hex[static_cast<size_t>(i)] = "0123456789abcdef"[hash & 15];
    return hex;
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
              {"profile", RecordedProfile(options.dataDir)},
              {"content", {{"database.json", ContentDigest()}}},
              {"arena", options.arena.empty() ? std::string(content::ArenaCatalog::kDefault) : options.arena}};
    h["bots"] = options.bots ? json(*options.bots) : json(nullptr);
    h["matchSeconds"] = options.matchSeconds ? json(*options.matchSeconds) : json(nullptr);
    return h;
}

AppOptions MatchRecording::ReplayOptions(const engine::InputRecording& recording, const AppOptions& base) {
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
        // A recording plays back in its own arena; older ones were all made in the default one.
        options.arena = h.value("arena", std::string(content::ArenaCatalog::kDefault));
        if (!content::ArenaCatalog::Exists(options.arena))
            throw std::runtime_error("the recording was made in the arena \"" + options.arena +
                                     "\", which this game does not have");
        if (h.contains("touchScreen")) options.touchScreen = h["touchScreen"].get<bool>();
        // The autopilot played on the keys, whatever the recorded settings say.
        if (h.value("autopilot", false)) options.touchControls = false;
        // Recordings of older builds carried every file of the data folder: only the settings are read.
        const json& profile = h.at("profile");
        options.replaySettings =
            profile.contains(kSettingsFile) ? Unhex(profile[kSettingsFile].get<std::string>()) : std::string("{}");
        const std::string digest = h.contains("content") ? h["content"].value("database.json", std::string()) : "";
        if (!digest.empty() && digest != ContentDigest())
            std::fprintf(stderr,
                         "topdown: the recording was made with other content (database.json differs); "
                         "the replay may play another match\n");
    } catch (const json::exception& e) {
        throw std::runtime_error(std::string("the recording's header is damaged: ") + e.what());
    }
    options.recordFile.clear();
    return options;
}

void MatchRecording::RestoreScreen(const engine::InputRecording& recording) {
    const json& screen = recording.header.value("screen", json::array());
    // Without exactly two entries the current size stays.
    if (screen.size() == 2) engine::Screen::SetSize(screen[0].get<int>(), screen[1].get<int>());
}

bool MatchRecording::Save(const engine::InputRecording& recording, const std::string& file, std::string* error) {
    // A device or a pipe takes the recording as it is written.
    struct stat info {};
    if (::stat(file.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return recording.Save(file, error);
    // A new private file beside the target, renamed over it once whole: a
    // recording holds the player's profile.
    const fs::path target(file);
    std::string tmp = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(tmp.data());
    if (fd < 0) {
        if (error) *error = "cannot write the recording " + file + ": " + std::strerror(errno);
        return false;
    }
    ::close(fd);
    bool ok = recording.Save(tmp, error);
    if (ok && ::rename(tmp.c_str(), file.c_str()) != 0) {
        if (error) *error = "cannot write the recording " + file + ": " + std::strerror(errno);
        ok = false;
    }
    if (!ok) ::unlink(tmp.c_str());
    return ok;
}

}  // namespace app
