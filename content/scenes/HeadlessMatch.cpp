#include "content/scenes/HeadlessMatch.h"

#include "content/scenes/Scenes.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Presentation.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputRecording.h"
#include "engine/input/RecordingInputBackend.h"
#include "engine/input/ReplayInputBackend.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/platform/SceneManager.h"
#include "engine/ui/UIMessenger.h"
#include "game/ai/Autopilot.h"
#include "game/character/MovementCharacterController.h"
#include "game/character/PlayerController.h"
#include "game/core/EVENTS.h"
#include "game/core/EventHandler.h"
#include "game/match/MatchDigest.h"

namespace content {

HeadlessMatch::HeadlessMatch() : HeadlessMatch(Options{}) {}

HeadlessMatch::HeadlessMatch(const Options& options) {
    game::EventHandler::RegisterEvent(game::EVENTS::ON_LEVEL_LOADED, this, &HeadlessMatch::OnLevelLoaded);
    game::EventHandler::RegisterEvent(game::EVENTS::END_GAME_EVENT, this, &HeadlessMatch::OnEndGame);
    std::shared_ptr<engine::InputBackend> input;
    if (options.replay) {
        auto replay = std::make_shared<engine::ReplayInputBackend>(*options.replay);
        m_replay = replay;
        input = replay;
    } else {
        using TopDownShooter::Autopilot;
        auto pilot = std::make_shared<Autopilot>(static_cast<Autopilot::Skill>(options.autopilotSkill));
        m_autopilot = pilot;
        input = Autopilot::MakeBackend(pilot);
    }
    if (options.record) input = std::make_shared<engine::RecordingInputBackend>(input, *options.record);
    engine::Input::SetBackend(input);
    // Nothing is drawn: the bones may rest, the clips' events still keep their moments,
    // and what only dresses the picture is skipped.
    engine::Animator::SetPoseEvaluation(false);
    engine::Presentation::SetShown(false);
    // Nobody listens either: sounds keep their lengths but are neither made nor mixed.
    engine::AudioSystem::SetAudible(false);
    if (options.digest) {
        std::ostream* out = options.digest;
        auto step = std::make_shared<uint64_t>(0);
        m_digestHook = engine::Runtime::Get().AddHook(engine::LoopPhase::PostPhysics, [out, step](float) {
            *out << game::MatchDigest::Line((*step)++) << '\n';
        });
    }
}

HeadlessMatch::~HeadlessMatch() {
    game::EventHandler::UnregisterEvent(game::EVENTS::ON_LEVEL_LOADED, this, &HeadlessMatch::OnLevelLoaded);
    game::EventHandler::UnregisterEvent(game::EVENTS::END_GAME_EVENT, this, &HeadlessMatch::OnEndGame);
    engine::Animator::SetPoseEvaluation(true);
    engine::Presentation::SetShown(true);
    engine::AudioSystem::SetAudible(true);
    if (m_digestHook >= 0) engine::Runtime::Get().RemoveHook(m_digestHook);
}

// Called for every loaded scene, but only the menu gets an answer; the game scene's own load
// passes through.
void HeadlessMatch::OnLevelLoaded() {
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    if (scene && scene->name() == "Menu") engine::ui::UIMessenger::Send(game::EVENTS::LoadGameScene);
}

void HeadlessMatch::OnEndGame() { m_matchOver = true; }

HeadlessMatch::Result HeadlessMatch::Run(float matchSeconds, const std::function<void(uint64_t)>& afterFrame) {
    // A match longer than its timer plus a generous margin (loading included) has stalled.
    // In double, and only of a length that is a number of seconds: a float of a day's frames is not whole.
    const double seconds = matchSeconds >= 0.f && matchSeconds <= 1e9f ? matchSeconds : 0.0;
    const uint64_t maxFrames = static_cast<uint64_t>((seconds + 120.0) / kFrame);
    engine::Runtime& runtime = engine::Runtime::Get();
    Result result;
    auto* replay = static_cast<engine::ReplayInputBackend*>(m_replay.get());
    while (!m_matchOver && result.frames < maxFrames) {
        // A replay steps each frame as long as the recorded one took.
        const engine::InputRecording::Frame* recorded = replay ? replay->nextFrame() : nullptr;
        runtime.Frame(recorded ? recorded->dt : kFrame);
        ++result.frames;
        if (afterFrame) afterFrame(result.frames);
    }
    runtime.Frame(kFrame);  // let the end-of-match handlers finish their frame
    result.ended = m_matchOver;
    result.simulatedSeconds = engine::Time::time();
    return result;
}

// Scenes must be registered before index 0 can be turned into a path.
void BootScenes() {
    RegisterScenes();
    engine::SceneManager::LoadScene(engine::SceneManager::GetScenePathByBuildIndex(0));
}

}  // namespace content
