#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// Parses JSON text from outside the program (files, stored settings) without
// exceptions and with a nesting limit: copying, printing or comparing a value
// nested a hundred thousand deep would overflow the stack, so such text is
// refused before it is parsed. Bytes that are not UTF-8 are read as
// replacement characters, so that what was read can always be written again.
class SafeJson {
public:
    SafeJson() = delete;
    static constexpr int kMaxDepth = 64;

    // False with the reason in `error` when the text is not JSON or nests deeper than maxDepth.
    static bool Parse(const std::string& text, nlohmann::json& out, std::string* error = nullptr,
                      int maxDepth = kMaxDepth);
    static bool Parse(const std::string& text, nlohmann::ordered_json& out, std::string* error = nullptr,
                      int maxDepth = kMaxDepth);
    // Replaces each byte that does not start a well-formed UTF-8 sequence
    // with U+FFFD; true when anything was replaced.
    static bool ReplaceInvalidUtf8(std::string& text);
    // The deepest nesting of arrays and objects in the text (strings skipped);
    // stops counting once past `stopAt`.
    static int Depth(const std::string& text, int stopAt);
};

}  // namespace engine
