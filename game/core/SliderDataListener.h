#pragma once
#include "game/core/DataValueListener.h"
#include "game/core/MinMaxStruct.h"

namespace game {

// Hands a bar value (min, max, current) to its own callback.
class SliderDataListener : public DataValueListener<MinMaxStruct> {
public:
    using Action = std::function<void(const MinMaxStruct&)>;
    SliderDataListener(std::string enevtName, Action action, std::string format = {});
    static std::unique_ptr<IDisposable> CreateSlider(std::string enevtName, Action action, std::string format = {});

protected:
    void OnEvent(MinMaxStruct value) override;

private:
    Action m_action;
};

}  // namespace game
