#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

// Stored settings: one JSON object in <data folder>/settings.json (the folder
// made private to the owner when the game creates it).
// Reads are typed with a default (a key holding another type reads as the
// default). Save writes a temporary file, flushes it and renames it over the
// old one. A file that cannot be read is moved aside, reported, and the game
// starts from defaults. Without a data folder the settings live in memory only.
class PlayerPrefs {
public:
    // Opens (or creates) the store in `folder`. Returns false when the old file
    // was unreadable and had to be moved aside.
    static bool Open(const std::filesystem::path& folder);
    // Whether the game can keep its settings in `folder` (creating it when
    // missing); false with the reason in `error`.
    static bool CheckWritable(const std::filesystem::path& folder, std::string* error = nullptr);
    // Keeps what was read but never writes the file again (playing without saving).
    static void StopSaving();
    // Forgets everything and detaches from any file (tests, headless tools).
    static void UseMemoryOnly();
    // Settings from `settingsText` (the text of a settings file), kept in
    // memory only: a replay plays from a recorded profile and never writes.
    // False with the reason when the text is not one JSON object.
    static bool OpenInMemory(const std::string& settingsText, std::string* error = nullptr);
    static std::filesystem::path folder();
    static std::filesystem::path file();

    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    // The stored value of any kind as JSON text ("" for a missing key).
    static std::string GetValueText(const std::string& key);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes the store to disk (readable by the owner only) and flushes it to
    // the browser's storage (WebStorage); false (with a log line, the reason
    // in saveError) when the write failed. The values stay in memory either way.
    static bool Save();
    // Number of successful saves since Open (lets tests see that a save happened).
    static uint64_t saveCount();
    // Saves that failed since Open, and why the last save failed ("" once one succeeded).
    static uint64_t failedSaveCount();
    static const std::string& saveError();
};

// The data folder: --data-dir if given, else $XDG_DATA_HOME/topdown, else ~/.local/share/topdown;
// in a browser WebStorage::kDataFolder.
std::filesystem::path DefaultDataFolder();

}  // namespace engine
