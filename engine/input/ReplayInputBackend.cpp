/*
 * Hands out recorded input in order, one frame per read.
 */
#include "engine/input/ReplayInputBackend.h"

namespace engine {

void ReplayInputBackend::Read(InputFrame& frame) {
    if (finished()) return;
    frame = m_recording.frames[m_next++].input;
}

}  // namespace engine
