#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/AppOptions.h"
#include "app/GameBoot.h"
#include "app/MatchRecording.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputRecording.h"
#include "engine/input/RecordingInputBackend.h"
#include "engine/input/ReplayInputBackend.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/input/SdlInputBackend.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/SceneManager.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowFrameClock.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Screen.h"
#include "engine/ui/UIMessenger.h"
#include "engine/ui/UIRenderer.h"
#include "game/ai/Autopilot.h"
#include "game/character/MovementCharacterController.h"
#include "game/character/PlayerController.h"
#include "game/core/EVENTS.h"
#include "game/core/EventHandler.h"

namespace app {

namespace {

// The arena timing of --frame-benchmark: frames after the game scene is up.
constexpr int kBenchmarkWarmupFrames = 60;
constexpr int kBenchmarkFrames = 300;

// Walks from the boot scene through the menu into the arena without a
// player at the screen, for the frame benchmark.
struct ArenaDirector {
    bool askedForGame = false;
    int framesInArena = -1;  // -1: not in the arena yet
    void Step() {
        engine::Scene* scene = engine::SceneManager::GetActiveScene();
        if (!scene) return;
        if (!askedForGame && scene->name() == "Menu") {
            engine::ui::UIMessenger::Send("LoadGameScene");
            askedForGame = true;
        }
        if (scene->name() == "Game") ++framesInArena;
    }
};

struct FrameStats {
    std::vector<double> ms;
    // Where the time goes, summed over the timed frames.
    double update = 0, draw = 0, ui = 0, present = 0;
    engine::RenderStats last;
    void Print(const std::string& where, int width, int height, const std::string& renderer) const {
        if (ms.empty()) return;
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        double sum = 0;
        for (double v : ms) sum += v;
        double mean = sum / double(ms.size());
        auto pct = [&](double p) { return sorted[std::min(sorted.size() - 1, size_t(p * double(sorted.size())))]; };
        std::printf("Frame benchmark (%s, %dx%d, %s)\n", where.c_str(), width, height, renderer.c_str());
        size_t worstAt = size_t(std::max_element(ms.begin(), ms.end()) - ms.begin());
        std::printf("  frames %zu  mean %.2f ms (%.1f fps)  median %.2f ms  p95 %.2f ms  worst %.2f ms (frame %zu)\n",
                    ms.size(), mean, 1000.0 / mean, pct(0.5), pct(0.95), sorted.back(), worstAt);
        const double n = double(ms.size());
        std::printf("  per frame: game update %.2f ms, scene draw calls %.2f ms, UI %.2f ms, "
                    "rasterise and present %.2f ms\n",
                    (update - draw) / n, draw / n, ui / n, present / n);
        std::printf("  last frame: %d draw calls, %d shadow casters, %d particles, %d culled\n", last.drawCalls,
                    last.shadowCasters, last.particles, last.culled);
    }
};

bool WriteScreenshot(engine::GLRenderer& renderer, const std::string& file, int width, int height, int frame) {
    std::string error;
    if (!engine::PngWriter::Write(file, width, height, renderer.ReadPixels(width, height), &error)) {
        std::cerr << "topdown: " << error << "\n";
        return false;
    }
    std::printf("Screenshot: %s (%dx%d, frame %d)\n", file.c_str(), width, height, frame);
    return true;
}

}  // namespace

// The windowed game: boots like the headless match, then runs the player
// loop in real time, drawing the scene with OpenGL and the UI with Dear ImGui.
int RunWindowed(const AppOptions& given) {
    // A replay plays the recorded match's options from a copy of its profile.
    AppOptions options = given;
    std::optional<engine::InputRecording> replay;
    std::filesystem::path scratch;
    struct RemoveScratch {
        std::filesystem::path& path;
        ~RemoveScratch() {
            std::error_code ec;
            if (!path.empty()) std::filesystem::remove_all(path, ec);
        }
    } removeScratch{scratch};
    if (!given.replayFile.empty()) {
        std::string error;
        replay = engine::InputRecording::Load(given.replayFile, &error);
        if (!replay) {
            std::cerr << "topdown: " << error << "\n";
            return 1;
        }
        scratch = MatchRecording::ScratchFolder();
        options = MatchRecording::ReplayOptions(*replay, given, scratch);
    }
    const bool screenshot = !options.screenshotFile.empty();
    const bool benchmark = options.frameBenchmark;

    engine::WindowOptions windowOptions;
    windowOptions.title = "Top-Down Shooter";
    // A screenshot needs no window on the desktop; the picture is drawn offscreen either way.
    windowOptions.hidden = screenshot && !benchmark;
    std::string error;
    std::unique_ptr<engine::Window> window = engine::Window::Create(windowOptions, &error);
    if (!window) {
        std::cerr << "topdown: " << error << "\n";
        return 1;
    }
    // The UI (and its ImGui context) outlives the GL renderer that draws it.
    engine::ui::UIRenderer ui;
    engine::GLRenderer renderer;
    if (!renderer.Initialize(&error)) {
        std::cerr << "topdown: " << error << "\n";
        return 1;
    }
    renderer.InitializeImGui();
    ui.SetTextureResolver([&renderer](const engine::Texture2D& t) { return renderer.TextureHandle(t); });
    engine::Log::Info("window: {} ({})", renderer.rendererName(), window->videoDriver());

    auto input = std::make_shared<engine::SdlInputBackend>(window->sdlWindow());
    std::shared_ptr<engine::InputBackend> gameInput = input;
    // Watching the autopilot play: it drives the character through its own scripted input.
    std::shared_ptr<TopDownShooter::Autopilot> autopilot;
    using TopDownShooter::Autopilot;
    if (options.autopilot && !replay) {
        autopilot = std::make_shared<Autopilot>(Autopilot::ParseSkill(options.autopilotSkill).value_or(Autopilot::Skill::Average));
        gameInput = Autopilot::MakeBackend(autopilot);
    }
    // A replay's input comes from its file; the window's own events only close it.
    std::shared_ptr<engine::ReplayInputBackend> replayInput;
    if (replay) gameInput = replayInput = std::make_shared<engine::ReplayInputBackend>(*replay);
    const bool replayedAutopilot = replay && replay->header.value("autopilot", false);
    engine::InputRecording record;
    const bool recording = !options.recordFile.empty();
    if (recording) gameInput = std::make_shared<engine::RecordingInputBackend>(gameInput, record);
    engine::Input::SetBackend(gameInput);
    // Screenshots and benchmarks run silent.
    if (!screenshot && !benchmark) engine::AudioSystem::SetBackend(std::make_unique<engine::SdlAudioBackend>());

    engine::Screen::SetSize(window->drawableWidth(), window->drawableHeight());
    if (replay) MatchRecording::RestoreScreen(*replay);
    if (recording) record.header = MatchRecording::Header(options, "windowed");
    // The ranking goes to the terminal too, so a replay can be checked against its recording.
    bool matchOver = false;
    game::EventHandler::RegisterEvent(game::EVENTS::END_GAME_EVENT,
                                      game::EventListener::Function<>(&matchOver, "windowed-end",
                                                                      std::function<void()>([&] { matchOver = true; })));
    BootGame(options);
    // The full-screen choice of the settings screen (or F11) survives a restart.
    if (!screenshot && !benchmark && engine::PlayerPrefs::GetInt("FullScreen", 0) == 1) window->SetFullScreen(true);
    bool storedFullScreen = window->fullScreen();

    engine::Runtime& runtime = engine::Runtime::Get();
    int width = window->drawableWidth(), height = window->drawableHeight();
    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); };
    double drawMs = 0;
    runtime.AddHook(engine::LoopPhase::Render, [&](float) {
        auto t = Clock::now();
        renderer.Render(width, height);
        drawMs = ms(t, Clock::now());
    });

    engine::WindowFrameClock clock;
    clock.Tick();
    ArenaDirector director;
    FrameStats stats;
    const int frameLimit = screenshot && !benchmark ? std::max(1, options.frames) : -1;
    int frame = 0;
    float dt = 1.f / 60.f;
    auto last = Clock::now();
    while (!window->closeRequested()) {
        window->PollEvents([&](const SDL_Event& e) {
            input->HandleEvent(e);
            // Losing and regaining the foreground, as a phone's app pause.
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                engine::Application::NotifyApplicationPause(true);
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                engine::Application::NotifyApplicationPause(false);
        });
        if (engine::Application::quitRequested()) break;
        if (bool wanted; engine::Application::TakeFullScreenRequest(wanted)) window->SetFullScreen(wanted);
        if (window->fullScreen() != storedFullScreen && !screenshot && !benchmark) {
            storedFullScreen = window->fullScreen();
            engine::PlayerPrefs::SetInt("FullScreen", storedFullScreen ? 1 : 0);
            engine::PlayerPrefs::Save();
        }
        width = window->drawableWidth(), height = window->drawableHeight();
        // A replay keeps the recorded screen: the recorded pointer positions are on it.
        if (!replay) engine::Screen::SetSize(width, height);
        if (const engine::InputRecording::Frame* next = replayInput ? replayInput->nextFrame() : nullptr) dt = next->dt;
        engine::Screen::SetFullScreen(window->fullScreen());

        const auto t0 = Clock::now();
        renderer.BeginFrame(width, height);
        runtime.Frame(dt);
        const auto t1 = Clock::now();
        renderer.BeginImGuiFrame();
        ui.Paint(width, height, dt);
        renderer.RenderImGui(ui.drawData());
        const auto t2 = Clock::now();
        ++frame;

        const bool benchmarkDone = benchmark && director.framesInArena >= kBenchmarkWarmupFrames + kBenchmarkFrames;
        if (frameLimit > 0 && frame >= frameLimit && !WriteScreenshot(renderer, options.screenshotFile, width, height, frame))
            return 1;
        renderer.Present(width, height);
        window->SwapBuffers();
        const auto t3 = Clock::now();

        if (frameLimit > 0 && frame >= frameLimit) break;
        if (matchOver) {
            matchOver = false;
            PrintRanking();
        }
        // The autopilot's runs go from the menu into the arena on their own, replayed ones too.
        if ((autopilot || replayedAutopilot) && !benchmark) director.Step();
        if (benchmark) {
            director.Step();
            auto now = Clock::now();
            if (director.framesInArena > kBenchmarkWarmupFrames) {
                stats.ms.push_back(ms(last, now));
                stats.update += ms(t0, t1), stats.draw += drawMs, stats.ui += ms(t1, t2), stats.present += ms(t2, t3);
                stats.last = renderer.stats();
            }
            last = now;
            if (benchmarkDone) break;
            // A boot that never reaches the arena is a failure, not an endless run.
            if (frame > 20000) {
                std::cerr << "topdown: the arena did not load for the frame benchmark\n";
                return 1;
            }
        } else if (!screenshot) {
            // Without a target the loop runs at the display's rate, not flat out.
            int fps = engine::Time::targetFrameRate();
            clock.WaitForNextFrame(fps > 0 ? fps : window->displayRefreshRate());
        }
        float real = clock.Tick();
        // Screenshots step at a steady 60 Hz so the same frame count shows the same moment.
        dt = screenshot && !benchmark ? 1.f / 60.f : std::max(real, 1e-4f);
    }
    if (recording) {
        std::string error;
        if (!record.Save(options.recordFile, &error)) {
            std::cerr << "topdown: " << error << "\n";
            return 1;
        }
        std::printf("Recorded %zu frames to %s\n", record.frames.size(), options.recordFile.c_str());
    }
    if (benchmark) {
        stats.Print("arena", width, height, renderer.rendererName());
        // The arena as the benchmark left it.
        if (screenshot && !WriteScreenshot(renderer, options.screenshotFile, width, height, frame)) return 1;
    }
    return 0;
}

}  // namespace app
