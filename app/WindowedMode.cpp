#include <SDL.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "app/AppOptions.h"
#include "app/GameBoot.h"
#include "app/MatchRecording.h"
#include "app/ReplayHeaderCheck.h"
#include "content/hud/SaveFailureNotice.h"
#include "content/tuning/Tuning.h"
#include "content/tuning/TuningReloadKey.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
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
#include "engine/render/GraphicsQualityControl.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Screen.h"
#include "engine/ui/UIMessenger.h"
#include "engine/ui/UIRenderer.h"
#include "game/ai/Autopilot.h"
#include "game/character/MovementCharacterController.h"
#include "game/character/PlayerController.h"
#include "game/core/EVENTS.h"
#include "game/core/EventHandler.h"
#include "game/match/MatchDigest.h"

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

// The main thread's own CPU time: on a software renderer the rasteriser's
// threads do the drawing, and the main thread's wall time also holds its waits.
double ThreadCpuMs() {
#if defined(__EMSCRIPTEN__) || !defined(CLOCK_THREAD_CPUTIME_ID)
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
#else
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
#endif
}

// A new match is a Game scene that was not there the frame before (a
// restart loads a fresh one, whose clock starts again).
struct MatchWatch {
    const engine::Scene* scene = nullptr;
    float sinceLoad = 0;
    bool inMatch = false;
    bool Step() {
        engine::Scene* now = engine::SceneManager::GetActiveScene();
        const bool game = now && now->name() == "Game";
        const float since = engine::Time::timeSinceLevelLoad();
        const bool fresh = game && (!inMatch || now != scene || since < sinceLoad);
        scene = now, sinceLoad = since, inMatch = game;
        return fresh;
    }
};

