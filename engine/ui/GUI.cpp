/*
 * Records immediate drawing calls as a list of commands for a renderer to read back. DrawTexture
 * and Label stamp each command with the current static colour, depth and call number, and
 * commands() hands out a sorted copy. The list is held through a weak pointer, so it lives only as
 * long as the hook that owns it.
 */
#include "engine/ui/GUI.h"

#include <algorithm>
#include <memory>

#include "engine/core/Runtime.h"

namespace engine::ui {

int GUI::depth = 0;
Color GUI::color = Color::white();

namespace {
struct State {
    std::vector<GUI::Command> commands;
    uint64_t next = 0;
};
std::weak_ptr<State>& Weak() {
    static std::weak_ptr<State> w;
    return w;
}
// The first use creates the state and registers its hook; later calls find it through the weak
// pointer.
State* Current() {
    if (auto s = Weak().lock()) return s.get();
    // The state lives in the runtime's hook, which empties it before each frame's OnGUI.
    auto owned = std::make_shared<State>();
    Weak() = owned;
    Runtime::Get().AddHook(LoopPhase::Render, [owned](float) {
        owned->commands.clear();
        owned->next = 0;
    });
    return owned.get();
}
void Add(GUI::Command c) {
    State* s = Current();
    c.depth = GUI::depth;
    c.order = s->next++;
    s->commands.push_back(std::move(c));
}
}  // namespace

void GUI::DrawTexture(const Rect& position, Texture2D* texture) {
    Command c;
    c.kind = Command::Kind::Texture;
    c.rect = position;
    c.texture = texture;
    c.color = color;
    Add(std::move(c));
}

void GUI::Label(const Rect& position, const std::string& text, int fontSize) {
    Command c;
    c.kind = Command::Kind::Label;
    c.rect = position;
    c.text = text;
    c.fontSize = fontSize;
    c.color = color;
    Add(std::move(c));
}

std::vector<GUI::Command> GUI::commands() {
    auto s = Weak().lock();
    if (!s) return {};
    // Commands recorded at depths 0, 5, 0 come out as 5, then the two 0s as called.
    std::vector<Command> out = s->commands;
    // Deeper first, so lower depth ends on top; equal depth in call order.
    std::stable_sort(out.begin(), out.end(), [](const Command& a, const Command& b) { return a.depth > b.depth; });
    return out;
}

void GUI::Clear() {
    if (auto s = Weak().lock()) s->commands.clear();
}

}  // namespace engine::ui
