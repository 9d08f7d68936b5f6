/*
 * Writes a run's input as lines of JSON and reads it back with each value checked. Save puts out
 * the header and then one FrameToJson line per frame; Load fetches the bytes through InputFile and
 * passes them to Parse, which checks the header first and then runs FrameFromJson on each line.
 * The helpers and FrameFromJson report bad values by throwing, and Parse turns that into one
 * message with the place in the file. FrameToJson and FrameFromJson must agree on key names and
 * defaults, since a field at rest is simply left out.
 */
#include "engine/input/InputRecording.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <stdexcept>

#include "engine/input/InputFile.h"

namespace engine {

using nlohmann::json;

namespace {

// Lists the indices of the set bits in ascending order: bits 2 and 5 give [2,5]. The indices are
// the enum values themselves, so renumbering KeyCode would change what existing recordings mean.
template <size_t N>
json BitsToJson(const std::bitset<N>& bits) {
    json out = json::array();
    for (size_t i = 0; i < N; ++i)
        if (bits.test(i)) out.push_back(i);
    return out;
}

// Numbers are checked before they are converted: a float too large for its
// type, or for an int, has no value to convert to.
int64_t Whole(const json& j, int64_t low, int64_t high, const char* what) {
    if (!j.is_number_integer()) throw json::type_error::create(302, std::string(what) + " is not a whole number", &j);
    // A value above the int64_t range would turn negative if read as signed, and so slip under the
    // upper limit; unsigned values are therefore compared as uint64_t. This needs `high` to be
    // zero or more, as it is in each call here.
    const bool unsignedValue = j.is_number_unsigned();
    const bool above = unsignedValue ? j.get<uint64_t>() > static_cast<uint64_t>(high) : j.get<int64_t>() > high;
    const bool below = !unsignedValue && j.get<int64_t>() < low;
    if (above || below) throw json::out_of_range::create(401, std::string(what) + " out of range", &j);
    return j.get<int64_t>();
}

float Real(const json& j, double low, double high, const char* what) {
    if (!j.is_number()) throw json::type_error::create(302, std::string(what) + " is not a number", &j);
    const double v = j.get<double>();
    // Written as a negated range so that NaN, which fails both comparisons, is refused as well.
    if (!(v >= low && v <= high)) throw json::out_of_range::create(401, std::string(what) + " out of range", &j);
    return static_cast<float>(v);
}

constexpr double kFarthest = 1e6;  // pointer and stick positions, trigger and axis values

template <size_t N>
void BitsFromJson(const json& j, std::bitset<N>& bits) {
    // Whole keeps the index inside the bitset before the cast; an index listed twice just sets the
    // same bit again.
    for (const json& v : j) bits.set(static_cast<size_t>(Whole(v, 0, N - 1, "input index")));
}

// Packs the buttons into one number, bit i for button i: left is 1, right 2, middle 4, so left and
// middle together give 5.
json ButtonsToJson(const std::array<bool, InputFrame::kMouseButtons>& b) {
    int mask = 0;
    for (int i = 0; i < InputFrame::kMouseButtons; ++i)
        if (b[static_cast<size_t>(i)]) mask |= 1 << i;
    return mask;
}

void ButtonsFromJson(const json& j, std::array<bool, InputFrame::kMouseButtons>& b) {
    // With three buttons the mask may run from 0 to 7; a higher bit would stand for a button the
    // frame has no place for.
    const int64_t mask = Whole(j, 0, (1 << InputFrame::kMouseButtons) - 1, "mouse buttons");
    for (int i = 0; i < InputFrame::kMouseButtons; ++i) b[static_cast<size_t>(i)] = (mask >> i) & 1;
}

// The two overloads are a pair: one writes [x, y], the other reads it. Reading uses at(), so a
// missing coordinate throws; elements after the second are ignored.
json Vec(const Vector2& v) { return json::array({v.x, v.y}); }
Vector2 Vec(const json& j) {
    return {Real(j.at(0), -kFarthest, kFarthest, "position"), Real(j.at(1), -kFarthest, kFarthest, "position")};
}

}  // namespace

// Leaves out whatever equals a fresh InputFrame's value, so an idle frame is just its dt. The time
// step is written even when it is 0 because the reader requires it. Floats are widened to double
// and printed with enough digits to come back as the same float, which an exact replay depends on.
json InputRecording::FrameToJson(const Frame& f) {
    const InputFrame& in = f.input;
    json j = {{"dt", f.dt}};
    if (in.keysHeld.any()) j["held"] = BitsToJson(in.keysHeld);
    if (in.keysPressed.any()) j["down"] = BitsToJson(in.keysPressed);
    if (in.keysReleased.any()) j["up"] = BitsToJson(in.keysReleased);
    if (!in.keyRepeats.empty()) {
        // A list and not a set of bits, because the order of repeats and several of the same key
        // in one frame both matter to text editing.
        json r = json::array();
        for (KeyCode k : in.keyRepeats) r.push_back(static_cast<int>(k));
        j["repeat"] = r;
    }
    if (!in.text.empty()) j["text"] = in.text;
    // The key's presence is itself the mousePresent flag, so the position is not kept for a frame
    // without a mouse.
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
        // Each axis becomes a small array such as ["Horizontal", 0.5], which keeps the order of
        // the entries.
        json axes = json::array();
        for (const auto& [name, value] : in.axisValues) axes.push_back({name, value});
        j["axes"] = axes;
    }
    return j;
}

