#pragma once
#include <cstdint>
#include <string>

namespace game {

// A fingerprint of the match's simulation after one fixed step: every
// character's position, rotation, velocity, path, health and rounds, every
// rigid body's motion, the random generator's state, the score and the
// experience table. Floats enter by their bits, so two builds that print the
// same line have stepped exactly alike; the first line where two runs part
// shows where they diverged.
class MatchDigest {
public:
    // One line (without the newline): the step, the hash of everything, then
    // the part hashes (the generator, the clock, the score, the bodies, each
    // character by its id), which say what diverged first.
    static std::string Line(uint64_t step);
};

}  // namespace game
