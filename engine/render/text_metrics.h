#pragma once
// Text measurement for labels. The engine's own estimate is deterministic, so headless runs and tests lay
// out text the same everywhere; a host with a real font library installs its own measurer.

#include <functional>
#include <string>

#include "engine/base/geometry.h"

namespace engine {

// Measures UTF-8 text in a font (file path, or a system font name / "" for the system font) at a size.
// box: 0 in a dimension = unbounded; a box width wraps long lines. Lines are separated by "\n".
using TextMeasurer =
    std::function<Size(const std::string& utf8, const std::string& font, float fontSize, Size box)>;

// The extent of the laid-out text, clamped to the box where the box is bounded.
Size measureText(const std::string& utf8, const std::string& font, float fontSize, Size box = {});
// Installs the measurer measureText uses; null restores the estimate.
void setTextMeasurer(TextMeasurer measurer);
// The built-in estimate: 0.55·size per narrow character, 1.0·size per wide (CJK) one, lines 1.2·size high.
Size estimateText(const std::string& utf8, const std::string& font, float fontSize, Size box = {});

}  // namespace engine
