/*
 * Turns the fields of one JSON object into typed C++ values and collects a problem for each one
 * that does not fit. The member readers fetch through Get, which notes the key and deals with
 * absence, then check kind and range, and write their output only once the whole value has passed.
 * A false result therefore leaves the caller's variable as it was. ReportUnknown has to come last,
 * because it compares the object with the keys noted so far.
 */
#include "game/items/JsonFieldReader.h"

#include <cmath>
#include <limits>

namespace game {

std::string JsonFieldReader::KindOf(const json& v) {
    if (v.is_null()) return "null";
    if (v.is_boolean()) return "a boolean";
    if (v.is_number()) return "a number";
    if (v.is_string()) return "a string";
    if (v.is_array()) return "a list";
    return "an object";
}

// The key is noted before the lookup, so a field that was asked for is not reported as unknown,
// even when it holds null. Null counts as missing. The pointer leads into the caller's JSON, which
// must outlive it.
const nlohmann::json* JsonFieldReader::Get(const char* key, bool required) {
    m_known.insert(key);
    auto it = m_object.find(key);
    if (it == m_object.end() || it->is_null()) {
        if (required) Problem(key, "missing");
        return nullptr;
    }
    return &*it;
}

bool JsonFieldReader::String(const char* key, std::string& out, bool required) {
    const json* v = Get(key, required);
    if (!v) return false;
    if (!v->is_string() || v->get<std::string>().empty()) return Wrong(key, "a name", *v);
    out = v->get<std::string>();
    return true;
}

bool JsonFieldReader::Float(const char* key, float& out) {
    // The lowest finite float as minimum switches the lower bound off, since the range check has
    // already refused anything below it.
    return Float(key, out, -std::numeric_limits<float>::max(), true);
}

bool JsonFieldReader::OptionalFloat(const char* key, float& out) {
    return Float(key, out, -std::numeric_limits<float>::max(), false);
}

bool JsonFieldReader::Float(const char* key, float& out, float minimum, bool required) {
    const json* v = Get(key, required);
    if (!v) return false;
    // Checked as a double before the cast, so 1e39 is refused instead of overflowing the float.
    // The negated comparison also refuses NaN.
    if (!v->is_number() || !(std::fabs(v->get<double>()) <= std::numeric_limits<float>::max()))
        return Wrong(key, "a number", *v);
    if (v->get<double>() < minimum) {
        Problem(key, "must be at least " + std::to_string(static_cast<int>(minimum)) + ", not " + v->dump());
        return false;
    }
    out = static_cast<float>(v->get<double>());
    return true;
}

bool JsonFieldReader::Int(const char* key, int& out, int minimum, bool required) {
    const json* v = Get(key, required);
    if (!v) return false;
    // Goes by how the number is stored: 3 passes, 3.0 does not. The bounds are tested on 64 bits,
    // before narrowing to int.
    if (!v->is_number_integer() || v->get<int64_t>() < minimum || v->get<int64_t>() > 1000000)
        return Wrong(key, "a whole number from " + std::to_string(minimum), *v);
    out = static_cast<int>(v->get<int64_t>());
    return true;
}

bool JsonFieldReader::Vec3(const char* key, engine::Vector3& out, bool required) {
    const json* v = Get(key, required);
    return v && Vec3Of(*v, PathOf(key), out, m_problems);
}

bool JsonFieldReader::Vec3Of(const json& v, const std::string& path, engine::Vector3& out,
                             std::vector<ContentProblem>& problems) {
    bool fits = v.is_array() && v.size() == 3;
    // Testing fits in the loop condition keeps v[i] from being reached on anything but a list of
    // three.
    for (size_t i = 0; fits && i < 3; ++i)
        fits = v[i].is_number() && std::fabs(v[i].get<double>()) <= std::numeric_limits<float>::max();
    if (!fits) {
        problems.push_back({path, "must be a list of three numbers (x, y, z), not " + KindOf(v)});
        return false;
    }
    out = {static_cast<float>(v[0].get<double>()), static_cast<float>(v[1].get<double>()),
           static_cast<float>(v[2].get<double>())};
    return true;
}

bool JsonFieldReader::Rgb(const char* key, engine::Color& out) {
    const json* v = Get(key, true);
    if (!v) return false;
    bool fits = v->is_array() && v->size() == 3;
    // Both ends are allowed: [1, 0.5, 0] passes, while [255, 128, 0] stops at its first number.
    for (size_t i = 0; fits && i < 3; ++i)
        fits = (*v)[i].is_number() && (*v)[i].get<double>() >= 0.0 && (*v)[i].get<double>() <= 1.0;
    if (!fits) return Wrong(key, "a list of three numbers from 0 to 1 (red, green, blue)", *v);
    out = engine::Color(static_cast<float>((*v)[0].get<double>()), static_cast<float>((*v)[1].get<double>()),
                        static_cast<float>((*v)[2].get<double>()));
    return true;
}

bool JsonFieldReader::Span(const char* key, float& shortest, float& longest) {
    const json* v = Get(key, true);
    if (!v) return false;
    bool fits = v->is_array() && v->size() == 2 && (*v)[0].is_number() && (*v)[1].is_number();
    // Equal ends pass: [3, 3] and [2, 5] are accepted, [5, 2] is not.
    fits = fits && (*v)[0].get<double>() >= 0.0 && (*v)[0].get<double>() <= (*v)[1].get<double>() &&
           (*v)[1].get<double>() <= 1e6;
    if (!fits) return Wrong(key, "[shortest, longest]: two numbers from 0, the shortest first", *v);
    shortest = static_cast<float>((*v)[0].get<double>());
    longest = static_cast<float>((*v)[1].get<double>());
    return true;
}

bool JsonFieldReader::Names(const char* key, std::vector<std::string>& out) {
    const json* v = Get(key, true);
    if (!v) return false;
    bool fits = v->is_array() && !v->empty();
    for (size_t i = 0; fits && i < v->size(); ++i) fits = (*v)[i].is_string() && !(*v)[i].get<std::string>().empty();
    if (!fits) return Wrong(key, "a list of at least one name", *v);
    // Cleared only after the check, so a refused list keeps the earlier names and an accepted one
    // replaces them.
    out.clear();
    for (const auto& name : *v) out.push_back(name.get<std::string>());
    return true;
}

void JsonFieldReader::Unique(std::set<std::string>& seen, const char* key, const std::string& name) {
    // An empty name is skipped, such as one String left unset after reporting it.
    if (!name.empty() && !seen.insert(name).second) Problem(key, "the name " + Quote(name) + " is used twice");
}

void JsonFieldReader::ReportUnknown() {
    for (auto it = m_object.begin(); it != m_object.end(); ++it)
        if (!m_known.count(it.key()) && it.key() != "comment") Problem(it.key(), "unknown field");
}

// Returns false so that a reader can report and fail in one statement. A string is quoted itself,
// other values go by kind: "5" given to Int with minimum 1 reads: must be a whole number from 1,
// not "5".
bool JsonFieldReader::Wrong(const char* key, const std::string& wanted, const json& v) {
    Problem(key, "must be " + wanted + ", not " + (v.is_string() ? Quote(v.get<std::string>()) : KindOf(v)));
    return false;
}

}  // namespace game
