#pragma once
#include "engine/platform/PlayerPrefs.h"
#include "game/core/DataValue.h"

namespace game {

// A bool kept in stored settings as the integer 1 or 0; any other stored
// integer reads as false. Loads (and announces, and writes back) at construction.
class PPBoolDataValue : public DataValue<bool> {
public:
    PPBoolDataValue(std::string key, std::string eventName, bool defaultValue)
        : DataValue<bool>(std::move(eventName)), m_key(std::move(key)) {
        Value(engine::PlayerPrefs::GetInt(m_key, defaultValue ? 1 : 0) == 1);
    }

protected:
    void SetValue(bool value) override {
        DataValue<bool>::SetValue(value);
        engine::PlayerPrefs::SetInt(m_key, value ? 1 : 0);
        engine::PlayerPrefs::Save();
    }

private:
    std::string m_key;
};

}  // namespace game
