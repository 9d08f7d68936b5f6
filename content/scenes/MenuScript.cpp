/*
 * Drives the real menu without a person at it, from a script of one command a line. Parse checks
 * the whole text first and turns it into commands, so a bad line is refused before anything runs.
 * Run then steps the engine itself, frame by frame, and presses the same buttons and sends the
 * same UI events as the screen does. Before each command it waits until the menu scene is active
 * and has reported loaded; a listener that lives for the length of Run keeps that flag. The first
 * command that fails ends the run, with its line in the result.
 */
#include "content/scenes/MenuScript.h"

#include <fstream>
#include <sstream>

#include "content/scenes/HeadlessMatch.h"
#include "engine/core/Engine.h"
#include "engine/input/InputFile.h"
#include "engine/platform/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIMessenger.h"
#include "game/core/EVENTS.h"
#include "game/core/EventHandler.h"
#include "game/items/IEquipable.h"
#include "game/progression/EquipableItemView.h"
#include "engine/ui/Button.h"

namespace content {

namespace {

constexpr float kFrame = HeadlessMatch::kFrame;

// Steps whole frames, so a time that is no multiple of kFrame is rounded up; zero steps none.
void StepSeconds(float seconds) {
    engine::Runtime& runtime = engine::Runtime::Get();
    for (float t = 0; t < seconds; t += kFrame) runtime.Frame(kFrame);
}

bool MenuIsUp() {
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    return scene && scene->name() == "Menu";
}

// Steps until the menu scene is active and has reported loaded (false after a minute of game time).
bool WaitForMenu(bool& loaded) {
    // The condition is tested before each frame, so a menu that is already up costs no game time.
    for (int i = 0; i < 3600 && !(loaded && MenuIsUp()); ++i) engine::Runtime::Get().Frame(kFrame);
    return loaded && MenuIsUp();
}

template <class T>
T* FindActive(const std::function<bool(T&)>& match) {
    for (T* c : engine::FindObjectsOfType<T>())
        if (c->gameObject()->activeInHierarchy() && match(*c)) return c;
    return nullptr;
}

}  // namespace

std::optional<MenuScript> MenuScript::Parse(const std::string& text, std::string* error) {
    MenuScript script;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        // Without a "#" find gives npos and substr keeps the whole line. A "#" cuts anywhere, so
        // an argument cannot contain one.
        std::string line = raw.substr(0, raw.find('#'));
        std::istringstream words(line);
        Command c;
        c.line = number;
        // Blank and comment lines are skipped after being counted, so error messages keep the
        // file's own line numbers.
        if (!(words >> c.verb)) continue;
        // The argument is the rest of the line, so object names may contain spaces; with nothing
        // left it stays empty.
        std::getline(words >> std::ws, c.argument);
        // Trailing blanks would spoil the exact name comparisons in Run; this also drops the "\r"
        // of Windows line ends.
        while (!c.argument.empty() && std::isspace(static_cast<unsigned char>(c.argument.back())))
            c.argument.pop_back();
        bool needsArgument = c.verb == "event" || c.verb == "click" || c.verb == "card" || c.verb == "wait";
        std::string why;
        if (!needsArgument && c.verb != "play") why = "unknown command \"" + engine::InputFile::Quote(c.verb) + "\"";
        else if (needsArgument && c.argument.empty()) why = "\"" + c.verb + "\" needs an argument";
        else if (c.verb == "play" && !c.argument.empty()) why = "\"play\" takes no argument";
        else if (c.verb == "wait") {
            try {
                size_t used = 0;
                float s = std::stof(c.argument, &used);
                // stof stops at the first character it cannot use: "2s" gives 2 with one of two
                // characters used, and is refused. The negated comparison also refuses NaN.
                if (used != c.argument.size() || !(s >= 0.f) || s > 600.f) why = "wait needs 0 to 600 seconds";
            } catch (const std::exception&) {
                why = "wait needs 0 to 600 seconds";
            }
        }
        if (!why.empty()) {
            if (error) *error = "line " + std::to_string(number) + ": " + why;
            return std::nullopt;
        }
        script.commands.push_back(c);
    }
    return script;
}

