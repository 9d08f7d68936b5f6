/*
 * Forwards MinMaxStruct values to a stored callback, behind an IDisposable handle the caller owns.
 */
#include "game/core/SliderDataListener.h"

namespace game {

// The base gets null; the callback is kept here for OnEvent.
SliderDataListener::SliderDataListener(std::string enevtName, Action action, std::string format)
    : DataValueListener<MinMaxStruct>(std::move(enevtName), nullptr, std::move(format)), m_action(std::move(action)) {}

std::unique_ptr<IDisposable> SliderDataListener::CreateSlider(std::string enevtName, Action action,
                                                              std::string format) {
    return std::make_unique<SliderDataListener>(std::move(enevtName), std::move(action), std::move(format));
}

void SliderDataListener::OnEvent(MinMaxStruct value) {
    // Calling an empty std::function throws, so without an action the value is dropped.
    if (m_action) m_action(value);
}

}  // namespace game
