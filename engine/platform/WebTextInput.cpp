/*
 * Keeps the state of one text edit and, in a browser, carries it to and from the page's keyboard
 * box. Open starts an edit; while it lasts, reports land in the shared state through ReceiveText
 * and ReceiveEnd, and the game collects them with TakeText and TakeEnd, which first poll the page.
 * A report is handed out once, and one that arrives outside an edit is dropped.
 */
#include "engine/platform/WebTextInput.h"

#include <optional>

#include "engine/core/ProcessState.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

// Module.topdownKeyboard comes from web/keyboard.js; a page without it shows no keyboard.
// The JavaScript below keeps its own layout.
// clang-format off
EM_JS(void, topdown_keyboard_open, (float x, float y, float w, float h, const char* text), {
    if (Module["topdownKeyboard"]) Module["topdownKeyboard"].open(x, y, w, h, UTF8ToString(text));
});
EM_JS(void, topdown_keyboard_place, (float x, float y, float w, float h), {
    if (Module["topdownKeyboard"]) Module["topdownKeyboard"].place(x, y, w, h);
});
EM_JS(void, topdown_keyboard_set_text, (const char* text), {
    if (Module["topdownKeyboard"]) Module["topdownKeyboard"].setText(UTF8ToString(text));
});
EM_JS(void, topdown_keyboard_close, (), {
    if (Module["topdownKeyboard"]) Module["topdownKeyboard"].close();
});
// Copies the box's text into `buffer` when it changed since the last call: its
// length in bytes, or -1 when nothing changed. A name is far below the buffer's size.
EM_JS(int, topdown_keyboard_take_text, (char* buffer, int capacity), {
    var k = Module["topdownKeyboard"];
    var text = k ? k.takeText() : null;
    if (text == null) return -1;
    return stringToUTF8(text, buffer, capacity);
});
EM_JS(int, topdown_keyboard_take_end, (), {
    var k = Module["topdownKeyboard"];
    return k && k.takeEnd() ? 1 : 0;
});
// clang-format on
#endif

namespace engine {

namespace {
struct State {
    bool open = false;
    WebTextInput::Box box;
    std::string shown;
    // Unset means nothing new has come; an empty string is a real report, of a box that was
    // cleared.
    std::optional<std::string> received;
    bool ended = false;
};
State& S() {
    static State s;
    // Runs once, on the first use of the state, so the reset is registered only if text input was
    // touched.
    static const bool resettable = ProcessState::AddReset(&WebTextInput::ResetForTests);
    (void)resettable;
    return s;
}

// What the page has to say since the last frame.
void PullFromPage() {
#ifdef __EMSCRIPTEN__
    char buffer[2048];
    // A length of 0 is a cleared box and is passed on; only -1 means no change.
    if (int n = topdown_keyboard_take_text(buffer, sizeof buffer); n >= 0)
        WebTextInput::ReceiveText(std::string(buffer, static_cast<size_t>(n)));
    if (topdown_keyboard_take_end()) WebTextInput::ReceiveEnd();
#endif
}
}  // namespace

void WebTextInput::Open(const Box& box, const std::string& text) {
    State& s = S();
    s.open = true;
    s.box = box;
    s.shown = text;
    s.received.reset();
    s.ended = false;
#ifdef __EMSCRIPTEN__
    topdown_keyboard_open(box.x, box.y, box.width, box.height, text.c_str());
#endif
}

void WebTextInput::Follow(const Box& box) {
    State& s = S();
    // A field that has not moved costs no call into the page.
    if (!s.open || s.box == box) return;
    s.box = box;
#ifdef __EMSCRIPTEN__
    topdown_keyboard_place(box.x, box.y, box.width, box.height);
#endif
}

void WebTextInput::SetText(const std::string& text) {
    State& s = S();
    s.shown = text;
#ifdef __EMSCRIPTEN__
    if (s.open) topdown_keyboard_set_text(text.c_str());
#endif
}

void WebTextInput::Close() {
    State& s = S();
    if (!s.open) return;
    s.open = false;
    s.received.reset();
    s.ended = false;
#ifdef __EMSCRIPTEN__
    topdown_keyboard_close();
#endif
}

bool WebTextInput::isOpen() { return S().open; }
const WebTextInput::Box& WebTextInput::box() { return S().box; }
const std::string& WebTextInput::shownText() { return S().shown; }

void WebTextInput::ReceiveText(const std::string& text) {
    if (S().open) S().received = text;
}

void WebTextInput::ReceiveEnd() {
    if (S().open) S().ended = true;
}

// Only the newest report survives: after "a" and then "ab", one call gives "ab" and the next
// returns false, leaving `text` as it was.
bool WebTextInput::TakeText(std::string& text) {
    PullFromPage();
    State& s = S();
    if (!s.received) return false;
    text = std::move(*s.received);
    s.received.reset();
    // The box already holds this text, so it counts as shown without a SetText.
    s.shown = text;
    return true;
}

// The poll may also bring in new text, which then waits for the next TakeText.
bool WebTextInput::TakeEnd() {
    PullFromPage();
    State& s = S();
    const bool ended = s.ended;
    s.ended = false;
    return ended;
}

void WebTextInput::ResetForTests() { S() = State{}; }

}  // namespace engine
