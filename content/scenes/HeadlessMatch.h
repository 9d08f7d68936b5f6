#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>

namespace engine {
struct InputRecording;
}

namespace content {

// One match without a window: the autopilot plays the character through the
// same input a person uses, "Play" is pressed when the menu is up, and the
// loop steps fixed 1/60 s frames until the match is over. Boot the scenes
// (BootScenes) after creating it and before Run.
class HeadlessMatch {
public:
    static constexpr float kFrame = 1.f / 60.f;

    struct Options {
        int autopilotSkill = 1;  // TopDownShooter::Autopilot::Skill, as its integer
        // Keeps every frame of input the game reads (and its time step) here.
        engine::InputRecording* record = nullptr;
        // Plays this recording back instead of the autopilot, frame by frame with its time steps.
        const engine::InputRecording* replay = nullptr;
        // Gets one line per fixed step: the step and a hash of the simulation's state.
        std::ostream* digest = nullptr;
    };

    HeadlessMatch();
    explicit HeadlessMatch(const Options& options);
    ~HeadlessMatch();
    HeadlessMatch(const HeadlessMatch&) = delete;
    HeadlessMatch& operator=(const HeadlessMatch&) = delete;

    struct Result {
        bool ended = false;  // false: the match did not end in time (stalled)
        uint64_t frames = 0;
        float simulatedSeconds = 0.f;
    };
    // Steps frames until the match ends or its length plus a margin has passed.
    // `afterFrame` (optional) runs after every frame.
    Result Run(float matchSeconds, const std::function<void(uint64_t frame)>& afterFrame = {});

    void OnLevelLoaded();
    void OnEndGame();

private:
    bool m_matchOver = false;
    std::shared_ptr<void> m_autopilot;
    std::shared_ptr<void> m_replay;  // the replaying backend, when there is one
    int m_digestHook = -1;
};

// Puts the scenes in the build list and loads the first one.
void BootScenes();

}  // namespace content
