#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"

namespace engine {

// The legacy animation component: clips played by name straight onto the
// transforms of its object (a track's path is below this object; an empty
// path is the object itself), with no controller, blending or events. One
// clip plays at a time; a looping clip goes round until stopped, any other
// ends on its last pose. Clips are stepped each frame, headless too: what
// they move (a camera's bump) is no mere dressing of the bones.
class Animation : public Component {
public:
    std::shared_ptr<AnimationClip> clip;  // the default clip, found by its name like any other
    bool playAutomatically = true;        // play the default clip when starting

    // Adds `c` under `name` (its own name when empty); a clip of the same name is replaced.
    void AddClip(std::shared_ptr<AnimationClip> c, const std::string& name = {});
    AnimationClip* GetClip(const std::string& name) const;
    int clipCount() const { return static_cast<int>(m_clips.size()); }

    // The default clip; false without one.
    bool Play();
    // Starts the named clip from its beginning (again, if it is playing); false when no clip has that name.
    bool Play(const std::string& name);
    void Stop();
    bool isPlaying() const { return m_playing != nullptr; }
    bool IsPlaying(const std::string& name) const { return m_playing && m_playingName == name; }
    // Seconds into the clip playing.
    float time() const { return m_time; }

    void Start() override;
    void Update() override;

private:
    void Sample(const AnimationClip& c, float t);

    std::vector<std::pair<std::string, std::shared_ptr<AnimationClip>>> m_clips;
    std::shared_ptr<AnimationClip> m_playing;
    std::string m_playingName;
    float m_time = 0.f;
};

}  // namespace engine