// The reverse of FrameToJson: a missing optional key leaves the default of a fresh frame. The
// first access, at("dt"), also turns away a line that is not an object. Any throw discards the
// half-filled frame.
InputRecording::Frame InputRecording::FrameFromJson(const json& j) {
    Frame f;
    InputFrame& in = f.input;
    // Longer steps than a second are never recorded (the engine takes at most a third).
    f.dt = Real(j.at("dt"), 0.0, 1.0, "time step");
    // On a const object operator[] may only be used for a key that exists, so each such access,
    // listOf included, comes after contains().
    if (j.contains("held")) BitsFromJson(j["held"], in.keysHeld);
    if (j.contains("down")) BitsFromJson(j["down"], in.keysPressed);
    if (j.contains("up")) BitsFromJson(j["up"], in.keysReleased);
    // Each list no longer than a frame's ever is.
    auto listOf = [&j](const char* name, size_t most) -> const json& {
        const json& list = j[name];
        if (!list.is_array() || list.size() > most)
            throw json::out_of_range::create(401, std::string("\"") + name + "\" is not a short list", &j);
        return list;
    };
    if (j.contains("repeat"))
        for (const json& k : listOf("repeat", kMaxKeyRepeats)) {
            const int64_t code = Whole(k, 0, static_cast<int64_t>(kKeyCodeCount) - 1, "key code");
            in.keyRepeats.push_back(static_cast<KeyCode>(code));
        }
    if (j.contains("text")) {
        in.text = j["text"].get<std::string>();
        // The limit counts UTF-8 bytes, not characters.
        if (in.text.size() > kMaxTextBytes) throw json::out_of_range::create(401, "the text is too long", &j);
    }
    if (j.contains("mouse")) in.mousePresent = true, in.mousePosition = Vec(j["mouse"]);
    if (j.contains("mb")) ButtonsFromJson(j["mb"], in.mouseHeld);
    if (j.contains("mbDown")) ButtonsFromJson(j["mbDown"], in.mousePressed);
    if (j.contains("mbUp")) ButtonsFromJson(j["mbUp"], in.mouseReleased);
    if (j.contains("scroll")) in.mouseScrollDelta = Vec(j["scroll"]);
    if (j.contains("fingers"))
        for (const json& c : listOf("fingers", kMaxFingers))
            in.fingers.push_back({static_cast<int>(Whole(c.at("id"), INT32_MIN, INT32_MAX, "finger id")),
                                  Vec(c.at("at")), c.value("down", false), c.value("lifted", false),
                                  c.value("canceled", false)});
    if (j.contains("pads"))
        for (const json& p : listOf("pads", kMaxGamepads)) {
            // Sticks and the three button lists are required and throw when absent. The rest falls
            // back to an unconnected pad with id -1 and triggers at 0.
            GamepadState pad;
            pad.connected = p.value("connected", false);
            pad.id = p.contains("id") ? static_cast<int>(Whole(p["id"], INT32_MIN, INT32_MAX, "pad id")) : -1;
            pad.leftStick = Vec(p.at("left"));
            pad.rightStick = Vec(p.at("right"));
            pad.leftTrigger = p.contains("lt") ? Real(p["lt"], -kFarthest, kFarthest, "trigger") : 0.f;
            pad.rightTrigger = p.contains("rt") ? Real(p["rt"], -kFarthest, kFarthest, "trigger") : 0.f;
            BitsFromJson(p.at("held"), pad.held);
            BitsFromJson(p.at("down"), pad.pressed);
            BitsFromJson(p.at("up"), pad.released);
            in.gamepads.push_back(pad);
        }
    if (j.contains("axes"))
        for (const json& a : listOf("axes", kMaxAxes)) {
            std::string name = a.at(0).get<std::string>();
            if (name.size() > kMaxAxisName) throw json::out_of_range::create(401, "an axis name is too long", &j);
            in.axisValues.emplace_back(std::move(name), Real(a.at(1), -kFarthest, kFarthest, "axis value"));
        }
    return f;
}

