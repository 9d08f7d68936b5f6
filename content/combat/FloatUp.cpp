/*
 * Scales the climb by frame time: at speed 1.5, half a second lifts it 0.75 units.
 */
#include "content/combat/FloatUp.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace content {

using namespace engine;

void FloatUp::Update() { transform()->Translate({0, speed * Time::deltaTime(), 0}, true); }

}  // namespace content