std::optional<MenuScript> MenuScript::Load(const std::string& file, std::string* error) {
    std::optional<std::string> text = engine::InputFile::Read(file, kMaxFileBytes, error);
    if (!text) {
        if (error) *error = "cannot run the menu script " + *error;
        return std::nullopt;
    }
    auto script = Parse(*text, error);
    if (!script && error) *error = file + ": " + *error;
    return script;
}

MenuScript::Result MenuScript::Run(float matchSeconds, const std::function<void(int)>& afterMatch) {
    Result result;
    bool menuLoaded = false;
    int key = 0;
    // The level event is raised for other scenes too, so it counts only while the menu is the
    // active one.
    auto listener = game::EventListener::Function<>(&key, "menu script", std::function<void()>([&menuLoaded] {
        if (MenuIsUp()) menuLoaded = true;
    }));
    game::EventHandler::RegisterEvent(game::EVENTS::ON_LEVEL_LOADED, listener);
    // Only records the failure; the break after each call leaves the loop, so the listener is
    // still unregistered below.
    auto fail = [&](const Command& c, const std::string& why) {
        result.ok = false;
        result.error =
            "line " + std::to_string(c.line) + " (" + c.verb + " " + engine::InputFile::Quote(c.argument) + "): " + why;
    };
    for (const Command& c : commands) {
        if (!WaitForMenu(menuLoaded)) {
            fail(c, "the menu did not come up");
            break;
        }
        if (c.verb == "wait") {
            StepSeconds(std::stof(c.argument));
        } else if (c.verb == "event") {
            engine::ui::UIMessenger::Send(c.argument);
            StepSeconds(0.3f);  // the view's fade
        } else if (c.verb == "click") {
            auto* button = FindActive<engine::ui::Button>(
                [&](engine::ui::Button& b) { return b.gameObject()->name() == c.argument && b.IsInteractable(); });
            if (!button) {
                fail(c, "no active button of that name");
                break;
            }
            button->Press();
            StepSeconds(0.3f);
        } else if (c.verb == "card") {
            auto* card = FindActive<game::EquipableItemView>([&](game::EquipableItemView& v) {
                return v.ItemData && v.ItemData->ID() == c.argument && v.m_equipButton &&
                       v.m_equipButton.get()->IsInteractable();
            });
            if (!card) {
                fail(c, "no card of that item on screen");
                break;
            }
            // Both answers are taken before the press, since the tap itself can unlock the card. A
            // locked card that can be unlocked is noted as "unlocked and equipped".
            bool wasUnlocked = card->isActive();
            bool couldUnlock = !wasUnlocked && card->CanUnlock();
            card->m_equipButton.get()->Press();
            StepSeconds(0.3f);
            result.notes.push_back("card " + c.argument + ": " +
                                   (wasUnlocked   ? "equipped"
                                    : couldUnlock ? "unlocked and equipped"
                                                  : "locked (no free point of its kind, or the level is too low)"));
        } else if (c.verb == "play") {
            // Forgets the earlier load report; otherwise the wait after the match would not insist
            // on a new one.
            menuLoaded = false;
            HeadlessMatch::Result played;
            {
                // Only for the match: when the menu is up again it would press Play by itself.
                HeadlessMatch match;
                engine::ui::UIMessenger::Send(game::EVENTS::LoadGameScene);
                played = match.Run(matchSeconds);
            }
            if (!played.ended) {
                fail(c, "the match did not end");
                break;
            }
            // Counted before the callback, so the first match is reported as 1, and the callback
            // runs before the menu is requested.
            ++result.matchesPlayed;
            if (afterMatch) afterMatch(result.matchesPlayed);
            engine::ui::UIMessenger::Send("LoadMenuScene");
            if (!WaitForMenu(menuLoaded)) {
                fail(c, "the menu did not come back after the match");
                break;
            }
        }
    }
    // The listener refers to the local menuLoaded, so it must be gone before Run returns.
    game::EventHandler::UnregisterEvent(game::EVENTS::ON_LEVEL_LOADED, listener);
    return result;
}

}  // namespace content
