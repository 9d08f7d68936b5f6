#pragma once
#include "engine/platform/PlayerPrefs.h"
#include "game/core/DataValue.h"

namespace game {

// A float kept in stored settings (default 0). Loads, announces and writes back at construction.
class PPFloatDataValue : public DataValue<float> {
public:
    PPFloatDataValue(std::string key, std::string eventName)
        : DataValue<float>(std::move(eventName)), m_key(std::move(key)) {
        Value(engine::PlayerPrefs::GetFloat(m_key, 0.f));
    }

protected:
    void SetValue(float value) override {
        DataValue<float>::SetValue(value);
        engine::PlayerPrefs::SetFloat(m_key, value);
        engine::PlayerPrefs::Save();
    }

private:
    std::string m_key;
};

}  // namespace game
