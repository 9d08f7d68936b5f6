#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

// Reads whole files that the game did not write itself or that a player may
// have replaced, with a size cap, so that a huge file, a device such as
// /dev/zero or a folder in the file's place gives a clear error instead of
// reading forever or running out of memory.
class FileReader {
public:
    FileReader() = delete;
    // Limits of the files the game reads (bytes).
    static constexpr size_t kSettingsLimit = 8u << 20;
    static constexpr size_t kContentLimit = 16u << 20;
    static constexpr size_t kSmallLimit = 64u << 10;

    // The whole file into `out`; false with a readable reason in `error` when
    // it cannot be opened or read, or holds more than `maxBytes`.
    static bool ReadAll(const std::filesystem::path& file, size_t maxBytes, std::string& out,
                        std::string* error = nullptr);
};

}  // namespace engine
