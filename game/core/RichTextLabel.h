#pragma once
#include <string>

#include "engine/ui/Text.h"

namespace game {

// A label whose text may carry inline style tags (<b>, <i>, <color=...>,
// <size=...> and their closings), as names and messages written for the
// rich labels do. It is drawn as a Text: the tags are taken out of what is
// shown, and the written markup is kept as it came.
class RichTextLabel : public engine::ui::Text {
public:
    void SetRichText(const std::string& markup);
    const std::string& richText() const { return m_markup; }

    // The text with the style tags taken out; any other '<' stays as written.
    static std::string StripTags(const std::string& markup);

private:
    std::string m_markup;
};

}  // namespace game
