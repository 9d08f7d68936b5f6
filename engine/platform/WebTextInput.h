#pragma once
#include <string>

namespace engine {

// The phone's keyboard for a text field of the game. A phone shows its
// keyboard only for a focused text box of the page, so in a browser an
// invisible <input> (web/keyboard.js) is laid over the field being edited and
// focused; what is typed there comes back as the box's whole text, and Enter
// or the box losing focus ends the edit. Natively nothing is shown (the
// window's own text input serves) and only the state is kept.
class WebTextInput {
public:
    // A field's place in screen pixels, origin at the bottom-left (as the UI's).
    struct Box {
        float x = 0, y = 0, width = 0, height = 0;
        bool operator==(const Box&) const = default;
    };

    // Lays the box over `box` holding `text`, focuses it and forgets anything not yet taken.
    static void Open(const Box& box, const std::string& text);
    // Moves the open box after the field (the layout changed: a resize, the phone turned).
    static void Follow(const Box& box);
    // Puts the field's own text in the box (it refused part of what was typed).
    static void SetText(const std::string& text);
    static void Close();
    static bool isOpen();
    static const Box& box();
    // The text the game last put in the box.
    static const std::string& shownText();

    // What the page reports: the box's whole text after an edit; the end of the edit (Enter, focus gone).
    static void ReceiveText(const std::string& text);
    static void ReceiveEnd();
    // The newest text reported since the last call; false when there is none.
    static bool TakeText(std::string& text);
    static bool TakeEnd();

    static void ResetForTests();
};

}  // namespace engine
