/*
 * Lets the wrapped source fill the frame first, then stores a copy with the current unscaled time
 * step.
 */
#include "engine/input/RecordingInputBackend.h"

#include "engine/core/Time.h"

namespace engine {

void RecordingInputBackend::Read(InputFrame& frame) {
    m_source->Read(frame);
    InputRecording::Frame copy;
    copy.dt = Time::unscaledDeltaTime();
    copy.input = frame;
    m_recording.frames.push_back(std::move(copy));
}

}  // namespace engine
