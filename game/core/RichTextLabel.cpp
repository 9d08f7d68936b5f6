/*
 * Turns marked-up label text into plain text for display. The scan asks a helper at each '<'
 * whether a style tag starts there, skips the whole tag if so and copies the character otherwise.
 * Tags are judged one at a time and never paired, so a stray closing tag disappears too.
 */
#include "game/core/RichTextLabel.h"

#include <array>
#include <string_view>

namespace game {

namespace {
// The tag at `at` ("<b>", "</color>", "<size=20>"...), or 0 when the '<' there is text.
size_t StyleTagLength(std::string_view s, size_t at) {
    // The nearest '>' may belong to a later tag: in "a < b <i>" the first '<' yields the name " b
    // <i", which matches nothing, so it stays as text and "<i>" is still found afterwards.
    const size_t close = s.find('>', at);
    if (close == std::string_view::npos) return 0;
    std::string_view tag = s.substr(at + 1, close - at - 1);
    const bool closing = !tag.empty() && tag.front() == '/';
    if (closing) tag.remove_prefix(1);
    const size_t eq = tag.find('=');
    const std::string_view name = tag.substr(0, eq);
    static constexpr std::array<std::string_view, 4> kNames{"b", "i", "color", "size"};
    for (std::string_view known : kNames) {
        if (name != known) continue;
        // Colour and size open with a value; bold, italic and every closing have none.
        const bool needsValue = !closing && (known == "color" || known == "size");
        const bool hasValue = eq != std::string_view::npos && eq + 1 < tag.size();
        // Rejects "<color>", "<size=>", "<b=1>", "<b=>" and "</color=red>", which therefore remain
        // visible.
        if (needsValue != hasValue || (!needsValue && eq != std::string_view::npos)) return 0;
        return close - at + 1;
    }
    return 0;
}
}  // namespace

std::string RichTextLabel::StripTags(const std::string& markup) {
    std::string shown;
    shown.reserve(markup.size());
    for (size_t i = 0; i < markup.size();) {
        if (markup[i] == '<') {
            if (size_t n = StyleTagLength(markup, i)) {
                i += n;
                continue;
            }
        }
        shown += markup[i++];
    }
    return shown;
}

void RichTextLabel::SetRichText(const std::string& markup) {
    m_markup = markup;
    text = StripTags(markup);
}

}  // namespace game
