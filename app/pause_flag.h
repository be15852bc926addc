#pragma once

namespace app {
// True while a music tiles run is paused or has ended; the foreground handler then keeps audio paused.
extern bool IsPause;
}  // namespace app
