// Must not build: the app kit names no game.
#include "tiles/block.h"
