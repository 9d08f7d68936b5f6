/*
 * Turns an announced number of seconds into clock text; m_time is set before CallEvent runs, so
 * time() already returns the new span by then.
 */
#include "game/core/TimeSpanDataListener.h"

namespace game {

std::unique_ptr<IDisposable> TimeSpanDataListener::CreateTimeSpan(std::string enevtName, TextCallback action,
                                                                  std::string format) {
    return std::make_unique<TimeSpanDataListener>(std::move(enevtName), std::move(action), std::move(format));
}

void TimeSpanDataListener::OnEvent(float value) {
    m_time = TimeSpan::FromSeconds(value);
    CallEvent(m_time.ToString(m_format));
}

}  // namespace game
