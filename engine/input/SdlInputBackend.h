#pragma once
#include <map>
#include <vector>

#include "engine/input/InputBackend.h"

struct SDL_Window;
union SDL_Event;
struct _SDL_GameController;

namespace engine {

// Keyboard, mouse, touch and game pads of an SDL window. The window's event
// pump hands every event to HandleEvent; Read reports what accumulated since
// the last frame. Positions are converted to drawable pixels, origin
// bottom-left.
class SdlInputBackend : public InputBackend {
public:
    explicit SdlInputBackend(SDL_Window* window);
    ~SdlInputBackend() override;
    SdlInputBackend(const SdlInputBackend&) = delete;
    SdlInputBackend& operator=(const SdlInputBackend&) = delete;

    void HandleEvent(const SDL_Event& event);

    void Read(InputFrame& frame) override;
    bool Rumble(int gamepadIndex, float low, float high, int milliseconds) override;
    void SetTextInputActive(bool active) override;

    // SDL scancode -> engine key (None for keys the game does not know).
    static KeyCode FromScancode(int scancode);

private:
    Vector2 ToScreen(float windowX, float windowY) const;
    void OpenPad(int deviceIndex);
    void ClosePad(int instanceId);
    void ReleaseEverything();

    SDL_Window* m_window;
    std::bitset<kKeyCodeCount> m_held, m_pressed, m_released;
    std::vector<KeyCode> m_repeats;
    std::string m_text;
    Vector2 m_mouse{0};
    bool m_mousePresent = false;
    std::array<bool, InputFrame::kMouseButtons> m_buttons{}, m_bPressed{}, m_bReleased{};
    Vector2 m_scroll{0};
    std::map<long long, FingerContact> m_fingers;
    struct Pad {
        _SDL_GameController* controller = nullptr;
        int instanceId = -1;
        std::bitset<kGamepadButtonCount> prevHeld;
    };
    std::vector<Pad> m_pads;
};

}  // namespace engine
