/*
 * Keeps the settings as one JSON object in a process-wide Store that all the static methods share.
 * Open, OpenInMemory and UseMemoryOnly each start that store afresh; the getters and setters then
 * work on memory alone. Save writes the whole object out, and only while the store is attached to
 * a folder, which Open does and StopSaving or UseMemoryOnly undoes.
 */
#include "engine/platform/PlayerPrefs.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/platform/FileReader.h"
#include "engine/platform/FileWriter.h"
#include "engine/platform/SafeJson.h"
#include "engine/platform/WebStorage.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
// onDisk, not folder, decides whether Save writes: after StopSaving the folder is still known but
// the file is left alone.
struct Store {
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    fs::path folder;
    bool onDisk = false;
    uint64_t saves = 0;
    uint64_t failedSaves = 0;
    std::string saveError;  // why the last save failed; empty once one succeeds
};
Store& S() {
    static Store s;
    static const bool resettable = ProcessState::AddReset(&PlayerPrefs::UseMemoryOnly);
    (void)resettable;
    return s;
}

fs::path AsideName(const fs::path& file) {
    // settings.json.corrupt, then .corrupt.1, .corrupt.2 ...: never overwrite an earlier copy.
    fs::path candidate = file;
    candidate += ".corrupt";
    // With .corrupt and .corrupt.1 both taken, i = 1 finds its name in use and i = 2 returns
    // .corrupt.2. Each turn starts again from the plain name, or the suffixes would pile up.
    for (int i = 1; fs::exists(candidate); ++i) {
        candidate = file;
        candidate += ".corrupt." + std::to_string(i);
    }
    return candidate;
}
}  // namespace

fs::path DefaultDataFolder() {
#ifdef __EMSCRIPTEN__
    // A browser has no home folder: the page keeps this one in IndexedDB.
    return WebStorage::kDataFolder;
#else
    // A variable that is set but empty counts as unset; otherwise the result would be a path
    // relative to the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "topdown";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/topdown";
    return fs::current_path() / "topdown-data";
#endif
}

// The store is emptied and attached before the disk is looked at, so it is usable whatever the
// result: a missing file gives true and an unreadable one false, both with no values and with
// saving on.
bool PlayerPrefs::Open(const fs::path& folder) {
    Store& s = S();
    s.values = nlohmann::ordered_json::object();
    s.folder = folder;
    s.onDisk = true;
    s.saves = 0;
    s.failedSaves = 0;
    s.saveError.clear();
    std::error_code ec;
    FileWriter::MakePrivateFolder(folder);
    fs::path path = file();
    // A temporary file left by a save that was cut short (the game was killed
    // before the rename): the settings file beside it is still the whole old one.
    fs::path tmp = path;
    // Must stay the same name that Save hands to WriteAll, or leftovers would no longer be found.
    tmp += ".tmp";
    if (fs::is_regular_file(tmp, ec) && fs::remove(tmp, ec)) {
        Log::Info("removed {}, left over from a save that did not finish", tmp.string());
        WebStorage::Flush();
    }
    if (!fs::exists(path, ec)) return true;
    std::string text, why;
    nlohmann::ordered_json parsed;
    bool read =
        FileReader::ReadAll(path, FileReader::kSettingsLimit, text, &why) && SafeJson::Parse(text, parsed, &why);
    // Text such as [1, 2] or 42 is valid JSON but has no keys to look settings up by.
    if (read && !parsed.is_object()) {
        read = false;
        why = "it is not one JSON object";
    }
    if (!read) {
        // Moved away because the next Save renames its new file over this path, which would
        // destroy what the player had.
        fs::path aside = AsideName(path);
        fs::rename(path, aside, ec);
        if (!ec) WebStorage::Flush();
        if (ec)
            Log::Warning("settings file {} could not be read ({}) nor moved aside ({}); started from defaults",
                         path.string(), why, ec.message());
        else
            Log::Warning("settings file {} could not be read ({}); moved it to {} and started from defaults",
                         path.string(), why, aside.string());
        return false;
    }
    s.values = std::move(parsed);
    return true;
}

