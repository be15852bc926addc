#include "app/pause_flag.h"

namespace app {
bool IsPause = false;
}  // namespace app
