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
template <class Json> bool ParseImpl(const std::string& text, Json& out, std::string* error, int maxDepth) {
    if (SafeJson::Depth(text, maxDepth) > maxDepth) {
        if (error) *error = "it nests lists or objects more than " + std::to_string(maxDepth) + " deep";
        return false;
    }
    try {
        out = Json::parse(text);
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
