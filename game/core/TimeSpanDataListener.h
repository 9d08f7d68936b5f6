#pragma once
#include "game/core/DataValueListener.h"
#include "game/core/TimeSpan.h"

namespace game {

// Shows a number of seconds (the match timer) as a clock, by its pattern.
class TimeSpanDataListener : public DataValueListener<float> {
public:
    using DataValueListener<float>::DataValueListener;
    static std::unique_ptr<IDisposable> CreateTimeSpan(std::string enevtName, TextCallback action,
                                                       std::string format = {});
    const TimeSpan& time() const { return m_time; }

protected:
    void OnEvent(float value) override;

private:
    TimeSpan m_time;
};

}  // namespace game
