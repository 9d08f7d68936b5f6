/*
 * Judges a recording's header and returns an empty text, or a message about the first thing found
 * wrong. Check makes sure the required fields exist, then tests types and ranges, and ends with
 * the names and sizes of the profile's files. MatchRecording::ReplayOptions calls it before it
 * reads any value, so its conversions rely on the ranges kept here.
 */
#include "app/ReplayHeaderCheck.h"

#include <nlohmann/json.hpp>

#include "app/CommandLineChecks.h"
#include "engine/input/InputFile.h"

namespace app {

using nlohmann::json;

namespace {

std::string Shown(const json& value) { return engine::InputFile::Quote(value.dump(), 40); }

std::string Field(const char* name, const std::string& rule, const json& value) {
    return "the recording's header: \"" + std::string(name) + "\" must be " + rule + ", not " + Shown(value);
}

bool WholeIn(const json& v, long long low, long long high) {
    if (!v.is_number_integer()) return false;  // 2.5, 1e3, "7", null
    // The JSON parser stores non-negative whole numbers as unsigned. They are compared as such
    // because 18446744073709551615 read as a signed number would turn into -1. `low` is converted
    // only when above 0, since a negative one would wrap to a huge value.
    if (v.is_number_unsigned()) {
        const uint64_t u = v.get<uint64_t>();
        return high >= 0 && u <= static_cast<uint64_t>(high) && (low <= 0 || u >= static_cast<uint64_t>(low));
    }
    return v.get<int64_t>() >= low && v.get<int64_t>() <= high;
}

std::string Range(long long low, long long high) {
    return "a whole number from " + std::to_string(low) + " to " + std::to_string(high);
}

}  // namespace

std::string ReplayHeaderCheck::Check(const json& h) {
    using Checks = CommandLineChecks;
    if (!h.is_object()) return "the recording's header is not an object";
    auto missing = [](const char* name) { return "the recording's header has no \"" + std::string(name) + "\""; };
    // Has to come first: the tests below use [] on a const object, which is undefined for a
    // missing key. Optional fields are guarded by contains() instead.
    for (const char* name : {"game", "seed", "bots", "matchSeconds", "profile", "frames"})
        if (!h.contains(name)) return missing(name);

    if (h["game"] != "topdown") return Field("game", "\"topdown\"", h["game"]);
    if (h.contains("mode") && h["mode"] != "headless" && h["mode"] != "windowed")
        return Field("mode", "\"headless\" or \"windowed\"", h["mode"]);
    // The upper limit is the largest 32-bit value, so 4294967296 is refused here and cannot wrap
    // to 0 when ReplayOptions reads the seed as uint32_t.
    if (!WholeIn(h["seed"], 0, Checks::kMaxSeed)) return Field("seed", Range(0, Checks::kMaxSeed), h["seed"]);
    // Null is what MatchRecording::Header writes when the option was not given; the same holds for
    // matchSeconds.
    if (!h["bots"].is_null() && !WholeIn(h["bots"], 0, Checks::kMaxBots))
        return Field("bots", Range(0, Checks::kMaxBots) + " (or null)", h["bots"]);
    const json& seconds = h["matchSeconds"];
    if (!seconds.is_null() &&
        !(seconds.is_number() && seconds.get<double>() > 0.0 && seconds.get<double>() <= Checks::kMaxMatchSeconds))
        return Field("matchSeconds", "a number of seconds above 0 and at most 86400 (or null)", seconds);
    // kMaxFrames works out as (86400 + 3600) * 60 = 5400000, which is still accepted; 5400001 is
    // not.
    if (!WholeIn(h["frames"], 0, static_cast<long long>(kMaxFrames)))
        return Field("frames", Range(0, static_cast<long long>(kMaxFrames)), h["frames"]);
    for (const char* name : {"autopilot", "touchScreen"})
        if (h.contains(name) && !h[name].is_boolean()) return Field(name, "true or false", h[name]);
    if (h.contains("autopilotSkill") && h["autopilotSkill"] != "newcomer" && h["autopilotSkill"] != "average" &&
        h["autopilotSkill"] != "expert")
        return Field("autopilotSkill", "\"newcomer\", \"average\" or \"expert\"", h["autopilotSkill"]);
    if (h.contains("screen")) {
        const json& screen = h["screen"];
        // The order matters: the array and its size are confirmed before elements 0 and 1 are
        // touched.
        const bool ok = screen.is_array() && screen.size() == 2 &&
                        WholeIn(screen[0], Checks::kMinWindowSide, Checks::kMaxWindowSide) &&
                        WholeIn(screen[1], Checks::kMinWindowSide, Checks::kMaxWindowSide);
        if (!ok) return Field("screen", "[WIDTH, HEIGHT], each from 64 to 16384 pixels", screen);
    }

    const json& profile = h["profile"];
    if (!profile.is_object()) return Field("profile", "an object of files", profile);
    if (profile.size() > kMaxProfileFiles)
        return Field("profile", "at most " + std::to_string(kMaxProfileFiles) + " files", json(profile.size()));
    for (const auto& [name, hex] : profile.items()) {
        // Only plain file names: a recording never writes outside its scratch folder.
        if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos ||
            name.find('\0') != std::string::npos)
            return "the recording's header: \"profile\" names a file outside its folder: \"" +
                   engine::InputFile::Quote(name, 40) + "\"";
        // Each byte takes two hex digits, so 8 MB allows 16777216 characters. The type is tested
        // first because get_ref throws on anything but a string. Odd lengths and wrong digits pass
        // here; Unhex refuses them when the settings are decoded.
        if (!hex.is_string() || hex.get_ref<const std::string&>().size() > 2 * kLargestProfileFile)
            return "the recording's header: the profile file \"" + engine::InputFile::Quote(name, 40) +
                   "\" must be the hex text of at most 8 MB";
    }
    return {};
}

}  // namespace app
