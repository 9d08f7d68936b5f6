#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene;

// Builds a scene's content in steps; the loader runs one step per frame so a
// load reports progress while it goes.
class SceneBuild {
public:
    void AddStep(std::string label, std::function<void()> step) {
        m_steps.push_back({std::move(label), std::move(step)});
    }
    struct Step {
        std::string label;
        std::function<void()> run;
    };
    const std::vector<Step>& steps() const { return m_steps; }

private:
    std::vector<Step> m_steps;
};

using SceneBuilder = std::function<void(SceneBuild&)>;

struct SceneEntry {
    std::string path;  // "Scenes/Menu"
    SceneBuilder builder;
};

// A load in progress: progress runs 0 → 0.9 while the steps build the new
// scene, then 1 once it has replaced the old one (isDone).
class AsyncOperation {
public:
    float progress() const { return m_progress; }
    bool isDone() const { return m_done; }
    const std::string& sceneName() const { return m_sceneName; }

private:
    friend class SceneManager;
    std::string m_sceneName;
    std::string m_path;
    int m_buildIndex = -1;
    Scene* m_scene = nullptr;
    SceneBuild m_build;
    size_t m_nextStep = 0;
    bool m_started = false;
    float m_progress = 0.f;
    bool m_done = false;
};

class SceneManager {
public:
    static void SetBuildList(std::vector<SceneEntry> scenes);
    static int sceneCountInBuildSettings();
    // "" for an index outside the list.
    static std::string GetScenePathByBuildIndex(int index);
    // By file name ("Menu") or full path ("Scenes/Menu"); nullptr for an unknown scene.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& nameOrPath);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    // Builds and activates at once.
    static bool LoadScene(const std::string& nameOrPath);
    static Scene* GetActiveScene();
    // File name without folder and extension: "Scenes/Game.unity" → "Game".
    static std::string FileNameWithoutExtension(const std::string& path);
    // Called by the player loop each frame; loads advance one step per call.
    static void Update();
    // Forgets the build list and every load (a fresh process).
    static void Reset();
};

}  // namespace engine
