/*
 * Measures the frame rate and shows it on a label. Update collects samples, the FPS routine turns
 * them into text and colour every `frequency` seconds, and FixedUpdate copies the latest result to
 * the label.
 */
#include "game/match/HUDFPS.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace game {

engine::Color HUDFPS::ColorFor(float fps) {
    if (fps >= 30.f) return engine::Color(0.f, 1.f, 0.f, 1.f);
    if (fps > 10.f) return engine::Color(1.f, 0.f, 0.f, 1.f);
    return engine::Color(1.f, 0.92f, 0.016f, 1.f);
}

std::string HUDFPS::Format(float fps, int decimals) {
    char buffer[64];
    // The limit of 10 decimals keeps even the largest float within the 64 characters.
    std::snprintf(buffer, sizeof buffer, "%.*f", std::clamp(decimals, 0, 10), static_cast<double>(fps));
    return buffer;
}

void HUDFPS::Start() { StartCoroutine(FPS()); }

void HUDFPS::Update() {
    const float dt = engine::Time::deltaTime();
    // Multiplying by the time scale gives the real rate: at half speed a 0.01 s step counts as 50.
    if (dt > 0.f) accum += engine::Time::timeScale() / dt;
    ++frames;
}

void HUDFPS::FixedUpdate() {
    if (engine::ui::Text* text = label.get()) {
        text->text = sFPS;
        text->color = color;
    }
}

void HUDFPS::TakeReading() {
    // The first reading comes before any frame was counted: it shows nothing
    // rather than a made-up 0 that would flash yellow.
    if (frames == 0) {
        sFPS.clear();
        return;
    }
    // This is the mean of the per-frame rates: samples of 60 and 30 give 45.
    const float fps = accum / static_cast<float>(frames);
    sFPS = Format(fps, nbDecimal);
    color = ColorFor(fps);
    accum = 0.f;
    frames = 0;
}

engine::Routine HUDFPS::FPS() {
    for (;;) {
        TakeReading();
        co_await engine::WaitForSeconds{frequency};
    }
}

}  // namespace game
