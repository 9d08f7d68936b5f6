#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

// The first object of that name in any loaded scene, active or not: tests
// look at screens that are built hidden.
inline engine::GameObject* FindAny(const std::string& name) {
    for (engine::Scene* scene : engine::Runtime::Get().loadedScenes())
        for (engine::GameObject* go : scene->objects())
            if (go->name() == name) return go;
    return nullptr;
}
