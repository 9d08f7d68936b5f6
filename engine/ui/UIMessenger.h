#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace engine::ui {

// The UI framework's named events. The game sends them ("UI_END_GAME_EVENT",
// "PLAYER_DIE_EVENT", ...) and the views raise them ("LoadGameScene", ...);
// every listener hears the name of each one.
class UIMessenger {
public:
    using Listener = std::function<void(const std::string& eventName, GameObject* source)>;
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
    static void Send(const std::string& eventName, GameObject* source = nullptr);
    // Names sent so far (for tests and the headless log), oldest first.
    static const std::vector<std::string>& history();
    static void Reset();
};

}  // namespace engine::ui
