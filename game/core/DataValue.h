#pragma once
#include <string>
#include <utility>

#include "game/core/EventHandler.h"
#include "game/core/Strings.h"

namespace game {

// Marks a field that holds an observable value, for tools: its menu path and
// its bus name. Nothing reads it while the game runs.
struct DataAnnotation {
    const char* menuPath;
    const char* eventName;
};

// Marks the item-record fields an item editor shows; IsPreview only on the weapon's template.
struct SOVDataAttribut {
    bool IsPreview = false;
    explicit constexpr SOVDataAttribut(bool isPreview = false) : IsPreview(isPreview) {}
};

// One value that announces every assignment on the bus under its event name,
// with the new value (declared as T) as the only argument. Listeners follow
// it by name alone. An empty or white-space name keeps it silent.
template <class T>
class DataValue {
public:
    explicit DataValue(std::string eventName)
        : m_value{},
          m_eventName(std::move(eventName)),
          m_silent(IsNullOrWhiteSpace(m_eventName)),
          m_channel(m_silent ? nullptr : EventHandler::Channel(m_eventName)) {}
    DataValue(T value, std::string eventName)
        : m_value{},
          m_eventName(std::move(eventName)),
          m_silent(IsNullOrWhiteSpace(m_eventName)),
          m_channel(m_silent ? nullptr : EventHandler::Channel(m_eventName)) {
        SetValue(std::move(value));
    }
    virtual ~DataValue() = default;

    T Value() const { return GetValue(); }
    void Value(T value) { SetValue(std::move(value)); }
    const std::string& eventName() const { return m_eventName; }

protected:
    virtual T GetValue() const { return m_value; }
    virtual void SetValue(T value) {
        m_value = std::move(value);
        if (m_channel) EventHandler::ExecuteEvent<T>(*m_channel, Value());
    }

    T m_value;
    std::string m_eventName;
    bool m_silent;            // the name is blank (fixed at construction)
    EventChannel* m_channel;  // the name resolved once; null when silent
};

}  // namespace game
