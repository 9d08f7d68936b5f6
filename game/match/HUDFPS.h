#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine::ui {
class Text;
}

namespace game {

// The frame-rate label: frames are averaged over `frequency` seconds, shown
// with `nbDecimal` decimals, green from 30 up, red above 10, yellow below.
class HUDFPS : public engine::Component {
public:
    float frequency = 0.5f;
    int nbDecimal = 1;
    float accum = 0.f;
    int frames = 0;
    engine::Color color = engine::Color::white();
    std::string sFPS;
    engine::Ref<engine::ui::Text> label;
    bool updateColor = true;
    bool allowDrag = true;

    // The colour for a reading.
    static engine::Color ColorFor(float fps);
    // The reading as text with `decimals` decimals (clamped to 0..10).
    static std::string Format(float fps, int decimals);

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    // One reading of what was counted since the last one; then counting starts anew.
    void TakeReading();

private:
    engine::Routine FPS();
};

}  // namespace game
