/*
 * Sets up a small UI scene for other tests to derive from: a scripted input backend, an event
 * system and a canvas with a raycaster. Tests add images with Box, move the scripted pointer and
 * step the runtime so that the engine reads the input. The members are shared with the derived
 * fixtures, which add their own components to the same canvas.
 */
#pragma once
#include <memory>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/TestRuntime.h"

// A screen-space canvas on a 1280x720 screen, an event system and a scripted pointer.
class UiFixture {
protected:
    UiFixture() {
        input = std::make_shared<engine::ScriptedInputBackend>();
        // The backend is shared with the engine, so a test can go on scripting it through the
        // member.
        engine::Input::SetBackend(input);
        engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
        canvasObject = engine::GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<engine::ui::Canvas>();
        canvasObject->AddComponent<engine::ui::RectTransform>();
        raycaster = canvasObject->AddComponent<engine::ui::GraphicRaycaster>();
    }

    // An image centred at `centre` (screen pixels) of `size`.
    engine::ui::Image* Box(engine::GameObject* parent, const char* name, engine::Vector2 centre, engine::Vector2 size) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        auto* rt = go->AddComponent<engine::ui::RectTransform>();
        // Both anchors sit at the parent's lower left corner, so the centre counts from there. For
        // a box inside a box it is relative: {20, 20} in a 40 x 40 parent is its middle.
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->anchoredPosition = centre;
        rt->sizeDelta = size;
        return go->AddComponent<engine::ui::Image>();
    }

    // Press and release get a frame each, so the engine sees the button go down and then up.
    void Click(engine::Vector2 at) {
        input->SetMousePosition(at);
        input->SetMouseButton(0, true);
        rt.Step();
        input->SetMouseButton(0, false);
        rt.Step();
    }

    // Declared first, so the runtime exists before any object is created and outlives the other
    // members.
    TestRuntime rt;
    std::shared_ptr<engine::ScriptedInputBackend> input;
    engine::GameObject* canvasObject;
    engine::ui::Canvas* canvas;
    engine::ui::GraphicRaycaster* raycaster;
};
