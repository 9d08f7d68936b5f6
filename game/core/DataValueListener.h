#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "game/core/DefaultTextForm.h"
#include "game/core/EventHandler.h"
#include "game/core/IDisposable.h"

namespace game {

// Follows an observable value by its event name and hands each announced
// value on as text. A listener learns a value only when it is assigned after
// the listener was made: the bus replays nothing. It listens until Dispose.
// The callback gets no text (std::nullopt) where a value has none to give.
template <class T>
class DataValueListener : public IDisposable {
public:
    using TextCallback = std::function<void(const std::optional<std::string>& text)>;

    DataValueListener(std::string enevtName, TextCallback action, std::string format)
        : m_enevtName(std::move(enevtName)), m_onEvent(std::move(action)), m_format(std::move(format)) {
        EventHandler::RegisterEvent(m_enevtName, this, &DataValueListener::OnEvent);
    }
    ~DataValueListener() override { Dispose(); }
    DataValueListener(const DataValueListener&) = delete;
    DataValueListener& operator=(const DataValueListener&) = delete;

    static std::unique_ptr<IDisposable> Create(std::string enevtName, TextCallback action, std::string format = {}) {
        return std::make_unique<DataValueListener>(std::move(enevtName), std::move(action), std::move(format));
    }

    // Stops listening (exactly this listener's registration). Safe to call twice.
    void Dispose() override {
        if (!m_listening) return;
        m_listening = false;
        EventHandler::UnregisterEvent(m_enevtName, this, &DataValueListener::OnEvent);
    }

    const std::string& eventName() const { return m_enevtName; }
    const std::string& format() const { return m_format; }

protected:
    // The format is not applied here: the default text form of the value.
    virtual void OnEvent(T value) { CallEvent(DefaultTextForm(value)); }
    virtual void CallEvent(std::optional<std::string> value) {
        if (m_onEvent) m_onEvent(value);
    }

    std::string m_enevtName;
    TextCallback m_onEvent;
    std::string m_format;

private:
    bool m_listening = true;
};

}  // namespace game
