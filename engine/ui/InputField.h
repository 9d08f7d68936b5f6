#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/platform/WebTextInput.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class Graphic;
class Text;

enum class InputContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Name };

// A one-line text field. A click gives it the keyboard; typed text arrives
// through the input's text stream (SDL text input, so layouts and IMEs
// work). Return, or a click elsewhere, ends the edit (onEndEdit). The text
// widget shows the text with a caret while editing; the placeholder shows
// while the text is empty. Ctrl+A selects the whole text (drawn in
// selectionColor): typing then replaces it, Backspace or Delete clears it.
// In a browser the edit goes through the page's text box laid over the field
// (WebTextInput), so that a phone shows its keyboard; the field takes the
// box's text, and Enter there or the box losing focus ends the edit.
class InputField : public Selectable, public IPointerClickHandler, public ISelectHandler, public IDeselectHandler {
public:
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    int characterLimit = 0;  // 0: no limit (characters, not bytes)
    InputContentType contentType = InputContentType::Standard;
    Color selectionColor{0.55f, 0.8f, 1.f, 1.f};
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;

    const std::string& text() const { return m_text; }
    // Replaces the text and tells onValueChanged when it changed.
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);
    bool isFocused() const { return m_focused; }
    // How many fields anywhere are being typed into (never fewer): menus skip
    // looking for a typing field while none is.
    static int focusedCount() { return s_focusedCount; }
    ~InputField() override;
    int caretPosition() const { return m_caret; }
    bool allSelected() const { return m_allSelected; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSelect() override;
    void OnDeselect() override;
    void Update() override;
    void OnDisable() override;

private:
    std::string Filter(const std::string& in) const;
    WebTextInput::Box ScreenBox() const;
    void TakePageText();
    void Refresh();
    void Insert(const std::string& utf8);
    void SelectAll();
    void ClearSelection();
    void EraseSelection();
    std::string m_text;
    bool m_focused = false;
    inline static int s_focusedCount = 0;
    void SetFocused(bool focused);
    int m_caret = 0;  // in characters
    float m_blink = 0.f;
    bool m_allSelected = false;
    Color m_textColor;  // the text's own colour while the selection colour shows
};

}  // namespace engine::ui
