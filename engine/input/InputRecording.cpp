/*
 * Turns recorded input frames into lines of JSON and back. Save writes the header line and then
 * passes each frame through FrameToJson; Load checks the header, feeds the remaining lines to
 * FrameFromJson and compares the number of frames with the header's count. The two frame functions
 * mirror each other key by key, so a key added or renamed in one needs the same change in the
 * other. Errors found while reading travel as exceptions up to Load, which turns them into a
 * message and an empty result.
 */
#include "engine/input/InputRecording.h"

#include <fstream>

namespace engine {

using nlohmann::json;

namespace {

// Lists the indices of the set bits, so a set with bits 4 and 7 becomes [4,7]. For keys the index
// is the KeyCode value, so renumbering that enum changes what existing recordings mean.
template <size_t N>
json BitsToJson(const std::bitset<N>& bits) {
    json out = json::array();
    for (size_t i = 0; i < N; ++i)
        if (bits.test(i)) out.push_back(i);
    return out;
}

// Only sets bits and clears none, so the caller must pass an empty set, as FrameFromJson does with
// its fresh frame.
template <size_t N>
void BitsFromJson(const json& j, std::bitset<N>& bits) {
    for (const json& v : j) {
        size_t i = v.get<size_t>();
        // A negative number wraps to a huge size_t and is caught here too. Throwing a json
        // exception, rather than letting bitset::set throw its own type, keeps FrameFromJson's
        // promise about what it throws.
        if (i >= N) throw json::out_of_range::create(401, "input index out of range", &j);
        bits.set(i);
    }
}

// Packs the buttons into one number, bit 0 for left, 1 for right and 2 for middle: left and middle
// together give 1 + 4 = 5.
json ButtonsToJson(const std::array<bool, InputFrame::kMouseButtons>& b) {
    int mask = 0;
    for (int i = 0; i < InputFrame::kMouseButtons; ++i)
        if (b[static_cast<size_t>(i)]) mask |= 1 << i;
    return mask;
}

void ButtonsFromJson(const json& j, std::array<bool, InputFrame::kMouseButtons>& b) {
    int mask = j.get<int>();
    for (int i = 0; i < InputFrame::kMouseButtons; ++i) b[static_cast<size_t>(i)] = (mask >> i) & 1;
}

json Vec(const Vector2& v) { return json::array({v.x, v.y}); }
Vector2 Vec(const json& j) { return {j.at(0).get<float>(), j.at(1).get<float>()}; }

}  // namespace

// Leaves out whatever is empty or zero; FrameFromJson then finds the key missing and keeps the
// default of a fresh InputFrame.
json InputRecording::FrameToJson(const Frame& f) {
    const InputFrame& in = f.input;
    json j = {{"dt", f.dt}};
    if (in.keysHeld.any()) j["held"] = BitsToJson(in.keysHeld);
    if (in.keysPressed.any()) j["down"] = BitsToJson(in.keysPressed);
    if (in.keysReleased.any()) j["up"] = BitsToJson(in.keysReleased);
    if (!in.keyRepeats.empty()) {
        json r = json::array();
        for (KeyCode k : in.keyRepeats) r.push_back(static_cast<int>(k));
        j["repeat"] = r;
    }
    if (!in.text.empty()) j["text"] = in.text;
    // The presence of this key is what records mousePresent, so a position held without a mouse is
    // not kept.
    if (in.mousePresent) j["mouse"] = Vec(in.mousePosition);
    if (ButtonsToJson(in.mouseHeld) != 0) j["mb"] = ButtonsToJson(in.mouseHeld);
    if (ButtonsToJson(in.mousePressed) != 0) j["mbDown"] = ButtonsToJson(in.mousePressed);
    if (ButtonsToJson(in.mouseReleased) != 0) j["mbUp"] = ButtonsToJson(in.mouseReleased);
    if (in.mouseScrollDelta != Vector2(0)) j["scroll"] = Vec(in.mouseScrollDelta);
    if (!in.fingers.empty()) {
        json fingers = json::array();
        for (const FingerContact& c : in.fingers)
            fingers.push_back({{"id", c.fingerId},
                               {"at", Vec(c.position)},
                               {"down", c.touchedDown},
                               {"lifted", c.lifted},
                               {"canceled", c.canceled}});
        j["fingers"] = fingers;
    }
    if (!in.gamepads.empty()) {
        json pads = json::array();
        // Each pad is written in full, even at rest, because the reader requires the sticks and
        // the three button lists.
        for (const GamepadState& p : in.gamepads)
            pads.push_back({{"connected", p.connected},
                            {"id", p.id},
                            {"left", Vec(p.leftStick)},
                            {"right", Vec(p.rightStick)},
                            {"lt", p.leftTrigger},
                            {"rt", p.rightTrigger},
                            {"held", BitsToJson(p.held)},
                            {"down", BitsToJson(p.pressed)},
                            {"up", BitsToJson(p.released)}});
        j["pads"] = pads;
    }
    if (!in.axisValues.empty()) {
        json axes = json::array();
        // Each entry is a pair such as ["Horizontal",0.5]; a list rather than an object keeps the
        // order and any repeated names.
        for (const auto& [name, value] : in.axisValues) axes.push_back({name, value});
        j["axes"] = axes;
    }
    return j;
}

// Only "dt" is required at the top level; at() throws when it is missing.
InputRecording::Frame InputRecording::FrameFromJson(const json& j) {
    Frame f;
    InputFrame& in = f.input;
    f.dt = j.at("dt").get<float>();
    if (j.contains("held")) BitsFromJson(j["held"], in.keysHeld);
    if (j.contains("down")) BitsFromJson(j["down"], in.keysPressed);
    if (j.contains("up")) BitsFromJson(j["up"], in.keysReleased);
    if (j.contains("repeat"))
        for (const json& k : j["repeat"]) {
            int code = k.get<int>();
            // Checked while still an int, so a negative code is rejected before the cast to
            // KeyCode.
            if (code < 0 || code >= static_cast<int>(kKeyCodeCount))
                throw json::out_of_range::create(401, "key code out of range", &j);
            in.keyRepeats.push_back(static_cast<KeyCode>(code));
        }
    if (j.contains("text")) in.text = j["text"].get<std::string>();
    if (j.contains("mouse")) in.mousePresent = true, in.mousePosition = Vec(j["mouse"]);
    if (j.contains("mb")) ButtonsFromJson(j["mb"], in.mouseHeld);
    if (j.contains("mbDown")) ButtonsFromJson(j["mbDown"], in.mousePressed);
    if (j.contains("mbUp")) ButtonsFromJson(j["mbUp"], in.mouseReleased);
    if (j.contains("scroll")) in.mouseScrollDelta = Vec(j["scroll"]);
    if (j.contains("fingers"))
        for (const json& c : j["fingers"])
            in.fingers.push_back({c.at("id").get<int>(), Vec(c.at("at")), c.value("down", false),
                                  c.value("lifted", false), c.value("canceled", false)});
    if (j.contains("pads"))
        for (const json& p : j["pads"]) {
            GamepadState pad;
            pad.connected = p.value("connected", false);
            pad.id = p.value("id", -1);
            pad.leftStick = Vec(p.at("left"));
            pad.rightStick = Vec(p.at("right"));
            pad.leftTrigger = p.value("lt", 0.f);
            pad.rightTrigger = p.value("rt", 0.f);
            BitsFromJson(p.at("held"), pad.held);
            BitsFromJson(p.at("down"), pad.pressed);
            BitsFromJson(p.at("up"), pad.released);
            in.gamepads.push_back(pad);
        }
    if (j.contains("axes"))
        for (const json& a : j["axes"]) in.axisValues.emplace_back(a.at(0).get<std::string>(), a.at(1).get<float>());
    return f;
}

bool InputRecording::Save(const std::filesystem::path& file, std::string* error) const {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        if (error) *error = "cannot write the recording " + file.string();
        return false;
    }
    // Works on a copy because Save is const; "format" and "frames" replace any entries of the same
    // name in the caller's header.
    json head = header;
    head["format"] = kFormatVersion;
    head["frames"] = frames.size();
    // dump() without an indent escapes line breaks inside strings, so each object stays on one
    // line and Load can split on newlines.
    out << head.dump() << '\n';
    for (const Frame& f : frames) out << FrameToJson(f).dump() << '\n';
    // Pushes buffered data out before the check below; otherwise a full disk might only show when
    // the stream closes, too late to report.
    out.flush();
    if (!out) {
        if (error) *error = "writing the recording " + file.string() + " failed";
        return false;
    }
    return true;
}

