/*
 * Edits a string of UTF-8 text with a caret counted in characters and a selection that is either
 * everything or nothing. A left click or being selected activates the field; Return, Escape, the
 * page's end signal or losing the selection ends the edit and raises onEndEdit. While focused,
 * Update takes the page box's text first, then editing keys, then typed characters, then the keys
 * that end the edit, and Refresh copies the result to the Text. Page text, typed text and text set
 * from code all pass through Filter and characterLimit.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/WebTextInput.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/core/GameObject.h"

namespace engine::ui {

namespace {
// UTF-8 helpers: positions are counted in characters.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
// Counts the bytes that start a character: "aé" is three bytes but two characters.
int CharCount(const std::string& s) {
    int n = 0;
    for (unsigned char c : s) n += !IsContinuation(c);
    return n;
}
// Turns a caret position into a byte index that never falls inside a character. In "aé", 1 gives 1
// and 2 gives 3; a count past the end gives the size.
size_t ByteOffset(const std::string& s, int chars) {
    size_t i = 0;
    for (int n = 0; i < s.size() && n < chars; ++n) {
        ++i;
        while (i < s.size() && IsContinuation(static_cast<unsigned char>(s[i]))) ++i;
    }
    return i;
}
std::vector<std::string> SplitChars(const std::string& s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        // At least one byte is taken each time, so the loop moves on whatever the input.
        size_t j = i + 1;
        while (j < s.size() && IsContinuation(static_cast<unsigned char>(s[j]))) ++j;
        out.push_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}
}  // namespace

WebTextInput::Box InputField::ScreenBox() const {
    WebTextInput::Box box;
    Vector2 corners[4];
    const RectTransform* rect = gameObject()->GetComponent<RectTransform>();
    // Without a rectangle or screen corners the box keeps its default values.
    if (!rect || !rect->GetScreenCorners(corners)) return box;
    float x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
    // The upright box around all four corners, whatever their order. Corners spanning (10, 20) to
    // (110, 50) give x 10, y 20, width 100, height 30.
    for (const Vector2& c : corners) {
        x0 = std::min(x0, c.x), y0 = std::min(y0, c.y);
        x1 = std::max(x1, c.x), y1 = std::max(y1, c.y);
    }
    box.x = x0, box.y = y0, box.width = x1 - x0, box.height = y1 - y0;
    return box;
}

void InputField::TakePageText() {
    std::string typed;
    if (!WebTextInput::TakeText(typed)) return;
    // The page's box holds the whole text as typed; the field keeps what it accepts.
    ClearSelection();
    const std::string before = m_text;
    m_text = Filter(typed);
    // The limit counts characters but resize counts bytes. A limit of 3 on "aébc" cuts at byte 4
    // and leaves "aéb". Zero or less means no limit.
    if (characterLimit > 0 && CharCount(m_text) > characterLimit) m_text.resize(ByteOffset(m_text, characterLimit));
    m_caret = CharCount(m_text);
    // Written back only when something was refused or cut, so the page's box and the field agree
    // again.
    if (m_text != typed) WebTextInput::SetText(m_text);
    // Compared with the old text, so typing that was refused raises no event.
    if (m_text != before) onValueChanged.Invoke(m_text);
}

std::string InputField::Filter(const std::string& in) const {
    std::string out;
    for (const std::string& ch : SplitChars(in)) {
        unsigned char c = static_cast<unsigned char>(ch[0]);
        if (ch.size() == 1 && (c < 0x20 || c == 0x7F)) continue;  // control characters never enter the text
        bool ascii = ch.size() == 1;
        // Inside the switch, `continue` drops the character by moving the outer loop on, while
        // `break` leads to the append below.
        switch (contentType) {
            case InputContentType::IntegerNumber:
                if (!ascii || !(std::isdigit(c) || (c == '-' && out.empty() && m_caret == 0))) continue;
                break;
            case InputContentType::DecimalNumber:
                if (!ascii || !(std::isdigit(c) || c == '.' || c == '-')) continue;
                break;
            case InputContentType::Alphanumeric:
                if (!ascii || !std::isalnum(c)) continue;
                break;
            // Both take anything that is not a control character, accented letters included.
            case InputContentType::Name:
            case InputContentType::Standard:
                break;
        }
        out += ch;
    }
    return out;
}

void InputField::SetTextWithoutNotify(const std::string& text) {
    ClearSelection();
    m_text = Filter(text);
    if (characterLimit > 0 && CharCount(m_text) > characterLimit) m_text.resize(ByteOffset(m_text, characterLimit));
    // During an edit the caret stays where it was unless the text became too short for it; an
    // unfocused field puts it at the end.
    m_caret = std::min(m_caret, CharCount(m_text));
    if (!m_focused) m_caret = CharCount(m_text);
    Refresh();
}

// The event follows the text as stored: a change that Filter or the limit undoes raises nothing.
void InputField::SetText(const std::string& text) {
    std::string before = m_text;
    SetTextWithoutNotify(text);
    if (m_text != before) onValueChanged.Invoke(m_text);
}

void InputField::Insert(const std::string& utf8) {
    std::string add = Filter(utf8);
    if (add.empty()) return;
    if (characterLimit > 0) {
        // With a limit of 5, "abc" and the caret at 1, inserting "wxyz" leaves room for 2: the
        // text becomes "awxbc" and the caret moves to 3.
        int room = characterLimit - CharCount(m_text);
        if (room <= 0) return;
        if (CharCount(add) > room) add.resize(ByteOffset(add, room));
    }
    m_text.insert(ByteOffset(m_text, m_caret), add);
    m_caret += CharCount(add);
    onValueChanged.Invoke(m_text);
}

void InputField::SelectAll() {
    // Stopping when already selected matters: a second pass would save the selection colour as the
    // text's own, and ClearSelection could not restore it.
    if (m_text.empty() || m_allSelected) return;
    if (Text* t = textComponent.get()) {
        m_textColor = t->color;
        t->color = selectionColor;
    }
    m_allSelected = true;
    m_caret = CharCount(m_text);
}

void InputField::ClearSelection() {
    if (!m_allSelected) return;
    m_allSelected = false;
    if (Text* t = textComponent.get()) t->color = m_textColor;
}

void InputField::EraseSelection() {
    // Goes first, so the text colour is restored even when there is nothing to erase.
    ClearSelection();
    if (m_text.empty()) return;
    m_text.clear();
    m_caret = 0;
    onValueChanged.Invoke(m_text);
}

// A field destroyed while focused must still leave the shared focus count.
InputField::~InputField() { SetFocused(false); }

void InputField::SetFocused(bool focused) {
    // Only a real change reaches the count, so repeated calls cannot unbalance it.
    if (focused == m_focused) return;
    m_focused = focused;
    s_focusedCount += focused ? 1 : -1;
}

void InputField::ActivateInputField() {
    if (!IsInteractable() || m_focused) return;
    // Set before the selection moves: that calls OnSelect, which comes back here and must find the
    // field already focused.
    SetFocused(true);
    m_caret = CharCount(m_text);
    m_blink = 0.f;
    Input::SetTextInputActive(true);
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() != gameObject())
        es->SetSelectedGameObject(gameObject());
    // After the selection moved here: the field it left has closed its box by now.
    if (m_focused) WebTextInput::Open(ScreenBox(), m_text);
    Refresh();
}

void InputField::DeactivateInputField() {
    // Keeps onEndEdit to one call per edit, however many paths lead here.
    if (!m_focused) return;
    ClearSelection();
    SetFocused(false);
    Input::SetTextInputActive(false);
    WebTextInput::Close();
    Refresh();
    // Raised last, once focus is gone, the page's box is closed and the caret is no longer shown.
    onEndEdit.Invoke(m_text);
}

void InputField::OnPointerClick(PointerEventData& e) {
    if (e.button == InputButton::Left) ActivateInputField();
}

void InputField::OnSelect() { ActivateInputField(); }

void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::OnDisable() {
    Selectable::OnDisable();
    // The same shutdown as DeactivateInputField but without Refresh or onEndEdit: disabling the
    // field ends the edit silently.
    if (m_focused) {
        ClearSelection();
        SetFocused(false);
        Input::SetTextInputActive(false);
        WebTextInput::Close();
    }
}

void InputField::Update() {
    if (!m_focused) return;
    const std::string before = m_text;
    const int caretBefore = m_caret;
    // The field can move while being edited, so the page's box is placed anew each frame.
    WebTextInput::Follow(ScreenBox());
    TakePageText();
    // Control counts when it was down at any time this frame: a quick chord can press and let go of
    // it before the frame is read.
    auto controlThisFrame = [](KeyCode key) {
        return Input::GetKey(key) || Input::GetKeyDown(key) || Input::GetKeyUp(key);
    };
    const bool control = controlThisFrame(KeyCode::LeftControl) || controlThisFrame(KeyCode::RightControl);
    for (KeyCode k : Input::keyRepeats()) {
        if (k == KeyCode::A && control) {
            SelectAll();
            continue;
        }
        if (m_allSelected) {
            // The selection goes with the first key that edits or moves the caret.
            if (k == KeyCode::Backspace || k == KeyCode::Delete) {
                EraseSelection();
                continue;
            }
            // An arrow key collapses the selection to the side it points to and is then used up:
            // with "abc" selected, Left or Home puts the caret at 0, Right or End at 3.
            if (k == KeyCode::LeftArrow || k == KeyCode::Home) m_caret = 0;
            if (k == KeyCode::LeftArrow || k == KeyCode::RightArrow || k == KeyCode::Home || k == KeyCode::End) {
                if (k == KeyCode::RightArrow || k == KeyCode::End) m_caret = CharCount(m_text);
                ClearSelection();
                continue;
            }
        }
        switch (k) {
            case KeyCode::Backspace:
                if (m_caret > 0) {
                    // Removes every byte of the character before the caret. In "aé" with the caret
                    // at 2, bytes 1 to 3 go, leaving "a" and the caret at 1.
                    size_t a = ByteOffset(m_text, m_caret - 1), b = ByteOffset(m_text, m_caret);
                    m_text.erase(a, b - a);
                    --m_caret;
                    onValueChanged.Invoke(m_text);
                }
                break;
            case KeyCode::Delete:
                // Removes the character after the caret, so the caret itself stays.
                if (m_caret < CharCount(m_text)) {
                    size_t a = ByteOffset(m_text, m_caret), b = ByteOffset(m_text, m_caret + 1);
                    m_text.erase(a, b - a);
                    onValueChanged.Invoke(m_text);
                }
                break;
            case KeyCode::LeftArrow:
                m_caret = std::max(0, m_caret - 1);
                break;
            case KeyCode::RightArrow:
                m_caret = std::min(CharCount(m_text), m_caret + 1);
                break;
            case KeyCode::Home:
                m_caret = 0;
                break;
            case KeyCode::End:
                m_caret = CharCount(m_text);
                break;
            default:
                break;
        }
    }
    if (!Input::inputString().empty()) {
        // Filtered first, so a character the field refuses, such as a letter in a number field,
        // does not wipe the selection.
        if (m_allSelected && !Filter(Input::inputString()).empty()) EraseSelection();  // typing replaces the selection
        Insert(Input::inputString());
    }
    // Tested after the typed characters, so those of the same frame are kept. Escape ends the edit
    // just as Return does and does not bring the old text back.
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter) ||
        Input::GetKeyDown(KeyCode::Escape) || WebTextInput::TakeEnd()) {
        // Clearing the selection reaches DeactivateInputField through OnDeselect. The direct call
        // is for a field that is focused without being the current selection.
        if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
            es->SetSelectedGameObject(nullptr);  // deselecting ends the edit
        else DeactivateInputField();
        return;
    }
    m_blink += Time::unscaledDeltaTime();
    // Starts the blink over, which keeps the caret visible while typing or moving it.
    if (m_text != before || m_caret != caretBefore) m_blink = 0.f;
    Refresh();
}

void InputField::Refresh() {
    if (Text* t = textComponent.get()) {
        // Drawn into a copy, so the caret bar never becomes part of m_text. At a blink time of 1.3
        // the remainder 0.3 shows it; at 1.7 it is hidden.
        std::string shown = m_text;
        // The caret blinks at half a second.
        if (m_focused && std::fmod(m_blink, 1.f) < 0.5f) shown.insert(ByteOffset(shown, m_caret), "|");
        t->text = shown;
    }
    // The placeholder gives way as soon as the field is focused, even while it is still empty.
    if (Graphic* p = placeholder.get()) p->SetEnabled(m_text.empty() && !m_focused);
}

}  // namespace engine::ui
