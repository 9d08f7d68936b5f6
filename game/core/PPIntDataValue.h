#pragma once
#include "engine/platform/PlayerPrefs.h"
#include "game/core/DataValue.h"

namespace game {

// An int kept in stored settings. Loads, announces and writes back at construction.
class PPIntDataValue : public DataValue<int> {
public:
    PPIntDataValue(std::string key, std::string eventName, int defaultValue)
        : DataValue<int>(std::move(eventName)), m_key(std::move(key)) {
        Value(engine::PlayerPrefs::GetInt(m_key, defaultValue));
    }

protected:
    void SetValue(int value) override {
        DataValue<int>::SetValue(value);
        engine::PlayerPrefs::SetInt(m_key, value);
        engine::PlayerPrefs::Save();
    }

private:
    std::string m_key;
};

}  // namespace game
