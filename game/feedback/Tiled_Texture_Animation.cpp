/*
 * Steps a texture window over a grid of frames: Start sizes the window to one cell, and Update
 * moves it when the clock tick changes. The tick only says that time has passed; mFrameCntr picks
 * the frame, so a slow rendered frame delays the animation instead of skipping cells.
 */
#include "game/feedback/Tiled_Texture_Animation.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Renderer.h"

namespace game {

using namespace engine;

void Tiled_Texture_Animation::Start() {
    mStartWait = mWaitBeforeStart;
    _size = Vector2(1.f / static_cast<float>(_uvTieX), 1.f / static_cast<float>(_uvTieY));
    _myRenderer = Ref<Renderer>(GetComponent<Renderer>());
    Renderer* r = _myRenderer.get();
    if (!r) {
        SetEnabled(false);
        return;
    }
    Material* m = r->material();
    m->SetMainTextureScale(_size);
    m->SetMainTextureOffset({0, 1.f - _size.y});
    mMaxFrames = _uvTieX * _uvTieY;
    if (mLoopStartFrame >= mMaxFrames) mLoopStartFrame = 0;
    mFrameCntr = 0;
}

void Tiled_Texture_Animation::Update() {
    if (mStartWait > 0.f) {
        mStartWait -= Time::deltaTime();
        if (mStartWait >= 0.f) return;
        mStartWait = 0.f;
    }
    Renderer* r = _myRenderer.get();
    if (!r || mMaxFrames <= 0) return;
    int tick = static_cast<int>(std::floor(Time::timeSinceLevelLoad() * _fps)) % mMaxFrames;
    if (tick == mLastCntr) return;
    iX = mFrameCntr % _uvTieX;
    // Offsets count from the bottom, hence the + 1: on a 4 by 4 sheet frame 5 gives iX 1, iY 2 and
    // offset (0.25, 0.5).
    iY = (mFrameCntr / _uvTieX + 1) % _uvTieY;
    r->material()->SetMainTextureOffset({_size.x * static_cast<float>(iX), 1.f - _size.y * static_cast<float>(iY)});
    if (++mFrameCntr >= mMaxFrames) mFrameCntr = mLoopStartFrame;
    mLastCntr = tick;
}

}  // namespace game
