#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Texture2D;
}

namespace game {

// A full-screen fader: the screen starts covered and clears at
// `FadeTime` per second; LoadNewScene covers it again and then loads the
// named scene directly (not through the loading screen). A scene that is not
// in the build list clears the screen again, and the loading manager (when
// there is one) tells the player.
class LoadScene : public engine::Component {
public:
    engine::Texture2D* FadingTexture = nullptr;  // nullptr: plain black
    float FadeTime = 1.f;
    int drawDepth = -1000;
    float _alpha = 1.f;
    int _fadeDirection = -1;

    void LoadNewScene(const std::string& sceneName);
    void OnGUI() override;
    // One drawing pass's step of the opacity.
    void AdvanceFade(float deltaTime);

private:
    engine::Routine FadeAndLoad(std::string sceneName);
};

}  // namespace game
