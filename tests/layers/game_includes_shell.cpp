// Must not build: a game sees the app kit, not the shell above it.
#include "shell/hall_scene.h"
