// Must not build: the engine sees nothing of the app.
#include "app/counters.h"
