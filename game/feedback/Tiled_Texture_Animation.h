#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Renderer;
}

namespace game {

// Plays a sprite sheet of _uvTieX columns by _uvTieY rows on its renderer's
// main texture, top row first, left to right, at _fps frames a second.
// After the first pass it loops from mLoopStartFrame, so a fire can flare
// once and then burn. At most one frame advances per rendered frame.
class Tiled_Texture_Animation : public engine::Component {
public:
    bool PresentationOnly() const override { return true; }
    int _uvTieX = 1;
    int _uvTieY = 1;
    float _fps = 10.f;
    float mWaitBeforeStart = 0.f;
    int mLoopStartFrame = 3;

    void Start() override;
    void Update() override;

private:
    engine::Vector2 _size{1, 1};
    engine::Ref<engine::Renderer> _myRenderer;
    float mStartWait = 0.f;
    int mFrameCntr = 0;
    int mMaxFrames = 1;
    int mLastCntr = -1;
    int iX = 0;
    int iY = 1;
};

}  // namespace game
