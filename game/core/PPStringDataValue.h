#pragma once
#include "engine/platform/PlayerPrefs.h"
#include "game/core/DataValue.h"

namespace game {

// A string kept in stored settings. Note the argument order: the default
// comes before the event name. Loads, announces and writes back at construction.
class PPStringDataValue : public DataValue<std::string> {
public:
    PPStringDataValue(std::string key, std::string defaultValue, std::string eventName)
        : DataValue<std::string>(std::move(eventName)), m_key(std::move(key)) {
        Value(engine::PlayerPrefs::GetString(m_key, defaultValue));
    }
    const std::string& GetKey() const { return m_key; }

protected:
    void SetValue(std::string value) override {
        DataValue<std::string>::SetValue(value);
        engine::PlayerPrefs::SetString(m_key, value);
        engine::PlayerPrefs::Save();
    }

private:
    std::string m_key;
};

}  // namespace game
