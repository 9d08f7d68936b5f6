#pragma once
#include <memory>

#include "engine/input/InputBackend.h"
#include "engine/input/InputRecording.h"

namespace engine {

// Passes another backend's input through unchanged and keeps a copy of every
// frame it reads, with the frame's time step.
class RecordingInputBackend : public InputBackend {
public:
    RecordingInputBackend(std::shared_ptr<InputBackend> source, InputRecording& recording)
        : m_source(std::move(source)), m_recording(recording) {}

    void Read(InputFrame& frame) override;
    bool Rumble(int pad, float low, float high, int ms) override { return m_source->Rumble(pad, low, high, ms); }
    void SetTextInputActive(bool active) override { m_source->SetTextInputActive(active); }

private:
    std::shared_ptr<InputBackend> m_source;
    InputRecording& m_recording;
};

}  // namespace engine