struct FrameStats {
    std::vector<double> ms;
    // Where the time goes, summed over the timed frames: wall times, and the
    // main thread's CPU time of the whole frame and of the scene's draw calls.
    double update = 0, draw = 0, ui = 0, present = 0;
    double cpu = 0, drawCpu = 0;
    engine::RenderStats last;
    std::string graphics;
    void Print(const std::string& where, int width, int height, const std::string& renderer) const {
        if (ms.empty()) return;
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        double sum = 0;
        for (double v : ms) sum += v;
        double mean = sum / double(ms.size());
        auto pct = [&](double p) { return sorted[std::min(sorted.size() - 1, size_t(p * double(sorted.size())))]; };
        std::printf("Frame benchmark (%s, %dx%d, %s, graphics %s)\n", where.c_str(), width, height, renderer.c_str(),
                    graphics.c_str());
        size_t worstAt = size_t(std::max_element(ms.begin(), ms.end()) - ms.begin());
        std::printf("  frames %zu  mean %.2f ms (%.1f fps)  median %.2f ms  p95 %.2f ms  worst %.2f ms (frame %zu)\n",
                    ms.size(), mean, 1000.0 / mean, pct(0.5), pct(0.95), sorted.back(), worstAt);
        const double n = double(ms.size());
        std::printf(
            "  per frame: game update %.2f ms, scene draw calls %.2f ms, UI %.2f ms, "
            "rasterise and present %.2f ms\n",
            (update - draw) / n, draw / n, ui / n, present / n);
#ifdef __EMSCRIPTEN__
        // The browser has no thread clock, and its GPU process works behind
        // the page: a frame's waits land in whichever call finds the queue full.
        std::printf("  the browser keeps no CPU clock: the mean frame is the figure (%.1f fps)\n", 1000.0 / mean);
#else
        // The rest of the wall time the main thread spends waiting: in the
        // driver for the rasteriser's threads (or the GPU), and for the display.
        std::printf(
            "  main thread CPU per frame %.2f ms, of it the scene's draw calls %.2f ms (%.0f %% of the mean frame); "
            "waiting for the GPU and the display %.2f ms (in the scene's draws %.2f ms)\n",
            cpu / n, drawCpu / n, 100.0 * drawCpu / n / mean, mean - cpu / n, (draw - drawCpu) / n);
#endif
        std::printf(
            "  last frame: %d draw calls, %d shadow casters, %d particles, %d culled; scene %dx%d, shadow map %d\n",
            last.drawCalls, last.shadowCasters, last.particles, last.culled, last.sceneWidth, last.sceneHeight,
            last.shadowMapSize);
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

// One run of the windowed game: the window, the renderers, the input chain
// and the frame loop's bookkeeping.
class WindowedRun {
public:
    explicit WindowedRun(const AppOptions& given) : m_given(given), m_options(given) {}
    int Run();
    // The same run in steps, for a host that drives the frames itself (the
    // browser): Begin once, Step each frame until it says stop, then End.
    bool Begin();
    bool Step();
    int End();

private:
    bool LoadReplay();
    bool OpenWindow();
    void SetUpInput();
    void StartGame();
    void RunFrames();
    bool PumpEvents();
    void KeepFullScreenChoice();
    void FollowWindowSize();
    void DrawFrame();
    void AfterFrame();
    void FollowGraphicsQuality();
    bool FinishBenchmarkFrame();
    int Finish();

    using Clock = std::chrono::steady_clock;
    static double Ms(Clock::time_point a, Clock::time_point b) {
        return std::chrono::duration<double, std::milli>(b - a).count();
    }

    const AppOptions m_given;  // a copy: in the browser the run outlives main()
    AppOptions m_options;      // a replay plays the recorded match's options
    std::optional<engine::InputRecording> m_replay;
    bool m_screenshot = false, m_benchmark = false;
    std::unique_ptr<engine::Window> m_window;
    // The UI (and its ImGui context) outlives the GL renderer that draws it.
    std::unique_ptr<engine::ui::UIRenderer> m_ui;
    std::unique_ptr<engine::GLRenderer> m_renderer;
    std::shared_ptr<engine::SdlInputBackend> m_input;
    std::shared_ptr<TopDownShooter::Autopilot> m_autopilot;
    std::shared_ptr<engine::ReplayInputBackend> m_replayInput;
    bool m_replayedAutopilot = false;
    engine::InputRecording m_record;
    bool m_recording = false;
    bool m_matchOver = false;
    bool m_storedFullScreen = false;
    std::ofstream m_digest;  // --digest: the same lines as a headless match writes

    int m_width = 0, m_height = 0;
    double m_drawMs = 0, m_drawCpuMs = 0;
    double m_cpu0 = 0, m_frameCpuMs = 0;
    std::unique_ptr<engine::GraphicsQualityControl> m_graphics;
    MatchWatch m_match;
    engine::WindowFrameClock m_clock;
    ArenaDirector m_director;
    FrameStats m_stats;
    int m_frameLimit = -1;
    int m_frame = 0;
    float m_dt = 1.f / 60.f;
    Clock::time_point m_last;
    Clock::time_point m_lastFrameEnd;          // the browser's frame interval, for the graphics chooser
    Clock::time_point m_t0, m_t1, m_t2, m_t3;  // frame start, after the update, after the UI, after presenting
    int m_exitCode = -1;                       // set when the loop must stop with this result
};

int WindowedRun::Run() {
    if (!Begin()) return 1;
    RunFrames();
    return End();
}

bool WindowedRun::Begin() {
    if (!LoadReplay() || !OpenWindow()) return false;
    SetUpInput();
    StartGame();
    m_clock.Tick();
    m_last = Clock::now();
    return true;
}

int WindowedRun::End() {
    if (m_exitCode >= 0) return m_exitCode;
    return Finish();
}

// A replay plays the recorded match's options from a copy of its profile.
bool WindowedRun::LoadReplay() {
    if (m_given.replayFile.empty()) return true;
    std::string error;
    m_replay = engine::InputRecording::Load(m_given.replayFile, &error, ReplayHeaderCheck::Check);
    if (!m_replay) {
        std::cerr << "topdown: " << error << "\n";
        return false;
    }
    m_options = MatchRecording::ReplayOptions(*m_replay, m_given);
    return true;
}

bool WindowedRun::OpenWindow() {
    m_screenshot = !m_options.screenshotFile.empty();
    m_benchmark = m_options.frameBenchmark;
    engine::WindowOptions windowOptions;
    windowOptions.title = "Top-Down Shooter";
    windowOptions.width = m_options.windowWidth;
    windowOptions.height = m_options.windowHeight;
    // A screenshot needs no window on the desktop; the picture is drawn offscreen either way.
    windowOptions.hidden = m_screenshot && !m_benchmark;
    std::string error;
    m_window = engine::Window::Create(windowOptions, &error);
    if (!m_window) {
        std::cerr << "topdown: " << error << "\n";
        return false;
    }
    m_ui = std::make_unique<engine::ui::UIRenderer>();
    m_renderer = std::make_unique<engine::GLRenderer>();
    if (!m_renderer->Initialize(&error)) {
        std::cerr << "topdown: " << error << "\n";
        return false;
    }
    m_renderer->InitializeImGui();
    engine::GLRenderer* renderer = m_renderer.get();
    m_ui->SetTextureResolver([renderer](const engine::Texture2D& t) { return renderer->TextureHandle(t); });
    engine::Log::Info("window: {} ({})", m_renderer->rendererName(), m_window->videoDriver());
    return true;
}

// The game reads the window's input, the autopilot's, or the replayed
// match's; a recording wraps whichever it is.
void WindowedRun::SetUpInput() {
    using TopDownShooter::Autopilot;
    m_input = std::make_shared<engine::SdlInputBackend>(m_window->sdlWindow());
    std::shared_ptr<engine::InputBackend> gameInput = m_input;
    // Watching the autopilot play: it drives the character through its own scripted input.
    if (m_options.autopilot && !m_replay) {
        m_autopilot = std::make_shared<Autopilot>(
            Autopilot::ParseSkill(m_options.autopilotSkill).value_or(Autopilot::Skill::Average));
        gameInput = Autopilot::MakeBackend(m_autopilot);
    }
    // A replay's input comes from its file; the window's own events only close it.
    if (m_replay) gameInput = m_replayInput = std::make_shared<engine::ReplayInputBackend>(*m_replay);
    m_replayedAutopilot = m_replay && m_replay->header.value("autopilot", false);
    m_recording = !m_options.recordFile.empty();
    if (m_recording) gameInput = std::make_shared<engine::RecordingInputBackend>(gameInput, m_record);
    engine::Input::SetBackend(gameInput);
}

void WindowedRun::StartGame() {
    // Screenshots and benchmarks run silent.
    if (!m_screenshot && !m_benchmark) engine::AudioSystem::SetBackend(std::make_unique<engine::SdlAudioBackend>());
    engine::Screen::SetSize(m_window->drawableWidth(), m_window->drawableHeight());
    if (m_replay) MatchRecording::RestoreScreen(*m_replay);
    if (m_recording) m_record.header = MatchRecording::Header(m_options, "windowed");
    // The ranking goes to the terminal too, so a replay can be checked against its recording.
    game::EventHandler::RegisterEvent(
        game::EVENTS::END_GAME_EVENT,
        game::EventListener::Function<>(&m_matchOver, "windowed-end",
                                        std::function<void()>([this] { m_matchOver = true; })));
    // The autopilot's runs press Play when the menu says it is loaded, as the
    // headless match does, so a seed plays the same match in the window.
    if ((m_autopilot || m_replayedAutopilot) && !m_benchmark)
        game::EventHandler::RegisterEvent(
            game::EVENTS::ON_LEVEL_LOADED,
            game::EventListener::Function<>(&m_director, "windowed-menu", std::function<void()>([this] {
                engine::Scene* scene = engine::SceneManager::GetActiveScene();
                if (m_director.askedForGame || !scene || scene->name() != "Menu") return;
                engine::ui::UIMessenger::Send(game::EVENTS::LoadGameScene);
                m_director.askedForGame = true;
            })));
    BootGame(m_options);
    // A failed save says so on screen, over every scene of the run.
    content::SaveFailureNotice::Create();
    // F5 reads the tuning files again (their figures apply from the next match).
    content::TuningReloadKey::Create(content::Tuning::DefaultFolder());
    // The full-screen choice of the settings screen (or F11) survives a restart.
    if (!m_screenshot && !m_benchmark && engine::PlayerPrefs::GetInt("FullScreen", 0) == 1)
        m_window->SetFullScreen(true);
    m_storedFullScreen = m_window->fullScreen();

    m_width = m_window->drawableWidth(), m_height = m_window->drawableHeight();
    engine::Runtime::Get().AddHook(engine::LoopPhase::Render, [this](float) {
        auto t = Clock::now();
        const double cpu = ThreadCpuMs();
        m_renderer->Render(m_width, m_height);
        m_drawMs = Ms(t, Clock::now());
        m_drawCpuMs = ThreadCpuMs() - cpu;
    });
    m_frameLimit = m_screenshot && !m_benchmark ? std::max(1, m_options.frames) : -1;
    if (!m_options.digestFile.empty()) {
        m_digest.open(m_options.digestFile, std::ios::binary | std::ios::trunc);
        auto step = std::make_shared<uint64_t>(0);
        engine::Runtime::Get().AddHook(engine::LoopPhase::PostPhysics,
                                       [this, step](float) { m_digest << game::MatchDigest::Line((*step)++) << '\n'; });
    }
    m_graphics = std::make_unique<engine::GraphicsQualityControl>(engine::ParseQualityChoice(m_options.graphics),
                                                                  m_window->displayRefreshRate());
}

void WindowedRun::RunFrames() {
    while (Step()) {
    }
}

// One frame; false when the loop must stop.
bool WindowedRun::Step() {
    if (m_window->closeRequested() || !PumpEvents()) return false;
    KeepFullScreenChoice();
    FollowWindowSize();
    DrawFrame();
    if (m_exitCode >= 0 || (m_frameLimit > 0 && m_frame >= m_frameLimit)) return false;
    AfterFrame();
    FollowGraphicsQuality();
    if (m_benchmark) {
        if (FinishBenchmarkFrame()) return false;
    } else if (!m_screenshot) {
#ifndef __EMSCRIPTEN__
        // Without a target the loop runs at the display's rate, not flat out
        // (the browser paces its frames itself).
        int fps = engine::Time::targetFrameRate();
        m_clock.WaitForNextFrame(fps > 0 ? fps : m_window->displayRefreshRate());
#endif
    }
    float real = m_clock.Tick();
    // Screenshots step at a steady 60 Hz so the same frame count shows the same moment.
    m_dt = m_screenshot && !m_benchmark ? 1.f / 60.f : std::max(real, 1e-4f);
    return true;
}

// False when the player asked to quit.
bool WindowedRun::PumpEvents() {
    m_window->PollEvents([&](const SDL_Event& e) {
        m_input->HandleEvent(e);
        // Losing and regaining the foreground, as a phone's app pause.
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            engine::Application::NotifyApplicationPause(true);
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
            engine::Application::NotifyApplicationPause(false);
    });
    return !engine::Application::quitRequested();
}

void WindowedRun::KeepFullScreenChoice() {
    if (bool wanted; engine::Application::TakeFullScreenRequest(wanted)) m_window->SetFullScreen(wanted);
    if (m_window->fullScreen() != m_storedFullScreen && !m_screenshot && !m_benchmark) {
        m_storedFullScreen = m_window->fullScreen();
        engine::PlayerPrefs::SetInt("FullScreen", m_storedFullScreen ? 1 : 0);
        engine::PlayerPrefs::Save();
    }
}

void WindowedRun::FollowWindowSize() {
    m_width = m_window->drawableWidth(), m_height = m_window->drawableHeight();
    // A replay keeps the recorded screen: the recorded pointer positions are on it.
    if (!m_replay) engine::Screen::SetSize(m_width, m_height);
    if (const engine::InputRecording::Frame* next = m_replayInput ? m_replayInput->nextFrame() : nullptr)
        m_dt = next->dt;
    engine::Screen::SetFullScreen(m_window->fullScreen());
}

// The game's frame (the scene is drawn from its Render hook), the UI on top,
// the screenshot when it is due, and the picture onto the window.
void WindowedRun::DrawFrame() {
    m_t0 = Clock::now();
    m_cpu0 = ThreadCpuMs();
    m_renderer->BeginFrame(m_width, m_height);
    engine::Runtime::Get().Frame(m_dt);
    m_t1 = Clock::now();
    m_renderer->BeginImGuiFrame();
    m_ui->Paint(m_width, m_height, m_dt);
    m_renderer->RenderImGui(m_ui->drawData());
    m_t2 = Clock::now();
    ++m_frame;
    if (m_frameLimit > 0 && m_frame >= m_frameLimit &&
        !WriteScreenshot(*m_renderer, m_options.screenshotFile, m_width, m_height, m_frame)) {
        m_exitCode = 1;
        return;
    }
    m_renderer->Present(m_width, m_height);
    m_window->SwapBuffers();
    m_t3 = Clock::now();
    m_frameCpuMs = ThreadCpuMs() - m_cpu0;
}

// The graphics level follows the choice; on auto, the chooser is fed the
// frame's work (the browser paces its own frames: there the interval).
void WindowedRun::FollowGraphicsQuality() {
    const bool newMatch = m_match.Step();
#ifdef __EMSCRIPTEN__
    const double frameSeconds = std::chrono::duration<double>(m_t3 - m_lastFrameEnd).count();
    m_lastFrameEnd = m_t3;
#else
    const double frameSeconds = std::chrono::duration<double>(m_t3 - m_t0).count();
#endif
    const double now = std::chrono::duration<double>(m_t3.time_since_epoch()).count();
    m_graphics->AfterFrame(now, frameSeconds, m_match.inMatch, newMatch);
}

void WindowedRun::AfterFrame() {
    if (m_matchOver) {
        m_matchOver = false;
        PrintRanking();
    }
    // The autopilot's runs go from the menu into the arena on their own, replayed ones too
    // (when the menu says it is loaded: see StartGame).
}

// Times the frame once the arena has warmed up; true when the benchmark is done (or failed).
bool WindowedRun::FinishBenchmarkFrame() {
    const bool done = m_director.framesInArena >= kBenchmarkWarmupFrames + kBenchmarkFrames;
    m_director.Step();
    auto now = Clock::now();
    if (m_director.framesInArena > kBenchmarkWarmupFrames) {
        m_stats.ms.push_back(Ms(m_last, now));
        m_stats.update += Ms(m_t0, m_t1), m_stats.draw += m_drawMs, m_stats.ui += Ms(m_t1, m_t2);
        m_stats.present += Ms(m_t2, m_t3);
        m_stats.cpu += m_frameCpuMs, m_stats.drawCpu += m_drawCpuMs;
        m_stats.last = m_renderer->stats();
        m_stats.graphics = std::string(engine::QualityLevelName(m_graphics->level()));
    }
    m_last = now;
    if (done) return true;
    // A boot that never reaches the arena is a failure, not an endless run.
    if (m_frame > 20000) {
        std::cerr << "topdown: the arena did not load for the frame benchmark\n";
        m_exitCode = 1;
        return true;
    }
    return false;
}

int WindowedRun::Finish() {
    if (m_recording) {
        std::string error;
        if (!MatchRecording::Save(m_record, m_options.recordFile, &error)) {
            std::cerr << "topdown: " << error << "\n";
            return 1;
        }
        std::printf("Recorded %zu frames to %s\n", m_record.frames.size(), m_options.recordFile.c_str());
    }
    if (m_benchmark) {
        m_stats.Print("arena", m_width, m_height, m_renderer->rendererName());
        // The arena as the benchmark left it.
        if (m_screenshot && !WriteScreenshot(*m_renderer, m_options.screenshotFile, m_width, m_height, m_frame))
            return 1;
    }
    return 0;
}

}  // namespace

// The windowed game: boots like the headless match, then runs the player
// loop in real time, drawing the scene with OpenGL and the UI with Dear ImGui.
#ifdef __EMSCRIPTEN__
// In the browser a frame is one callback of the page's animation frames: the
// run lives on the heap after main() returns, and ends the program when it stops.
int RunWindowed(const AppOptions& given) {
    auto* run = new WindowedRun(given);
    if (!run->Begin()) {
        delete run;
        return 1;
    }
    emscripten_set_main_loop_arg(
        [](void* self) {
            auto* run = static_cast<WindowedRun*>(self);
            int code = -1;
            try {
                if (!run->Step()) code = run->End();
            } catch (const std::exception& e) {
                std::cerr << "topdown: " << e.what() << "\n";
                code = 1;
            }
            if (code < 0) return;
            emscripten_cancel_main_loop();
            delete run;
            emscripten_force_exit(code);
        },
        run, 0, 0);
    // The frame benchmark times the frames' work, not the display's pace.
    if (given.frameBenchmark) emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
    return 0;
}
#else
int RunWindowed(const AppOptions& given) { return WindowedRun(given).Run(); }
#endif

}  // namespace app
