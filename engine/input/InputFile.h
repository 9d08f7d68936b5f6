#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A file the player hands the program (a recording, a menu script): read
// whole, but only when it is a plain file and no larger than its kind ever
// is, so a folder, a device or a huge file is refused with a reason instead
// of being taken as empty or filling the memory.
class InputFile {
public:
    InputFile() = delete;

    // The bytes of `file`, or nullopt with the reason in `error`.
    static std::optional<std::string> Read(const std::filesystem::path& file, size_t maxBytes, std::string* error);
    // A piece of input fit for a message: its first line, cut to `maxChars`
    // ("..." marks the cut), bytes that do not print shown as '?'.
    static std::string Quote(std::string_view text, size_t maxChars = 60);
};

}  // namespace engine