// Works on the disk only and leaves the Store as it is, so it can run before or after Open. The
// folder it creates stays; the probe file is removed again.
bool PlayerPrefs::CheckWritable(const fs::path& folder, std::string* error) {
    std::error_code ec;
    if (!FileWriter::MakePrivateFolder(folder, error)) return false;
    // A real write, flush and removal: permissions alone do not tell (read-only
    // mounts, /proc, full disks).
    fs::path probe = folder / ".write-test";
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        if (error) *error = std::string("cannot create a file in it: ") + std::strerror(errno);
        return false;
    }
    const char probeText[] = "ok";
    bool ok = ::write(fd, probeText, 2) == 2 && ::fsync(fd) == 0;
    // Taken before close and remove, either of which may change errno.
    int err = errno;
    // close stands first so that it runs even when the write has failed; the other way round the
    // descriptor would leak.
    ok = ::close(fd) == 0 && ok;
    fs::remove(probe, ec);
    if (!ok && error) *error = std::string("cannot write a file in it: ") + std::strerror(err);
    return ok;
}

void PlayerPrefs::StopSaving() { S().onDisk = false; }

// Gives compact JSON, so a stored string comes back with its quotes and escapes, unlike from
// GetString.
std::string PlayerPrefs::GetValueText(const std::string& key) {
    auto& v = S().values;
    auto it = v.find(key);
    return it == v.end() ? std::string() : it->dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void PlayerPrefs::UseMemoryOnly() {
    Store& s = S();
    s.values = nlohmann::ordered_json::object();
    s.folder.clear();
    s.onDisk = false;
    s.saves = 0;
    s.failedSaves = 0;
    s.saveError.clear();
}

bool PlayerPrefs::OpenInMemory(const std::string& settingsText, std::string* error) {
    // Done before parsing, so a failure leaves an empty store detached from any file, not the
    // previous settings.
    UseMemoryOnly();
    nlohmann::ordered_json parsed;
    std::string why;
    if (!SafeJson::Parse(settingsText, parsed, &why) || !parsed.is_object()) {
        // An empty reason means the parse succeeded and the value was of another kind than an
        // object.
        if (error) *error = why.empty() ? "it is not one JSON object" : why;
        return false;
    }
    S().values = std::move(parsed);
    return true;
}

fs::path PlayerPrefs::folder() { return S().folder; }
fs::path PlayerPrefs::file() { return S().folder / "settings.json"; }

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    auto& v = S().values;
    auto it = v.find(key);
    if (it == v.end() || !it->is_number_integer()) return defaultValue;
    return it->get<int>();
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    auto& v = S().values;
    auto it = v.find(key);
    // A whole number in the file, such as 1, is an integer to the JSON library and reads as the
    // default here; 1.0 is accepted.
    if (it == v.end() || !it->is_number_float()) return defaultValue;
    return it->get<float>();
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    auto& v = S().values;
    auto it = v.find(key);
    if (it == v.end() || !it->is_string()) return defaultValue;
    return it->get<std::string>();
}

void PlayerPrefs::SetInt(const std::string& key, int value) { S().values[key] = value; }
// Stored as a floating-point value, 1.f is written as 1.0 and so still passes the type check in
// GetFloat after a reload. NaN and infinity are written as null and read as the default from then
// on.
void PlayerPrefs::SetFloat(const std::string& key, float value) { S().values[key] = static_cast<double>(value); }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { S().values[key] = value; }
bool PlayerPrefs::HasKey(const std::string& key) { return S().values.contains(key); }
void PlayerPrefs::DeleteKey(const std::string& key) { S().values.erase(key); }
void PlayerPrefs::DeleteAll() { S().values = nlohmann::ordered_json::object(); }
uint64_t PlayerPrefs::saveCount() { return S().saves; }
uint64_t PlayerPrefs::failedSaveCount() { return S().failedSaves; }
// Refers to the live string in the Store, so its text changes with later saves; copy it to keep
// it.
const std::string& PlayerPrefs::saveError() { return S().saveError; }

bool PlayerPrefs::Save() {
    Store& s = S();
    // Without a file a save still counts as successful, so callers and saveCount behave the same
    // in memory.
    if (!s.onDisk) {
        ++s.saves;
        return true;
    }
    fs::path path = file();
    fs::path tmp = path;
    tmp += ".tmp";
    // Text set by code may hold bytes that are not UTF-8: replaced, never a throw.
    std::string text = s.values.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    std::string why;
    // The fixed temporary name lets Open recognise and remove what an interrupted save left
    // behind.
    if (!FileWriter::WriteAll(path, text, FileWriter::Access::OwnerOnly, &why, tmp)) {
        // The values stay in memory: the next save tries again with all of them.
        ++s.failedSaves;
        s.saveError = why;
        Log::Error("could not save settings: {}", why);
        return false;
    }
    s.saveError.clear();
    ++s.saves;
    // Comes after WriteAll has renamed the file into place, so that the new settings are what gets
    // flushed.
    WebStorage::Flush();
    return true;
}

}  // namespace engine
