// The stored settings file as a player (or a broken disk) may leave it: it
// must open (or be moved aside), read back with every typed getter and be
// written again without a crash.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    // In memory where the system offers it: every run saves (and flushes) the file.
    static const fs::path dir = (fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) /
                                ("fuzz-settings-" + std::to_string(::getpid()));
    static bool quiet = (engine::Log::SetConsoleLevel(engine::LogLevel::Off), true);
    (void)quiet;
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        std::ofstream out(dir / "settings.json", std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    bool readable = engine::PlayerPrefs::Open(dir);
    // Moved aside byte for byte, or read.
    if (!readable && !fs::exists(dir / "settings.json.corrupt")) __builtin_trap();
    for (const char* key : {"DATA", "ON_CHANGE_USERNAME", "ON_CHANGE_SOUND_ACTIVITY", "MasterVolume", "m_skinId"}) {
        (void)engine::PlayerPrefs::GetInt(key, 1);
        (void)engine::PlayerPrefs::GetFloat(key, 1.f);
        (void)engine::PlayerPrefs::GetString(key, "x");
        (void)engine::PlayerPrefs::GetValueText(key);
    }
    engine::PlayerPrefs::SetString("ON_CHANGE_USERNAME",
                                   std::string(reinterpret_cast<const char*>(data), size < 64 ? size : 64));
    if (!engine::PlayerPrefs::Save()) __builtin_trap();
    if (!engine::PlayerPrefs::Open(dir)) __builtin_trap();  // what the game writes, it reads
    engine::PlayerPrefs::UseMemoryOnly();
    return 0;
}
