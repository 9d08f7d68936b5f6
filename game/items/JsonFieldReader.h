#pragma once
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "game/items/ContentProblem.h"

namespace game {

// Reads the fields of one JSON object of a content file at `path` (a JSON
// pointer such as "/props/1"); each problem is placed at the field's own path,
// so every content file reports its mistakes in the same words. Figures are read as double and cast to float,
// which gives the float the same decimal written as a C++ literal gives.
class JsonFieldReader {
public:
    using json = nlohmann::json;

    JsonFieldReader(const json& object, std::string path, std::vector<ContentProblem>& problems)
        : m_object(object), m_path(std::move(path)), m_problems(problems) {}

    static std::string Quote(const std::string& s) { return "\"" + s + "\""; }
    static std::string KindOf(const json& v);

    std::string PathOf(const std::string& key) const { return m_path + "/" + key; }
    void Problem(const std::string& key, const std::string& message) { m_problems.push_back({PathOf(key), message}); }

    // The field, or nullptr when it is missing (a problem when `required`).
    const json* Get(const char* key, bool required);
    bool String(const char* key, std::string& out, bool required = true);
    // A number (required, or left as it is when missing).
    bool Float(const char* key, float& out);
    bool OptionalFloat(const char* key, float& out);
    // A number of at least `minimum`.
    bool Float(const char* key, float& out, float minimum, bool required = true);
    bool Int(const char* key, int& out, int minimum, bool required = true);
    bool Vec3(const char* key, engine::Vector3& out, bool required = true);
    // A place that is not a field of an object (an item of a list).
    static bool Vec3Of(const json& v, const std::string& path, engine::Vector3& out,
                       std::vector<ContentProblem>& problems);
    bool Rgb(const char* key, engine::Color& out);
    // [shortest, longest]: two numbers from 0, the first not above the second.
    bool Span(const char* key, float& shortest, float& longest);
    // A list of names, at least one.
    bool Names(const char* key, std::vector<std::string>& out);

    // A list of objects: calls `each` with a reader for every one of them.
    template <class F>
    void Objects(const char* key, bool required, F each) {
        const json* v = Get(key, required);
        if (!v) return;
        if (!v->is_array()) {
            Wrong(key, "a list", *v);
            return;
        }
        for (size_t i = 0; i < v->size(); ++i) {
            const std::string path = PathOf(key) + "/" + std::to_string(i);
            if (!(*v)[i].is_object()) {
                m_problems.push_back({path, "must be an object, not " + KindOf((*v)[i])});
                continue;
            }
            JsonFieldReader item((*v)[i], path, m_problems);
            each(item);
            item.ReportUnknown();
        }
    }
    // One object field.
    template <class F>
    bool Object(const char* key, bool required, F read) {
        const json* v = Get(key, required);
        if (!v) return false;
        if (!v->is_object()) return Wrong(key, "an object", *v);
        JsonFieldReader item(*v, PathOf(key), m_problems);
        read(item);
        item.ReportUnknown();
        return true;
    }
    const json& Raw() const { return m_object; }
    // A name met before in `seen` is a problem at `key` (names that later
    // lookups resolve must be unique).
    void Unique(std::set<std::string>& seen, const char* key, const std::string& name);
    // Anything not read is a misspelt or stray field ("comment" is allowed anywhere).
    void ReportUnknown();

private:
    bool Wrong(const char* key, const std::string& wanted, const json& v);

    const json& m_object;
    std::string m_path;
    std::vector<ContentProblem>& m_problems;
    std::set<std::string> m_known;
};

}  // namespace game
