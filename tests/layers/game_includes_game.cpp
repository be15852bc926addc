// Must not build: a game sees no other game.
#include "star/globals.h"
