#pragma once
#include <optional>
#include <string>

namespace game {

// Standard Base64 (with '=' padding) over raw bytes held in a string.
class Base64 {
public:
    Base64() = delete;
    static std::string Encode(const std::string& bytes);
    // None when the text is not well-formed Base64.
    static std::optional<std::string> Decode(const std::string& text);
};

}  // namespace game
