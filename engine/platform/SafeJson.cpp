#include "engine/platform/SafeJson.h"

#include <nlohmann/json.hpp>

namespace engine {

int SafeJson::Depth(const std::string& text, int stopAt) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') {
            if (++depth > deepest && (deepest = depth) > stopAt) return deepest;
        } else if (c == ']' || c == '}') {
            if (depth > 0) --depth;
        }
    }
    return deepest;
}

namespace {

// Length of the well-formed UTF-8 sequence at text[i], or 0 (overlong forms,
// surrogates and code points past U+10FFFF are not well formed).
size_t SequenceLength(const std::string& text, size_t i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char c = byte(i);
    if (c < 0x80) return 1;
    size_t n = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
    if (n == 0 || i + n > text.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    unsigned char second = byte(i + 1);
    if (c == 0xE0 && second < 0xA0) return 0;  // overlong
    if (c == 0xED && second > 0x9F) return 0;  // surrogate
    if (c == 0xF0 && second < 0x90) return 0;  // overlong
    if (c == 0xF4 && second > 0x8F) return 0;  // past U+10FFFF
    return n;
}

}  // namespace

bool SafeJson::ReplaceInvalidUtf8(std::string& text) {
    size_t i = 0;
    while (i < text.size() && SequenceLength(text, i) > 0) i += SequenceLength(text, i);
    if (i == text.size()) return false;
    std::string out = text.substr(0, i);
    while (i < text.size()) {
        size_t n = SequenceLength(text, i);
        if (n == 0) {
            out += "\xEF\xBF\xBD";  // U+FFFD, the replacement character
            ++i;
        } else {
            out.append(text, i, n);
            i += n;
        }
    }
    text = std::move(out);
    return true;
}

namespace {
template <class Json>
bool ParseImpl(const std::string& text, Json& out, std::string* error, int maxDepth) {
    if (SafeJson::Depth(text, maxDepth) > maxDepth) {
        if (error) *error = "it nests lists or objects more than " + std::to_string(maxDepth) + " deep";
        return false;
    }
    // The parser passes bytes that are not UTF-8 through, and printing them
    // later throws: they become replacement characters here, the rest is kept.
    std::string repaired = text;
    bool replaced = SafeJson::ReplaceInvalidUtf8(repaired);
    try {
        out = Json::parse(replaced ? repaired : text);
    } catch (const nlohmann::json::exception& e) {
        // e.what() carries the byte position of the fault.
        if (error) *error = std::string("it is not valid JSON: ") + e.what();
        return false;
    }
    return true;
}
}  // namespace

bool SafeJson::Parse(const std::string& text, nlohmann::json& out, std::string* error, int maxDepth) {
    return ParseImpl(text, out, error, maxDepth);
}
bool SafeJson::Parse(const std::string& text, nlohmann::ordered_json& out, std::string* error, int maxDepth) {
    return ParseImpl(text, out, error, maxDepth);
}

}  // namespace engine
