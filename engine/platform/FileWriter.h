#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Writes whole files so that a failure is reported and never leaves half a
// file in place of a good one. A regular file (or a new one) is written to a
// temporary file beside it, flushed, closed and renamed over it; anything
// else (a device such as /dev/full, a pipe) is written directly. Every write,
// the flush and the close are checked.
class FileWriter {
public:
    FileWriter() = delete;
    // Who may read what the game writes: the data folder's files and the
    // recordings are the player's alone; files the player names on the
    // command line (screenshots, batch reports) follow the user's umask.
    enum class Access { OwnerOnly, UserDefault };

    // Writes `bytes` as the whole of `file`; false with a readable reason in
    // `error`. `temporary` names the file written before the rename (default:
    // a new unpredictable name beside `file`).
    static bool WriteAll(const std::filesystem::path& file, std::string_view bytes, Access access,
                         std::string* error = nullptr, const std::filesystem::path& temporary = {});
    // Creates `folder` (and missing parents) with the new leaf readable by the
    // owner only; true when it exists as a folder afterwards.
    static bool MakePrivateFolder(const std::filesystem::path& folder, std::string* error = nullptr);
};

}  // namespace engine
