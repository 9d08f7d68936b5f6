#include "content/combat/PopUpNumbers.h"

#include "content/combat/CombatTemplates.h"
#include "content/combat/FloatUp.h"
#include "content/combat/ReadableOnScreen.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "game/camera/FaceCamera.h"
#include "game/combat/PopUpText.h"
#include "game/spawning/PoolItemBase.h"

namespace content {

using namespace engine;
using namespace combat;

namespace {

// A number over the head of what was hit, facing the camera, in hundredths
// of a unit: a damage number stands about as tall as a hand, a kill larger.
void RegisterPopUp(const std::string& name, int fontSize) {
    RegisterTemplate(name, [=](GameObject& g) {
        auto* canvas = g.AddComponent<ui::Canvas>();
        canvas->renderMode = ui::RenderMode::WorldSpace;
        g.AddComponent<ui::RectTransform>()->sizeDelta = {300, 110};
        g.transform()->SetLocalScale(Vector3(0.01f));
        g.AddComponent<game::FaceCamera>();
        GameObject* label = GameObject::Create("Label");
        label->transform()->SetParent(g.transform(), false);
        auto* labelRect = label->AddComponent<ui::RectTransform>();
        labelRect->SetAnchors({0, 0}, {1, 1});
        labelRect->sizeDelta = {0, 0};
        labelRect->anchoredPosition = {0, 220};  // above the head: the pop-up is placed at the feet
        auto* text = label->AddComponent<ui::Text>();
        text->fontSize = fontSize;
        text->fontStyle = ui::FontStyle::Bold;
        text->alignment = ui::TextAnchor::MiddleCenter;
        text->text = std::string("0");  // a move: GCC 12 warns falsely on assigning the literal here
        auto* outline = label->AddComponent<ui::Shadow>();
        outline->outline = true;
        outline->effectColor = Color(0, 0, 0, 0.85f);
        outline->effectDistance = {2, -2};
        // The number grows about its own centre on a small screen; its place over the head stays.
        auto* readable = g.AddComponent<ReadableOnScreen>();
        readable->label = Ref<ui::Text>(text);
        readable->target = Ref<Transform>(label->transform());
        readable->minTextPixels = 22.f;
        g.AddComponent<FloatUp>();
        g.AddComponent<TopDownShooter::PopUpText>();  // fast hits add up in one number instead of a smear
        g.AddComponent<game::PoolItemBase>();
        ReturnAfter(g, 0.9f);
    });
}

}  // namespace

void RegisterPopUpNumbers() {
    RegisterPopUp("popup_damage", 64);
    RegisterPopUp("popup_kill", 84);
}

}  // namespace content
