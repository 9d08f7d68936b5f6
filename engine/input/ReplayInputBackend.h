#pragma once
#include <cstddef>

#include "engine/input/InputBackend.h"
#include "engine/input/InputRecording.h"

namespace engine {

// Plays a recording back: each read hands out the next recorded frame; past
// the end nothing is pressed. The loop that drives the game steps each frame
// with `nextStep()` so the frames line up with their time steps.
class ReplayInputBackend : public InputBackend {
public:
    explicit ReplayInputBackend(const InputRecording& recording) : m_recording(recording) {}

    void Read(InputFrame& frame) override;

    bool finished() const { return m_next >= m_recording.frames.size(); }
    size_t position() const { return m_next; }
    // The time step of the frame the next read hands out.
    const InputRecording::Frame* nextFrame() const { return finished() ? nullptr : &m_recording.frames[m_next]; }

private:
    const InputRecording& m_recording;
    size_t m_next = 0;
};

}  // namespace engine