// Truncates an existing file at once, and a failure midway leaves a partial file behind; the frame
// count in the header lets Parse notice that frames are missing.
bool InputRecording::Save(const std::filesystem::path& file, std::string* error) const {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        if (error) *error = "cannot write the recording " + file.string();
        return false;
    }
    // Works on a copy because Save is const. The two fields set here replace any the caller gave
    // under the same names.
    json head = header;
    head["format"] = kFormatVersion;
    head["frames"] = frames.size();
    // dump() without an indent escapes line breaks inside strings, so each object stays on a
    // single line, as Parse needs.
    out << head.dump() << '\n';
    for (const Frame& f : frames) out << FrameToJson(f).dump() << '\n';
    // Pushes buffered data out so that a full disk shows in the stream's state now; the destructor
    // would close the file without telling anyone.
    out.flush();
    if (!out) {
        if (error) *error = "writing the recording " + file.string() + " failed";
        return false;
    }
    return true;
}

std::optional<InputRecording> InputRecording::Load(const std::filesystem::path& file, std::string* error,
                                                   const HeaderCheck& checkHeader, size_t maxBytes) {
    std::string why;
    std::optional<std::string> text = InputFile::Read(file, maxBytes, &why);
    if (!text) {
        if (error) *error = "cannot play the recording " + why;
        return std::nullopt;
    }
    return Parse(*text, file.string(), error, checkHeader);
}

// Works in a fixed order: header size, format, frame count, the caller's check, then the frames.
// Problems are thrown inside the try block and leave as nullopt with a message, and so do standard
// exceptions from checkHeader.
std::optional<InputRecording> InputRecording::Parse(std::string_view text, const std::string& name, std::string* error,
                                                    const HeaderCheck& checkHeader) {
    InputRecording rec;
    size_t lineNumber = 0, at = 0;
    // The next line of the text, without its line break; false at the end.
    auto nextLine = [&](std::string_view& line) {
        if (at >= text.size()) return false;
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        line = text.substr(at, end - at);
        // Without a final line break this lands one past the end of the text, which is why the
        // test above uses >= and the room calculation below takes a minimum.
        at = end + 1;
        ++lineNumber;
        return true;
    };
    std::string_view line;
    try {
        if (!nextLine(line)) throw std::runtime_error("the file is empty");
        if (line.size() > kMaxHeaderBytes) throw std::runtime_error("the header is longer than any recording's");
        rec.header = json::parse(line);
        // value() works only on an object, so the type is tested first. A missing format becomes
        // null and compares unequal.
        if (!rec.header.is_object() || rec.header.value("format", json()) != json(kFormatVersion))
            throw std::runtime_error("not a recording of this game, or of another format version");
        const json& count = rec.header.value("frames", json());
        if (!count.is_number_unsigned()) throw std::runtime_error("the header's \"frames\" is not a count of frames");
        if (checkHeader) {
            const std::string wrong = checkHeader(rec.header);
            if (!wrong.empty()) throw std::runtime_error(wrong);
        }
        // Every frame takes a line of at least {"dt":0}: a count the rest of the file cannot hold is a lie.
        const uint64_t expected = count.get<uint64_t>();
        // The shortest line is 8 bytes plus its break. The extra 1 allows for a last line without
        // a break: three such frames then take 26 bytes, and 26 / 9 + 1 is 3. Without this bound
        // the reserve below would allocate whatever the header claims.
        const uint64_t room = (text.size() - std::min(at, text.size())) / 9 + 1;
        if (expected > room)
            throw std::runtime_error("the header promises " + std::to_string(expected) +
                                     " frames, more than the file can hold");
        rec.frames.reserve(static_cast<size_t>(expected));
        while (nextLine(line)) {
            if (line.empty()) continue;
            if (line.size() > kMaxFrameBytes) throw std::runtime_error("the line is longer than any frame's");
            // Tested before parsing, so the vector never grows past what was reserved.
            if (rec.frames.size() == expected)
                throw std::runtime_error("more frames than the header's " + std::to_string(expected));
            rec.frames.push_back(FrameFromJson(json::parse(line)));
        }
        // Catches a file that ends cleanly between two lines, which the JSON parser alone would
        // accept.
        if (rec.frames.size() != expected)
            throw std::runtime_error("the recording is cut short: " + std::to_string(rec.frames.size()) + " of " +
                                     std::to_string(expected) + " frames");
    } catch (const std::exception& e) {
        // The parser's message may carry a whole line of the file: a line of it is enough.
        if (error) *error = name + ":" + std::to_string(lineNumber) + ": " + InputFile::Quote(e.what(), 200);
        return std::nullopt;
    }
    return rec;
}

}  // namespace engine
