#pragma once
// Everything game code needs from the core: objects, components, the loop,
// routines, lookups, time, random and the log. A file that only finds or
// destroys objects includes SceneQueries.h instead.
#include "engine/core/AssetRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneQueries.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
