/*
 * Declares the functions that fill the game's scenes; RegisterScenes puts them in the build list.
 */
#pragma once
#include "engine/platform/SceneManager.h"

namespace content {

void BuildBootScene(engine::SceneBuild& build);
void BuildMenuScene(engine::SceneBuild& build);
void BuildGameScene(engine::SceneBuild& build);
void BuildEffectsPreviewScene(engine::SceneBuild& build);
void BuildCharacterPreviewScene(engine::SceneBuild& build);

}  // namespace content
