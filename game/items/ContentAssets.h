#pragma once
#include <string>

namespace engine {
class Prefab;
class Sprite;
class AudioClip;
}  // namespace engine

namespace game {

// Content refers to sprites, template objects and sound clips by name; these
// resolve a name through the engine's asset registry. An empty or unknown
// name gives nullptr.
class ContentAssets {
public:
    ContentAssets() = delete;
    static engine::Prefab* FindTemplate(const std::string& name);
    static engine::Sprite* FindSprite(const std::string& name);
    static engine::AudioClip* FindClip(const std::string& name);
};

}  // namespace game
