#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace content {

// A scripted pass through the menu for headless runs, one command a line
// ("#" starts a comment):
//   event NAME     send the named UI event ("GoToSkins", "GoToWeapons", "Back", ...)
//   click NAME     press the active button with that object name ("TabMEGA", "BackButton", ...)
//   card ITEM      tap the shown store card of that item id (unlocks when it can, then equips)
//   wait SECONDS   let the menu run (slider animations, fades)
//   play           press Play, play the match to its end, then return to the menu
// Every command after the first waits for the menu to be up.
class MenuScript {
public:
    struct Command {
        std::string verb, argument;
        int line = 0;
    };
    std::vector<Command> commands;

    // Far more than a hand-written pass through the menu takes.
    static constexpr size_t kMaxFileBytes = 1 << 20;

    // Nullopt with the reason in `error` ("line 3: unknown command "jump"").
    static std::optional<MenuScript> Parse(const std::string& text, std::string* error);
    static std::optional<MenuScript> Load(const std::string& file, std::string* error);

    struct Result {
        bool ok = true;
        std::string error;  // the failed command, when not ok
        int matchesPlayed = 0;
        std::vector<std::string> notes;  // what each card tap did
    };
    // Runs the commands on a game that was just booted (BootScenes, no frame
    // stepped yet); each match lasts matchSeconds. `afterMatch` is told after each match (ranking, logs).
    Result Run(float matchSeconds, const std::function<void(int match)>& afterMatch = {});
};

}  // namespace content
