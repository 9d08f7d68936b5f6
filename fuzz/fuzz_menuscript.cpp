// A menu script as anyone may write it: it runs only when every command is
// one the menu knows, with the argument it needs; what is refused names the
// line in a short message that quotes at most a cut piece of it.
#include <cstdint>
#include <string>

#include "content/scenes/MenuScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto script = content::MenuScript::Parse(text, &error);
    if (!script) {
        if (error.rfind("line ", 0) != 0 || error.size() > 160) __builtin_trap();
        return 0;
    }
    int line = 0;
    for (const content::MenuScript::Command& c : script->commands) {
        if (c.line <= line) __builtin_trap();  // in order, one command a line
        line = c.line;
        const bool known =
            c.verb == "event" || c.verb == "click" || c.verb == "card" || c.verb == "wait" || c.verb == "play";
        if (!known || (c.verb == "play") != c.argument.empty()) __builtin_trap();
        if (c.verb == "wait") {
            const float seconds = std::stof(c.argument);  // accepted, so it reads
            if (!(seconds >= 0.f && seconds <= 600.f)) __builtin_trap();
        }
    }
    return 0;
}
