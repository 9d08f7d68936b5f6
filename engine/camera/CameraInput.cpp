/*
 * Routes camera axis reads to a replaceable function, falling back to Input when none is set.
 */
#include "engine/camera/CameraInput.h"

#include "engine/core/ProcessState.h"
#include "engine/input/Input.h"

namespace engine {

namespace {
CameraInput::AxisReader& Reader() {
    static CameraInput::AxisReader reader;
    // The static initialiser registers the reset once, on first use; it empties the reader, which
    // brings the default back.
    static const bool resettable = ProcessState::AddReset([] { reader = nullptr; });
    (void)resettable;
    return reader;
}
}  // namespace

float CameraInput::GetAxis(const std::string& axisName) {
    if (const auto& reader = Reader()) return reader(axisName);
    return Input::GetAxis(axisName);
}

void CameraInput::SetAxisReader(AxisReader reader) { Reader() = std::move(reader); }
bool CameraInput::HasCustomReader() { return static_cast<bool>(Reader()); }

}  // namespace engine
