#include "game/spawning/ObjectSpawner.h"