std::optional<InputRecording> InputRecording::Load(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open the recording " + file.string();
        return std::nullopt;
    }
    InputRecording rec;
    std::string line;
    // Counts blank lines as well, so the number in an error message matches the line in a text
    // editor. It stays 0 when the file is empty.
    size_t lineNumber = 0;
    try {
        if (!std::getline(in, line)) throw std::runtime_error("the file is empty");
        ++lineNumber;
        rec.header = json::parse(line);
        // The object test must come first, since value() throws on anything else. A header without
        // "format" reads as 0 and is refused.
        if (!rec.header.is_object() || rec.header.value("format", 0) != kFormatVersion)
            throw std::runtime_error("not a recording of this game, or of another format version");
        const size_t expected = rec.header.value("frames", size_t(0));
        rec.frames.reserve(expected);
        while (std::getline(in, line)) {
            ++lineNumber;
            if (line.empty()) continue;
            rec.frames.push_back(FrameFromJson(json::parse(line)));
        }
        // The count must match exactly: a header promising 600 frames followed by 598 fails the
        // load instead of replaying a partial run.
        if (rec.frames.size() != expected)
            throw std::runtime_error("the recording is cut short: " + std::to_string(rec.frames.size()) + " of " +
                                     std::to_string(expected) + " frames");
    } catch (const std::exception& e) {
        if (error) *error = file.string() + ":" + std::to_string(lineNumber) + ": " + e.what();
        return std::nullopt;
    }
    return rec;
}

}  // namespace engine
